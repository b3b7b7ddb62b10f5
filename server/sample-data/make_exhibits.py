#!/usr/bin/env python3
"""Sample pictures of the exhibit views for the sample server.

Writes under media/exhibits/: exhibit pictures, specimen portraits, look
pages, a long study picture (1000 x 4200) and a small animated GIF. Standard
library only and deterministic.

    python3 server/sample-data/make_exhibits.py
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "media", "exhibits")
FONT = "'WenQuanYi Micro Hei',sans-serif"

# Ground and figure colours, one pair per picture.
PALETTE = [
    ("#F4F1E6", "#B07A3C"), ("#E6EFE7", "#3B6E46"), ("#E8F1F4", "#2A8C93"),
    ("#F3ECF6", "#7A5BA6"), ("#FCECEC", "#B2474C"), ("#F1F4E6", "#6E8C2C"),
]


def svg(width, height, body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}</svg>\n')


def picture(n, width, height, label):
    ground, ink = PALETTE[n % len(PALETTE)]
    cx, cy = width / 2, height * 0.45
    r = min(width, height) * 0.28
    body = (f'<rect width="{width}" height="{height}" fill="{ground}"/>\n'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{ink}" opacity="0.8"/>\n'
            f'<rect x="{cx - r * 0.5}" y="{cy + r * 0.6}" width="{r}" height="{r * 0.5}" rx="{r * 0.1}" '
            f'fill="{ink}" opacity="0.5"/>\n'
            f'<text x="{cx}" y="{height * 0.88}" font-family="{FONT}" font-size="{height * 0.07:.0f}" '
            f'font-weight="bold" fill="{ink}" text-anchor="middle">{label}</text>\n')
    return svg(width, height, body)


def long_picture():
    width, height = 1000, 4200
    parts = [f'<rect width="{width}" height="{height}" fill="#FFFFFF"/>\n']
    for i in range(6):
        ground, ink = PALETTE[i]
        y = i * 700
        parts.append(f'<rect x="40" y="{y + 40}" width="920" height="620" rx="40" fill="{ground}"/>\n')
        parts.append(f'<circle cx="250" cy="{y + 350}" r="150" fill="{ink}" opacity="0.8"/>\n')
        parts.append(f'<text x="460" y="{y + 320}" font-family="{FONT}" font-size="64" font-weight="bold" '
                     f'fill="{ink}">第{i + 1}节</text>\n')
        parts.append(f'<rect x="460" y="{y + 380}" width="440" height="24" rx="12" fill="{ink}" opacity="0.4"/>\n')
        parts.append(f'<rect x="460" y="{y + 430}" width="360" height="24" rx="12" fill="{ink}" opacity="0.4"/>\n')
    return svg(width, height, "".join(parts))


def lzw_uncompressed(indices, code_size=8):
    """GIF image data with a clear code before every run of 2^n - 2 literals,
    so that the code width never grows: a valid LZW stream without a table."""
    clear, end = 1 << code_size, (1 << code_size) + 1
    width = code_size + 1
    codes = []
    step = (1 << code_size) - 2
    for i in range(0, len(indices), step):
        codes.append(clear)
        codes.extend(indices[i:i + step])
    codes.append(end)
    out, acc, bits = bytearray(), 0, 0
    for code in codes:
        acc |= code << bits
        bits += width
        while bits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            bits -= 8
    if bits:
        out.append(acc & 0xFF)
    blocks = bytearray([code_size])
    for i in range(0, len(out), 255):
        chunk = out[i:i + 255]
        blocks.append(len(chunk))
        blocks.extend(chunk)
    blocks.append(0)
    return bytes(blocks)


def animated_gif(size=96, frames=8):
    colours = [(0xF4, 0xF1, 0xE6), (0x2A, 0x8C, 0x93), (0xB0, 0x7A, 0x3C), (0x3B, 0x6E, 0x46)]
    palette = bytearray()
    for i in range(256):
        palette.extend(colours[i] if i < len(colours) else (0, 0, 0))
    data = bytearray(b"GIF89a" + struct.pack("<HHBBB", size, size, 0xF7, 0, 0) + palette)
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    for f in range(frames):
        cx = size / 2 + (size / 3) * [0, 0.7, 1, 0.7, 0, -0.7, -1, -0.7][f]
        cy = size / 2 + (size / 3) * [-1, -0.7, 0, 0.7, 1, 0.7, 0, -0.7][f]
        pixels = []
        for y in range(size):
            for x in range(size):
                d = (x - cx) ** 2 + (y - cy) ** 2
                ring = abs(((x - size / 2) ** 2 + (y - size / 2) ** 2) ** 0.5 - size / 3) < 3
                pixels.append(1 + f % 2 if d < 12 ** 2 else (3 if ring else 0))
        data += b"\x21\xF9\x04\x04" + struct.pack("<H", 12) + b"\x00\x00"
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, size, size, 0)
        data += lzw_uncompressed(pixels)
    data += b"\x3B"
    return bytes(data)


def write(name, content):
    mode = "wb" if isinstance(content, bytes) else "w"
    with open(os.path.join(OUT, name), mode, **({} if mode == "wb" else {"encoding": "utf-8"})) as f:
        f.write(content)


def main():
    os.makedirs(OUT, exist_ok=True)
    for n in range(6):
        write(f"exhibit_{n}.svg", picture(n, 800, 600, f"展品图{n + 1}"))
        write(f"portrait_{n}.svg", picture(n + 3, 600, 800, f"写真{n + 1}"))
        write(f"look_{n}.svg", picture(n + 1, 1080, 1683, f"看一看{n + 1}"))
        write(f"study_{n}.svg", picture(n + 2, 1000, 1300, f"学习页{n + 1}"))
    write("long_0.svg", long_picture())
    write("look_anim.gif", animated_gif())


if __name__ == "__main__":
    main()
