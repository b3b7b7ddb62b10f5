#!/usr/bin/env python3
"""Sample points of interest for the sample server.

Reads the halls and rooms of every floor from floors.json (map units, written
by resources/tools/make_art.py) and writes points.json: a few dozen points on
each floor and about five hundred on floor 2, of every point type, each inside
a hall or room and at least MARGIN map units from its walls. Also writes the
small pictures that the points' "icon" fields name, under media/points/.

Standard library only and deterministic: running it twice gives identical
files.

    python3 server/sample-data/make_points.py
"""

import json
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
MARGIN = 80
SEED = 20240518

# Points per floor; floor 2 carries the big load.
COUNTS = {1: 40, 2: 500, 3: 45, 4: 42, 5: 30}

# Share of each point type: 1 specimen, 0 look-and-learn, 8 featured group,
# 2 web link, 3 treasure-hunt target.
TYPE_WEIGHTS = [(1, 55), (0, 15), (8, 12), (2, 8), (3, 10)]

# What each hall shows; rooms without a list of their own use GENERIC.
SUBJECTS = {
    "序厅": ["地球的诞生", "生命之树", "自然史年表", "博物馆的故事", "标本的来历", "探索者群像"],
    "恐龙展厅": ["霸王龙", "三角龙", "梁龙", "剑龙", "马门溪龙", "禄丰龙", "窃蛋龙", "鹦鹉嘴龙",
              "腕龙", "甲龙", "似鸟龙", "恐龙蛋化石"],
    "古生物化石厅": ["三叶虫", "菊石", "鹦鹉螺化石", "海百合", "猛犸象", "披毛犀", "剑齿虎", "古鱼类",
                "始祖鸟", "硅化木", "蕨类化石", "澄江动物群"],
    "标本修复室": ["化石修复台", "骨骼拼装", "标本清理工具", "修复中的恐龙腿骨"],
    "儿童探索区": ["动物脚印", "触摸化石", "放大镜下的昆虫", "会变色的叶子", "鸟巢的秘密"],
    "临时展厅": ["极地冰芯", "珊瑚白化", "候鸟迁徙", "城市里的野生动物", "夜行动物"],
    "哺乳动物厅": ["东北虎", "华南虎", "大熊猫", "小熊猫", "金丝猴", "川金丝猴", "藏羚羊", "野牦牛",
              "雪豹", "亚洲象", "梅花鹿", "麋鹿", "白唇鹿", "黑熊", "棕熊", "狼", "赤狐", "豺",
              "穿山甲", "长臂猿", "猕猴", "羚牛", "岩羊", "普氏野马", "野骆驼", "水獭", "黄鼬",
              "刺猬", "鼯鼠", "松鼠"],
    "海洋生物厅": ["蓝鲸", "抹香鲸", "中华白海豚", "江豚", "海龟", "玳瑁", "鲨鱼", "蝠鲼", "中华鲟",
              "大黄鱼", "章鱼", "乌贼", "海星", "海胆", "珊瑚", "水母", "海葵", "寄居蟹",
              "鲎", "海马", "海龙", "带鱼", "翻车鱼", "石斑鱼", "砗磲", "鹦鹉螺", "龙虾", "海獭"],
    "鸟类展厅": ["丹顶鹤", "朱鹮", "褐马鸡", "金雕", "白头鹎", "红腹锦鸡", "白鹭", "苍鹭", "鸳鸯",
              "大天鹅", "黑颈鹤", "戴胜", "翠鸟", "啄木鸟", "猫头鹰", "喜鹊", "黄鹂", "白鹇",
              "孔雀", "鹦鹉", "犀鸟", "信天翁", "帝企鹅", "火烈鸟"],
    "热带雨林厅": ["绿孔雀", "懒猴", "蟒蛇", "眼镜王蛇", "变色龙", "树蛙", "箭毒蛙", "望天树",
               "绞杀榕", "兰花", "巨嘴鸟", "蜂鸟", "长臂猿", "亚洲象", "犀牛", "马来熊",
               "飞蜥", "鳄鱼", "热带蝴蝶", "切叶蚁"],
    "昆虫馆": ["金斑喙凤蝶", "枯叶蛱蝶", "独角仙", "锹甲", "螳螂", "竹节虫", "萤火虫", "蜜蜂"],
    "植物王国": ["珙桐", "银杏", "水杉", "桫椤", "红豆杉", "苏铁", "荷花", "牡丹"],
    "矿物与岩石厅": ["紫水晶", "萤石", "黄铁矿", "孔雀石", "辰砂", "陨石", "玄武岩", "花岗岩"],
    "人类起源厅": ["北京猿人", "山顶洞人", "元谋人", "石器工具", "用火遗迹", "骨针"],
    "生物多样性展厅": ["湿地生态", "高原生态", "森林生态", "草原生态", "荒漠生态", "海岛生态"],
    "科普教室": ["显微镜观察", "标本制作课", "自然笔记"],
    "标本库": ["昆虫标本柜", "鸟类剥制标本", "植物腊叶标本"],
    "极地生物厅": ["北极熊", "帝企鹅", "海豹", "北极狐", "驯鹿", "海象"],
    "远古海洋厅": ["邓氏鱼", "沧龙", "蛇颈龙", "鱼龙", "奇虾", "板足鲎"],
    "标本制作工坊": ["剥制工具", "浸制标本", "骨骼标本"],
    "演化之路": ["从鱼到两栖", "羽毛的起源", "哺乳动物的崛起", "花的出现", "登陆之路"],
    "海洋哺乳动物厅": ["座头鲸", "虎鲸", "儒艮", "海狮", "江豚"],
    "科学家工作室": ["野外考察装备", "采集日志", "经典分类学著作"],
    "VR体验馆": ["深海潜航", "恐龙时代", "热带雨林漫步"],
    "化石拼图室": ["恐龙骨架拼图", "三叶虫拼图"],
    "亲子工作坊": ["树叶拓印", "化石模型", "自然手工"],
    "自然图书馆": ["自然图鉴", "动物百科", "植物志"],
    "星空展厅": ["太阳系", "月球岩石", "流星雨", "银河", "陨石坑"],
    "气象与气候厅": ["台风", "冰川", "季风", "冰雹", "极光"],
}
GENERIC = ["自然之谜", "生命的演化", "地球家园"]

# How a specimen's title names the piece shown, by the kind of hall.
ANIMAL_FORMS = ["", "（成体）", "（幼体）", "（骨骼）", "（剥制标本）", "（头骨）", "（雌性）", "（雄性）"]
FOSSIL_FORMS = ["", "（化石）", "（骨骼模型）", "（复原模型）"]
INSECT_FORMS = ["", "（雌性）", "（雄性）", "（幼虫）"]
FORMS = {
    "哺乳动物厅": ANIMAL_FORMS, "海洋生物厅": ANIMAL_FORMS, "鸟类展厅": ANIMAL_FORMS,
    "热带雨林厅": ANIMAL_FORMS, "极地生物厅": ANIMAL_FORMS, "海洋哺乳动物厅": ANIMAL_FORMS,
    "恐龙展厅": FOSSIL_FORMS, "古生物化石厅": FOSSIL_FORMS, "远古海洋厅": FOSSIL_FORMS,
    "昆虫馆": INSECT_FORMS,
}
# The first points of each floor take every type once.
FIRST_TYPES = [1, 0, 8, 2, 3]
ICON_VARIANTS = 4


def title_for(kind, subject, hall, n):
    if kind == 1:
        forms = FORMS.get(hall, [""])
        return subject + forms[(n // 3) % len(forms)]
    if kind == 0:
        return "看一看学一学：" + subject
    if kind == 8:
        return "精品典藏：" + subject
    if kind == 2:
        return hall + "线上展厅" if n % 2 == 0 else subject + "科普网页"
    return "寻宝点：" + subject


def weighted_type(rng):
    total = sum(w for _, w in TYPE_WEIGHTS)
    pick = rng.uniform(0, total)
    for kind, weight in TYPE_WEIGHTS:
        if pick < weight:
            return kind
        pick -= weight
    return TYPE_WEIGHTS[-1][0]


def places(room, count, rng):
    """count places on a jittered grid inside room, MARGIN from its walls."""
    x0, y0 = room["x"] + MARGIN, room["y"] + MARGIN
    w, h = room["w"] - 2 * MARGIN, room["h"] - 2 * MARGIN
    cols = max(1, round((count * w / h) ** 0.5))
    rows = max(1, -(-count // cols))
    cells = [(c, r) for r in range(rows) for c in range(cols)]
    rng.shuffle(cells)
    out = []
    for c, r in cells[:count]:
        cw, ch = w / cols, h / rows
        x = x0 + cw * c + cw * rng.uniform(0.2, 0.8)
        y = y0 + ch * r + ch * rng.uniform(0.2, 0.8)
        out.append((int(x), int(y)))
    return out


def split(total, rooms):
    """Points per room, in proportion to its area."""
    areas = [r["w"] * r["h"] for r in rooms]
    whole = sum(areas)
    counts = [int(total * a / whole) for a in areas]
    for i in sorted(range(len(rooms)), key=lambda i: -areas[i])[: total - sum(counts)]:
        counts[i] += 1
    return counts


def make_points(floors, rng):
    points = []
    exhibit_id, group_id = 10001, 501
    for floor in sorted(COUNTS):
        rooms = floors[str(floor)]["rooms"]
        n = 0
        for room, count in zip(rooms, split(COUNTS[floor], rooms)):
            subjects = SUBJECTS.get(room["name"], GENERIC)
            for x, y in places(room, count, rng):
                kind = FIRST_TYPES[n] if n < len(FIRST_TYPES) else weighted_type(rng)
                subject = subjects[n % len(subjects)]
                n += 1
                point = {
                    "id": floor * 1000 + n,
                    "title": title_for(kind, subject, room["name"], n),
                    "icon": "media/points/type%d_%d.svg" % (kind, n % ICON_VARIANTS),
                    "type": kind,
                    "relationshipId": 0,
                    "praise": rng.randint(0, 320),
                    "pointX": x,
                    "pointY": y,
                    "floorCode": floor,
                    "gameTaskId": 0,
                    "positionType": rng.randint(0, 1) if kind == 0 else 0,
                    "visit": 0,
                }
                if kind in (1, 3):
                    point["relationshipId"] = exhibit_id
                    exhibit_id += 1
                if kind == 8:
                    point["relationshipId"] = group_id
                    group_id += 1
                if kind == 3:
                    point["gameTaskId"] = 1 + n % 6
                points.append(point)
    return points


ICON_COLOURS = {0: "#3C8D5A", 1: "#B07A3C", 2: "#4A86B5", 3: "#C0603E", 8: "#7A5BA6"}
ICON_LABELS = {0: "学", 1: "标本", 2: "网", 3: "宝", 8: "精品"}
ICON_SHAPES = [
    '<circle cx="100" cy="92" r="46" fill="{c}" opacity="0.85"/>',
    '<rect x="52" y="46" width="96" height="92" rx="18" fill="{c}" opacity="0.85"/>',
    '<path d="M100 40 L152 136 L48 136 Z" fill="{c}" opacity="0.85"/>',
    '<path d="M100 44 C140 44 152 84 130 116 C116 136 84 136 70 116 C48 84 60 44 100 44 Z" fill="{c}" opacity="0.85"/>',
]


def icon_svg(kind, variant):
    c = ICON_COLOURS[kind]
    shape = ICON_SHAPES[variant].format(c=c)
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">\n'
        '<rect x="4" y="4" width="192" height="192" rx="24" fill="#F4F1E6" stroke="{c}" stroke-width="6"/>\n'
        "{shape}\n"
        '<text x="100" y="178" font-family="\'WenQuanYi Micro Hei\',sans-serif" font-size="30" '
        'font-weight="bold" fill="{c}" text-anchor="middle">{label}</text>\n'
        "</svg>\n"
    ).format(c=c, shape=shape, label=ICON_LABELS[kind])


def main():
    with open(os.path.join(HERE, "floors.json"), encoding="utf-8") as f:
        floors = json.load(f)["floors"]
    points = make_points(floors, random.Random(SEED))
    with open(os.path.join(HERE, "points.json"), "w", encoding="utf-8", newline="\n") as f:
        json.dump({"points": points}, f, ensure_ascii=False, indent=1)
        f.write("\n")
    media = os.path.join(HERE, "media", "points")
    os.makedirs(media, exist_ok=True)
    for kind in ICON_COLOURS:
        for variant in range(ICON_VARIANTS):
            with open(os.path.join(media, "type%d_%d.svg" % (kind, variant)), "w", encoding="utf-8", newline="\n") as f:
                f.write(icon_svg(kind, variant))


if __name__ == "__main__":
    main()
