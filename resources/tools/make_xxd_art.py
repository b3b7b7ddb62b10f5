#!/usr/bin/env python3
"""Study-sheet pictures: jigsaw pieces, sheet bubbles, the notice's right and
wrong pictures and the see-the-ranking icon, written into resources/xxd/.
Standard library only and deterministic.

    python3 resources/tools/make_xxd_art.py [--root REPO_ROOT]
"""

import argparse
import os

BUBBLE_FILLS = ["#7FB98A", "#8DB7D6", "#E0B872", "#B49AD0", "#E59A86",
                "#79B7B0", "#C9C26E", "#9FB0C4", "#D99BB8"]


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d">%s</svg>\n' % (w, h, w, h, body))


def piece(fill, edge):
    # A 260 x 300 jigsaw piece with a knob on top and on the right.
    path = ("M20,60 H100 C100,20 160,20 160,60 H240 V140 C280,140 280,200 240,200 "
            "V280 H20 Z")
    return svg(290, 300, '<path d="%s" fill="%s" stroke="%s" stroke-width="8"/>' % (path, fill, edge))


def bubble(fill):
    body = ('<rect x="6" y="6" width="611" height="1134" rx="300" fill="%s" stroke="#FFFFFF" stroke-width="12"/>'
            '<circle cx="311" cy="360" r="190" fill="#FFFFFF" fill-opacity="0.35"/>'
            '<rect x="111" y="820" width="400" height="180" rx="90" fill="#FFFFFF" fill-opacity="0.9"/>') % fill
    return svg(623, 1146, body)


def mark(right):
    if right:
        sign = '<path d="M60,130 L110,180 L200,80" fill="none" stroke="#FFFFFF" stroke-width="26" stroke-linecap="round"/>'
        fill = "#4E8C5B"
    else:
        sign = ('<path d="M80,80 L180,180 M180,80 L80,180" fill="none" stroke="#FFFFFF" '
                'stroke-width="26" stroke-linecap="round"/>')
        fill = "#D2555A"
    return svg(260, 260, '<circle cx="130" cy="130" r="124" fill="%s"/>%s' % (fill, sign))


def rank_icon():
    body = ('<rect x="20" y="120" width="60" height="100" fill="#E0B872"/>'
            '<rect x="100" y="40" width="60" height="180" fill="#4E8C5B"/>'
            '<rect x="180" y="90" width="60" height="130" fill="#8DB7D6"/>')
    return svg(260, 240, body)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    root = parser.parse_args().root
    out = os.path.join(root, "resources", "xxd")
    os.makedirs(out, exist_ok=True)
    files = {
        "xxdPinTu_0.svg": piece("#F4D58D", "#C79A3A"),
        "xxdPinTu_1.svg": piece("#A9D3B0", "#4E8C5B"),
        "xxd_ok.svg": mark(True),
        "xxd_fail.svg": mark(False),
        "xxd_rank.svg": rank_icon(),
    }
    for i, fill in enumerate(BUBBLE_FILLS):
        files["xxdQiPao_%d.svg" % (i + 3)] = bubble(fill)
    for name, text in sorted(files.items()):
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
