#!/usr/bin/env python3
"""Writes the special items' sprite sheets (the riding items, the level start board and its
icons, the extra and big baskets, the burst and the eggs that fall out of the basket) and
their manifest.

Run from anywhere: python3 tools/art/item_sprites.py [file.svg | sprite_name ...]
Outputs assets/sprites/items/*.svg and assets/sprites/items.json.

The riding items use the same symbols as the map's item strip (meta_svg.item_icon), so a
player learns one picture per kind. In play they are small and moving, so each also gets a
corner tag that says at a glance whether catching it helps or hurts: a green chip with an
upward arrow for the kinds that give something or help the catch, a red chip with "!" for
the kinds that take eggs away or get in the way, a blue chip with two crossing arrows for the
kicks (the eggs change sides), none for the surprise, whose own picture is the question. The
badge rims already sort them by colour (gold rewards, green helpers, blue shelf changes,
red losses and clouds, purple surprise); the tag repeats the one thing that matters.
"""
import json
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # keep the source tree clean of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from meta_svg import OL, basket, doc, egg, egg_d, fmt, group, item_icon, sparkle, text, write_area  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "sprites", "items")

GOOD = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 15}
BAD = {7, 13, 14, 16, 17, 18, 19, 21, 22, 23}
# Icon frames of the board: kinds 0-7, then 12-24 (the multipliers have none).
PREVIEW_KINDS = list(range(0, 8)) + list(range(12, 25))

DEFS = """
<radialGradient id="gBoom" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fffbe0"/><stop offset="0.45" stop-color="#ffd23a"/><stop offset="0.8" stop-color="#ff7a1a"/><stop offset="1" stop-color="#d8361c"/></radialGradient>
<radialGradient id="gSmoke" cx="0.45" cy="0.4" r="0.7"><stop offset="0" stop-color="#fbf4ea"/><stop offset="1" stop-color="#b9aea0"/></radialGradient>
<linearGradient id="gBigRim" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffd86a"/><stop offset="1" stop-color="#d08a1c"/></linearGradient>
<linearGradient id="gExtraBand" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9be35f"/><stop offset="1" stop-color="#3b9a2c"/></linearGradient>
<linearGradient id="gBoard" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e0a868"/><stop offset="1" stop-color="#a4672f"/></linearGradient>
<radialGradient id="gBoardFace" cx="0.5" cy="0.4" r="0.75"><stop offset="0" stop-color="#fffaea"/><stop offset="0.75" stop-color="#fbeccb"/><stop offset="1" stop-color="#efd39f"/></radialGradient>
"""


def strip(w, h, bodies):
    return doc(w * len(bodies), h, "\n".join(group(b, i * w, 0) for i, b in enumerate(bodies)), DEFS)


# ---- riding items -----------------------------------------------------------------------------

# The tag's disc, in the 40-unit frame of an icon: big enough to read on the smallest screen
# (16 pixels across once the item is shown at 34), over the icon's bottom right corner.
TAG_C, TAG_R = 30.4, 9.4
KICKS = {20, 24}


def tag(kind):
    """Corner chip, bottom right of a 40x40 icon."""
    c, r = TAG_C, TAG_R
    if kind in GOOD:
        chip = f'<circle cx="{c}" cy="{c}" r="{r}" fill="#3fae35" stroke="{OL}" stroke-width="1.6"/>'
        chip += f'<path d="M{c},{fmt(c + 5.2)} L{c},{fmt(c - 4.6)} M{fmt(c - 4.2)},{fmt(c - 0.6)} L{c},{fmt(c - 5.2)} L{fmt(c + 4.2)},{fmt(c - 0.6)}" stroke="#fff" stroke-width="2.9" stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
        return chip
    if kind in BAD:
        chip = f'<circle cx="{c}" cy="{c}" r="{r}" fill="#e0352e" stroke="{OL}" stroke-width="1.6"/>'
        chip += f'<path d="M{c},{fmt(c - 5.4)} L{c},{fmt(c + 1.2)}" stroke="#fff" stroke-width="3.1" stroke-linecap="round"/>'
        chip += f'<circle cx="{c}" cy="{fmt(c + 5)}" r="1.75" fill="#fff"/>'
        return chip
    if kind in KICKS:
        # Neither good nor bad: the eggs change sides. Two arrows passing each other.
        chip = f'<circle cx="{c}" cy="{c}" r="{r}" fill="#2f7fd0" stroke="{OL}" stroke-width="1.6"/>'
        for dy, x0, x1 in ((-2.6, -4.6, 4.6), (2.6, 4.6, -4.6)):
            y = fmt(c + dy)
            head = 2.6 if x1 > x0 else -2.6
            chip += f'<path d="M{fmt(c + x0)},{y} L{fmt(c + x1)},{y} M{fmt(c + x1 - head)},{fmt(c + dy - 2.2)} L{fmt(c + x1)},{y} L{fmt(c + x1 - head)},{fmt(c + dy + 2.2)}" stroke="#fff" stroke-width="2.1" stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
        return chip
    return ""


def item(kind):
    # Drawn 40x40, shown at 34x34: the symbol, its rim and the tag.
    return group(item_icon(kind) + tag(kind), 0, 0, 34 / 40)


def item_strip():
    return strip(34, 34, [item(k) for k in range(25)])


BOARD_ICON = 42


def board_icons():
    return strip(BOARD_ICON, BOARD_ICON, [group(item_icon(k), 0, 0, BOARD_ICON / 40) for k in PREVIEW_KINDS])


def board_new():
    """The sticker on a board icon whose kind the level shows for the first time."""
    w, h = 38, 20
    turn = 'transform="rotate(-8 19 10)"'
    s = f'<rect x="4" y="4" width="30" height="13" rx="2.5" fill="#000" opacity=".22" transform="rotate(-8 19 10) translate(0.6 1.2)"/>'
    s += f'<rect x="4" y="3.5" width="30" height="13" rx="2.5" fill="#e0352e" stroke="{OL}" stroke-width="1.5" {turn}/>'
    s += text(19, 13.6, "NEW", 9.5, "#fff", OL, 0, extra=f'{turn} letter-spacing="0.4"')
    s += sparkle(33, 3.6, 2.2, "#fff3b0")
    return doc(w, h, s, DEFS)


# ---- the level start board -----------------------------------------------------------------

# The title sits on the origin; two rows of icons run below it, 60 and 140 down, each icon
# with its name on up to two lines under it.
BOARD_W, BOARD_H = 280, 288
BOARD_OX, BOARD_OY = 140, 70


def start_board():
    w, h, pad = BOARD_W, BOARD_H, 6
    s = f'<rect x="{pad}" y="{pad + 5}" width="{w - 2 * pad}" height="{h - 2 * pad}" rx="22" fill="#000" opacity=".25"/>'
    s += f'<rect x="{pad}" y="{pad}" width="{w - 2 * pad}" height="{h - 2 * pad}" rx="22" fill="url(#gBoard)" stroke="{OL}" stroke-width="3"/>'
    for yy in range(pad + 18, h - pad - 8, 22):
        s += f'<path d="M{pad + 6},{yy} L{w - pad - 6},{yy}" stroke="#9a5f2a" stroke-width="1.2" opacity=".45"/>'
    ip = pad + 11
    s += f'<rect x="{ip}" y="{ip}" width="{w - 2 * ip}" height="{h - 2 * ip}" rx="14" fill="url(#gBoardFace)" stroke="#8d5a2b" stroke-width="2"/>'
    s += f'<rect x="{ip + 5}" y="{ip + 5}" width="{w - 2 * ip - 10}" height="{h - 2 * ip - 10}" rx="10" fill="none" stroke="#d8b27a" stroke-width="1.5" stroke-dasharray="6 4"/>'
    # a ribbon for the title line, which the game writes over it
    cy = BOARD_OY
    s += f'<path d="M36,{cy - 16} Q140,{cy - 26} 244,{cy - 16} L244,{cy + 16} Q140,{cy + 6} 36,{cy + 16} Z" fill="#fff3c4" stroke="#c99a4a" stroke-width="1.6"/>'
    # two eggs peeking over the top edge, the play room's own
    s += egg(118, 18, 8, 10.5, -12, 1.6) + egg(162, 18, 8, 10.5, 12, 1.6)
    # a wheat sprig in each lower corner; the icons fill the middle
    for side in (1, -1):
        x0 = BOARD_OX - side * 112
        for i in range(4):
            y0 = h - 56 + i * 8
            s += f'<ellipse cx="{x0 + side * i * 2.5}" cy="{y0}" rx="2.6" ry="5" fill="#e9b949" stroke="#a8741e" stroke-width="1" transform="rotate({side * 30} {x0 + side * i * 2.5} {y0})"/>'
        s += f'<path d="M{x0 - side * 3},{h - 61} Q{x0 + side * 6},{h - 40} {x0 + side * 8},{h - 24}" stroke="#a8741e" stroke-width="1.5" fill="none"/>'
    for x, y in ((pad + 8, pad + 8), (w - pad - 8, pad + 8), (pad + 8, h - pad - 8), (w - pad - 8, h - pad - 8)):
        s += f'<circle cx="{x}" cy="{y}" r="3.2" fill="#d9d2c4" stroke="{OL}" stroke-width="1.2"/>'
    return doc(w, h, s, DEFS)


# ---- baskets --------------------------------------------------------------------------------

def weave(body_id, body, x0, x1, y0, y1):
    w = ""
    for i, y in enumerate(range(int(y0), int(y1) + 6, 6)):
        off = 0 if i % 2 else 4
        for x in range(int(x0) - 8 + off, int(x1) + 8, 8):
            w += f'<rect x="{x}" y="{y}" width="7.4" height="5" rx="2.4" fill="#eab56a" stroke="#8d5420" stroke-width=".8"/>'
    return f'<defs><clipPath id="{body_id}"><path d="{body}"/></clipPath></defs><g clip-path="url(#{body_id})">{w}</g>'


def wide_basket(w, h, rim_fill, band_fill, body_id):
    """A wicker basket filling a w x h frame, its open top at the frame's upper third."""
    cx = w / 2
    rim_y = h * 0.28
    rx = w / 2 - 3
    s = f'<ellipse cx="{fmt(cx)}" cy="{fmt(h - 3)}" rx="{fmt(rx * .85)}" ry="2.6" fill="#000" opacity=".2"/>'
    s += f'<ellipse cx="{fmt(cx)}" cy="{fmt(rim_y)}" rx="{fmt(rx)}" ry="{fmt(h * .14)}" fill="#7a4519" stroke="{OL}" stroke-width="2"/>'
    body = (f"M3,{fmt(rim_y)} C3,{fmt(rim_y + 4)} 5,{fmt(rim_y + 8)} 7,{fmt(rim_y + 10)} "
            f"L{fmt(w * .12)},{fmt(h - 6)} C{fmt(w * .14)},{fmt(h - 3)} {fmt(w * .3)},{fmt(h - 3)} {fmt(cx)},{fmt(h - 3)} "
            f"C{fmt(w * .7)},{fmt(h - 3)} {fmt(w * .86)},{fmt(h - 3)} {fmt(w * .88)},{fmt(h - 6)} "
            f"L{fmt(w - 7)},{fmt(rim_y + 10)} C{fmt(w - 5)},{fmt(rim_y + 8)} {fmt(w - 3)},{fmt(rim_y + 4)} {fmt(w - 3)},{fmt(rim_y)} "
            f"C{fmt(w * .8)},{fmt(rim_y + h * .16)} {fmt(w * .2)},{fmt(rim_y + h * .16)} 3,{fmt(rim_y)} Z")
    s += f'<path d="{body}" fill="#d99447" stroke="{OL}" stroke-width="2.2" stroke-linejoin="round"/>'
    s += weave(body_id, body, 0, w, rim_y + 4, h - 4)
    s += f'<path d="{body}" fill="none" stroke="{OL}" stroke-width="2.2" stroke-linejoin="round"/>'
    # a coloured band round the middle says this is not the everyday basket
    band_y = rim_y + (h - rim_y) * .45
    s += f'<path d="M{fmt(w * .09)},{fmt(band_y)} Q{fmt(cx)},{fmt(band_y + 7)} {fmt(w * .91)},{fmt(band_y)} L{fmt(w * .9)},{fmt(band_y + 7)} Q{fmt(cx)},{fmt(band_y + 14)} {fmt(w * .1)},{fmt(band_y + 7)} Z" fill="{band_fill}" stroke="{OL}" stroke-width="1.5"/>'
    # braided rim
    s += (f'<path d="M1.5,{fmt(rim_y)} C1.5,{fmt(rim_y - h * .2)} {fmt(w - 1.5)},{fmt(rim_y - h * .2)} {fmt(w - 1.5)},{fmt(rim_y)} '
          f'C{fmt(w - 1.5)},{fmt(rim_y + h * .2)} 1.5,{fmt(rim_y + h * .2)} 1.5,{fmt(rim_y)} Z '
          f'M7,{fmt(rim_y)} C7,{fmt(rim_y + h * .12)} {fmt(w - 7)},{fmt(rim_y + h * .12)} {fmt(w - 7)},{fmt(rim_y)} '
          f'C{fmt(w - 7)},{fmt(rim_y - h * .1)} 7,{fmt(rim_y - h * .1)} 7,{fmt(rim_y)} Z" '
          f'fill="{rim_fill}" fill-rule="evenodd" stroke="{OL}" stroke-width="2"/>')
    n = max(8, int(w / 10))
    for k in range(n):
        a = math.pi * (k + .5) / n
        x = cx - (rx - 2) * math.cos(a)
        y = rim_y + h * .15 * math.sin(a)
        s += f'<path d="M{fmt(x - 2.2)},{fmt(y - 2)} L{fmt(x + 2.2)},{fmt(y + 2)}" stroke="#9a5f25" stroke-width="1.2" stroke-linecap="round"/>'
    s += f'<path d="M{fmt(w * .12)},{fmt(rim_y - h * .1)} Q{fmt(cx * .6)},{fmt(rim_y - h * .17)} {fmt(cx)},{fmt(rim_y - h * .16)}" stroke="#ffe0a8" stroke-width="1.8" fill="none" stroke-linecap="round" opacity=".85"/>'
    return s


def extra_basket():
    w, h = 64, 44
    s = wide_basket(w, h, "#d99447", "url(#gExtraBand)", "xbBody")
    # a green "+" badge: one of the extra ones
    s += f'<circle cx="52" cy="10" r="8" fill="url(#gExtraBand)" stroke="{OL}" stroke-width="1.5"/>'
    s += '<path d="M52,5.5 L52,14.5 M47.5,10 L56.5,10" stroke="#fff" stroke-width="2.6" stroke-linecap="round"/>'
    return doc(w, h, s, DEFS)


BIG_W, BIG_H = 280, 60


def big_basket():
    s = wide_basket(BIG_W, BIG_H, "url(#gBigRim)", "url(#gExtraBand)", "bbBody")
    # stars on the band, so its size reads as a bonus
    for x in (60, 140, 220):
        s += f'<path d="M{x},34 l2.6,5.2 5.8,.8 -4.2,4 1,5.7 -5.2,-2.7 -5.2,2.7 1,-5.7 -4.2,-4 5.8,-.8 Z" fill="#fff3b0" stroke="{OL}" stroke-width="1"/>'
    s += sparkle(26, 12, 4, "#fff")
    s += sparkle(256, 14, 3.4, "#fff")
    return doc(BIG_W, BIG_H, s, DEFS)


# ---- the loss show ----------------------------------------------------------------------------

def burst_frame(f):
    """Ten pictures: a flash that swells, throws shell bits and fades into a puff of smoke."""
    t = f / 9
    cx = cy = 40
    rnd = random.Random(7)
    s = ""
    # smoke puffs grow in the second half
    if t > 0.3:
        for i in range(6):
            a = i * math.pi / 3 + .4
            r = 10 + 22 * t
            s += f'<circle cx="{fmt(cx + math.cos(a) * r * .55)}" cy="{fmt(cy + math.sin(a) * r * .45)}" r="{fmt(6 + 10 * t)}" fill="url(#gSmoke)" opacity="{fmt(max(0, .85 - .7 * t))}"/>'
    # the flash: a star that grows then shrinks
    size = 30 * math.sin(math.pi * min(1, t * 1.25)) + 4
    if t < .85:
        pts = []
        for i in range(16):
            a = i * math.pi / 8
            r = size if i % 2 == 0 else size * .5
            pts.append(f"{fmt(cx + r * math.cos(a))},{fmt(cy + r * math.sin(a))}")
        s += f'<path d="M{" L".join(pts)} Z" fill="url(#gBoom)" stroke="#a8321a" stroke-width="1.5" stroke-linejoin="round" opacity="{fmt(1 - t * .6)}"/>'
        s += f'<circle cx="{cx}" cy="{cy}" r="{fmt(size * .32)}" fill="#fffbe0" opacity="{fmt(1 - t)}"/>'
    # shell bits fly outward
    for i in range(8):
        a = i * math.pi / 4 + rnd.uniform(-.3, .3)
        d = 6 + 30 * t
        x = cx + math.cos(a) * d
        y = cy + math.sin(a) * d + 8 * t * t
        rot = rnd.uniform(0, 360) + 90 * t
        s += f'<path d="M-3,-2 L3,-3 L2,3 L-2,2 Z" fill="#fbf1de" stroke="{OL}" stroke-width="1" transform="translate({fmt(x)},{fmt(y)}) rotate({fmt(rot)})" opacity="{fmt(max(0, 1 - t * .8))}"/>'
    return s


def loss_burst():
    return strip(80, 80, [burst_frame(f) for f in range(10)])


def dropped_egg():
    """An egg tumbling out of the basket: tipped, with a wobble line above it."""
    s = f'<path d="M4,5 Q7,2 10,5 M13,3 Q16,0 19,3" stroke="#e08a1c" stroke-width="1.4" fill="none" stroke-linecap="round"/>'
    s += f'<g transform="translate(12,19) rotate(28)"><path d="{egg_d(0, 0, 9, 12)}" fill="url(#gEgg)" stroke="{OL}" stroke-width="1.5"/>'
    s += '<ellipse cx="-3.2" cy="-4.8" rx="2.2" ry="3.2" fill="#fff" opacity=".85"/></g>'
    return doc(24, 32, s, DEFS)


# ---- manifest ----------------------------------------------------------------------------------

def rect(l, t, r, b):
    return {"type": "rect", "left": l, "top": t, "right": r, "bottom": b}


# name, svg file, width, height, frames, origin, shape (None: full frame), builder
SPRITES = [
    ("spr_item", "item.svg", 34, 34, 25, [17, 17], rect(1, 1, 33, 33), item_strip),
    ("spr_board_icon", "board_icon.svg", BOARD_ICON, BOARD_ICON, 21, [BOARD_ICON // 2, BOARD_ICON // 2], None, board_icons),
    ("spr_board_new", "board_new.svg", 38, 20, 1, [19, 10], None, board_new),
    ("spr_start_board", "start_board.svg", BOARD_W, BOARD_H, 1, [BOARD_OX, BOARD_OY], None, start_board),
    ("spr_extra_basket", "extra_basket.svg", 64, 44, 1, [32, 22], rect(2, 4, 62, 42), extra_basket),
    # As wide as both catching positions of a row and a little more: they stand 70 left and
    # 80 right of the middle, and eggs fall up to 32 beyond them.
    ("spr_big_basket", "big_basket.svg", BIG_W, BIG_H, 1, [BIG_W // 2, 30], rect(2, 4, BIG_W - 2, BIG_H - 2), big_basket),
    ("spr_loss_burst", "loss_burst.svg", 80, 80, 10, [40, 40], None, loss_burst),
    ("spr_dropped_egg", "dropped_egg.svg", 24, 32, 1, [12, 19], None, dropped_egg),
]


def main():
    write_area("items", SPRITES, set(sys.argv[1:]))

if __name__ == "__main__":
    main()
