#!/usr/bin/env python3
"""Community pictures: the praise icon, the hot and essence badges and the
reply icon of the post entries, written into resources/hdsq/. Standard
library only and deterministic.

    python3 resources/tools/make_hdsq_art.py [--root REPO_ROOT]
"""

import argparse
import os


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d">%s</svg>\n' % (w, h, w, h, body))


def badge(fill, text_path):
    return svg(96, 48, '<rect x="2" y="2" width="92" height="44" rx="22" fill="%s"/>%s' % (fill, text_path))


PICTURES = {
    # A thumb raised in praise.
    "zan_ico.svg": svg(72, 72,
        '<path d="M10 32 H22 V64 H10 Z" fill="#D2555A"/>'
        '<path d="M26 32 L38 8 C44 8 48 12 46 20 L44 28 H60 C66 28 68 34 66 38 L58 60 C57 63 54 64 51 64 H26 Z" fill="#D2555A"/>'),
    # A flame for hot posts.
    "remen_ico.svg": badge("#E0483A",
        '<path d="M48 8 C60 18 62 26 58 34 C56 40 50 42 48 42 C40 42 34 36 36 28 C38 22 44 20 44 14 C46 16 48 18 48 8 Z" fill="#FFFFFF"/>'),
    # A star for essence posts.
    "jinpin_ico.svg": badge("#E0A030",
        '<path d="M48 6 L54 19 L68 20 L57 29 L61 42 L48 35 L35 42 L39 29 L28 20 L42 19 Z" fill="#FFFFFF"/>'),
    # A speech bubble for the reply count.
    "reply_ico.svg": svg(72, 72,
        '<path d="M8 12 H64 V48 H30 L16 62 V48 H8 Z" fill="none" stroke="#4E8C5B" stroke-width="6" stroke-linejoin="round"/>'),
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    args = parser.parse_args()
    out = os.path.join(args.root, "resources", "hdsq")
    os.makedirs(out, exist_ok=True)
    for name, text in PICTURES.items():
        with open(os.path.join(out, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
