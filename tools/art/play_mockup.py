#!/usr/bin/env python3
"""Composes play room mock-ups from the sprite sheets, to judge how the pictures read together.

Usage: python3 tools/art/play_mockup.py [out_dir]   (default /tmp)
Writes play_mockup_<W>x<H>.png, play_win_mockup.png and play_fail_mockup.png.
Positions follow the play room's layout code; the texts stand in for the game's own.
"""
import base64
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SPR = os.path.join(ROOT, "assets", "sprites")


def load():
    with open(os.path.join(SPR, "play.json")) as f:
        return {s["name"]: s for s in json.load(f)["sprites"] if "svg" in s}


class Scene:
    def __init__(self, sprites, tmp, w, h):
        self.sp, self.tmp, self.w, self.h = sprites, tmp, w, h
        self.parts = []
        self.cache = {}

    def sheet(self, name):
        if name not in self.cache:
            s = self.sp[name]
            out = os.path.join(self.tmp, name + ".png")
            subprocess.run(["rsvg-convert", "-w", str(s["width"] * s["frames"]), "-h", str(s["height"]),
                            os.path.join(SPR, s["svg"]), "-o", out], check=True)
            with open(out, "rb") as f:
                self.cache[name] = base64.b64encode(f.read()).decode()
        return self.cache[name]

    def draw(self, name, x, y, frame=0, xs=1.0, ys=1.0, rot=0.0, alpha=1.0):
        s = self.sp[name]
        w, h, n = s["width"], s["height"], s["frames"]
        ox, oy = s["origin"]
        data = self.sheet(name)
        img = (f'<svg x="0" y="0" width="{w}" height="{h}" viewBox="{frame * w} 0 {w} {h}" overflow="hidden">'
               f'<image width="{w * n}" height="{h}" href="data:image/png;base64,{data}"/></svg>')
        self.parts.append(f'<g opacity="{alpha}" transform="translate({x},{y}) rotate({rot}) scale({xs},{ys}) translate({-ox},{-oy})">{img}</g>')

    def text(self, x, y, s, size=16, fill="#000", anchor="middle"):
        self.parts.append(f'<text x="{x}" y="{y}" font-family="DejaVu Sans" font-weight="bold" font-size="{size}" '
                          f'fill="{fill}" text-anchor="{anchor}" dominant-baseline="central">{s}</text>')

    def save(self, path):
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" viewBox="0 0 {self.w} {self.h}">'
               + "".join(self.parts) + "</svg>")
        src = os.path.join(self.tmp, "scene.svg")
        with open(src, "w") as f:
            f.write(svg)
        subprocess.run(["rsvg-convert", "-w", str(round(self.w)), "-h", str(round(self.h)), src, "-o", path], check=True)


def play_scene(sp, tmp, W, H):
    sc = Scene(sp, tmp, W, H)
    k = max(W / 1280, H / 720)
    sc.draw("spr_play_backdrop", (W - 1280 * k) / 2, H - 720 * k, xs=k, ys=k)
    shelves = [(W / 2 - 100, H / 2 + 20, -1), (W / 2 - 100, H / 2 + 140, -1), (W / 2 + 100, H / 2 + 20, 1), (W / 2 + 100, H / 2 + 140, 1)]

    def top(i, x):
        sx, sy, d = shelves[i]
        return sy - abs(x - sx) / 4

    # draw order: larger numbers first (basket 10, shelves 8, eggs 5, pads -10)
    sc.draw("spr_basket", W / 2 - 70, H / 2 + 30)
    for sx, sy, d in shelves:
        sc.draw("spr_shelf", sx, sy, xs=d)
    for i, hx in enumerate((30, 30, W - 30, W - 30)):
        sc.draw("spr_hen", hx, top(i, hx), frame=(0, 2, 1, 0)[i], xs=-1 if i < 2 else 1)
    eggs = [(0, 120, 0, 40), (0, 210, 1, 120), (1, 170, 2, 300), (2, W - 150, 3, 20), (3, W - 110, 0, 200), (3, W - 240, 0, 90)]
    for i, x, f, r in eggs:
        sc.draw("spr_egg", x, top(i, x) - 13, frame=f, rot=r)
    sc.draw("spr_egg", W / 2 - 105, H / 2 - 20, frame=0, rot=30)  # just dropped off shelf 0
    sc.draw("spr_chick", W / 2 + 150, H - 62, frame=1)
    sc.draw("spr_chick", W / 2 - 230, H - 64, frame=3, xs=-1)
    for n, (x, y) in enumerate(((80, H / 2 - 40), (80, H / 2 + 100), (W - 80, H / 2 - 40), (W - 80, H / 2 + 100))):
        sc.draw("spr_side_pad", x, y, frame=n)
    # HUD along the top
    for i, x in enumerate((20, 46, 72, 98, 124)):
        sc.draw("spr_heart", x, 30, frame=0 if i < 3 else 1)
    sc.draw("spr_break_counter", W / 4 - 25, 30)
    bx = W / 4 - 25 - 18
    sc.text(bx + 58, 31, "3")
    sc.text(bx + 78, 31, "/")
    sc.text(bx + 98, 31, "10")
    sc.draw("spr_target_bar", W / 2, 40, frame=2)
    sc.text(W / 2, 62, "48 / 120", 15)
    sc.draw("spr_level_clock", 3 * W / 4 - 25, 30)
    sc.text(3 * W / 4 - 25 - 18 + 68, 31, "1:25", 18)
    sc.draw("spr_coin_counter", W - 120, 30)
    sc.text(W - 98, 31, "250", 16, anchor="start")
    sc.draw("spr_switch_button", W - 32, H - 34, frame=4)
    return sc


def outcome_scene(sp, tmp, W, H, win):
    sc = play_scene(sp, tmp, W, H)
    sc.parts.append(f'<rect width="{W}" height="{H}" fill="#000" opacity=".25"/>')
    sc.draw("spr_win_picture" if win else "spr_fail_picture", W / 2, H - 370)
    frames = (3, 0) if win else (3, 1, 2, 4)
    gap = 130
    x0 = W / 2 - gap * (len(frames) - 1) / 2
    for i, f in enumerate(frames):
        sc.draw("spr_outcome_button", x0 + i * gap, H - 100, frame=f)
    return sc


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp"
    sp = load()
    with tempfile.TemporaryDirectory() as tmp:
        for W, H in ((853.33, 480), (960, 640), (1040, 480)):
            play_scene(sp, tmp, W, H).save(os.path.join(out, f"play_mockup_{round(W)}x{H}.png"))
        outcome_scene(sp, tmp, 853.33, 480, True).save(os.path.join(out, "play_win_mockup.png"))
        outcome_scene(sp, tmp, 853.33, 480, False).save(os.path.join(out, "play_fail_mockup.png"))


if __name__ == "__main__":
    main()
