#!/usr/bin/env python3
"""Takes the pictures of the screens in docs/screens/: each view opened headless
over the first level (`flaskwise --screenshot ... --open VIEW`) on a fresh data
folder, then halved to 270 x 480 so the folder stays small.

    python3 tools/art/shoot_screens.py [BUILD_DIR] [VIEW ...]

Screens that need something to open them (a reward, an arena record, an event's
bundle) are drawn by their tests with FLASKWISE_KEEP_SHOT=DIR and halved here
with --halve FILE ...
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "docs", "screens")

# Views --open shows over the first level, and the frame each is taken at.
VIEWS = [
    "ATTLayer", "AnrBoardLayer", "CloudSyncLayer", "CoinToItemLayer", "ConfirmationLayer",
    "DailyChallengeLayer", "ExtraRewardLayer", "FestivalGen2Layer", "FollowFBLayer",
    "GDPRLayer", "GameChangeNameLayer", "GameFestivalLayer", "GameFlyPackLayer",
    "GameLoadingLayer", "GameRankTipsLayer", "GameShopLayer", "GameSleltcedGiftLayer",
    "HomeGuideBarLayer", "InfiniteModeHomeLayer", "LocalRankLayer", "LocalRankOverLayer",
    "LocalRankStartLayer", "MapSnakeLayer", "MessageLayer", "NewPlayerPackLayer",
    "NoticeLayer", "PauseLayer", "ReviewLayer", "SetLanguageLayer", "SetReleaseLayer",
    "SettlementBetaLayer", "ShopLayer", "ShowroomLayer", "SpinLayer", "SyncCloseGameLayer",
    "SyncDataConfirmLayer", "SyncErrorLayer", "SyncLoadingLayer", "SyncLogoutLayer",
    "SyncRecommendLoginLayer", "SyncRewardLoginLayer", "SyncSelectLayer", "SyncToolsLayer",
    "GeneralErrorLayer", "RedeemResultLayer",
]
FRAMES = 900
# The splash and the loading screen are the start-up itself.
STARTUP = {"LoadingLayer": 60, "LoadPercentageLayer": 250}


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "8-bit RGB or RGBA only"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def halve(src, dst):
    width, height, ch, rows = read_png(src)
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


def shoot(build, view, frames, open_view):
    with tempfile.TemporaryDirectory() as tmp:
        shot = os.path.join(tmp, "shot.png")
        cmd = [os.path.join(build, "flaskwise"), "--data", os.path.join(tmp, "data"),
               "--screenshot", shot, "--frames", str(frames)]
        if open_view:
            cmd += ["--open", view]
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        halve(shot, os.path.join(OUT, view + ".png"))


def main(args):
    if args[:1] == ["--halve"]:
        for path in args[1:]:
            halve(path, os.path.join(OUT, os.path.basename(path)))
        return
    build = args[0] if args else os.path.join(ROOT, "build")
    wanted = args[1:] or VIEWS + list(STARTUP)
    for view in wanted:
        if view in STARTUP:
            shoot(build, view, STARTUP[view], False)
        else:
            shoot(build, view, FRAMES, True)
        print(view)


if __name__ == "__main__":
    main(sys.argv[1:])
