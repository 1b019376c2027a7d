#!/usr/bin/env python3
"""Writes the recurring festival's downloadable bundle sources.

    python3 tools/cyclical/make_cyclical.py [--levelcli build/tools/levelcli/levelcli]

assets/bundles/cyclicalfestivalres/cyclicalfestivalres/ gets:
- TimeConfig.csv: one week per row from FIRST_WEEK for YEARS years (preheat the
  Sunday before, running Monday to Monday, at least MIN_DAYS days);
- FestivalConfig.csv: the path rows (a chest every fifth level) and the loop rows;
- RuleConfig.csv: generator rules for levels made from rules;
- LevelConfig.csv: the fixed levels, each checked solvable by levelcli;
- CyclicalFestivalRes<n>.spriteatlas and hdrk<n>_cyclical_SkeletonData.json for
  every art set.
The packed bundle is copied into the content tree by the build.
"""

import argparse
import datetime
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
import style  # noqa: E402
from make_art import (ROOT, Picture, box, edge, ellipse, hexc, mix, polygon, ring,  # noqa: E402
                      star_shape)

FOLDER = os.path.join(ROOT, "cyclicalfestivalres", "cyclicalfestivalres")
FIRST_WEEK = datetime.datetime(2026, 1, 5)  # a Monday
YEARS = 6
MIN_DAYS = 3
LEVELS = 30
ART_SETS = 3
SET_COLOURS = ["4F8FD6", "D65F8F", "5FB86E"]
SPRITES = ["rukou", "yugao", "fanchuantanchuang", "biaoti", "title", "shijiandiban", "tuxing1",
           "tuxing2", "tuxing3", "xian", "xian1", "dangqian", "weiwancheng", "yiwancheng",
           "beijin"]
# Chests along the fixed path: kind columns of FestivalConfig.
KINDS = ["Add", "Undo", "Hint", "Shuffle", "Faucet", "ShopCoin", "Tube_Skin"]


def write(name, lines):
    with open(os.path.join(FOLDER, name), "w") as f:
        f.write("\n".join(lines) + "\n")


def time_config():
    stamp = "%Y-%m-%d %H:%M:%S"
    lines = ["ID,Type,Name,PreheatTime,StartTime,EndTime,MinDuration",
             "int,int,string,string,string,string,int"]
    week = FIRST_WEEK
    n = 0
    while week < FIRST_WEEK.replace(year=FIRST_WEEK.year + YEARS):
        n += 1
        preheat = week - datetime.timedelta(days=1)
        end = week + datetime.timedelta(days=7)
        lines.append("%d,1,Week %d,%s,%s,%s,%d" % (n, n, preheat.strftime(stamp),
                                                   week.strftime(stamp), end.strftime(stamp),
                                                   MIN_DAYS))
        week = end
    write("TimeConfig.csv", lines)


def chest(level):
    row = {k: 0 for k in KINDS}
    row["ShopCoin"] = 20 + level * 2
    row["Undo" if level % 10 else "Faucet"] = 1 + level // 10
    if level == LEVELS:
        row["Hint"] = 2
    return row


def festival_config():
    lines = ["ID,Targets,Loop," + ",".join(KINDS)]
    blank = "," * len(KINDS)
    lines += ["Version,1,%s" % blank, "ResCount,%d,%s" % (ART_SETS, blank),
              "ResType,1,%s" % blank, "LevelType,0,%s" % blank]
    key = 1
    for level in range(5, LEVELS + 1, 5):
        row = chest(level)
        lines.append("%d,%d,,%s" % (key, level, ",".join(str(row[k]) for k in KINDS)))
        key += 1
    # Loop steps past the configured path: three levels to a small chest, five to a larger one.
    for loop, coins, undo in ((3, 30, 1), (5, 60, 2)):
        row = {k: 0 for k in KINDS}
        row["ShopCoin"], row["Undo"] = coins, undo
        lines.append("%d,0,%d,%s" % (key, loop, ",".join(str(row[k]) for k in KINDS)))
        key += 1
    write("FestivalConfig.csv", lines)


def rule_config():
    lines = ["ID,Rule"]
    rules = [(7, 5), (8, 6), (9, 7), (10, 8), (11, 9), (12, 10)]
    for i, (bottles, colours) in enumerate(rules, 1):
        lines.append("%d,%d::%d::::0::0::0::0::0::0::0" % (i, bottles, colours))
    write("RuleConfig.csv", lines)


def level_config(levelcli):
    lines = ["ID,Level,Config"]
    for level in range(1, LEVELS + 1):
        colours = 5 + min(6, level // 5)
        out = subprocess.run([levelcli, "generate", "--bottles", str(colours + 2), "--colors",
                              str(colours), "--seed", str(1000 + level), "--count", "1"],
                             check=True, capture_output=True, text=True).stdout.split()[0]
        checked = subprocess.run([levelcli, "check", out], capture_output=True, text=True)
        if checked.returncode != 0:
            sys.exit("level %d is not solvable: %s" % (level, out))
        lines.append("%d,%d,%s" % (level, level, out))
    write("LevelConfig.csv", lines)


def emblem(p, s, colour, deep, seal):
    """The week's emblem in a picture of s by s: a calendar page with a star on a disc
    of the set's colour, on a star-burst seal when `seal`."""
    c = s / 2
    light = mix(colour, hexc("FFFFFF"), 0.55)
    if seal:
        burst = style.star(c, c, 0.48 * s, inner=0.8, points=14)
        p.paint(lambda x, y: edge(burst(x, y)), light)
        p.paint(lambda x, y: edge(ring(burst, 0.02 * s)(x, y)), hexc("FFFFFF", 0.9))
    r = 0.36 * s if seal else 0.46 * s
    disc = ellipse(c, c, r, r)
    p.paint(lambda x, y: edge(disc(x, y) - 0.02 * s, 0.03 * s), (0, 0, 0, 0.25))
    p.paint(lambda x, y: edge(disc(x, y)), lambda x, y: mix(colour, deep, (y - c + r) / (2 * r)))
    p.paint(lambda x, y: edge(ring(disc, 0.035 * s)(x, y)), hexc("FFFFFF"))
    k = r / 0.46 / s  # the page and its star scale with the disc
    page = box(c, c + 0.05 * s * k, 0.22 * s * k, 0.2 * s * k, 0.05 * s * k)
    p.paint(lambda x, y: edge(page(x, y)), hexc("FFF6E6"))
    band_foot = c - 0.06 * s * k
    p.paint(lambda x, y: edge(max(page(x, y), y - band_foot)), deep)
    for dx in (-0.1, 0.1):
        hook = box(c + dx * s * k, c - 0.16 * s * k, 0.025 * s * k, 0.06 * s * k, 0.02 * s * k)
        p.paint(lambda x, y, hook=hook: edge(hook(x, y)), hexc("FFFFFF"))
    mark = star_shape(c, c + 0.09 * s * k, 0.1 * s * k)
    p.paint(lambda x, y: edge(mark(x, y)), colour)


def ribbon_tails(colour, deep):
    """The ribbon behind the title ("biaoti"): its two tails and their folds. The title
    ("title") lies over its middle: 74 % of its width and height."""
    w, h = 500, 100
    p = Picture(w, h)
    fold = tuple(v * 0.6 for v in deep[:3]) + (1,)
    for side in (1, -1):
        at = (lambda x: x) if side == 1 else (lambda x: w - x)
        tail = polygon([(at(0), 36), (at(100), 36), (at(100), 97), (at(0), 97), (at(26), 66)])
        p.paint(lambda x, y, f=tail: edge(f(x, y)), lambda x, y: mix(colour, deep, y / h))
        crease = polygon([(at(64), 86), (at(100), 86), (at(100), 99)])
        p.paint(lambda x, y, f=crease: edge(f(x, y)), fold)
    return p


def title_face(colour):
    """The ribbon's face the festival's name is written on in white: the set's colour,
    dark enough for the white to read, with a light rim and a shine along its top."""
    w, h = 510, 100
    p = Picture(w, h)
    face = box(w / 2, h / 2, w / 2 - 2, h / 2 - 2, 20)
    top = tuple(v * 0.66 for v in colour[:3]) + (1,)
    bottom = tuple(v * 0.5 for v in colour[:3]) + (1,)
    p.paint(lambda x, y: edge(face(x, y)), lambda x, y: mix(top, bottom, y / h))
    p.paint(lambda x, y: edge(ring(face, 4)(x, y)), mix(colour, hexc("FFFFFF"), 0.35))
    shine = box(w / 2, 12, w / 2 - 30, 3, 3)
    p.paint(lambda x, y: edge(shine(x, y)), hexc("FFFFFF", 0.3))
    return p


def art(n):
    colour = hexc(SET_COLOURS[n - 1])
    deep = tuple(c * 0.55 for c in colour[:3]) + (1,)
    atlas = os.path.join(FOLDER, "CyclicalFestivalRes%d.spriteatlas" % n)
    for name in SPRITES:
        p = Picture(96, 96)
        if name.startswith("tuxing") or name.startswith("xian"):
            p.paint(lambda x, y: edge(box(48, 48, 12, 46, 6)(x, y)),
                    colour if name != "xian" else hexc("C8C8C8"))
        elif name in ("dangqian", "weiwancheng", "yiwancheng"):
            fill = {"dangqian": colour, "weiwancheng": hexc("9AA5B1"),
                    "yiwancheng": hexc("62D26F")}[name]
            p.paint(lambda x, y: edge(ellipse(48, 48, 44, 44)(x, y)), fill)
            p.paint(lambda x, y: edge(ring(ellipse(48, 48, 44, 44), 5)(x, y)), hexc("FFFFFF"))
        elif name == "fanchuantanchuang":
            # The pop-ups' body: a light card in the set's border, large enough that
            # its corners stay round on a whole pop-up.
            p = Picture(420, 420)
            p.paint(lambda x, y: edge(box(210, 210, 208, 208, 64)(x, y)), colour)
            p.paint(lambda x, y: edge(box(210, 210, 188, 188, 48)(x, y)), hexc("FFF6E6"))
        elif name == "biaoti":
            p = ribbon_tails(colour, deep)
        elif name == "title":
            p = title_face(colour)
        elif name == "shijiandiban":
            # The time bar: a deep pill in the set's rim, under a white time, on the
            # light pop-ups and on the board alike. It fills its picture, so the
            # time's line lies on it wherever the layout stretches it.
            p = Picture(400, 80)
            pill = box(200, 40, 199, 39, 38)
            p.paint(lambda x, y: edge(pill(x, y)), hexc("121C33", 0.92))
            p.paint(lambda x, y: edge(ring(pill, 4)(x, y)), colour)
        elif name == "beijin":
            p.paint(lambda x, y: 1.0, lambda x, y: tuple(
                c * (0.35 + 0.25 * y / 96) for c in colour[:3]) + (1,))
        else:
            # The entrance ("rukou") and the announcement's picture ("yugao").
            p = Picture(192, 192)
            emblem(p, 192, colour, deep, name == "yugao")
        p.save(os.path.join(atlas, name + ".png"))
    with open(os.path.join(FOLDER, "hdrk%d_cyclical_SkeletonData.json" % n), "w") as f:
        json.dump({"skeleton": "hdrk%d_cyclical" % n, "animations": {"daiji": 1.5}}, f)
        f.write("\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--levelcli", default="build/tools/levelcli/levelcli")
    args = parser.parse_args()
    os.makedirs(FOLDER, exist_ok=True)
    with open(os.path.join(FOLDER, "bundle.json"), "w") as f:
        f.write('{ "dependencies": [] }\n')
    time_config()
    festival_config()
    rule_config()
    level_config(args.levelcli)
    for n in range(1, ART_SETS + 1):
        art(n)


if __name__ == "__main__":
    main()
