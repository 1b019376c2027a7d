#!/usr/bin/env python3
"""Writes the test content's downloadable skin pack 25 from the sources of the
built-in skin 20, renamed, so that a run with the content host downloads a
pack that loads like a real one.

    python3 tools/skinpack/make_skin_pack.py [--bundlepack build/tools/bundlepack/bundlepack]

tests/fixtures/content/packs/skins/25.ab gets the bundle "bottle/25": its
angle table "Config", its template "25" and its sprite atlas "25", scrambled
with the key of assets/bundle.settings as every bundle is.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SOURCE = os.path.join(ROOT, "assets", "bundles", "bottle", "20")
SETTINGS = os.path.join(ROOT, "assets", "bundle.settings")
TARGET = os.path.join(ROOT, "tests", "fixtures", "content", "packs", "skins", "25.ab")
FROM, TO = "20", "25"


def copy_renamed(source, target):
    """Copies a skin's folder, naming skin FROM as skin TO in names and texts."""
    os.makedirs(target)
    for name in sorted(os.listdir(source)):
        path = os.path.join(source, name)
        renamed = os.path.join(target, name.replace(FROM, TO))
        if os.path.isdir(path):
            copy_renamed(path, renamed)
        elif name.endswith(".json"):
            with open(path, encoding="utf-8") as f:
                text = f.read()
            text = text.replace('"name": "%s"' % FROM, '"name": "%s"' % TO)
            text = text.replace("skin%s_" % FROM, "skin%s_" % TO)
            with open(renamed, "w", encoding="utf-8") as f:
                f.write(text)
        else:
            shutil.copyfile(path, renamed)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bundlepack", default=os.path.join(ROOT, "build", "tools", "bundlepack",
                                                             "bundlepack"))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        sources = os.path.join(work, "sources")
        out = os.path.join(work, "out")
        copy_renamed(SOURCE, os.path.join(sources, "bottle", TO))
        subprocess.run([args.bundlepack, "--sources", sources, "--settings", SETTINGS,
                        "--out", out], check=True)
        shutil.copyfile(os.path.join(out, "bottle", TO + ".ab"), TARGET)
    print("wrote", os.path.relpath(TARGET, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
