#!/usr/bin/env python3
"""Writes the pictures of the shelf effects, flights and kicks (broken shelf, wall, clouds,
flown eggs, kicked eggs with their shoe) and their manifest.

Run from anywhere: python3 tools/art/effects_sprites.py [file.svg | sprite_name ...]
Outputs assets/sprites/effects/*.svg and assets/sprites/effects.json.
"""
import json
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # keep the source tree clean of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from meta_svg import OL, OL2, boot, doc, egg_d, fmt, group, sparkle, write_area  # noqa: E402
from meta_scenes import P  # noqa: E402
import play_sprites  # noqa: E402
from play_sprites import SLOPE, defs_all  # noqa: E402
from play_scenes import hen_frame, strip  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "sprites", "effects")

EFFECT_DEFS = """
<linearGradient id="gPlankOld" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c9a27a"/><stop offset="0.5" stop-color="#a57b51"/><stop offset="1" stop-color="#6e4a2a"/></linearGradient>
<linearGradient id="gSplinter" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f2d3a6"/><stop offset="1" stop-color="#c99a66"/></linearGradient>
<linearGradient id="gMortar" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#eadfcd"/><stop offset="1" stop-color="#c9b89c"/></linearGradient>
<linearGradient id="gCap" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#d9d4cc"/><stop offset="1" stop-color="#9c958a"/></linearGradient>
<radialGradient id="gStorm" cx="0.42" cy="0.3" r="0.8"><stop offset="0" stop-color="#ffffff"/><stop offset="0.55" stop-color="#eef2f8"/><stop offset="1" stop-color="#b7c3d4"/></radialGradient>
<linearGradient id="gWingW" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#dbe6f2"/></linearGradient>
<linearGradient id="gWingG" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff6c8"/><stop offset="1" stop-color="#f4c34a"/></linearGradient>
"""


def defs():
    return defs_all() + EFFECT_DEFS


def shelf_entry():
    for entry in play_sprites.SPRITES:
        if entry[0] == "spr_shelf":
            return entry
    raise SystemExit("spr_shelf is missing from play_sprites.SPRITES")


# ---- broken shelf ----------------------------------------------------------------------------
# Same size, origin and shape as the shelf, so it carries the eggs exactly as the shelf does:
# the top edge of every piece stays on the rolling line, the damage is in the wood below it.

def broken_shelf():
    _, _, w, h, _, origin, _, _ = shelf_entry()
    oy = origin[1]
    rnd = random.Random(13)
    breaks = [(0.34, 7), (0.7, 9)]  # where the plank snapped (share of its length) and gap
    cuts = [0] + [int(w * f) for f, _ in breaks] + [w]
    s = ""
    pieces = ""
    for i in range(len(cuts) - 1):
        x0, x1 = cuts[i], cuts[i + 1]
        gap_l = breaks[i - 1][1] / 2 if i > 0 else 0
        gap_r = breaks[i][1] / 2 if i < len(breaks) else 0
        a, b = x0 + gap_l, x1 - gap_r
        # jagged ends: a splintered zigzag down the cut faces
        def jag(x, sign):
            pts = []
            for k, yy in enumerate((0, 3, 5.5, 8, 10.5, 12)):
                dx = (2.6 if k % 2 else -1.2) * sign if 0 < k < 5 else 0
                pts.append((x + dx, yy))
            return pts
        left = jag(a, 1) if i > 0 else [(a, 0), (a, 12)]
        right = jag(b, -1) if i < len(breaks) else [(b, 0), (b, 12)]
        poly = [left[0]] + [right[0]] + right[1:] + list(reversed(left[1:]))
        d = "M" + " L".join(f"{fmt(px)},{fmt(py)}" for px, py in poly) + " Z"
        body = f'<path d="{d}" fill="url(#gPlankOld)" stroke="{OL}" stroke-width="1.8" stroke-linejoin="round"/>'
        # grain and a lighter top so the rolling edge still reads as the shelf's
        grain = ""
        for _ in range(5):
            gx = rnd.uniform(a + 6, max(a + 7, b - 40))
            ln = min(rnd.uniform(20, 60), b - gx - 4)
            gy = rnd.uniform(3.5, 9.5)
            if ln > 6:
                grain += f'<path d="M{fmt(gx)},{fmt(gy)} q{fmt(ln / 2)},{fmt(rnd.uniform(-1, 1))} {fmt(ln)},0" stroke="#5e3a1c" stroke-width=".9" fill="none" opacity=".45"/>'
        grain += f'<rect x="{fmt(a + .8)}" y=".8" width="{fmt(b - a - 1.6)}" height="2.4" fill="#e2c49c"/>'
        # cracks running in from the snapped ends
        if i > 0:
            grain += f'<path d="M{fmt(a + 3)},5.5 L{fmt(a + 14)},4.5 L{fmt(a + 22)},7 L{fmt(a + 34)},6" stroke="{OL2}" stroke-width="1.1" fill="none" stroke-linecap="round"/>'
        if i < len(breaks):
            grain += f'<path d="M{fmt(b - 3)},7.5 L{fmt(b - 12)},8.5 L{fmt(b - 20)},6 L{fmt(b - 29)},7" stroke="{OL2}" stroke-width="1.1" fill="none" stroke-linecap="round"/>'
        pieces += f'<g>{body}{grain}</g>'
    sk = f'transform="matrix(1,{-SLOPE},0,1,0,{oy})"'
    s += f'<g {sk}>{pieces}'
    # splinters poking out of the breaks, below the rolling edge
    for f, gap in breaks:
        bx = w * f
        for k, (dx, dy, ln, ang) in enumerate(((-4, 10, 9, 60), (3, 11, 8, 115), (-1, 12, 11, 95))):
            a = math.radians(ang)
            x0, y0 = bx + dx, dy
            d = f"M{fmt(x0 - 1.2)},{fmt(y0)} L{fmt(x0 + ln * math.cos(a))},{fmt(y0 + ln * math.sin(a))} L{fmt(x0 + 1.2)},{fmt(y0)} Z"
            s += f'<path d="{d}" fill="url(#gSplinter)" stroke="{OL}" stroke-width=".9" stroke-linejoin="round"/>'
    s += '</g>'
    # a bracket that held on and one that snapped and hangs by its last nail
    def top_at(x):
        return oy + 12 - SLOPE * x
    bx = w * .18
    t = top_at(bx)
    s += P(f"M{fmt(bx - 4)},{fmt(t + 1)} L{fmt(bx + 4)},{fmt(t - 1)} L{fmt(bx + 4)},{fmt(t + 20)} L{fmt(bx - 4)},{fmt(t + 22)} Z", "url(#gWoodH)", 1.8)
    bx = w * .55
    t = top_at(bx)
    hang = P("M-4,0 L4,0 L4,26 L-4,26 Z", "url(#gWoodH)", 1.8) + '<circle cx="0" cy="3" r="1.5" fill="#6a5a4a"/>'
    s += group(hang, bx, t, rot=24)
    # bent nails and a few chips falling away
    for nx in (40, 300):
        ny = oy - SLOPE * nx + 6.5
        s += f'<path d="M{nx},{fmt(ny)} l3,-2.5 l2,1" stroke="#6f675c" stroke-width="1.6" fill="none" stroke-linecap="round"/>'
    for f, _ in breaks:
        cx = w * f
        cy = top_at(cx) + 14
        for dx, dy, r in ((-6, 4, 2.2), (5, 10, 1.8), (-2, 18, 1.5)):
            s += f'<rect x="{fmt(cx + dx)}" y="{fmt(cy + dy)}" width="{fmt(r * 1.8)}" height="{fmt(r)}" rx=".6" fill="#b58554" stroke="{OL}" stroke-width=".7" transform="rotate({rnd.randint(-40, 40)} {fmt(cx + dx)} {fmt(cy + dy)})"/>'
    return doc(w, h, s, defs())


# ---- wall ------------------------------------------------------------------------------------
# A short brick pillar standing on the shelf's inner end; its box is what stops the eggs.

WALL_W, WALL_H = 24, 62
WALL_BOX = (3, 2, 21, 60)


def wall():
    l, t, r, b = WALL_BOX
    s = f'<ellipse cx="12" cy="{b}" rx="11" ry="2" fill="#000" opacity=".2"/>'
    s += f'<rect x="{l}" y="{t + 5}" width="{r - l}" height="{b - t - 5}" rx="1.5" fill="url(#gMortar)" stroke="{OL}" stroke-width="1.8"/>'
    rows = 7
    rh = (b - t - 7) / rows
    for i in range(rows):
        y = t + 6 + i * rh
        off = 0 if i % 2 else (r - l) / 4
        x = l + .8 - off
        while x < r - .8:
            x0, x1 = max(x, l + .8), min(x + (r - l) / 2 - 1.2, r - .8)
            if x1 - x0 > 1.5:
                s += f'<rect x="{fmt(x0)}" y="{fmt(y + .6)}" width="{fmt(x1 - x0)}" height="{fmt(rh - 1.4)}" rx="1" fill="url(#gBrick)"/>'
                s += f'<path d="M{fmt(x0 + .8)},{fmt(y + 1.4)} L{fmt(x1 - .8)},{fmt(y + 1.4)}" stroke="#ffb08a" stroke-width=".8" opacity=".8"/>'
            x += (r - l) / 2
    s += f'<rect x="{l}" y="{t + 5}" width="{r - l}" height="{b - t - 5}" rx="1.5" fill="none" stroke="{OL}" stroke-width="1.8"/>'
    # stone cap
    s += f'<rect x="{l - 1.5}" y="{t}" width="{r - l + 3}" height="7" rx="2" fill="url(#gCap)" stroke="{OL}" stroke-width="1.6"/>'
    s += f'<path d="M{l + 1},{t + 2} L{r - 3},{t + 2}" stroke="#fff" stroke-width="1.2" opacity=".7" stroke-linecap="round"/>'
    return doc(WALL_W, WALL_H, s, defs())


# ---- clouds ----------------------------------------------------------------------------------
# Thick, bright clouds: what lies under one must be hidden, yet it must read as weather, not
# as a hole in the picture.

CLOUD_W, CLOUD_H = 210, 146
CLOUD_PUFFS = [(-0.62, 0.18, 0.3), (-0.32, -0.08, 0.4), (0.08, -0.22, 0.46), (0.46, -0.04, 0.38),
               (0.72, 0.2, 0.26), (-0.08, 0.22, 0.4), (0.36, 0.26, 0.32), (-0.45, 0.3, 0.26)]


def cloud_frame(mirror):
    cx, cy, sc = 105, 74, 100
    sg = -1 if mirror else 1
    circles = [(cx + sg * x * sc, cy + y * sc, r * sc) for x, y, r in CLOUD_PUFFS]
    s = f'<ellipse cx="{cx}" cy="{cy + 58}" rx="72" ry="6" fill="#5b6f8c" opacity=".18"/>'
    s += "".join(f'<circle cx="{fmt(x)}" cy="{fmt(y + 4)}" r="{fmt(r)}" fill="#9fb0c8"/>' for x, y, r in circles)
    s += "".join(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r + 1.2)}" fill="#6b7b92"/>' for x, y, r in circles)
    s += "".join(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r - 1)}" fill="url(#gStorm)"/>' for x, y, r in circles)
    # soft highlights on the upper puffs and a few curls
    for x, y, r in circles[1:4]:
        s += f'<ellipse cx="{fmt(x - r * .25)}" cy="{fmt(y - r * .45)}" rx="{fmt(r * .42)}" ry="{fmt(r * .16)}" fill="#fff" opacity=".95"/>'
    # soft shading where the lower puffs tuck under the others
    for x, y, r in (circles[5], circles[6], circles[7]):
        s += f'<ellipse cx="{fmt(x)}" cy="{fmt(y + r * .55)}" rx="{fmt(r * .7)}" ry="{fmt(r * .22)}" fill="#c7d2e2" opacity=".6"/>'
    # a sleepy face so the player sees a mischief, not a glitch
    fx = cx + sg * 6
    s += f'<path d="M{fmt(fx - 16)},{cy - 2} q5,4 10,0 M{fmt(fx + 6)},{cy - 2} q5,4 10,0" stroke="{OL}" stroke-width="2.2" fill="none" stroke-linecap="round"/>'
    s += f'<path d="M{fmt(fx - 4)},{cy + 9} q4,3 8,0" stroke="{OL}" stroke-width="2" fill="none" stroke-linecap="round"/>'
    s += f'<ellipse cx="{fmt(fx - 18)}" cy="{cy + 6}" rx="5" ry="2.6" fill="#ff9aa8" opacity=".55"/><ellipse cx="{fmt(fx + 18)}" cy="{cy + 6}" rx="5" ry="2.6" fill="#ff9aa8" opacity=".55"/>'
    return s


def clouds():
    return strip(CLOUD_W, CLOUD_H, [cloud_frame(False), cloud_frame(True)], defs())


# ---- flown eggs ------------------------------------------------------------------------------
# Frames: 0 one shelf's flight from the right, 1 all shelves' flight from the right, 2 and 3
# the same from the left. An egg from the right sets off leftward, one from the left rightward.

FLY_W, FLY_H = 44, 36


def wing(cx, cy, sign, fill, up):
    """A feathered wing at the egg's side; sign -1 to the left, 1 to the right."""
    d = (f"M0,0 C{fmt(sign * 6)},-4 {fmt(sign * 13)},-10 {fmt(sign * 17)},-15 "
         f"C{fmt(sign * 16)},-9 {fmt(sign * 15)},-6 {fmt(sign * 13)},-4 "
         f"C{fmt(sign * 15)},-3 {fmt(sign * 16)},-1 {fmt(sign * 16)},1 "
         f"C{fmt(sign * 12)},2 {fmt(sign * 7)},3 0,4 Z")
    w = P(d, fill, 1.4)
    w += f'<path d="M{fmt(sign * 3)},1 Q{fmt(sign * 9)},-2 {fmt(sign * 13)},-7 M{fmt(sign * 3)},3 Q{fmt(sign * 9)},1.5 {fmt(sign * 13)},-1" stroke="#9fb3c8" stroke-width=".9" fill="none" stroke-linecap="round"/>'
    return group(w, cx, cy, rot=sign * (-8 if up else 10))


def fly_egg_frame(all_lines, from_left):
    # drawn heading left; the frames for eggs from the left are mirrored
    cx, cy, rx, ry = 22, 19, 9.5, 12
    s = ""
    # speed streaks behind (to the right when heading left)
    for k, (y, ln) in enumerate(((12, 9), (19, 12), (26, 8))):
        s += f'<path d="M{fmt(cx + rx + 3)},{y} l{ln},0" stroke="#ffffff" stroke-width="2.2" stroke-linecap="round" opacity=".9"/>'
        s += f'<path d="M{fmt(cx + rx + 3)},{y} l{ln},0" stroke="#8fb3d6" stroke-width="1" stroke-linecap="round" opacity=".7"/>'
    fill_w = "url(#gWingG)" if all_lines else "url(#gWingW)"
    s += wing(cx + 3, cy - 2, 1, fill_w, True)
    egg_fill = "url(#gEggGold)" if all_lines else "url(#gEggP)"
    s += f'<path d="{egg_d(cx, cy, rx, ry)}" fill="{egg_fill}" stroke="{OL if not all_lines else "#9a5a10"}" stroke-width="1.5"/>'
    s += f'<ellipse cx="{fmt(cx - 3.5)}" cy="{fmt(cy - 5)}" rx="2.2" ry="3.4" fill="#fff" opacity=".85"/>'
    s += wing(cx - 3, cy - 1, -1, fill_w, False)
    if all_lines:
        s += sparkle(8, 8, 3.4, "#fff6b0") + sparkle(36, 31, 2.6, "#fff6b0") + sparkle(6, 28, 2.2, "#ffffff")
    else:
        s += sparkle(9, 9, 2.6, "#ffffff")
    if from_left:
        s = f'<g transform="translate({FLY_W},0) scale(-1,1)">{s}</g>'
    return s


def flown_eggs():
    return strip(FLY_W, FLY_H, [fly_egg_frame(False, False), fly_egg_frame(True, False),
                                fly_egg_frame(False, True), fly_egg_frame(True, True)], defs())


# ---- kicked eggs -----------------------------------------------------------------------------
# Frame 0: kicked from a right shelf, flying left with the boot behind it; frame 1 mirrored.

SHOE_W, SHOE_H = 84, 44


def kicked_frame(from_left):
    # drawn flying left: the egg in the middle of the frame (the sprite's origin, so both
    # frames turn about it), the boot's toe just behind it
    cx, cy, rx, ry = 42, 22, 9.5, 12
    s = ""
    # the boot swung in from the right, toe to the left, just touching the shell
    s += f'<g transform="translate(85,-1) scale(-0.95,0.95) rotate(-12 20 20)">{boot()}</g>'
    # impact marks where toe meets shell
    s += f'<path d="M{fmt(cx + rx + 1)},{fmt(cy - 9)} l3,-4 M{fmt(cx + rx + 3)},{fmt(cy - 3)} l5,-1" stroke="#fff6b0" stroke-width="2" stroke-linecap="round"/>'
    s += f'<path d="M{fmt(cx + rx + 1)},{fmt(cy - 9)} l3,-4 M{fmt(cx + rx + 3)},{fmt(cy - 3)} l5,-1" stroke="#c98a1a" stroke-width=".8" stroke-linecap="round"/>'
    s += f'<path d="{egg_d(cx, cy, rx, ry)}" fill="url(#gEggP)" stroke="{OL}" stroke-width="1.5" transform="rotate(-20 {cx} {cy})"/>'
    s += f'<ellipse cx="{fmt(cx - 4)}" cy="{fmt(cy - 5)}" rx="2.2" ry="3.4" fill="#fff" opacity=".85" transform="rotate(-20 {cx} {cy})"/>'
    # speed streaks ahead of the shell's flight, curving up: it is kicked high
    for k, (dy, ln) in enumerate(((-8, 12), (0, 16), (8, 10))):
        s += f'<path d="M{fmt(cx - rx - 4)},{fmt(cy + dy)} q{fmt(-ln / 2)},{fmt(-2 - k)} {fmt(-ln)},{fmt(-5 - k)}" stroke="#ffffff" stroke-width="2.2" fill="none" stroke-linecap="round" opacity=".9"/>'
    s += sparkle(cx + 3, cy - 16, 3, "#fff6b0")
    if from_left:
        s = f'<g transform="translate({SHOE_W},0) scale(-1,1)">{s}</g>'
    return s


def kicked_eggs():
    return strip(SHOE_W, SHOE_H, [kicked_frame(False), kicked_frame(True)], defs())


# ---- hens under a freeze or in a wave ---------------------------------------------------------
# The same four flapping frames as the hen, so she can change look mid-flap.

def hen_entry():
    for entry in play_sprites.SPRITES:
        if entry[0] == "spr_hen":
            return entry
    raise SystemExit("spr_hen is missing from play_sprites.SPRITES")


HEN_LOOK_DEFS = """
<filter id="fIce" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="0.35 0.25 0.2 0 0.1  0.3 0.45 0.25 0 0.22  0.25 0.3 0.4 0 0.42  0 0 0 1 0"/></filter>
<filter id="fHot" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="1 0.12 0 0 0.06  0.05 0.95 0.05 0 0.02  0 0 0.8 0 0  0 0 0 1 0"/></filter>
<linearGradient id="gIcicle" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#9fd8f6"/></linearGradient>
"""


def frozen_hen_frame(f):
    s = f'<g filter="url(#fIce)">{hen_frame(f)}</g>'
    # frost on her back and head, icicles hanging from the breast and tail
    s += '<path d="M24,34 Q40,24 58,31 Q50,29 42,31 Q32,32 24,34 Z" fill="#ffffff" opacity=".85"/>'
    s += '<path d="M12,14 Q20,8 29,13 Q21,12 12,14 Z" fill="#ffffff" opacity=".9"/>'
    for x, ln in ((24, 7), (31, 10), (38, 6), (56, 8), (63, 6)):
        y = 57 if x < 50 else 50
        s += f'<path d="M{x - 2.2},{y} L{x + 2.2},{y} L{x},{y + ln} Z" fill="url(#gIcicle)" stroke="#3f8ccc" stroke-width=".8" stroke-linejoin="round"/>'
    s += sparkle(8, 8, 4, "#ffffff") + sparkle(70, 20, 3.4, "#e4f7ff") + sparkle(50, 12, 2.6, "#ffffff")
    # a little ice block frame around the nest
    s += '<rect x="7" y="52" width="68" height="14" rx="3" fill="#bfe8fb" opacity=".45" stroke="#5aaee0" stroke-width="1.2"/>'
    return s


def wave_hen_frame(f):
    s = f'<g filter="url(#fHot)">{hen_frame(f)}</g>'
    # busy lines about her and a drop of effort: she lays without a pause
    for x, y, a in ((4, 30, 200), (2, 40, 180), (6, 50, 160)):
        r = math.radians(a)
        s += f'<path d="M{x + 8 * math.cos(r) + 8},{fmt(y)} l{fmt(-7)},{fmt(-2 * math.sin(r))}" stroke="#ff8a1f" stroke-width="2.2" stroke-linecap="round"/>'
    s += '<path d="M30,6 C28,10 28,12 30,13 C32,12 32,10 30,6 Z" fill="#9fdcff" stroke="#3f8ccc" stroke-width=".8"/>'
    s += '<path d="M60,8 q4,-4 8,0 q4,4 8,0" stroke="#e0572a" stroke-width="2.2" fill="none" stroke-linecap="round"/>'
    s += '<path d="M58,16 q4,-4 8,0 q4,4 8,0" stroke="#ffb02a" stroke-width="2" fill="none" stroke-linecap="round"/>'
    return s


def hen_looks(frame_fn):
    _, _, w, h, n, _, _, _ = hen_entry()
    return strip(w, h, [frame_fn(f) for f in range(n)], defs() + HEN_LOOK_DEFS)


# ---- manifest --------------------------------------------------------------------------------

def rect(l, t, r, b):
    return {"type": "rect", "left": l, "top": t, "right": r, "bottom": b}


def sprites():
    _, _, sw, sh, _, sorigin, sshape, _ = shelf_entry()
    _, _, hw, hh, hn, horigin, hshape, _ = hen_entry()
    return [
        ("spr_broken_shelf", "broken_shelf.svg", sw, sh, 1, sorigin, sshape, broken_shelf),
        ("spr_wall", "wall.svg", WALL_W, WALL_H, 1, [WALL_W // 2, WALL_BOX[3] - 6], rect(*WALL_BOX), wall),
        ("spr_cloud", "cloud.svg", CLOUD_W, CLOUD_H, 2, [105, 74], rect(8, 4, 202, 140), clouds),
        # the origin is the egg's centre, where the egg stood on its shelf
        ("spr_flown_egg", "flown_egg.svg", FLY_W, FLY_H, 4, [22, 19], rect(12, 6, 32, 32), flown_eggs),
        ("spr_hen_frozen", "hen_frozen.svg", hw, hh, hn, horigin, hshape, lambda: hen_looks(frozen_hen_frame)),
        ("spr_hen_wave", "hen_wave.svg", hw, hh, hn, horigin, hshape, lambda: hen_looks(wave_hen_frame)),
        ("spr_kicked_egg", "kicked_egg.svg", SHOE_W, SHOE_H, 2, [42, 22], rect(32, 9, 52, 35), kicked_eggs),
    ]


def main():
    write_area("effects", sprites(), set(sys.argv[1:]))

if __name__ == "__main__":
    main()
