#!/usr/bin/env python3
"""Renders the screens a new player meets at the four review sizes into one contact sheet.

Each screen is reached by a short headless script (a fresh save every time), captured with the
game's own `screenshot` command, and the pictures are laid out in a grid, one column per size,
one row per screen, then rasterised by rsvg-convert (the tool that builds the sprite sheets).

    python3 tools/contact_sheet.py [--build build-tests] [--out contact-sheet.png]
                                   [--sizes 1280x720,2400x1080,1024x768,800x480]

Look at the sheet after any change to pictures or layout: nothing should overlap, flicker or
be cut, and every text should read.
"""
import argparse
import base64
import os
import shutil
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

SIZES = ["1280x720", "2400x1080", "1024x768", "800x480"]

# Into play and past the level start preview.
PLAY = ["goto play", "frames 300"]
# A later level's play with the first level's hint out of the way and the hens down.
LATER = ["set level 200", "set catch_hint_done 1", "goto play", "frames 230"]

# (row title, commands before the screenshot)
SCREENS = [
    ("title", []),
    ("map", ["goto map", "frames 3"]),
    ("map with the banner", ["goto map", "frames 120"]),
    ("level start board", ["set level 31", "goto play", "frames 12"]),
    ("board: two rows, names", ["set level 337", "goto play", "frames 12"]),
    ("board: a new kind", ["set level 451", "goto play", "frames 12"]),
    ("level 1 hint", ["goto play", "frames 330"]),
    ("level 1 hint after a key", ["goto play", "frames 200", "key zone1", "frames 130"]),
    ("level 1 played", ["goto play", "autoplay 1", "frames 900"]),
    ("running effects, frozen shelf", LATER + ["catch 14 2", "catch 6 1", "catch 3 1", "catch 7 0",
                                               "frames 30", "catch 17 0", "catch 18 1", "frames 40"]),
    # Three eggs close together, each with an item over it (made in place for the picture).
    ("items on eggs, close together", LATER + ["spawn egg 180 200 shelf=0", "spawn egg 162 196 shelf=0",
                                               "spawn egg 144 191 shelf=0", "spawn item 180 175 kind=0 frame=0",
                                               "spawn item 162 171 kind=14 frame=14",
                                               "spawn item 144 166 kind=20 frame=20", "frames 1"]),
    ("win", PLAY + ["catch 0 1", "catch 0 2", "set caught 100", "frames 20"]),
    ("next", PLAY + ["set caught 100", "frames 12", "key confirm", "frames 15"]),
    ("fail: time", PLAY + ["set stopped 1", "frames 20"]),
    ("fail: broken eggs", PLAY + ["set broken 10", "frames 20"]),
    ("retry", PLAY + ["set stopped 1", "frames 12", "key confirm", "frames 15"]),
    ("exit dialog", PLAY + ["back", "frames 2"]),
    ("first exit dialog left up", PLAY + ["back", "frames 10", "back", "frames 10", "key confirm", "frames 10"]),
    ("lives shop", ["set lives 0", "goto map", "frames 3", "key confirm", "frames 8"]),
    ("unlock", ["set level 7", "set unlock_due 1", "goto map", "frames 3"]),
    ("last page, all done", ["set level 511", "goto map16", "frames 3"]),
]

CELL_W = 480
LABEL_H = 26


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def shoot(binary, size, commands, out_png, work):
    save = tempfile.mkdtemp(dir=work)
    script = "\n".join(commands + [f"screenshot {out_png}", "quit"]) + "\n"
    r = subprocess.run([binary, "--headless", "--script", "-", "--save-dir", save, "--seed", "1",
                        "--display", size], input=script, capture_output=True, text=True)
    if r.returncode != 0 or not os.path.exists(out_png):
        raise RuntimeError(f"{size}: the script failed ({r.returncode}): {r.stderr.strip()}")


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build-tests"), help="build folder with the eggfall binary")
    ap.add_argument("--out", default="contact-sheet.png", help="the sheet to write (PNG)")
    ap.add_argument("--sizes", default=",".join(SIZES), help="display sizes, comma separated")
    ap.add_argument("--screens", default="", help="only the rows whose titles contain one of these words, comma separated")
    args = ap.parse_args()

    binary = os.path.join(args.build, "eggfall")
    if not os.access(binary, os.X_OK):
        sys.exit(f"contact_sheet: no game binary at {binary}; build first (see README.md)")
    rsvg = shutil.which("rsvg-convert")
    if not rsvg:
        sys.exit("contact_sheet: rsvg-convert (librsvg2-bin) is needed to draw the sheet")
    sizes = [s.strip() for s in args.sizes.split(",") if s.strip()]
    words = [w.strip() for w in args.screens.split(",") if w.strip()]
    screens = [sc for sc in SCREENS if not words or any(w in sc[0] for w in words)]
    if not screens:
        sys.exit(f"contact_sheet: no screen matches {args.screens!r}")

    with tempfile.TemporaryDirectory() as work:
        cells = {}
        for row, (name, commands) in enumerate(screens):
            for col, size in enumerate(sizes):
                png = os.path.join(work, f"{row}_{col}.png")
                shoot(binary, size, commands, png, work)
                cells[(row, col)] = png
        # Each row as tall as its tallest picture at the cell width.
        row_h = []
        for row in range(len(screens)):
            tallest = 0
            for col in range(len(sizes)):
                w, h = png_size(cells[(row, col)])
                tallest = max(tallest, CELL_W * h / w)
            row_h.append(tallest)
        gap = 12
        width = len(sizes) * (CELL_W + gap) + gap
        height = LABEL_H + sum(LABEL_H + h + gap for h in row_h) + gap
        body = [f'<rect width="{width}" height="{height}" fill="#1d2330"/>']
        for col, size in enumerate(sizes):
            x = gap + col * (CELL_W + gap)
            body.append(f'<text x="{x + CELL_W / 2}" y="19" fill="#fff" font-family="DejaVu Sans" '
                        f'font-weight="bold" font-size="16" text-anchor="middle">{escape(size)}</text>')
        y = LABEL_H
        for row, (name, _) in enumerate(screens):
            body.append(f'<text x="{gap}" y="{y + 18}" fill="#ffd56a" font-family="DejaVu Sans" '
                        f'font-weight="bold" font-size="15">{escape(name)}</text>')
            for col in range(len(sizes)):
                w, h = png_size(cells[(row, col)])
                ch = CELL_W * h / w
                x = gap + col * (CELL_W + gap)
                with open(cells[(row, col)], "rb") as f:
                    data = base64.b64encode(f.read()).decode("ascii")
                body.append(f'<image x="{x}" y="{y + LABEL_H}" width="{CELL_W}" height="{ch:.1f}" '
                            f'href="data:image/png;base64,{data}"/>')
            y += LABEL_H + row_h[row] + gap
        svg_path = os.path.join(work, "sheet.svg")
        with open(svg_path, "w") as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height:.0f}" '
                    f'viewBox="0 0 {width} {height:.0f}">\n' + "\n".join(body) + "\n</svg>\n")
        # The sheet holds every picture inline and passes the parser's default size limit.
        r = subprocess.run([rsvg, "--unlimited", "-o", args.out, svg_path], capture_output=True, text=True)
        if r.returncode != 0:
            sys.exit(f"contact_sheet: rsvg-convert failed: {r.stderr.strip()}")
    print(f"contact_sheet: {len(screens)} screens at {len(sizes)} sizes in {args.out}")


if __name__ == "__main__":
    main()
