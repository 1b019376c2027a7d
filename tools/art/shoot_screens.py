#!/usr/bin/env python3
"""Takes every picture of docs/screens/, and the whole-size ones of docs/, from a build:

    python3 tools/art/shoot_screens.py [BUILD_DIR] [PICTURE ...]
    python3 tools/art/shoot_screens.py --halve FILE ...

The views of VIEWS are opened headless over the first level (`flaskwise
--screenshot ... --open VIEW`) on a fresh data folder, the splash and the loading
screen are taken by a start-up, and DOCS by a start in a player's language. The
screens that need something a fresh run lacks (an arena record, an event's bundle
or answers, a festival in focus, a won level) are drawn by their tests: the
build's tests run with FLASKWISE_KEEP_SHOT and each kept picture named for a
picture of docs/screens is taken. The pictures of docs/screens are halved to
270 x 480, so the folder stays small. Named pictures: only those (the tests run
when one of them is theirs). At the end it names every picture of docs/screens
that nothing retook, and fails.
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

import paint_layouts

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "docs", "screens")

# Views --open shows over the first level, and the frame each is taken at.
VIEWS = [
    "ATTLayer", "AnrBoardLayer", "CloudSyncLayer", "CoinToItemLayer", "ConfirmationLayer",
    "DailyChallengeLayer", "FollowFBLayer",
    "GDPRLayer", "GameChangeNameLayer", "GameFestivalLayer", "GameFlyPackLayer",
    "GameLoadingLayer", "GameRankTipsLayer", "GameShopLayer", "GameSleltcedGiftLayer",
    "HomeGuideBarLayer", "InfiniteModeHomeLayer", "LocalRankLayer", "LocalRankOverLayer",
    "LocalRankStartLayer", "MapSnakeLayer", "MessageLayer", "NewPlayerPackLayer",
    "NoticeLayer", "PauseLayer", "PrivacyWeb", "ReviewLayer", "SetLanguageLayer", "SetReleaseLayer",
    "ShopLayer", "ShowroomLayer", "SpinLayer", "SyncCloseGameLayer",
    "SyncDataConfirmLayer", "SyncErrorLayer", "SyncLoadingLayer", "SyncLogoutLayer",
    "SyncRecommendLoginLayer", "SyncRewardLoginLayer", "SyncSelectLayer", "SyncToolsLayer",
    "GeneralErrorLayer", "RedeemResultLayer", "TestToolLayer", "FestivalTestToolLayer",
    "GeneralRewardBoxLayer",
]
FRAMES = 900
# The splash and the loading screen are the start-up itself.
STARTUP = {"LoadingLayer": 60, "LoadPercentageLayer": 250}
# Whole-size pictures in docs/: a view in a player's language (the locale it starts in).
DOCS = {"home-german": ("HomeGuideBarLayer", "de_DE.UTF-8")}


def halve(src, dst):
    with open(src, "rb") as f:
        width, height, rows = paint_layouts.decode_png(f.read())
    ch = 4
    w, h = width // 2, height // 2
    out = bytearray()
    for y in range(h):
        r0, r1 = rows[2 * y], rows[2 * y + 1]
        out.append(1)  # "sub" filter: flat areas pack small
        line = bytearray()
        for x in range(w):
            i = 2 * x * ch
            for k in range(3):
                line.append((r0[i + k] + r0[i + ch + k] + r1[i + k] + r1[i + ch + k] + 2) // 4)
        for i in range(len(line) - 1, 2, -1):
            line[i] = (line[i] - line[i - 3]) & 255
        out += line

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(dst, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(bytes(out), 9)) + chunk(b"IEND", b""))


def shoot(build, view, frames, open_view, locale=None, whole=None):
    """Takes `view` halved into docs/screens/, or whole as the file `whole`."""
    with tempfile.TemporaryDirectory() as tmp:
        shot = whole or os.path.join(tmp, "shot.png")
        cmd = [os.path.join(build, "flaskwise"), "--data", os.path.join(tmp, "data"),
               "--screenshot", shot, "--frames", str(frames)]
        if open_view:
            cmd += ["--open", view]
        env = dict(os.environ, LC_ALL=locale) if locale else None
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env=env)
        if not whole:
            halve(shot, os.path.join(OUT, view + ".png"))


def from_tests(build, wanted):
    """Runs the build's tests, keeping their pictures; halves the wanted ones. Answers them."""
    taken = []
    with tempfile.TemporaryDirectory() as keep:
        env = dict(os.environ, FLASKWISE_KEEP_SHOT=keep)
        # At most six at once: the machine is shared.
        subprocess.run(["ctest", "--test-dir", build, "-j", str(min(6, os.cpu_count() or 1)),
                        "--label-exclude", "bench"], env=env, check=True,
                       stdout=subprocess.DEVNULL)
        for name in sorted(os.listdir(keep)):
            view = name[:-len(".png")]
            if view in wanted:
                halve(os.path.join(keep, name), os.path.join(OUT, name))
                taken.append(view)
    return taken


def main(args):
    if args[:1] == ["--halve"]:
        for path in args[1:]:
            halve(path, os.path.join(OUT, os.path.basename(path)))
        return 0
    if args[:1] and args[0].startswith("-"):
        print("usage: shoot_screens.py [BUILD_DIR [PICTURE...]] | --halve PNG...")
        return 2
    build = args[0] if args else os.path.join(ROOT, "build")
    pictures = {name[:-len(".png")] for name in os.listdir(OUT) if name.endswith(".png")}
    known = pictures | set(VIEWS) | set(STARTUP)
    wanted = args[1:] or sorted(known) + list(DOCS)
    unknown = [view for view in wanted if view not in known and view not in DOCS]
    if unknown:
        print("no such picture:", " ".join(unknown), file=sys.stderr)
        return 2
    done = []
    for view in wanted:
        if view in DOCS:
            screen, locale = DOCS[view]
            shoot(build, screen, FRAMES, True, locale, os.path.join(ROOT, "docs", view + ".png"))
        elif view in STARTUP:
            shoot(build, view, STARTUP[view], False)
        elif view in VIEWS:
            shoot(build, view, FRAMES, True)
        else:
            continue
        done.append(view)
        print(view)
    drawn = [view for view in wanted if view not in done]
    if drawn:
        for view in from_tests(build, drawn):
            done.append(view)
            print(view, "(by its test)")
    missed = [view for view in wanted if view not in done]
    for view in missed:
        print("not retaken:", view, file=sys.stderr)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
