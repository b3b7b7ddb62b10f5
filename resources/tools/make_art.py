#!/usr/bin/env python3
"""Artwork generator for the visitor-guide app.

Writes every vector picture the app uses (floor plans, floor bar, zoom
buttons, map markers, bubble, spinner) into resources/, plus the room
rectangles of every floor into server/sample-data/floors.json so that the
sample server can put its points inside halls and rooms.

Standard library only, fully deterministic: running it twice gives
byte-identical output.

    python3 resources/tools/make_art.py [--root REPO_ROOT]

Geometry conventions
--------------------
* A floor plan is 2048 x 2048 px. One pixel is 2 map units, so a floor is
  4096 x 4096 map units.
* Layouts below are written on a 64 px grid ("u"); 1 u = 64 px = 128 map units.
"""

import argparse
import json
import math
import os
import random

U = 64                    # px per layout grid unit
MAP_PX = 2048             # floor picture size in px
MAP_UNITS_PER_PX = 2      # map units per picture pixel

FONT = "'WenQuanYi Micro Hei','Noto Sans CJK SC','Source Han Sans SC',sans-serif"

# ---------------------------------------------------------------- palette --
C_FLOOR = "#FAF7EF"        # corridors / floor
C_WALL_OUT = "#3F4E43"     # facade
C_WINDOW = "#A9CFE0"       # glazing in the facade
C_WALL = "#6A7A6C"         # partitions
C_TEXT = "#2E4636"
C_SHADOW = "#2E3B31"
C_GREEN = "#3C8D5A"        # brand green (buttons, spinner)
C_GREEN_DARK = "#2C6B43"

HALL_FILLS = {
    "G1": "#CFE3C1",   # leaf
    "G2": "#BCD9AE",   # moss
    "G3": "#DCEBC9",   # pale fern
    "S1": "#EEDFC0",   # sand
    "S2": "#E6D1A8",   # dune
    "B1": "#CDE3EE",   # sky
    "B2": "#B9D6E6",   # ocean
    "T1": "#D0E8DE",   # mint
}

KIND_FILL = {
    "room": "#E7EFDD",
    "toilet": "#DCE8F2",
    "stairs": "#E3E4DD",
    "lift": "#E3E4DD",
    "service": "#F7E4C1",
    "desk": "#F2C98A",
    "cinema": "#DED7EE",
    "restaurant": "#F6DDCE",
    "shop": "#F3E6C2",
    "care": "#F4DEE4",
}

# badge colour behind the white pictogram of each facility kind
KIND_ICON = {
    "toilet": "#4A86B5",
    "stairs": "#5E6B62",
    "lift": "#5E6B62",
    "service": "#C77B2A",
    "desk": "#C77B2A",
    "cinema": "#6C5A9E",
    "restaurant": "#C0603E",
    "shop": "#B08A2E",
    "care": "#C0607E",
}

BLOCKING = {"hall", "room", "toilet", "stairs", "lift", "service", "desk",
            "cinema", "restaurant", "shop", "care", "void"}
SINGLE_DOOR = {"toilet", "stairs", "lift", "service", "care", "shop"}


def esc(s):
    return (s.replace("&", "&amp;").replace("<", "&lt;")
             .replace(">", "&gt;").replace('"', "&quot;"))


def f(v):
    """Compact number formatting."""
    if abs(v - round(v)) < 1e-6:
        return str(int(round(v)))
    return ("%.2f" % v).rstrip("0").rstrip(".")


def text_width(s, fs):
    w = 0.0
    for ch in s:
        w += fs * (0.62 if ord(ch) < 0x2E80 else 1.0)
    return w


def svg_doc(w, h, body, defs=""):
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n',
           '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
           'viewBox="0 0 %d %d">\n' % (w, h, w, h)]
    if defs:
        out.append("<defs>\n%s</defs>\n" % defs)
    out.append(body)
    out.append("</svg>\n")
    return "".join(out)


def text_el(x, y_center, s, fs, fill=C_TEXT, weight="bold", anchor="middle",
            extra=""):
    # baseline offset that centres CJK glyphs vertically
    return ('<text x="%s" y="%s" font-family="%s" font-size="%s" '
            'font-weight="%s" fill="%s" text-anchor="%s"%s>%s</text>\n'
            % (f(x), f(y_center + fs * 0.36), FONT, f(fs), weight, fill,
               anchor, extra, esc(s)))


# ------------------------------------------------------------ pictograms --
# Each glyph is drawn in a 100 x 100 box centred on (0, 0) and scaled by the
# caller; `c` is the ink colour.

def glyph(name, c):
    if name == "toilet":
        return (
            '<circle cx="-22" cy="-30" r="9" fill="%(c)s"/>'
            '<path d="M-34 -16h24l6 26h-9l-1 30h-16l-1 -30h-9z" fill="%(c)s"/>'
            '<circle cx="22" cy="-30" r="9" fill="%(c)s"/>'
            '<path d="M10 -16h24v28h-6v28h-12v-28h-6z" fill="%(c)s"/>'
            '<rect x="-2" y="-38" width="4" height="78" fill="%(c)s"/>'
            % {"c": c})
    if name == "stairs":
        return ('<path d="M-38 36v-16h18v-18h18v-18h18v-18h22v16h-8v18h-18v18'
                'h-18v18h-18v0z" fill="%s"/>' % c)
    if name == "lift":
        return ('<rect x="-30" y="-40" width="60" height="80" rx="6" fill="none" '
                'stroke="%(c)s" stroke-width="7"/>'
                '<path d="M0 -30l14 18h-28z" fill="%(c)s"/>'
                '<path d="M0 30l14 -18h-28z" fill="%(c)s"/>' % {"c": c})
    if name in ("service", "desk", "info"):
        return ('<circle cx="0" cy="-28" r="9" fill="%(c)s"/>'
                '<path d="M-12 -12h18v40h8v10h-28v-10h8v-30h-6z" fill="%(c)s"/>'
                % {"c": c})
    if name == "cinema":
        return ('<rect x="-40" y="-28" width="80" height="56" rx="6" fill="none" '
                'stroke="%(c)s" stroke-width="7"/>'
                '<path d="M-10 -14l26 14l-26 14z" fill="%(c)s"/>'
                '<rect x="-28" y="32" width="56" height="7" rx="3" fill="%(c)s"/>'
                % {"c": c})
    if name == "restaurant":
        return ('<path d="M-26 -40v26a10 10 0 0 0 8 10v44h8v-44a10 10 0 0 0 8 -10'
                'v-26h-5v24h-4v-24h-6v24h-4v-24z" fill="%(c)s"/>'
                '<path d="M18 -40c-12 6 -14 26 -8 40h4v40h8v-80z" fill="%(c)s"/>'
                % {"c": c})
    if name == "shop":
        return ('<path d="M-32 -14h64l-6 54h-52z" fill="%(c)s"/>'
                '<path d="M-14 -12v-10a14 14 0 0 1 28 0v10" fill="none" '
                'stroke="%(c)s" stroke-width="6"/>' % {"c": c})
    if name == "care":
        return ('<path d="M0 34c-30 -20 -40 -34 -40 -48a20 20 0 0 1 40 -6a20 20 0 0 1 '
                '40 6c0 14 -10 28 -40 48z" fill="%s"/>' % c)
    if name == "eye":
        return ('<path d="M-42 0c22 -34 62 -34 84 0c-22 34 -62 34 -84 0z" '
                'fill="none" stroke="%(c)s" stroke-width="8" stroke-linejoin="round"/>'
                '<circle cx="0" cy="0" r="15" fill="%(c)s"/>' % {"c": c})
    if name == "screen":
        return ('<rect x="-40" y="-32" width="80" height="56" rx="8" fill="none" '
                'stroke="%(c)s" stroke-width="8"/>'
                '<path d="M-26 -4c12 -16 40 -16 52 0c-12 16 -40 16 -52 0z" '
                'fill="%(c)s"/>'
                '<rect x="-18" y="32" width="36" height="8" rx="4" fill="%(c)s"/>'
                % {"c": c})
    if name == "check":
        return ('<path d="M-34 2l22 22l44 -44" fill="none" stroke="%s" '
                'stroke-width="13" stroke-linecap="round" '
                'stroke-linejoin="round"/>' % c)
    if name == "ammonite":
        # a shell spiral
        pts = []
        for i in range(0, 181):
            t = i / 180.0 * 3.2 * math.pi
            r = 4 + 12.5 * t / math.pi
            pts.append((r * math.cos(t), r * math.sin(t)))
        d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts)
        return ('<path d="%s" fill="none" stroke="%s" stroke-width="8" '
                'stroke-linecap="round"/>' % (d, c))
    if name == "link":
        return ('<g transform="rotate(-45)" fill="none" stroke="%(c)s" '
                'stroke-width="9" stroke-linecap="round">'
                '<rect x="-42" y="-14" width="44" height="28" rx="14"/>'
                '<rect x="-2" y="-14" width="44" height="28" rx="14"/>'
                '<line x1="-16" y1="0" x2="16" y2="0"/></g>' % {"c": c})
    if name == "star":
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            r = 42 if i % 2 == 0 else 18
            pts.append("%s %s" % (f(r * math.cos(a)), f(r * math.sin(a) + 3)))
        return ('<path d="M%sz" fill="%s" stroke="%s" stroke-width="4" '
                'stroke-linejoin="round"/>' % (" L".join(pts), c, c))
    if name == "group":
        return ('<circle cx="0" cy="-18" r="13" fill="%(c)s"/>'
                '<path d="M-22 30a22 22 0 0 1 44 0z" fill="%(c)s"/>'
                '<circle cx="-30" cy="-6" r="10" fill="%(c)s"/>'
                '<path d="M-48 30a18 18 0 0 1 26 -16a30 30 0 0 0 -6 16z" fill="%(c)s"/>'
                '<circle cx="30" cy="-6" r="10" fill="%(c)s"/>'
                '<path d="M48 30a18 18 0 0 0 -26 -16a30 30 0 0 1 6 16z" fill="%(c)s"/>'
                % {"c": c})
    raise KeyError(name)


def glyph_at(name, cx, cy, size, c):
    return '<g transform="translate(%s %s) scale(%s)">%s</g>\n' % (
        f(cx), f(cy), f(size / 100.0), glyph(name, c))


def badge(kind, cx, cy, r):
    col = KIND_ICON.get(kind, C_GREEN)
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s"/>\n' % (f(cx), f(cy), f(r), col)
            + glyph_at(kind, cx, cy, r * 1.25, "#FFFFFF"))


# ------------------------------------------------------------ floor data --
# Room tuple: (kind, name, x0, y0, x1, y1[, options]) in grid units.
# options: "fill" (palette key for halls), "door" (N/S/W/E for the only door)

CORE = [
    ("lift", "电梯", 14, 14, 16, 16, {"door": "N"}),
    ("lift", "电梯", 16, 14, 18, 16, {"door": "N"}),
    ("stairs", "楼梯", 14, 16, 18, 18, {"door": "S"}),
]
ATRIUM = ("void", "中庭", 14, 19.5, 18, 23.5, {})

FLOORS = {
    1: {
        "outline": [(2, 2, 30, 30)],
        "rooms": CORE + [
            ("hall", "序厅", 13, 2, 19, 10, {"fill": "T1"}),
            ("hall", "恐龙展厅", 2, 2, 13, 13, {"fill": "S1", "feature": "dino"}),
            ("hall", "古生物化石厅", 19, 2, 30, 9, {"fill": "S2"}),
            ("room", "标本修复室", 19, 9, 25, 13, {}),
            ("toilet", "卫生间", 25, 9, 30, 13, {}),
            ("hall", "儿童探索区", 2, 15, 9, 21, {"fill": "G3"}),
            ("shop", "纪念品商店", 9, 15, 13, 21, {}),
            ("restaurant", "餐厅", 2, 21, 13, 25, {}),
            ("stairs", "楼梯", 2, 26.5, 5, 30, {"door": "N"}),
            ("toilet", "卫生间", 5, 26.5, 9, 30, {}),
            ("care", "母婴室", 9, 26.5, 13, 30, {}),
            ("hall", "临时展厅", 19, 15, 30, 21, {"fill": "B1"}),
            ("cinema", "4D影院", 19, 22.5, 26, 30, {}),
            ("stairs", "楼梯", 27.5, 22.5, 30, 26, {"door": "W"}),
            ("service", "寄存处", 27.5, 26, 30, 30, {}),
            ("desk", "服务台", 16.75, 22.5, 18.75, 24.5, {}),
        ],
        "zones": [("休息区", 13.5, 19, 16.5, 21.5)],
        "outer_doors": [("S", 15, 17), ("W", 13.5, 14.5)],
        "outside": ["entrance"],
    },
    2: {
        "outline": [(2, 2, 30, 30)],
        "rooms": CORE + [ATRIUM] + [
            ("hall", "哺乳动物厅", 2, 2, 13, 16, {"fill": "G1"}),
            ("hall", "海洋生物厅", 2, 16, 13, 30, {"fill": "B2", "feature": "whale"}),
            ("hall", "鸟类展厅", 19, 2, 30, 13, {"fill": "B1"}),
            ("hall", "热带雨林厅", 19, 13, 30, 24, {"fill": "G2"}),
            ("toilet", "卫生间", 13, 2, 16, 6, {}),
            ("stairs", "楼梯", 16, 2, 19, 6, {"door": "S"}),
            ("restaurant", "咖啡厅", 13, 25, 19, 30, {}),
            ("toilet", "卫生间", 19, 25.5, 23, 30, {}),
            ("care", "母婴室", 23, 25.5, 26.5, 30, {}),
            ("stairs", "楼梯", 26.5, 25.5, 30, 30, {"door": "N"}),
        ],
        "zones": [("休息区", 13.5, 7, 18.5, 11.5)],
        "outer_doors": [],
        "outside": [],
    },
    3: {
        "outline": [(2, 2, 30, 20), (2, 20, 20, 30)],
        "rooms": CORE + [ATRIUM] + [
            ("hall", "昆虫馆", 2, 2, 10, 11, {"fill": "G3"}),
            ("hall", "植物王国", 10, 2, 20, 11, {"fill": "G2"}),
            ("hall", "矿物与岩石厅", 20, 2, 30, 11, {"fill": "S2"}),
            ("hall", "人类起源厅", 2, 13, 13, 22, {"fill": "S1"}),
            ("hall", "生物多样性展厅", 2, 22, 13, 30, {"fill": "T1"}),
            ("room", "科普教室", 19, 13, 24, 20, {}),
            ("toilet", "卫生间", 24, 13, 27, 20, {}),
            ("stairs", "楼梯", 27, 13, 30, 20, {"door": "N"}),
            ("room", "标本库", 13, 25, 20, 30, {}),
        ],
        "zones": [],
        "outer_doors": [("E", 20.5, 22.5)],
        "outside": ["garden"],
    },
    4: {
        "outline": [(2, 2, 30, 26), (9, 26, 23, 29)],
        "rooms": CORE + [ATRIUM] + [
            ("hall", "极地生物厅", 2, 2, 12, 8, {"fill": "B1"}),
            ("hall", "远古海洋厅", 12, 2, 21, 8, {"fill": "B2"}),
            ("room", "标本制作工坊", 21, 2, 26, 8, {}),
            ("toilet", "卫生间", 26, 2, 30, 5, {"door": "S"}),
            ("stairs", "楼梯", 26, 5, 30, 8, {"door": "S"}),
            ("hall", "演化之路", 2, 8, 8, 18, {"fill": "S1"}),
            ("toilet", "卫生间", 2, 18, 8, 21, {"door": "E"}),
            ("stairs", "楼梯", 2, 21, 8, 26, {"door": "E"}),
            ("hall", "海洋哺乳动物厅", 24, 8, 30, 17, {"fill": "T1"}),
            ("room", "科学家工作室", 24, 17, 30, 22, {}),
            ("room", "VR体验馆", 24, 22, 30, 26, {}),
            ("room", "化石拼图室", 9.5, 9.5, 13, 16, {}),
            ("room", "亲子工作坊", 9.5, 16, 13, 23.5, {}),
            ("room", "自然图书馆", 19, 9.5, 22.5, 16, {}),
            ("restaurant", "咖啡角", 19, 16, 22.5, 23.5, {}),
            ("cinema", "报告厅", 9.5, 25.5, 22.5, 29, {}),
        ],
        "zones": [],
        "outer_doors": [],
        "outside": [],
    },
    5: {
        "outline": [(6, 4, 26, 24)],
        "rooms": CORE + [
            ("cinema", "球幕影院", 6, 4, 14, 11, {}),
            ("hall", "星空展厅", 14, 4, 26, 11, {"fill": "B1"}),
            ("restaurant", "自然餐厅", 6, 13, 13, 19, {}),
            ("hall", "气象与气候厅", 19, 13, 26, 19, {"fill": "T1"}),
            ("toilet", "卫生间", 6, 20.5, 10, 24, {}),
            ("stairs", "楼梯", 10, 20.5, 13, 24, {"door": "N"}),
            ("restaurant", "咖啡吧", 19, 20.5, 22.5, 24, {}),
            ("shop", "文创商店", 22.5, 20.5, 26, 24, {}),
        ],
        "zones": [],
        "outer_doors": [("S", 15, 17)],
        "outside": ["terrace"],
    },
}


class Room(object):
    def __init__(self, t, idx):
        self.kind, self.name = t[0], t[1]
        self.x0, self.y0, self.x1, self.y1 = [v * U for v in t[2:6]]
        self.opt = t[6] if len(t) > 6 else {}
        self.idx = idx

    @property
    def w(self):
        return self.x1 - self.x0

    @property
    def h(self):
        return self.y1 - self.y0

    @property
    def cx(self):
        return (self.x0 + self.x1) / 2.0

    @property
    def cy(self):
        return (self.y0 + self.y1) / 2.0

    def contains(self, x, y):
        return self.x0 < x < self.x1 and self.y0 < y < self.y1

    def label_cy(self):
        if self.opt.get("feature"):
            return self.y0 + self.h * 0.27
        return self.cy

    def feature_cy(self):
        return self.y0 + self.h * 0.63

    def fill(self):
        if self.kind == "hall":
            return HALL_FILLS[self.opt.get("fill", "G1")]
        return KIND_FILL.get(self.kind, "#FFFFFF")


class Plan(object):
    def __init__(self, n, layout):
        self.n = n
        self.layout = layout
        self.outline = [tuple(v * U for v in r) for r in layout["outline"]]
        self.rooms = [Room(t, i) for i, t in enumerate(layout["rooms"])]
        self.doors = []          # (room, side, centre, width)
        self.find_doors()

    # -- geometry helpers ------------------------------------------------
    def inside(self, x, y):
        return any(a < x < c and b < y < d for a, b, c, d in self.outline)

    def room_at(self, x, y):
        for r in self.rooms:
            if r.kind in BLOCKING and r.contains(x, y):
                return r
        return None

    def is_corridor(self, x, y):
        return self.inside(x, y) and self.room_at(x, y) is None

    def side_runs(self, room, side, test):
        """Runs along one side of `room` where the point just outside passes
        `test`. Returns [(start, end)] in px along the side."""
        step, off = 4, 14
        if side in ("N", "S"):
            a, b = room.x0, room.x1
            y = room.y0 - off if side == "N" else room.y1 + off
            pt = lambda t: (t, y)
        else:
            a, b = room.y0, room.y1
            x = room.x0 - off if side == "W" else room.x1 + off
            pt = lambda t: (x, t)
        runs, start = [], None
        t = a + 10
        while t <= b - 10:
            ok = test(*pt(t))
            if ok and start is None:
                start = t
            if not ok and start is not None:
                runs.append((start, t - step))
                start = None
            t += step
        if start is not None:
            runs.append((start, t - step))
        return runs

    def find_doors(self):
        for r in self.rooms:
            if r.kind in ("void", "desk"):
                continue
            cand = []
            for side in "NSWE":
                for s, e in self.side_runs(r, side, self.is_corridor):
                    cand.append((e - s, side, s, e))
            if r.opt.get("door"):
                cand = [c for c in cand if c[1] == r.opt["door"]] or cand
            cand.sort(key=lambda c: (-c[0], "NSWE".index(c[1])))
            if r.kind == "hall":
                dw = 112
                for ln, side, s, e in cand:
                    if ln < dw + 24:
                        continue
                    if ln > 600:
                        q = (e - s) / 4.0
                        self.doors.append((r, side, s + q, dw))
                        self.doors.append((r, side, e - q, dw))
                    else:
                        self.doors.append((r, side, (s + e) / 2.0, dw))
                # openings into neighbouring halls
                for side in "NSWE":
                    seen = {}
                    def other_hall(x, y, _r=r):
                        o = self.room_at(x, y)
                        return o is not None and o.kind == "hall" and o.idx > _r.idx
                    for s, e in self.side_runs(r, side, other_hall):
                        if e - s >= 240:
                            self.doors.append((r, side, (s + e) / 2.0, 128))
            else:
                if not cand:
                    continue
                big = r.kind in ("room", "cinema", "restaurant") and r.w * r.h > 300 * 300
                dw = 88 if big else 64
                if r.kind == "lift":
                    dw = 72
                ln, side, s, e = cand[0]
                if ln >= dw + 8:
                    self.doors.append((r, side, (s + e) / 2.0, dw))
                if big and len(cand) > 1 and cand[1][0] >= dw + 8:
                    ln, side, s, e = cand[1]
                    self.doors.append((r, side, (s + e) / 2.0, dw))

    # -- drawing -----------------------------------------------------------
    def svg(self):
        b = []
        defs = (
            '<pattern id="hatch" width="22" height="22" patternUnits="userSpaceOnUse" '
            'patternTransform="rotate(45)"><rect width="22" height="22" fill="#DCEBF2"/>'
            '<rect width="7" height="22" fill="#BBD7E5"/></pattern>\n'
            '<pattern id="deck" width="40" height="40" patternUnits="userSpaceOnUse">'
            '<rect width="40" height="40" fill="#E3CFA9"/>'
            '<rect y="18" width="40" height="4" fill="#D2B98C"/></pattern>\n'
            '<pattern id="paving" width="48" height="48" patternUnits="userSpaceOnUse">'
            '<rect width="48" height="48" fill="#ECE6D6"/>'
            '<path d="M0 0H48V48" fill="none" stroke="#DDD4BE" stroke-width="3"/></pattern>\n'
        )
        for feat in self.layout["outside"]:
            b.append(self.outside(feat))

        # drop shadow
        b.append('<g fill="%s" opacity="0.13">' % C_SHADOW)
        for x0, y0, x1, y1 in self.outline:
            b.append('<rect x="%s" y="%s" width="%s" height="%s"/>' % (
                f(x0 - 14 + 10), f(y0 - 14 + 14), f(x1 - x0 + 28), f(y1 - y0 + 28)))
        b.append('</g>\n')
        # facade: stroke every outline piece, then cover the seams with the fill
        rects = "".join('<rect x="%s" y="%s" width="%s" height="%s"/>' % (
            f(x0), f(y0), f(x1 - x0), f(y1 - y0)) for x0, y0, x1, y1 in self.outline)
        b.append('<g fill="none" stroke="%s" stroke-width="28" stroke-linejoin="miter">%s</g>\n'
                 % (C_WALL_OUT, rects))
        b.append('<g fill="none" stroke="%s" stroke-width="18" stroke-dasharray="70 38" '
                 'stroke-dashoffset="20">%s</g>\n' % (C_WINDOW, rects))
        b.append('<g fill="%s" stroke="none">%s</g>\n' % (C_FLOOR, rects))

        # lounge zones inside corridors
        for name, x0, y0, x1, y1 in self.layout["zones"]:
            x0, y0, x1, y1 = x0 * U, y0 * U, x1 * U, y1 * U
            b.append('<rect x="%s" y="%s" width="%s" height="%s" rx="18" fill="#EEF3E4" '
                     'stroke="#B9C9AE" stroke-width="3" stroke-dasharray="12 8"/>\n'
                     % (f(x0), f(y0), f(x1 - x0), f(y1 - y0)))
            cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
            for dx in (-1, 1):
                b.append('<rect x="%s" y="%s" width="26" height="%s" rx="6" fill="#C9B58E"/>\n'
                         % (f(cx + dx * (x1 - x0) * 0.32 - 13), f(cy - (y1 - y0) * 0.28),
                            f((y1 - y0) * 0.56)))
            b.append('<circle cx="%s" cy="%s" r="20" fill="#9CC48A"/>\n' % (f(cx), f(y0 + 34)))
            b.append(text_el(cx, cy + 30, name, 26, fill="#5B7161"))

        # room fills and partitions
        for r in self.rooms:
            if r.kind == "void":
                b.append('<rect x="%s" y="%s" width="%s" height="%s" fill="url(#hatch)" '
                         'stroke="#7FA9BF" stroke-width="5" stroke-dasharray="18 10"/>\n'
                         % (f(r.x0 + 10), f(r.y0 + 10), f(r.w - 20), f(r.h - 20)))
                continue
            if r.kind == "desk":
                continue
            b.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" stroke="%s" '
                     'stroke-width="6"/>\n' % (f(r.x0), f(r.y0), f(r.w), f(r.h),
                                                r.fill(), C_WALL))
        # door openings
        for r, side, c, w in self.doors:
            if side in ("N", "S"):
                y = r.y0 if side == "N" else r.y1
                b.append('<rect x="%s" y="%s" width="%s" height="14" fill="%s"/>\n'
                         % (f(c - w / 2.0), f(y - 7), f(w), C_FLOOR))
            else:
                x = r.x0 if side == "W" else r.x1
                b.append('<rect x="%s" y="%s" width="14" height="%s" fill="%s"/>\n'
                         % (f(x - 7), f(c - w / 2.0), f(w), C_FLOOR))
        for side, a, e in self.layout["outer_doors"]:
            a, e = a * U, e * U
            ox0, oy0, ox1, oy1 = self.outline_bbox()
            if side == "S":
                y = max(y1 for x0, y0, x1, y1 in self.outline if x0 <= a and e <= x1)
                b.append('<rect x="%s" y="%s" width="%s" height="18" fill="%s"/>\n'
                         % (f(a), f(y - 4), f(e - a), C_FLOOR))
                b.append('<path d="M%s %sh%s" stroke="#7FB3CB" stroke-width="5"/>\n'
                         % (f(a), f(y + 14), f(e - a)))
            elif side in ("W", "E"):
                if side == "W":
                    x = min(x0 for x0, y0, x1, y1 in self.outline if y0 <= a and e <= y1)
                    b.append('<rect x="%s" y="%s" width="18" height="%s" fill="%s"/>\n'
                             % (f(x - 14), f(a), f(e - a), C_FLOOR))
                    b.append('<path d="M%s %sv%s" stroke="#7FB3CB" stroke-width="5"/>\n'
                             % (f(x - 14), f(a), f(e - a)))
                else:
                    x = self.outline_edge_east(a, e)
                    b.append('<rect x="%s" y="%s" width="18" height="%s" fill="%s"/>\n'
                             % (f(x - 4), f(a), f(e - a), C_FLOOR))
                    b.append('<path d="M%s %sv%s" stroke="#7FB3CB" stroke-width="5"/>\n'
                             % (f(x + 14), f(a), f(e - a)))

        # furniture, symbols, labels
        for r in self.rooms:
            b.append(self.furnish(r))
        for r in self.rooms:
            b.append(self.label(r))
        return svg_doc(MAP_PX, MAP_PX, "".join(b), defs)

    def outline_bbox(self):
        return (min(r[0] for r in self.outline), min(r[1] for r in self.outline),
                max(r[2] for r in self.outline), max(r[3] for r in self.outline))

    def outline_edge_east(self, a, e):
        return max(x1 for x0, y0, x1, y1 in self.outline if y0 <= a and e <= y1)

    def outside(self, feat):
        b = []
        if feat == "entrance":
            # forecourt with canopy in front of the main entrance
            b.append('<rect x="%d" y="%d" width="%d" height="%d" fill="url(#paving)"/>\n'
                     % (11 * U, 30 * U, 10 * U, 2 * U))
            b.append('<rect x="%d" y="%d" width="%d" height="52" rx="8" fill="%s"/>\n'
                     % (14 * U, 30 * U + 16, 4 * U, C_GREEN))
            b.append(text_el(16 * U, 30 * U + 42, "主入口", 32, fill="#FFFFFF"))
            for i, x in enumerate((11.6, 12.6, 19.4, 20.4)):
                b.append('<circle cx="%s" cy="%s" r="22" fill="#8DBE7A"/>'
                         '<circle cx="%s" cy="%s" r="11" fill="#A9D197"/>\n'
                         % (f(x * U), f(31 * U), f(x * U - 5), f(31 * U - 5)))
        elif feat == "garden":
            x0, y0, x1, y1 = 20 * U, 20 * U, 30 * U, 30 * U
            b.append('<rect x="%d" y="%d" width="%d" height="%d" fill="#D7E9C8" '
                     'stroke="#A9C79A" stroke-width="6"/>\n' % (x0, y0, x1 - x0, y1 - y0))
            b.append('<path d="M%d %d C %d %d, %d %d, %d %d" fill="none" stroke="#EDE3CB" '
                     'stroke-width="40" stroke-linecap="round"/>\n'
                     % (x0 + 40, y0 + 120, x0 + 280, y0 + 200, x0 + 300, y1 - 260,
                        x1 - 60, y1 - 80))
            rng = random.Random(3003)
            for i in range(16):
                cx = rng.uniform(x0 + 60, x1 - 60)
                cy = rng.uniform(y0 + 60, y1 - 60)
                if abs(cx - (x0 + x1) / 2) < 170 and abs(cy - (y0 + y1) / 2) < 60:
                    continue
                rr = rng.uniform(22, 40)
                b.append('<circle cx="%s" cy="%s" r="%s" fill="#8DBE7A"/>'
                         '<circle cx="%s" cy="%s" r="%s" fill="#A9D197"/>\n'
                         % (f(cx), f(cy), f(rr), f(cx - rr * 0.25), f(cy - rr * 0.25),
                            f(rr * 0.5)))
            b.append('<rect x="%s" y="%s" width="240" height="64" rx="32" fill="#FFFFFF" '
                     'opacity="0.8"/>\n' % (f((x0 + x1) / 2 - 120), f((y0 + y1) / 2 - 32)))
            b.append(text_el((x0 + x1) / 2, (y0 + y1) / 2, "屋顶花园", 36, fill="#3F6E3F"))
        elif feat == "terrace":
            x0, y0, x1, y1 = 8 * U, 24 * U, 24 * U, 29 * U
            b.append('<rect x="%d" y="%d" width="%d" height="%d" rx="24" fill="url(#deck)" '
                     'stroke="#B99E6E" stroke-width="6"/>\n' % (x0, y0, x1 - x0, y1 - y0))
            for x in range(x0 + 90, x1 - 40, 170):
                b.append('<rect x="%d" y="%d" width="70" height="70" rx="12" fill="#B98E5C"/>'
                         '<circle cx="%d" cy="%d" r="28" fill="#8DBE7A"/>\n'
                         % (x - 35, y1 - 100, x, y1 - 65))
            b.append('<rect x="%s" y="%s" width="260" height="64" rx="32" fill="#FFFFFF" '
                     'opacity="0.85"/>\n' % (f((x0 + x1) / 2 - 130), f(y0 + 100)))
            b.append(text_el((x0 + x1) / 2, y0 + 132, "观景平台", 36, fill="#6B5330"))
        return "".join(b)

    def label_box(self, r):
        fs, lines = self.label_font(r)
        tw = max(text_width(s, fs) for s in lines)
        return tw + 40, fs * 1.25 * len(lines) + 22

    def label_font(self, r):
        base = {"hall": 44, "room": 30}.get(r.kind, 26)
        lines = [r.name]
        avail = r.w - 28
        fs = min(base, avail / text_width(r.name, 1.0))
        if fs < 22 and len(r.name) > 3:
            half = (len(r.name) + 1) // 2
            lines = [r.name[:half], r.name[half:]]
            fs = min(base, avail / max(text_width(s, 1.0) for s in lines))
        return max(fs, 16), lines

    def furnish(self, r):
        b = []
        if r.kind == "hall":
            rng = random.Random(self.n * 1000 + r.idx)
            dark = shade(r.fill(), 0.86)
            door_iv = [(side, c, w) for rr, side, c, w in self.doors if rr is r]
            # wall cases
            inset, th = 20, 22
            for side in "NSWE":
                if side in "NS":
                    a, e = r.x0 + 60, r.x1 - 60
                else:
                    a, e = r.y0 + 60, r.y1 - 60
                seg = 150
                t = a
                while t + 80 <= e:
                    s0, s1 = t, min(t + seg, e)
                    if not any(sd == side and s0 - 40 < c + w / 2 and c - w / 2 < s1 + 40
                               for sd, c, w in door_iv):
                        if side == "N":
                            xy = (s0, r.y0 + inset, s1 - s0, th)
                        elif side == "S":
                            xy = (s0, r.y1 - inset - th, s1 - s0, th)
                        elif side == "W":
                            xy = (r.x0 + inset, s0, th, s1 - s0)
                        else:
                            xy = (r.x1 - inset - th, s0, th, s1 - s0)
                        b.append('<rect x="%s" y="%s" width="%s" height="%s" rx="4" fill="%s"/>'
                                 % (f(xy[0]), f(xy[1]), f(xy[2]), f(xy[3]), dark))
                    t += seg + 34
            b.append("\n")
            # free-standing showcases and plinths
            lw, lh = self.label_box(r)
            feat = r.opt.get("feature")
            feat_w, feat_h = 340, 200
            if feat:
                b.append(feature(feat, r.cx, r.feature_cy(), r.fill()))
            cols = max(1, int((r.w - 120) // 165))
            rows = max(1, int((r.h - 120) // 165))
            cw = (r.w - 120) / float(cols)
            ch = (r.h - 120) / float(rows)
            for i in range(cols):
                for j in range(rows):
                    cx = r.x0 + 60 + cw * (i + 0.5)
                    cy = r.y0 + 60 + ch * (j + 0.5)
                    if abs(cx - r.cx) < lw / 2 + 70 and abs(cy - r.label_cy()) < lh / 2 + 60:
                        continue
                    if feat and abs(cx - r.cx) < feat_w / 2 + 60 and \
                            abs(cy - r.feature_cy()) < feat_h / 2 + 55:
                        continue
                    roll = rng.random()
                    if roll < 0.3:
                        continue
                    if roll < 0.55:
                        rad = rng.uniform(26, 40)
                        b.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>'
                                 '<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" opacity="0.35"/>'
                                 % (f(cx), f(cy), f(rad), dark, f(cx), f(cy), f(rad * 0.45)))
                    else:
                        ww = min(cw - 50, rng.uniform(70, 130))
                        hh = min(ch - 50, rng.uniform(44, 80))
                        if rng.random() < 0.5:
                            ww, hh = hh, ww
                        b.append('<rect x="%s" y="%s" width="%s" height="%s" rx="8" fill="%s"/>'
                                 '<rect x="%s" y="%s" width="%s" height="%s" rx="4" '
                                 'fill="#FFFFFF" opacity="0.3"/>'
                                 % (f(cx - ww / 2), f(cy - hh / 2), f(ww), f(hh), dark,
                                    f(cx - ww / 2 + 8), f(cy - hh / 2 + 8), f(ww - 16),
                                    f(hh - 16)))
            b.append("\n")
        elif r.kind == "stairs":
            ins = 16
            if r.w >= r.h:
                mid = r.cy
                for x in range(int(r.x0 + ins + 20), int(r.x1 - ins - 10), 24):
                    b.append('<path d="M%d %sV%s" stroke="#B4B8AC" stroke-width="3"/>'
                             % (x, f(r.y0 + ins), f(r.y1 - ins)))
                b.append('<path d="M%s %sH%s" stroke="#8E9488" stroke-width="5"/>'
                         % (f(r.x0 + ins), f(mid), f(r.x1 - ins)))
            else:
                mid = r.cx
                for y in range(int(r.y0 + ins + 20), int(r.y1 - ins - 10), 24):
                    b.append('<path d="M%s %dH%s" stroke="#B4B8AC" stroke-width="3"/>'
                             % (f(r.x0 + ins), y, f(r.x1 - ins)))
                b.append('<path d="M%s %sV%s" stroke="#8E9488" stroke-width="5"/>'
                         % (f(mid), f(r.y0 + ins), f(r.y1 - ins)))
            b.append("\n")
        elif r.kind == "lift":
            i = 18
            b.append('<path d="M%s %sL%s %sM%s %sL%s %s" stroke="#B4B8AC" stroke-width="3"/>\n'
                     % (f(r.x0 + i), f(r.y0 + i), f(r.x1 - i), f(r.y1 - i),
                        f(r.x1 - i), f(r.y0 + i), f(r.x0 + i), f(r.y1 - i)))
        elif r.kind in ("restaurant",):
            rng = random.Random(self.n * 1000 + r.idx)
            for x in range(int(r.x0 + 70), int(r.x1 - 40), 130):
                for y in range(int(r.y0 + 70), int(r.y1 - 40), 130):
                    if abs(x - r.cx) < 130 and abs(y - r.cy) < 80:
                        continue
                    b.append('<circle cx="%d" cy="%d" r="26" fill="#E8C3AE"/>' % (x, y))
            b.append("\n")
        elif r.kind == "cinema":
            # screen and seat rows
            if r.w >= r.h:
                b.append('<rect x="%s" y="%s" width="%s" height="12" rx="6" fill="#9C8CC4"/>'
                         % (f(r.x0 + 50), f(r.y0 + 26), f(r.w - 100)))
                for y in range(int(r.y0 + 90), int(r.y1 - 30), 44):
                    if abs(y - r.cy) < 70:
                        continue
                    b.append('<rect x="%s" y="%d" width="%s" height="18" rx="9" fill="#C9BEE2"/>'
                             % (f(r.x0 + 70), y, f(r.w - 140)))
            else:
                b.append('<rect x="%s" y="%s" width="12" height="%s" rx="6" fill="#9C8CC4"/>'
                         % (f(r.x0 + 26), f(r.y0 + 50), f(r.h - 100)))
                for x in range(int(r.x0 + 90), int(r.x1 - 30), 44):
                    b.append('<rect x="%d" y="%s" width="18" height="%s" rx="9" fill="#C9BEE2"/>'
                             % (x, f(r.y0 + 70), f(r.h - 140)))
            b.append("\n")
        elif r.kind == "desk":
            b.append('<rect x="%s" y="%s" width="%s" height="%s" rx="20" fill="%s" '
                     'stroke="#C99A52" stroke-width="4"/>\n'
                     % (f(r.x0), f(r.y0), f(r.w), f(r.h), KIND_FILL["desk"]))
        return "".join(b)

    def label(self, r):
        b = []
        fs, lines = self.label_font(r)
        if r.kind == "void":
            lw, lh = self.label_box(r)
            b.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#FFFFFF" '
                     'opacity="0.85"/>\n' % (f(r.cx - lw / 2), f(r.cy - lh / 2), f(lw), f(lh),
                                             f(lh / 2)))
            b.append(text_el(r.cx, r.cy, r.name, fs, fill="#41708A"))
            return "".join(b)
        has_icon = r.kind in KIND_ICON
        lw, lh = self.label_box(r)
        icon_r = 0
        if has_icon:
            icon_r = max(18, min(34, (min(r.w, r.h) - 60) / 3.2))
        total = lh + (2 * icon_r + 6 if has_icon else 0)
        top = r.label_cy() - total / 2
        if has_icon:
            icy = top + icon_r
            b.append('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" opacity="0.9"/>\n'
                     % (f(r.cx), f(icy), f(icon_r + 4)))
            b.append(badge(r.kind, r.cx, icy, icon_r))
            top += 2 * icon_r + 6
        if r.kind == "hall" or r.kind in ("stairs", "lift", "room", "desk"):
            b.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#FFFFFF" '
                     'opacity="0.78"/>\n' % (f(r.cx - lw / 2), f(top), f(lw), f(lh),
                                             f(min(lh / 2, 26))))
        y = top + 11 + fs * 1.25 / 2
        col = C_TEXT if r.kind == "hall" else "#3F5546"
        for s in lines:
            b.append(text_el(r.cx, y, s, fs, fill=col))
            y += fs * 1.25
        return "".join(b)

    def rooms_json(self):
        out = []
        for r in self.rooms:
            if r.kind not in ("hall", "room"):
                continue
            out.append({
                "name": r.name,
                "kind": r.kind,
                "x": int(r.x0 * MAP_UNITS_PER_PX),
                "y": int(r.y0 * MAP_UNITS_PER_PX),
                "w": int(r.w * MAP_UNITS_PER_PX),
                "h": int(r.h * MAP_UNITS_PER_PX),
            })
        return out


def feature(kind, cx, cy, fill):
    """Centre-piece of a hall: a raised platform with a big specimen."""
    plat, edge, ink = shade(fill, 0.93), shade(fill, 0.80), shade(fill, 0.62)
    b = ('<ellipse cx="%s" cy="%s" rx="170" ry="100" fill="%s" stroke="%s" '
         'stroke-width="5"/>\n' % (f(cx), f(cy), plat, edge))
    if kind == "dino":
        shape = ('<path d="M30 -8C50 -30 60 -60 78 -62C88 -63 94 -56 86 -51'
                 'C74 -48 66 -30 50 12Z"/>'
                 '<path d="M-40 -2C-70 4 -100 26 -128 44C-98 34 -70 28 -40 24Z"/>'
                 '<ellipse cx="0" cy="8" rx="54" ry="28"/>'
                 '<rect x="-38" y="18" width="15" height="40" rx="6"/>'
                 '<rect x="-16" y="22" width="15" height="38" rx="6"/>'
                 '<rect x="14" y="20" width="15" height="40" rx="6"/>'
                 '<rect x="34" y="14" width="15" height="42" rx="6"/>')
    else:
        shape = ('<path d="M-105 0C-80 -40 40 -46 92 -10C104 -2 104 8 92 13'
                 'C40 36 -60 30 -105 0Z"/>'
                 '<path d="M-100 0L-142 -30L-128 0L-142 30Z"/>'
                 '<path d="M10 18L-14 46L28 22Z"/>')
    b += ('<g transform="translate(%s %s)" fill="%s">%s</g>\n'
          % (f(cx), f(cy - 4), ink, shape))
    return b


def shade(hexcol, k):
    v = int(hexcol[1:], 16)
    r, g, b = (v >> 16) & 255, (v >> 8) & 255, v & 255
    return "#%02X%02X%02X" % (int(r * k), int(g * k), int(b * k))


def mix(a, b_, t):
    va, vb = int(a[1:], 16), int(b_[1:], 16)
    ch = []
    for sh in (16, 8, 0):
        x, y = (va >> sh) & 255, (vb >> sh) & 255
        ch.append(int(round(x + (y - x) * t)))
    return "#%02X%02X%02X" % tuple(ch)


# ----------------------------------------------------------- small icons --

def map_bg():
    w, h = 540, 960
    defs = (
        '<linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#F3F6EE"/><stop offset="1" stop-color="#E1EADB"/>'
        '</linearGradient>\n'
        '<pattern id="leaf" width="90" height="90" patternUnits="userSpaceOnUse">'
        '<path d="M20 30c10 -16 30 -16 36 -6c-10 14 -28 16 -36 6z" fill="#7FA874" opacity="0.10"/>'
        '<path d="M20 30l30 -4" stroke="#7FA874" stroke-width="1.5" opacity="0.12"/>'
        '<circle cx="68" cy="70" r="3" fill="#7FA874" opacity="0.14"/>'
        '</pattern>\n')
    body = ('<rect width="%d" height="%d" fill="url(#g)"/>\n'
            '<rect width="%d" height="%d" fill="url(#leaf)"/>\n' % (w, h, w, h))
    # soft contour lines, like a terrain map
    for i in range(6):
        y = 620 + i * 56
        body += ('<path d="M-20 %d C 140 %d, 300 %d, 560 %d" fill="none" stroke="#9DBF92" '
                 'stroke-width="2" opacity="%s"/>\n'
                 % (y, y - 60, y + 50, y - 30, f(0.16 - i * 0.02)))
    return svg_doc(w, h, body, defs)


def floor_icon(n):
    body = ('<circle cx="32" cy="32" r="30" fill="%s"/>'
            '<circle cx="32" cy="32" r="26" fill="none" stroke="#FFFFFF" '
            'stroke-width="2" opacity="0.6"/>\n' % C_GREEN)
    body += text_el(32, 32, "%dF" % n, 26, fill="#FFFFFF")
    return svg_doc(64, 64, body)


def floor_button(n, pressed):
    if pressed:
        body = ('<rect x="4" y="4" width="112" height="72" rx="18" fill="%s" '
                'stroke="%s" stroke-width="3"/>\n'
                '<rect x="10" y="9" width="100" height="26" rx="13" fill="#FFFFFF" '
                'opacity="0.12"/>\n' % (C_GREEN, C_GREEN_DARK))
        body += text_el(60, 40, "%dF" % n, 38, fill="#FFFFFF")
    else:
        body = ('<rect x="4" y="4" width="112" height="72" rx="18" fill="#FFFFFF" '
                'fill-opacity="0.94" stroke="#A9C3AE" stroke-width="3"/>\n')
        body += text_el(60, 40, "%dF" % n, 38, fill=C_GREEN_DARK)
    return svg_doc(120, 80, body)


def round_button(inner):
    return svg_doc(100, 100,
                   '<circle cx="50" cy="51" r="46" fill="#000000" opacity="0.10"/>\n'
                   '<circle cx="50" cy="49" r="45" fill="#FFFFFF" stroke="#A9C3AE" '
                   'stroke-width="3"/>\n' + inner)


def map_zoom(level):
    b = ('<circle cx="44" cy="44" r="24" fill="#EEF5EA" stroke="%s" stroke-width="6"/>\n'
         '<path d="M62 62L77 77" stroke="%s" stroke-width="10" stroke-linecap="round"/>\n'
         % (C_GREEN, C_GREEN))
    for i in range(4):
        hgt = 6 + i * 5
        x = 44 - 14 + i * 8 - 2.5
        col = C_GREEN if i <= level else "#C6D3C8"
        b += ('<rect x="%s" y="%s" width="5" height="%s" rx="1.5" fill="%s"/>\n'
              % (f(x), f(55 - hgt), f(hgt), col))
    return round_button(b)


def zoom_pm(plus):
    b = '<rect x="28" y="45" width="44" height="8" rx="4" fill="%s"/>\n' % C_GREEN
    if plus:
        b += '<rect x="46" y="27" width="8" height="44" rx="4" fill="%s"/>\n' % C_GREEN
    return round_button(b)


def compass():
    b = ''
    for i in range(16):
        a = i * math.pi / 8
        r0 = 36 if i % 4 == 0 else 39
        b += ('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#A9C3AE" stroke-width="%s"/>'
              % (f(50 + r0 * math.sin(a)), f(49 - r0 * math.cos(a)),
                 f(50 + 42 * math.sin(a)), f(49 - 42 * math.cos(a)),
                 3 if i % 4 == 0 else 1.5))
    b += ('\n<path d="M50 14L61 49H39z" fill="#D9573B"/>'
          '<path d="M50 84L61 49H39z" fill="#9AA79C"/>'
          '<circle cx="50" cy="49" r="5" fill="#FFFFFF" stroke="#5E6B62" stroke-width="2"/>\n')
    b += text_el(50, 30, "N", 13, fill="#FFFFFF")
    return round_button(b)


# pin geometry: circle centre (40, 38), r 34, tip at (40, 97)
PIN_W, PIN_H = 80, 100
PIN_TIP = (40, 97)


def pin_path():
    cx, cy, r = 40.0, 38.0, 34.0
    px, py = PIN_TIP
    d = py - cy
    phi = math.acos(r / d)
    tlx, tly = cx - r * math.sin(phi), cy + r * math.cos(phi)
    trx = cx + r * math.sin(phi)
    return ("M%s %s L%s %s A%s %s 0 1 1 %s %s Z"
            % (f(px), f(py), f(tlx), f(tly), f(r), f(r), f(trx), f(tly)))


def pin(colour, glyph_name, glyph_colour=None):
    d = pin_path()
    body = ('<path d="%s" fill="%s" stroke="%s" stroke-width="3" '
            'stroke-linejoin="round"/>\n' % (d, colour, shade(colour, 0.72)))
    body += '<circle cx="40" cy="38" r="25" fill="#FFFFFF"/>\n'
    body += glyph_at(glyph_name, 40, 38, 38, glyph_colour or colour)
    return svg_doc(PIN_W, PIN_H, body)


def myself():
    body = ('<circle cx="30" cy="30" r="29" fill="#2F7FE0" opacity="0.18"/>\n'
            '<circle cx="30" cy="30" r="21" fill="#2F7FE0" opacity="0.22"/>\n'
            '<circle cx="30" cy="30" r="13" fill="#FFFFFF"/>\n'
            '<circle cx="30" cy="30" r="9.5" fill="#2F7FE0"/>\n')
    return svg_doc(60, 60, body)


def bubble():
    # body 4..356 x 4..116, tail tip at (180, 138)
    x0, y0, x1, y1, r = 4, 4, 356, 116, 22
    d = ("M%d %d H%d A%d %d 0 0 1 %d %d V%d A%d %d 0 0 1 %d %d H%d L%d %d L%d %d H%d "
         "A%d %d 0 0 1 %d %d V%d A%d %d 0 0 1 %d %d Z"
         % (x0 + r, y0, x1 - r, r, r, x1, y0 + r, y1 - r, r, r, x1 - r, y1,
            200, 180, 138, 160, y1, x0 + r, r, r, x0, y1 - r, y0 + r, r, r, x0 + r, y0))
    body = ('<path d="%s" fill="#000000" opacity="0.10" transform="translate(0 2)"/>\n'
            '<path d="%s" fill="#FFFFFF" stroke="#BFD3C4" stroke-width="2.5" '
            'stroke-linejoin="round"/>\n' % (d, d))
    return svg_doc(360, 140, body)


def spinner():
    cx = cy = 60
    r = 44
    body = ('<circle cx="60" cy="60" r="%d" fill="none" stroke="%s" stroke-width="12" '
            'opacity="0.12"/>\n' % (r, C_GREEN))
    n = 12
    span = 300.0
    for i in range(n):
        a0 = math.radians(-90 + span * i / n)
        a1 = math.radians(-90 + span * (i + 1) / n + 0.6)
        op = 0.08 + 0.92 * (i + 1) / n
        body += ('<path d="M%s %s A%d %d 0 0 1 %s %s" fill="none" stroke="%s" '
                 'stroke-width="12" stroke-opacity="%s"/>\n'
                 % (f(cx + r * math.cos(a0)), f(cy + r * math.sin(a0)), r, r,
                    f(cx + r * math.cos(a1)), f(cy + r * math.sin(a1)),
                    C_GREEN, f(round(op, 3))))
    a = math.radians(-90 + span)
    body += '<circle cx="%s" cy="%s" r="6" fill="%s"/>\n' % (
        f(cx + r * math.cos(a)), f(cy + r * math.sin(a)), C_GREEN)
    return svg_doc(120, 120, body)


# ------------------------------------------------------------- top bar --
# Pictures of the bar over the map (resources/topui): the bar's background
# and logo, its white line icons, the round map buttons that match the zoom
# buttons, the menu list's background and one round badge per menu key.

def topui_line_icon(inner, ring=True):
    """96 x 96 white line icon for the green bar, on a faint round backing."""
    body = ''
    if ring:
        body += '<circle cx="48" cy="48" r="44" fill="#FFFFFF" fill-opacity="0.16"/>\n'
    body += ('<g fill="none" stroke="#FFFFFF" stroke-width="5.5" '
             'stroke-linecap="round" stroke-linejoin="round">%s</g>\n' % inner)
    return svg_doc(96, 96, body)


def topui_menu_badge(colour, inner):
    """120 x 120 round badge of a menu entry with a white pictogram."""
    gid = "m" + colour[1:]
    defs = ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>\n' % (gid, mix(colour, "#FFFFFF", 0.18), shade(colour, 0.86)))
    body = ('<circle cx="60" cy="62" r="54" fill="#000000" opacity="0.12"/>\n'
            '<circle cx="60" cy="59" r="54" fill="url(#%s)"/>\n'
            '<circle cx="60" cy="59" r="49" fill="none" stroke="#FFFFFF" '
            'stroke-opacity="0.28" stroke-width="2"/>\n' % gid)
    body += ('<g transform="translate(60 59)" fill="none" stroke="#FFFFFF" '
             'stroke-width="6" stroke-linecap="round" stroke-linejoin="round">%s</g>\n'
             % inner)
    return svg_doc(120, 120, body, defs)


def topui_bar_bg():
    w, h = 1080, 168
    defs = ('<linearGradient id="tb" x1="0" y1="0" x2="1" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>\n'
            '<linearGradient id="ts" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#000000" stop-opacity="0.22"/>'
            '<stop offset="1" stop-color="#000000" stop-opacity="0"/>'
            '</linearGradient>\n' % (mix(C_GREEN, "#FFFFFF", 0.06), C_GREEN_DARK))
    body = '<rect width="%d" height="%d" fill="url(#tb)"/>\n' % (w, h - 12)
    # a few large, faint leaves on the right, like a watermark
    for (x, y, s, r, o) in ((820, 30, 1.6, -24, 0.10), (960, 96, 1.1, 18, 0.08),
                            (640, 120, 0.9, -40, 0.06), (1040, 10, 0.8, 60, 0.07)):
        body += ('<g transform="translate(%s %s) rotate(%s) scale(%s)" opacity="%s">'
                 '<path d="M0 0c24 -34 70 -34 86 -8c-22 30 -64 34 -86 8z" fill="#FFFFFF"/>'
                 '<path d="M4 0l74 -8" stroke="%s" stroke-width="3" fill="none"/></g>\n'
                 % (f(x), f(y), f(r), f(s), f(o), C_GREEN_DARK))
    body += ('<rect y="%d" width="%d" height="3" fill="#FFFFFF" opacity="0.10"/>\n'
             '<rect y="%d" width="%d" height="12" fill="url(#ts)"/>\n'
             % (h - 15, w, h - 12, w))
    return svg_doc(w, h, body, defs)


def topui_logo():
    # an ammonite spiral under a leaf, white on a round green seal
    body = ('<circle cx="60" cy="60" r="56" fill="#FFFFFF"/>\n'
            '<circle cx="60" cy="60" r="49" fill="%s"/>\n'
            '<circle cx="60" cy="60" r="44" fill="none" stroke="#FFFFFF" '
            'stroke-opacity="0.35" stroke-width="2"/>\n' % C_GREEN)
    pts = []
    for i in range(0, 181):
        t = i / 180.0 * 3.1 * math.pi
        r = 2 + 3.3 * t
        pts.append("%s %s" % (f(60 + r * math.cos(t + 1.2)),
                              f(64 + r * math.sin(t + 1.2))))
    body += ('<path d="M%s" fill="none" stroke="#FFFFFF" stroke-width="5" '
             'stroke-linecap="round"/>\n' % " L".join(pts))
    body += ('<path d="M58 28c10 -14 30 -16 38 -8c-8 14 -28 18 -38 8z" fill="#E9F3E2"/>'
             '<path d="M60 27l30 -6" stroke="%s" stroke-width="2.5" fill="none"/>\n'
             % C_GREEN_DARK)
    return svg_doc(120, 120, body)


def topui_round(inner):
    """100 x 100 round map button with a green glyph, like the zoom buttons."""
    return round_button('<g fill="none" stroke="%s" stroke-width="6" stroke-linecap="round" '
                        'stroke-linejoin="round">%s</g>\n' % (C_GREEN, inner))


def topui_right_bg():
    w, h = 458, 1752
    defs = ('<linearGradient id="rb" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#FFFFFF"/><stop offset="0.7" stop-color="#F6F9F3"/>'
            '<stop offset="1" stop-color="#E6EFE0"/></linearGradient>\n')
    body = ('<path d="M36 0H%d V%d H36 A36 36 0 0 1 0 %d V36 A36 36 0 0 1 36 0z" '
            'fill="url(#rb)"/>\n' % (w, h, h - 36))
    body += '<rect x="0" y="36" width="4" height="%d" fill="%s" opacity="0.55"/>\n' % (
        h - 72, C_GREEN)
    # the foot of the list: ferns and a snail shell, drawn faintly
    base = h - 40
    for i, (x, s, r) in enumerate(((70, 1.3, -70), (130, 1.0, -60), (360, 1.4, -110),
                                   (410, 1.0, -120))):
        body += ('<g transform="translate(%s %s) rotate(%s) scale(%s)" opacity="0.22">'
                 % (f(x), f(base), f(r), f(s)))
        body += '<path d="M0 0c60 0 120 0 170 0" stroke="%s" stroke-width="4" fill="none"/>' % C_GREEN
        for k in range(1, 8):
            lx = k * 20
            body += ('<path d="M%d 0c6 -14 18 -20 28 -18c-4 12 -16 18 -28 18z" fill="%s"/>'
                     '<path d="M%d 0c6 14 18 20 28 18c-4 -12 -16 -18 -28 -18z" fill="%s"/>'
                     % (lx, C_GREEN, lx, C_GREEN))
        body += '</g>\n'
    pts = []
    for i in range(0, 121):
        t = i / 120.0 * 2.6 * math.pi
        r = 3 + 7.5 * t
        pts.append("%s %s" % (f(229 + r * math.cos(t)), f(base - 46 + r * math.sin(t))))
    body += ('<path d="M%s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" '
             'opacity="0.22"/>\n' % (" L".join(pts), C_GREEN))
    return svg_doc(w, h, body, defs)


TOPUI_MENUS = {
    # visiting routes: a winding path between a start dot and a pin
    "cgls": ("#3C8D5A",
             '<path d="M-26 26c10 -22 34 -2 34 -22s-30 -6 -30 -26" stroke-dasharray="2 10"/>'
             '<circle cx="-26" cy="26" r="6" fill="#FFFFFF"/>'
             '<path d="M22 -4c-8 -8 -12 -14 -12 -20a12 12 0 0 1 24 0c0 6 -4 12 -12 20z" '
             'fill="#FFFFFF"/>'),
    # collection search: a magnifier over a shell
    "yhss": ("#B07A3C",
             '<circle cx="-6" cy="-6" r="20"/><path d="M9 9l18 18" stroke-width="9"/>'
             '<path d="M-14 -2a8 8 0 1 1 10 6" stroke-width="4"/>'),
    # study sheets: a clipboard with lines and a tick
    "xxd": ("#3D7DBF",
            '<rect x="-22" y="-26" width="44" height="54" rx="6"/>'
            '<path d="M-9 -30h18v9h-18z" fill="#FFFFFF"/>'
            '<path d="M-11 -6h22M-11 6h14" stroke-width="5"/>'
            '<path d="M-10 18l5 5l10 -10" stroke-width="5"/>'),
    # treasure hunt: a chest with a lock
    "xbyx": ("#D9573B",
             '<path d="M-28 -4h56v30h-56z"/><path d="M-28 -4v-6a14 14 0 0 1 14 -14h28a14 14 0 0 1 '
             '14 14v6"/><path d="M-28 8h56" stroke-width="4"/>'
             '<rect x="-6" y="2" width="12" height="14" rx="3" fill="#FFFFFF"/>'),
    # booking: a ticket
    "yycx": ("#7A5BA6",
             '<path d="M-30 -18h60v10a8 8 0 0 0 0 16v10h-60v-10a8 8 0 0 0 0 -16z"/>'
             '<path d="M8 -16v32" stroke-dasharray="3 7" stroke-width="4"/>'
             '<path d="M-12 -9l3 6l7 1l-5 5l1 7l-6 -3l-6 3l1 -7l-5 -5l7 -1z" fill="#FFFFFF" '
             'stroke-width="2"/>'),
    # community: two speech bubbles
    "hdsq": ("#2A8C93",
             '<path d="M-30 -22h34a6 6 0 0 1 6 6v18a6 6 0 0 1 -6 6h-20l-10 8v-8h-4a6 6 0 0 1 '
             '-6 -6v-18a6 6 0 0 1 6 -6z"/>'
             '<path d="M16 -6h10a6 6 0 0 1 6 6v16a6 6 0 0 1 -6 6h-2v8l-10 -8h-14a6 6 0 0 1 '
             '-6 -6v-2" stroke-width="5"/>'),
    # user centre: a person
    "xtgl": ("#5E6B62",
             '<circle cx="0" cy="-12" r="13"/><path d="M-26 28a26 24 0 0 1 52 0"/>'),
}


def topui_art(put):
    d = "resources/topui/"
    put(d + "top_bg.svg", topui_bar_bg())
    put(d + "logo.svg", topui_logo())
    put(d + "right_bg.svg", topui_right_bg())
    # level controls
    put(d + "show_menu.svg", topui_line_icon(
        '<path d="M28 34h40M28 48h40M28 62h40"/>'))
    put(d + "hide_menu.svg", topui_line_icon(
        '<path d="M33 33l30 30M63 33l-30 30"/>'))
    put(d + "change_menu.svg", topui_line_icon(
        '<path d="M52 30l-18 18l18 18"/><path d="M36 48h28"/>'))
    # reminders and information
    put(d + "tip_yycx.svg", topui_line_icon(
        '<rect x="24" y="28" width="48" height="44" rx="7"/>'
        '<path d="M24 42h48M36 22v12M60 22v12"/>'
        '<path d="M40 57l6 6l11 -12"/>'))
    put(d + "tip_area.svg", topui_line_icon(
        '<path d="M48 74c-14 -14 -20 -24 -20 -34a20 20 0 0 1 40 0c0 10 -6 20 -20 34z"/>'
        '<path d="M48 32v10M48 50v1"/>'))
    put(d + "tip_notice.svg", topui_line_icon(
        '<path d="M30 62h36l-5 -8v-12a13 13 0 0 0 -26 0v12z"/>'
        '<path d="M43 68a5 5 0 0 0 10 0"/><path d="M48 24v5"/>'))
    put(d + "tip_msg.svg", topui_line_icon(
        '<rect x="24" y="32" width="48" height="34" rx="6"/>'
        '<path d="M26 35l22 17l22 -17"/>'))
    put(d + "info.svg", topui_line_icon(
        '<circle cx="48" cy="48" r="22"/><path d="M48 46v14"/>'
        '<circle cx="48" cy="37" r="1.5" fill="#FFFFFF"/>'))
    # round map buttons beside the zoom buttons
    put(d + "route.svg", topui_round(
        '<path d="M30 70c8 -18 30 -4 30 -20s-22 -10 -22 -22" stroke-dasharray="1 9"/>'
        '<circle cx="30" cy="70" r="6" fill="%s"/>'
        '<path d="M66 42c-7 -7 -10 -12 -10 -17a10 10 0 0 1 20 0c0 5 -3 10 -10 17z" '
        'fill="%s" stroke-width="3"/>' % (C_GREEN, C_GREEN)))
    put(d + "route_off.svg", topui_round(
        '<path d="M30 70c8 -18 30 -4 30 -20s-22 -10 -22 -22" stroke-dasharray="1 9" '
        'stroke="#9AA79C"/>'
        '<circle cx="30" cy="70" r="6" fill="#9AA79C" stroke="#9AA79C"/>'
        '<path d="M66 42c-7 -7 -10 -12 -10 -17a10 10 0 0 1 20 0c0 5 -3 10 -10 17z" '
        'fill="#9AA79C" stroke="#9AA79C" stroke-width="3"/>'
        '<path d="M26 26l48 48" stroke="#D9573B" stroke-width="5"/>'))
    put(d + "camera.svg", topui_round(
        '<path d="M24 38h12l6 -8h16l6 8h12v32h-52z"/>'
        '<circle cx="50" cy="53" r="11"/>'))
    # one badge per menu key
    for key in sorted(TOPUI_MENUS):
        colour, inner = TOPUI_MENUS[key]
        put(d + "menu_%s.svg" % key, topui_menu_badge(colour, inner))


# --------------------------------------------------------------- writing --

def write(path, text):
    d = os.path.dirname(path)
    if not os.path.isdir(d):
        os.makedirs(d)
    with open(path, "w", encoding="utf-8", newline="\n") as fh:
        fh.write(text)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(here)),
                    help="repository root (default: two levels above this script)")
    args = ap.parse_args()
    res = os.path.join(args.root, "resources")
    mapdir = os.path.join(res, "map")
    written = []

    def put(rel, text):
        write(os.path.join(args.root, rel), text)
        written.append(rel)

    floors_json = {"floors": {}}
    for n in sorted(FLOORS):
        plan = Plan(n, FLOORS[n])
        put("resources/map/map_%d.svg" % n, plan.svg())
        floors_json["floors"][str(n)] = {"rooms": plan.rooms_json()}
    put("resources/map/map_bg.svg", map_bg())

    for n in sorted(FLOORS):
        put("resources/map/floor_icon_%d.svg" % n, floor_icon(n))
        put("resources/map/floor_%d.svg" % n, floor_button(n, False))
        put("resources/map/floor_%d_press.svg" % n, floor_button(n, True))

    for lv in range(4):
        put("resources/map/mapZoom%d.svg" % lv, map_zoom(lv))
    put("resources/map/zoom_in.svg", zoom_pm(True))
    put("resources/map/zoom_out.svg", zoom_pm(False))
    put("resources/map/compass.svg", compass())

    put("resources/map/point_0_0.svg", pin("#3C8D5A", "eye"))
    put("resources/map/point_0_1.svg", pin("#2A8C93", "screen"))
    put("resources/map/point_0_vis.svg", pin("#9AA39C", "check"))
    put("resources/map/point_1.svg", pin("#B07A3C", "ammonite"))
    put("resources/map/point_2.svg", pin("#3D7DBF", "link"))
    put("resources/map/point_3.svg", pin("#D9573B", "star", "#E9A23B"))
    put("resources/map/point_8.svg", pin("#7A5BA6", "group"))
    put("resources/map/myself.svg", myself())
    put("resources/map/bubble.svg", bubble())
    put("resources/common/loading_eff.svg", spinner())

    topui_art(put)

    put("server/sample-data/floors.json",
        json.dumps(floors_json, ensure_ascii=False, indent=2) + "\n")

    for rel in written:
        print(rel)


if __name__ == "__main__":
    main()
