#!/usr/bin/env python3
"""Writes the play room's sprite sheets (backdrop, shelves, basket, eggs, hens, HUD, outcome
pictures and buttons) and their manifest.

Run from anywhere: python3 tools/art/play_sprites.py [file.svg | sprite_name ...]
Outputs assets/sprites/play/*.svg and assets/sprites/play.json.
"""
import json
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # keep the source tree clean of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from meta_svg import OL, OL2, coin_face, doc, egg, egg_d, fmt, group, heart, play_triangle, sparkle, star_d, text, write_area  # noqa: E402
from meta_scenes import CHICK_DEFS, MAP_DEFS, P  # noqa: E402
import play_scenes  # noqa: E402
from play_scenes import HEN_DEFS, hen_frame, strip  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "sprites", "play")

PROP_DEFS = """
<linearGradient id="gPlank" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e2a55e"/><stop offset="0.5" stop-color="#c7843f"/><stop offset="1" stop-color="#93582a"/></linearGradient>
<linearGradient id="gPanel" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fffaf0"/><stop offset="1" stop-color="#f3e2c0"/></linearGradient>
<linearGradient id="gPanelRim" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#d99a55"/><stop offset="1" stop-color="#9c5e2a"/></linearGradient>
<radialGradient id="gLit" cx="0.4" cy="0.35" r="0.75"><stop offset="0" stop-color="#fff6b8"/><stop offset="0.55" stop-color="#ffc93a"/><stop offset="1" stop-color="#f08a12"/></radialGradient>
<radialGradient id="gUnlit" cx="0.4" cy="0.35" r="0.75"><stop offset="0" stop-color="#fbf6ea"/><stop offset="1" stop-color="#ddd3c0"/></radialGradient>
<radialGradient id="gGlowLit" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffd84a" stop-opacity=".7"/><stop offset="1" stop-color="#ffd84a" stop-opacity="0"/></radialGradient>
<radialGradient id="gEggP" cx="0.4" cy="0.34" r="0.78"><stop offset="0" stop-color="#ffffff"/><stop offset="0.5" stop-color="#fcf4e4"/><stop offset="1" stop-color="#e6cfa8"/></radialGradient>
<radialGradient id="gEggIce" cx="0.4" cy="0.34" r="0.78"><stop offset="0" stop-color="#f4fdff"/><stop offset="0.5" stop-color="#b8e6fb"/><stop offset="1" stop-color="#5aaee0"/></radialGradient>
<radialGradient id="gEggGold" cx="0.4" cy="0.34" r="0.78"><stop offset="0" stop-color="#fff8c8"/><stop offset="0.5" stop-color="#ffd54a"/><stop offset="1" stop-color="#dc9410"/></radialGradient>
<radialGradient id="gEggShade" cx="0.4" cy="0.34" r="0.78"><stop offset="0.45" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#5b3a1f" stop-opacity=".28"/></radialGradient>
<radialGradient id="gSpeck" cx="0.4" cy="0.34" r="0.8"><stop offset="0" stop-color="#fffaf0"/><stop offset="0.55" stop-color="#f6e6c8"/><stop offset="1" stop-color="#d9b888"/></radialGradient>
<linearGradient id="gBasketIn" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6b3d16"/><stop offset="1" stop-color="#9a5f28"/></linearGradient>
<linearGradient id="gBasket" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f2c374"/><stop offset="1" stop-color="#b87632"/></linearGradient>
<linearGradient id="gBtnOrange" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffb35a"/><stop offset="1" stop-color="#e0691a"/></linearGradient>
<linearGradient id="gPadArrow" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#fff3d6"/></linearGradient>
"""


# Only the pictures that use them carry these.
HINT_DEFS = """
<radialGradient id="gHintGlow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff3a0" stop-opacity=".95"/><stop offset="0.6" stop-color="#ffc93a" stop-opacity=".6"/><stop offset="1" stop-color="#ffb020" stop-opacity="0"/></radialGradient>
"""
FROST_DEFS = """
<linearGradient id="gFrost" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f4fdff" stop-opacity=".9"/><stop offset="1" stop-color="#8fd3f4" stop-opacity=".75"/></linearGradient>
"""


def defs_all():
    return PROP_DEFS + CHICK_DEFS + HEN_DEFS + MAP_DEFS


def sheet(w, h, bodies):
    return strip(w, h, bodies, defs_all())


# ---- shelf ---------------------------------------------------------------------------------------

SLOPE = 0.25  # 1 up for every 4 along; the eggs roll at exactly this slope
# Long enough to run from the inner end past the hen at the screen edge in views up to about
# 3.3:1; wider views stretch it (see the left shelf, play/left_shelf.cpp).
SHELF_LEN = 720
SHELF_TOP = round(SHELF_LEN * SLOPE) + 4  # the inner end's top edge, from the picture's top


def shelf():
    """Plank drawn in a sheared frame so its top edge is the exact rolling line."""
    L, T = SHELF_LEN, SHELF_TOP
    sk = f'transform="matrix(1,{-SLOPE},0,1,0,{T})"'
    rnd = random.Random(11)
    p = f'<rect x="0" y="0" width="{L}" height="12" fill="url(#gPlank)"/>'
    # grain: long gentle streaks and a couple of knots
    for _ in range(21):
        x = rnd.uniform(4, L - 40)
        y = rnd.uniform(3.5, 9.5)
        ln = rnd.uniform(30, 90)
        p += f'<path d="M{fmt(x)},{fmt(y)} q{fmt(ln / 2)},{fmt(rnd.uniform(-1, 1))} {fmt(ln)},0" stroke="#8e5426" stroke-width=".9" fill="none" opacity=".45"/>'
    for kx in (150, 330, 530):
        p += f'<ellipse cx="{kx}" cy="6.5" rx="4.5" ry="2.2" fill="#a0622c" stroke="#7a4218" stroke-width=".9"/>'
    p += f'<rect x="0" y="0" width="{L}" height="3" fill="#f6cf94"/>'
    p += f'<rect x="0" y="10" width="{L}" height="2" fill="#7a4218" opacity=".45"/>'
    # board joints so the long shelf reads as planks
    joints = range(200, L, 200)
    for jx in joints:
        p += f'<path d="M{jx},0.5 L{jx},11.5" stroke="#6a3a16" stroke-width="1.4"/><path d="M{jx + 1.5},1 L{jx + 1.5},11" stroke="#f0bd84" stroke-width=".8" opacity=".7"/>'
    p += f'<path d="M{L},0 L0,0 L0,12 L{L},12" fill="none" stroke="{OL}" stroke-width="2"/>'
    # inner end: cut face, a touch lighter
    p += f'<rect x="0.2" y="0.5" width="3.4" height="11" fill="#e9b676" stroke="{OL}" stroke-width="1"/>'
    s = f'<g {sk}>{p}</g>'
    # nails along the board, either side of each joint
    for nx in [14] + [n for jx in joints for n in (jx - 12, jx + 14)]:
        ny = T - SLOPE * nx + 6.5
        s += f'<circle cx="{nx}" cy="{fmt(ny)}" r="1.8" fill="#8d8577" stroke="#4a3a2a" stroke-width=".8"/><circle cx="{nx - .6}" cy="{fmt(ny - .6)}" r=".6" fill="#e6e0d6"/>'
    # brackets: a peg near the inner end and knee braces further out
    def bracket(x, depth):
        top = T + 12 - SLOPE * x
        d = f"M{fmt(x - 4)},{fmt(top + 1)} L{fmt(x + 4)},{fmt(top - 1)} L{fmt(x + 4)},{fmt(top + depth)} L{fmt(x - 4)},{fmt(top + depth + 2)} Z"
        b = P(d, "url(#gWoodH)", 1.8)
        brace = f"M{fmt(x + 3)},{fmt(top + depth - 6)} L{fmt(x + depth * .9)},{fmt(top - SLOPE * depth * .9)} L{fmt(x + depth * .9 + 8)},{fmt(top - SLOPE * (depth * .9 + 8))} L{fmt(x + 3)},{fmt(top + depth + 2)} Z"
        b = P(brace, "url(#gWood)", 1.8) + b
        b += f'<circle cx="{x}" cy="{fmt(top + depth - 3)}" r="1.4" fill="#6a5a4a"/>'
        return b
    s += bracket(120, 20)
    s += bracket(300, 34)
    s += bracket(520, 34)
    return doc(L, T + 16, s, defs_all())


def shelf_frost():
    """Laid over a shelf while its hen is frozen: ice on the plank, icicles under it and a
    glint or two, in the shelf's own sheared frame so it follows the plank exactly."""
    L, T = SHELF_LEN, SHELF_TOP
    sk = f'transform="matrix(1,{-SLOPE},0,1,0,{T})"'
    rnd = random.Random(23)
    p = f'<rect x="-1" y="-2.5" width="{L + 2}" height="15" rx="3" fill="url(#gFrost)" stroke="#3f8fc4" stroke-width="1.4"/>'
    p += f'<rect x="0" y="-2" width="{L}" height="3.2" fill="#ffffff" opacity=".85"/>'
    x = 6.0
    while x < L - 8:
        ln = rnd.uniform(6, 15)
        wdt = rnd.uniform(3.5, 6)
        p += f'<path d="M{fmt(x)},12 L{fmt(x + wdt / 2)},{fmt(12 + ln)} L{fmt(x + wdt)},12 Z" fill="#dff4ff" stroke="#3f8fc4" stroke-width=".9" stroke-linejoin="round"/>'
        x += wdt + rnd.uniform(5, 16)
    for _ in range(26):
        gx = rnd.uniform(8, L - 8)
        gy = rnd.uniform(1, 9)
        p += f'<path d="M{fmt(gx - 2.4)},{fmt(gy)} L{fmt(gx + 2.4)},{fmt(gy)} M{fmt(gx)},{fmt(gy - 2.4)} L{fmt(gx)},{fmt(gy + 2.4)}" stroke="#ffffff" stroke-width="1" stroke-linecap="round"/>'
    return doc(L, T + 30, f'<g {sk}>{p}</g>', FROST_DEFS)


# ---- basket ----------------------------------------------------------------------------------

def basket():
    s = '<ellipse cx="36" cy="45" rx="28" ry="2.6" fill="#000" opacity=".2"/>'
    # inside of the basket, visible through the open top
    s += f'<ellipse cx="36" cy="12" rx="31" ry="7" fill="url(#gBasketIn)" stroke="{OL}" stroke-width="2"/>'
    # body tapers toward the base
    body = "M5,12 C5,14 6,16 7,18 L13,40 C14,43 18,44 36,44 C54,44 58,43 59,40 L65,18 C66,16 67,14 67,12 C62,17 50,19 36,19 C22,19 10,17 5,12 Z"
    s += P(body, "url(#gBasket)", 2.2)
    # weave: staggered rows of rounded strands, clipped to the body
    w = ""
    for i, y in enumerate((19.5, 25, 30.5, 36, 41.5)):
        off = 0 if i % 2 else 4
        for k in range(-1, 10):
            x = 2 + off + k * 8
            w += f'<rect x="{fmt(x)}" y="{fmt(y)}" width="7.4" height="5" rx="2.4" fill="#eab56a" stroke="#8d5420" stroke-width=".8"/>'
            w += f'<path d="M{fmt(x + 1.6)},{fmt(y + 1.4)} L{fmt(x + 5.6)},{fmt(y + 1.4)}" stroke="#fbd9a0" stroke-width=".9" stroke-linecap="round" opacity=".8"/>'
    s += f'<defs><clipPath id="bkBody"><path d="{body}"/></clipPath></defs><g clip-path="url(#bkBody)">{w}'
    s += '<path d="M0,0 L72,0 L72,48 L0,48 Z" fill="url(#gEggShade)" opacity=".0"/></g>'
    s += f'<path d="{body}" fill="none" stroke="{OL}" stroke-width="2.2" stroke-linejoin="round"/>'
    s += '<path d="M12,22 Q13,30 16,38" stroke="#ffe0a8" stroke-width="2" fill="none" stroke-linecap="round" opacity=".6"/>'
    # rim: a thick braided ring around the opening
    s += f'<path d="M3.5,12 C3.5,4 20,2 36,2 C52,2 68.5,4 68.5,12 C68.5,20 52,22 36,22 C20,22 3.5,20 3.5,12 Z M8,12 C8,16 20,18 36,18 C52,18 64,16 64,12 C64,8 52,6.5 36,6.5 C20,6.5 8,8 8,12 Z" fill="#d99447" fill-rule="evenodd" stroke="{OL}" stroke-width="2"/>'
    for k in range(14):
        a = math.pi * (k + .5) / 14
        x = 36 - 30 * math.cos(a)
        y = 12 + 8 * math.sin(a)
        s += f'<path d="M{fmt(x - 2.2)},{fmt(y - 2)} L{fmt(x + 2.2)},{fmt(y + 2)}" stroke="#9a5f25" stroke-width="1.2" stroke-linecap="round"/>'
    s += '<path d="M10,9 C16,5 28,4 38,4.2" stroke="#ffe0a8" stroke-width="1.8" fill="none" stroke-linecap="round" opacity=".85"/>'
    # little ribbon bow so the basket has a friendly face
    s += P("M36,25 C31,21 26,23 27,27 C28,31 33,29 36,27 C39,29 44,31 45,27 C46,23 41,21 36,25 Z", "url(#gRed)", 1.4)
    s += f'<circle cx="36" cy="26" r="2.3" fill="#e0453a" stroke="{OL}" stroke-width="1.1"/>'
    return doc(72, 48, s, defs_all())


# ---- eggs ----------------------------------------------------------------------------------------

def egg_frame(look):
    cx, cy, rx, ry = 11, 14, 10, 13
    shape = egg_d(cx, cy, rx, ry)
    clip = f'<clipPath id="ec{look}"><path d="{shape}"/></clipPath>'
    s = ""
    if look == 0:
        s += f'<path d="{shape}" fill="url(#gEggP)"/>'
        s += f'<g clip-path="url(#ec0)"><circle cx="15" cy="21" r="1" fill="#e0c79c"/><circle cx="7" cy="19" r=".7" fill="#e0c79c"/></g>'
    elif look == 1:
        cols = ["#ff5a4a", "#ff9f1a", "#ffe040", "#5cc94a", "#3fa6f0", "#9a62e8"]
        band = ""
        for i, c in enumerate(cols):
            y0 = 1 + i * 26 / len(cols)
            band += f'<path d="M-2,{fmt(y0 + 3)} Q11,{fmt(y0 - 2)} 24,{fmt(y0 + 3)} L24,{fmt(y0 + 3 + 26 / len(cols))} Q11,{fmt(y0 - 2 + 26 / len(cols))} -2,{fmt(y0 + 3 + 26 / len(cols))} Z" fill="{c}"/>'
        s += f'<g clip-path="url(#ec1)"><rect x="0" y="0" width="22" height="28" fill="{cols[0]}"/>{band}<path d="{shape}" fill="url(#gEggShade)"/></g>'
        s += f'<ellipse cx="7.5" cy="8" rx="2.4" ry="3.6" fill="#fff" opacity=".75"/>'
    elif look == 2:
        s += f'<path d="{shape}" fill="url(#gEggIce)"/>'
        # frost cracks and sparkles
        s += f'<g clip-path="url(#ec2)"><path d="M3,20 L8,17 L10,21 L15,18 M12,4 L10,8 L13,10" stroke="#ffffff" stroke-width="1" fill="none" stroke-linecap="round" opacity=".9"/>'
        s += '<path d="M0,24 Q5,22 8,25 Q12,22 16,25 Q19,22 22,24 L22,28 L0,28 Z" fill="#ffffff" opacity=".55"/></g>'
        s += sparkle(15.5, 8, 2.8, "#ffffff")
    else:
        s += f'<path d="{shape}" fill="url(#gEggGold)"/>'
        s += (f'<g clip-path="url(#ec3)"><path d="M-1,15 Q3,12 6,15 Q9,18 12,15 Q15,12 18,15 Q21,18 24,15 L24,19.5 Q21,22.5 18,19.5 Q15,16.5 12,19.5 Q9,22.5 6,19.5 Q3,16.5 -1,19.5 Z" '
              f'fill="#e0572a" stroke="#9a3210" stroke-width=".7"/>'
              f'<path d="M-1,15 Q3,12 6,15 Q9,18 12,15 Q15,12 18,15 Q21,18 24,15" stroke="#ffd0a0" stroke-width=".8" fill="none"/></g>')
        s += sparkle(16, 6.5, 2.4, "#ffffff", .95)
    if look != 1:
        s += f'<ellipse cx="7.5" cy="8" rx="2.4" ry="3.6" fill="#fff" opacity="{".85" if look != 3 else ".7"}"/>'
    stroke = {0: OL, 1: OL, 2: "#2f6fa3", 3: "#9a5a10"}[look]
    s += f'<path d="{shape}" fill="none" stroke="{stroke}" stroke-width="1.5"/>'
    return f"<defs>{clip}</defs>" + s


def egg_sheet():
    return sheet(22, 28, [egg_frame(i) for i in range(4)])


# ---- side zone touch pads ------------------------------------------------------------------

def pad_frame(n, pressed=False):
    """A side pad sits on its shelf, just inside the hen, so eggs roll through its top half and
    their items ride above them: at rest it is only an outline with a small arrow in its lower
    corner, under the shelf, and it hides nothing. Pressed, it fills for a moment (the game
    fades that picture out)."""
    # arrow direction: toward the middle, up for the upper shelves, down for the lower ones
    ang = {0: -35, 1: 35, 2: 180 + 35, 3: 180 - 35}[n]
    toward_middle = 1 if n < 2 else -1
    s = ""
    if pressed:
        s += '<rect x="8" y="8" width="94" height="94" rx="30" fill="#ffffff" opacity=".4"/>'
        s += '<rect x="9.5" y="9.5" width="91" height="91" rx="28.5" fill="none" stroke="#ffffff" stroke-width="4" opacity=".95"/>'
    else:
        # a dark hairline under the white one keeps the outline visible on pale sky
        s += '<rect x="9.5" y="9.5" width="91" height="91" rx="28.5" fill="none" stroke="#5b3a1f" stroke-width="4.2" opacity=".16"/>'
        s += '<rect x="9.5" y="9.5" width="91" height="91" rx="28.5" fill="none" stroke="#ffffff" stroke-width="2.4" stroke-dasharray="14 7" opacity=".8"/>'
    arrow = "M-24,-9 L4,-9 L4,-22 L28,0 L4,22 L4,9 L-24,9 Z"
    a = f'<path d="{arrow}" fill="#5b3a1f" opacity=".5" transform="translate(0,2)"/>'
    a += f'<path d="{arrow}" fill="url(#gPadArrow)" stroke="#5b3a1f" stroke-width="2.2" stroke-linejoin="round"/>'
    # below the shelf (which runs through the middle), toward the middle of the screen
    ax, ay = 55 + toward_middle * 14, 80
    s += f'<g transform="translate({ax},{ay}) rotate({ang}) scale(.62)" opacity="{".95" if pressed else ".72"}">{a}</g>'
    return s


def side_pad():
    return sheet(110, 110, [pad_frame(n) for n in range(4)] + [pad_frame(n, True) for n in range(4)])


# ---- the running effects' row ----------------------------------------------------------------

RING_STEPS = 32


def effect_ring_frame(k):
    """Picture k: a dark plate for the effect's icon and a ring of (k + 1) / 32 of a turn,
    from the top clockwise, green while there is plenty left, amber, then red near the end."""
    c, r = 17, 14.6
    part = (k + 1) / RING_STEPS
    colour = "#4cc23a" if part > .5 else "#f2a31c" if part > .2 else "#e8412e"
    s = f'<circle cx="{c}" cy="{c}" r="16.2" fill="#1f2a36" opacity=".42"/>'
    s += f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="#ffffff" stroke-width="3.6" opacity=".35"/>'
    if part >= 1:
        s += f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="{colour}" stroke-width="3.6"/>'
    else:
        a = 2 * math.pi * part
        x1, y1 = c + r * math.sin(a), c - r * math.cos(a)
        large = 1 if part > .5 else 0
        s += f'<path d="M{c},{fmt(c - r)} A{r},{r} 0 {large} 1 {fmt(x1)},{fmt(y1)}" fill="none" stroke="{colour}" stroke-width="3.6" stroke-linecap="round"/>'
    return s


def effect_ring():
    return strip(34, 34, [effect_ring_frame(k) for k in range(RING_STEPS)], "")


# ---- the first level's hint ------------------------------------------------------------------

def hint_ring():
    """A warm glow on the ground of the catching place; the game pulses it by its opacity."""
    s = '<ellipse cx="45" cy="26" rx="40" ry="19" fill="url(#gHintGlow)" opacity=".85"/>'
    s += '<ellipse cx="45" cy="26" rx="34" ry="15" fill="none" stroke="#fff6c8" stroke-width="3" opacity=".95"/>'
    s += '<ellipse cx="45" cy="26" rx="34" ry="15" fill="none" stroke="#f0a020" stroke-width="1.4" stroke-dasharray="6 5"/>'
    return strip(90, 52, [s], HINT_DEFS)


def hint_hand():
    """A cartoon hand pointing straight down, its fingertip at the picture's bottom middle."""
    s = '<ellipse cx="21" cy="49" rx="7" ry="2.2" fill="#000" opacity=".18"/>'
    # cuff
    s += f'<path d="M8,4 L34,4 L33,14 L9,14 Z" fill="#3b8fd8" stroke="{OL}" stroke-width="2" stroke-linejoin="round"/>'
    s += '<path d="M10,7 L32,7" stroke="#9fd0ff" stroke-width="1.6" opacity=".8"/>'
    # the fist with its folded fingers and the thumb
    s += f'<path d="M9,14 C6,20 7,27 11,30 L31,30 C35,26 35,19 33,14 Z" fill="#ffe0c2" stroke="{OL}" stroke-width="2" stroke-linejoin="round"/>'
    for x in (15, 21, 27):
        s += f'<path d="M{x},30 C{x - 1},26 {x - 1},23 {x},21" stroke="#c98d62" stroke-width="1.3" fill="none" stroke-linecap="round"/>'
    s += f'<path d="M9,17 C4,19 4,24 9,25" fill="#ffe0c2" stroke="{OL}" stroke-width="1.8"/>'
    # the pointing finger
    s += f'<path d="M17,28 L17,43 C17,47.5 25,47.5 25,43 L25,28 Z" fill="#ffe0c2" stroke="{OL}" stroke-width="2" stroke-linejoin="round"/>'
    s += '<path d="M19,42 C19,44.5 23,44.5 23,42" stroke="#f5b79a" stroke-width="1.4" fill="none"/>'
    s += '<ellipse cx="13" cy="18" rx="3" ry="1.8" fill="#fff" opacity=".55"/>'
    return doc(42, 52, s, "")


def hint_bubble():
    """The label over the hand: a cream bubble with a tail pointing down at it."""
    w, h = 108, 36
    s = f'<path d="M12,3 L{w - 12},3 Q{w - 3},3 {w - 3},12 L{w - 3},{h - 14} Q{w - 3},{h - 7} {w - 12},{h - 7} L60,{h - 7} L54,{h - 1} L48,{h - 7} L12,{h - 7} Q3,{h - 7} 3,{h - 14} L3,12 Q3,3 12,3 Z" fill="#000" opacity=".2" transform="translate(0 1.5)"/>'
    s += f'<path d="M12,3 L{w - 12},3 Q{w - 3},3 {w - 3},12 L{w - 3},{h - 14} Q{w - 3},{h - 7} {w - 12},{h - 7} L60,{h - 7} L54,{h - 1} L48,{h - 7} L12,{h - 7} Q3,{h - 7} 3,{h - 14} L3,12 Q3,3 12,3 Z" fill="url(#gPanel)" stroke="#e08a1c" stroke-width="2.4" stroke-linejoin="round"/>'
    return doc(w, h, s, PROP_DEFS)


def hen_sheet():
    return strip(80, 70, [hen_frame(f) for f in range(4)], defs_all())


# ---- HUD panels ------------------------------------------------------------------------------

def panel(w=124, h=42):
    """Wooden frame with a cream face; the game writes on the face."""
    s = f'<rect x="3" y="4.5" width="{w - 4}" height="{h - 6}" rx="{(h - 6) / 2}" fill="#000" opacity=".2"/>'
    s += f'<rect x="2" y="2" width="{w - 4}" height="{h - 6}" rx="{(h - 6) / 2}" fill="url(#gPanelRim)" stroke="{OL}" stroke-width="2"/>'
    s += f'<rect x="6" y="6" width="{w - 12}" height="{h - 14}" rx="{(h - 14) / 2}" fill="url(#gPanel)" stroke="#a8692f" stroke-width="1.2"/>'
    s += f'<path d="M{(h - 6) / 2 + 4},4.2 L{w - (h - 6) / 2 - 4},4.2" stroke="#f6cf94" stroke-width="1.4" stroke-linecap="round" opacity=".9"/>'
    return s


def icon_disc(cx=18, cy=21, r=17):
    """Round gold badge at the panel's left end that carries its icon."""
    s = f'<circle cx="{cx}" cy="{cy + 1.5}" r="{r}" fill="#000" opacity=".2"/>'
    s += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#rimGold)" stroke="{OL}" stroke-width="2"/>'
    s += f'<circle cx="{cx}" cy="{cy}" r="{r - 3.5}" fill="url(#inGold)" stroke="#c88410" stroke-width="1"/>'
    return s


def alarm_clock(cx, cy, r):
    s = ""
    # bells and feet
    for sg in (-1, 1):
        bx, by = cx + sg * r * .72, cy - r * .78
        s += f'<circle cx="{fmt(bx)}" cy="{fmt(by)}" r="{fmt(r * .36)}" fill="url(#gRed)" stroke="{OL}" stroke-width="1.5"/>'
        s += f'<path d="M{fmt(cx + sg * r * .45)},{fmt(cy + r * .8)} L{fmt(cx + sg * r * .72)},{fmt(cy + r * 1.08)}" stroke="{OL}" stroke-width="2.6" stroke-linecap="round"/>'
    s += f'<path d="M{fmt(cx)},{fmt(cy - r * 1.02)} L{fmt(cx)},{fmt(cy - r * 1.22)}" stroke="{OL}" stroke-width="2.2" stroke-linecap="round"/>'
    s += f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="url(#gRed)" stroke="{OL}" stroke-width="1.8"/>'
    s += f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r * .74)}" fill="#fffdf5" stroke="{OL}" stroke-width="1"/>'
    for i in range(12):
        a = math.radians(i * 30)
        r0 = r * (.5 if i % 3 == 0 else .58)
        s += f'<path d="M{fmt(cx + r0 * math.cos(a))},{fmt(cy + r0 * math.sin(a))} L{fmt(cx + r * .66 * math.cos(a))},{fmt(cy + r * .66 * math.sin(a))}" stroke="{OL}" stroke-width="{1.1 if i % 3 == 0 else .7}"/>'
    s += f'<path d="M{fmt(cx)},{fmt(cy)} L{fmt(cx)},{fmt(cy - r * .48)} M{fmt(cx)},{fmt(cy)} L{fmt(cx + r * .34)},{fmt(cy + r * .14)}" stroke="{OL}" stroke-width="1.7" stroke-linecap="round"/>'
    s += f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="1.3" fill="#e0453a"/>'
    s += f'<path d="M{fmt(cx - r * .8)},{fmt(cy - r * .25)} A{fmt(r * .86)},{fmt(r * .86)} 0 0 1 {fmt(cx - r * .2)},{fmt(cy - r * .84)}" stroke="#fff" stroke-width="1.3" fill="none" stroke-linecap="round" opacity=".8"/>'
    return s


def level_clock():
    s = panel() + icon_disc()
    s += alarm_clock(18, 22.5, 8.6)
    return doc(124, 42, s, defs_all())


def cracked_egg(cx, cy, rx, ry, sw=1.6, lift=0.32, tip=-18):
    """Egg split along a zigzag, the top lifted and tipped, yolk showing in the opening."""
    shell = f'<path d="{egg_d(cx, cy, rx, ry)}" fill="url(#gEggP)" stroke="{OL}" stroke-width="{fmt(sw)}"/>'
    zig = []
    n = 6
    ym = cy - ry * .02
    for i in range(n + 1):
        x = cx - rx + 2 * rx * i / n
        zig.append((x, ym + (-ry * .15 if i % 2 else ry * .08)))
    zd = " ".join(f"L{fmt(x)},{fmt(y)}" for x, y in zig)
    e = rx + sw + 3
    clip_low = f"M{fmt(cx - e)},{fmt(cy + ry + e)} L{fmt(cx - e)},{fmt(zig[0][1])} {zd} L{fmt(cx + e)},{fmt(zig[-1][1])} L{fmt(cx + e)},{fmt(cy + ry + e)} Z"
    clip_top = f"M{fmt(cx - e)},{fmt(cy - ry - e)} L{fmt(cx - e)},{fmt(zig[0][1])} {zd} L{fmt(cx + e)},{fmt(zig[-1][1])} L{fmt(cx + e)},{fmt(cy - ry - e)} Z"
    uid = f"{int(cx * 10)}_{int(cy * 10)}_{int(rx * 10)}"
    crack = f'<path d="M{fmt(zig[0][0])},{fmt(zig[0][1])} {zd}" fill="none" stroke="{OL}" stroke-width="{fmt(sw)}" stroke-linejoin="round"/>'
    out = f'<defs><clipPath id="cl{uid}"><path d="{clip_low}"/></clipPath><clipPath id="ct{uid}"><path d="{clip_top}"/></clipPath></defs>'
    out += f'<g clip-path="url(#cl{uid})">{shell}</g>'
    # the opening: inside of the shell with the yolk in it
    out += f'<ellipse cx="{fmt(cx)}" cy="{fmt(ym)}" rx="{fmt(rx * .86)}" ry="{fmt(ry * .17)}" fill="#e9d3a6" stroke="{OL}" stroke-width="{fmt(sw * .7)}"/>'
    out += f'<ellipse cx="{fmt(cx + rx * .1)}" cy="{fmt(ym - ry * .02)}" rx="{fmt(rx * .5)}" ry="{fmt(ry * .13)}" fill="#ffb31a" stroke="#c06a10" stroke-width="{fmt(sw * .5)}"/>'
    out += f'<ellipse cx="{fmt(cx - rx * .05)}" cy="{fmt(ym - ry * .06)}" rx="{fmt(rx * .16)}" ry="{fmt(ry * .04)}" fill="#fff3b0"/>'
    out += crack
    top = f'<g clip-path="url(#ct{uid})">{shell}</g>{crack}'
    top += f'<ellipse cx="{fmt(cx - rx * .38)}" cy="{fmt(cy - ry * .55)}" rx="{fmt(rx * .2)}" ry="{fmt(ry * .2)}" fill="#fff" opacity=".85"/>'
    out += f'<g transform="translate({fmt(-rx * .15)},{fmt(-ry * lift)}) rotate({tip} {fmt(cx)} {fmt(ym)})">{top}</g>'
    return out


def break_counter():
    s = panel() + icon_disc()
    s += cracked_egg(18, 23, 8, 10.5, 1.4)
    return doc(124, 42, s, defs_all())


def target_bar_frame(lit):
    s = '<rect x="3" y="4" width="196" height="18" rx="9" fill="#000" opacity=".2"/>'
    s += f'<rect x="2" y="2" width="196" height="18" rx="9" fill="url(#gPanelRim)" stroke="{OL}" stroke-width="2"/>'
    s += '<rect x="5" y="5" width="190" height="12" rx="6" fill="#7a4a22" opacity=".45"/>'
    for i in range(5):
        cx = 24 + i * 38
        on = i < lit
        if on:
            s += f'<ellipse cx="{cx}" cy="11" rx="22" ry="11" fill="url(#gGlowLit)"/>'
        s += f'<rect x="{cx - 16}" y="5.5" width="32" height="11" rx="5.5" fill="url(#{"gLit" if on else "gUnlit"})" stroke="{OL if on else "#9b8a70"}" stroke-width="1.3"/>'
        s += f'<rect x="{cx - 12}" y="7" width="17" height="3" rx="1.5" fill="#fff" opacity="{".8" if on else ".6"}"/>'
        if on:
            s += sparkle(cx + 10, 8.5, 3, "#ffffff", .95)
    return s


def target_bar():
    return sheet(200, 24, [target_bar_frame(n) for n in range(6)])


def heart_sheet():
    full = heart(14, 13.5, 12, 1.8)
    empty = heart(14, 13.5, 12, 1.8, fill="#f7ece4", shine=False).replace(f'stroke="{OL}"', 'stroke="#b49a86"')
    empty = f'<g opacity=".8">{empty}</g>'
    empty += '<path d="M7.5,9.5 Q8.5,6.5 11.5,6" stroke="#fff" stroke-width="1.6" fill="none" stroke-linecap="round" opacity=".9"/>'
    return sheet(28, 26, [full, empty])


def coin_counter():
    """The coin on a plate like the other counters'; the game writes the count on the face."""
    cx, cy, r = 18, 21, 16
    s = panel()
    s += f'<circle cx="{cx}" cy="{cy + 1.5}" r="{r}" fill="#b8730c" stroke="{OL}" stroke-width="1.6"/>'
    s += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#gCoin)" stroke="{OL}" stroke-width="1.6"/>'
    s += f'<circle cx="{cx}" cy="{cy}" r="{r * .76}" fill="none" stroke="#c88410" stroke-width="1.3"/>'
    # embossed egg: darker lower edge, light upper edge
    s += f'<path d="{egg_d(cx + .6, cy + .8, 6, 8)}" fill="#d99a18" opacity=".9"/>'
    s += f'<path d="{egg_d(cx, cy, 6, 8)}" fill="#ffe27a" stroke="#c07f0c" stroke-width="1"/>'
    s += f'<ellipse cx="{cx - 2.2}" cy="{cy - 3.5}" rx="1.6" ry="2.4" fill="#fff8d0"/>'
    s += f'<ellipse cx="{cx - 7}" cy="{cy - 7.5}" rx="3.2" ry="1.8" transform="rotate(-40 {cx - 7} {cy - 7.5})" fill="#fff" opacity=".85"/>'
    s += sparkle(29, 9, 3.6, "#ffffff")
    return doc(124, 42, s, defs_all())


def result_pill(n):
    """The win screen's result on a counter's plate: picture 0 the eggs caught (a whole egg on
    the gold disc), picture 1 the coins earned (the coin). The game writes the number."""
    s = panel(140, 42)
    if n == 0:
        s += icon_disc()
        s += egg(18, 21.5, 7.4, 9.6, 0, 1.5)
    else:
        cx, cy, r = 18, 21, 16
        s += f'<circle cx="{cx}" cy="{cy + 1.5}" r="{r}" fill="#b8730c" stroke="{OL}" stroke-width="1.6"/>'
        s += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#gCoin)" stroke="{OL}" stroke-width="1.6"/>'
        s += f'<circle cx="{cx}" cy="{cy}" r="{r * .76}" fill="none" stroke="#c88410" stroke-width="1.3"/>'
        s += f'<path d="{egg_d(cx + .6, cy + .8, 6, 8)}" fill="#d99a18" opacity=".9"/>'
        s += f'<path d="{egg_d(cx, cy, 6, 8)}" fill="#ffe27a" stroke="#c07f0c" stroke-width="1"/>'
        s += sparkle(29, 9, 3.6, "#ffffff")
    return s


def result_pills():
    return sheet(140, 42, [result_pill(n) for n in range(2)])


def level_number():
    s = ""
    # ribbon tails folded behind the plaque
    for sg in (-1, 1):
        x0 = 48 + sg * 34
        x1 = 48 + sg * 47
        tail = f"M{x0},6 L{x1},6 L{48 + sg * 42},13 L{x1},21 L{x0},21 Z"
        s += P(tail, "url(#gRed)", 1.6)
        s += P(f"M{x0},21 L{48 + sg * 38},24 L{48 + sg * 38},19 Z", "#8e1f1a", 1.2)
    s += f'<rect x="10" y="2.5" width="76" height="20" rx="6" fill="#000" opacity=".18" transform="translate(0,1.5)"/>'
    s += f'<rect x="10" y="1.5" width="76" height="20" rx="6" fill="url(#gPanelRim)" stroke="{OL}" stroke-width="1.8"/>'
    s += f'<rect x="13" y="4.2" width="70" height="14.6" rx="4.5" fill="url(#gPanel)" stroke="#a8692f" stroke-width="1"/>'
    s += sparkle(16.5, 7.5, 2.2, "#ffffff", .9)
    return doc(96, 26, s, defs_all())


def levels_done_egg():
    cx, cy, rx, ry = 20, 25, 16.5, 21
    s = f'<ellipse cx="{cx}" cy="46" rx="12" ry="1.8" fill="#000" opacity=".2"/>'
    s += f'<path d="{egg_d(cx, cy, rx, ry)}" fill="url(#gSpeck)" stroke="{OL}" stroke-width="2"/>'
    rnd = random.Random(21)
    for _ in range(22):
        a = rnd.uniform(0, 2 * math.pi)
        rr = math.sqrt(rnd.uniform(0, 1)) * .8
        x = cx + rx * rr * math.cos(a)
        y = cy + ry * .1 + ry * rr * math.sin(a) * .95
        r = rnd.uniform(.8, 2.1)
        s += f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(r)}" ry="{fmt(r * .8)}" fill="{rnd.choice(["#b57a3a", "#c98f4e", "#8e5a28"])}" opacity=".75"/>'
    s += f'<ellipse cx="{cx - 6}" cy="{cy - 9}" rx="3.6" ry="6" transform="rotate(20 {cx - 6} {cy - 9})" fill="#fff" opacity=".9"/>'
    s += sparkle(33, 8, 4, "#fff6b0")
    return doc(40, 48, s, defs_all())


# ---- round sound, music and exit buttons ------------------------------------------------------

def round_button(cx=28, cy=28, r=25):
    s = f'<circle cx="{cx}" cy="{cy + 2.5}" r="{r}" fill="#000" opacity=".22"/>'
    s += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#gBtnOrange)" stroke="{OL}" stroke-width="2.2"/>'
    s += f'<circle cx="{cx}" cy="{cy}" r="{r - 5}" fill="url(#gCream)" stroke="#b8591a" stroke-width="1.4"/>'
    s += f'<path d="M{cx - r + 7},{cy - 6} A{r - 6},{r - 6} 0 0 1 {cx + 2},{cy - r + 5.5}" stroke="#fff" stroke-width="2" fill="none" stroke-linecap="round" opacity=".75"/>'
    return s


def speaker(cx, cy):
    d = f"M{cx - 12},{cy - 5} L{cx - 6},{cy - 5} L{cx + 2},{cy - 12} L{cx + 2},{cy + 12} L{cx - 6},{cy + 5} L{cx - 12},{cy + 5} Z"
    return P(d, "#6a4020", 1.6, OL2) + f'<path d="M{cx - 10},{cy - 3} L{cx - 7},{cy - 3}" stroke="#c89a6a" stroke-width="1.4" stroke-linecap="round"/>'


def note(cx, cy):
    s = f'<path d="M{cx - 5},{cy + 8} L{cx - 5},{cy - 11} L{cx + 9},{cy - 14} L{cx + 9},{cy + 5}" stroke="{OL2}" stroke-width="3" fill="none" stroke-linejoin="round"/>'
    s += f'<path d="M{cx - 5},{cy - 11} L{cx + 9},{cy - 14} L{cx + 9},{cy - 9} L{cx - 5},{cy - 6} Z" fill="#6a4020" stroke="{OL2}" stroke-width="1.4" stroke-linejoin="round"/>'
    for x, y in ((cx - 9, cy + 9), (cx + 5, cy + 6)):
        s += f'<ellipse cx="{x}" cy="{y}" rx="5" ry="4" transform="rotate(-20 {x} {y})" fill="#6a4020" stroke="{OL2}" stroke-width="1.4"/>'
        s += f'<ellipse cx="{x - 1.5}" cy="{y - 1.2}" rx="1.6" ry="1" transform="rotate(-20 {x} {y})" fill="#c89a6a"/>'
    return s


def cross(cx, cy, r=13):
    d = f"M{cx - r},{cy - r} L{cx + r},{cy + r}"
    return (f'<path d="{d}" stroke="{OL}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="{d}" stroke="#e8352e" stroke-width="4" stroke-linecap="round"/>')


def sound_frame(n):
    s = round_button()
    if n in (0, 2):
        s += speaker(25, 28)
        if n == 0:
            s += '<path d="M31,22 Q35,28 31,34 M35,18 Q41,28 35,38" stroke="#6a4020" stroke-width="2.6" fill="none" stroke-linecap="round"/>'
        else:
            s += cross(28, 28)
    elif n in (1, 3):
        s += note(28, 28)
        if n == 3:
            s += cross(28, 28)
    else:
        # exit: door ajar with an arrow leaving
        s += P("M15,15 L31,15 L31,41 L15,41 Z", "#a86a34", 1.6, OL2)
        s += P("M15,15 L25,18 L25,44 L15,41 Z", "url(#gWood)", 1.6, OL2)
        s += '<circle cx="22.5" cy="30" r="1.4" fill="#ffd54a" stroke="#5b3a1f" stroke-width=".6"/>'
        s += f'<path d="M28,28 L41,28 M36,22.5 L41.5,28 L36,33.5" stroke="{OL}" stroke-width="6" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'
        s += '<path d="M28,28 L41,28 M36,22.5 L41.5,28 L36,33.5" stroke="#e8352e" stroke-width="3.2" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'
    return s


def switch_button():
    return sheet(56, 56, [sound_frame(n) for n in range(5)])


# ---- outcome buttons -------------------------------------------------------------------------

BTN = {0: ("gGreen", "#2a7a22"), 1: ("gBtnOrange", "#b04e12"), 2: ("gPurple", "#4f2288"), 3: ("gBlue", "#1f5a9e"), 4: ("gGold", "#b67a0a")}


def chunky(n):
    grad, dark = BTN[n]
    s = '<rect x="4" y="9" width="112" height="74" rx="22" fill="#000" opacity=".22"/>'
    s += f'<rect x="4" y="8" width="112" height="72" rx="22" fill="{dark}" stroke="{OL}" stroke-width="2.5"/>'
    s += f'<rect x="4" y="4" width="112" height="70" rx="22" fill="url(#{grad})" stroke="{OL}" stroke-width="2.5"/>'
    s += '<rect x="16" y="9" width="88" height="22" rx="11" fill="#fff" opacity=".28"/>'
    s += sparkle(20, 14, 4, "#fff", .85)
    return s


def outline_path(d, sw_out=7, sw_in=0, fill="#fff"):
    return (f'<path d="{d}" fill="{OL}" stroke="{OL}" stroke-width="{sw_out}" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="{fill}"/>')


def retry_arrow(cx, cy, r):
    a0, a1 = math.radians(-40), math.radians(225)
    def pt(a, rr):
        return f"{fmt(cx + rr * math.cos(a))},{fmt(cy + rr * math.sin(a))}"
    w = r * .3
    d = (f"M{pt(a0, r + w)} A{fmt(r + w)},{fmt(r + w)} 0 1 1 {pt(a1, r + w)} L{pt(a1, r - w)} "
         f"A{fmt(r - w)},{fmt(r - w)} 0 1 0 {pt(a0, r - w)} Z")
    # arrow head at the end of the arc, pointing on round (clockwise)
    hx, hy = cx + r * math.cos(a1), cy + r * math.sin(a1)
    tx, ty = -math.sin(a1), math.cos(a1)
    nx, ny = math.cos(a1), math.sin(a1)
    head = (f"M{fmt(hx + nx * r * .62)},{fmt(hy + ny * r * .62)} L{fmt(hx + tx * r * .72)},{fmt(hy + ty * r * .72)} "
            f"L{fmt(hx - nx * r * .62)},{fmt(hy - ny * r * .62)} Z")
    return outline_path(d + " " + head, 6)


def tv_play(cx, cy):
    s = f'<rect x="{cx - 19}" y="{cy - 13}" width="38" height="26" rx="5" fill="#2b1b3e" stroke="{OL}" stroke-width="5"/>'
    s += f'<rect x="{cx - 19}" y="{cy - 13}" width="38" height="26" rx="5" fill="#2b1b3e" stroke="#fff" stroke-width="2.6"/>'
    s += f'<path d="M{cx - 9},{cy + 17} L{cx + 9},{cy + 17}" stroke="#fff" stroke-width="3" stroke-linecap="round"/>'
    s += play_triangle(cx + 1, cy, 9, "#fff")
    return s


def folded_map(cx, cy):
    d = (f"M{cx - 24},{cy - 14} L{cx - 8},{cy - 19} L{cx + 8},{cy - 14} L{cx + 24},{cy - 19} L{cx + 24},{cy + 15} "
         f"L{cx + 8},{cy + 20} L{cx - 8},{cy + 15} L{cx - 24},{cy + 20} Z")
    s = f'<path d="{d}" fill="#fff8e6" stroke="{OL}" stroke-width="2.6" stroke-linejoin="round"/>'
    s += f'<path d="M{cx - 8},{cy - 19} L{cx - 8},{cy + 15} L{cx + 8},{cy + 20} L{cx + 8},{cy - 14} Z" fill="#e8d9b4"/>'
    s += f'<path d="M{cx - 8},{cy - 19} L{cx - 8},{cy + 15} M{cx + 8},{cy - 14} L{cx + 8},{cy + 20}" stroke="{OL}" stroke-width="1.8"/>'
    s += f'<path d="{d}" fill="none" stroke="{OL}" stroke-width="2.6" stroke-linejoin="round"/>'
    s += f'<path d="M{cx - 19},{cy + 10} Q{cx - 10},{cy - 2} {cx},{cy + 4} Q{cx + 10},{cy + 10} {cx + 15},{cy - 6}" stroke="#e8352e" stroke-width="2" fill="none" stroke-dasharray="3 2.4" stroke-linecap="round"/>'
    s += f'<path d="M{cx + 15},{cy - 15} C{cx + 10},{cy - 15} {cx + 10},{cy - 9} {cx + 15},{cy - 3} C{cx + 20},{cy - 9} {cx + 20},{cy - 15} {cx + 15},{cy - 15} Z" fill="#e8352e" stroke="{OL}" stroke-width="1.3"/>'
    s += f'<circle cx="{cx + 15}" cy="{cy - 11}" r="1.8" fill="#fff"/>'
    return s


def plus15(x, y, size=17):
    return text(x, y, "+15", size, fill="#fff", stroke=OL, sw=4.2)


def button_frame(n):
    s = chunky(n)
    if n == 0:
        s += outline_path("M46,22 Q46,17 51,19.5 L80,36 Q84,39 80,42 L51,58.5 Q46,61 46,56 Z", 7)
    elif n == 1:
        s += retry_arrow(60, 40, 17)
    elif n == 2:
        s += tv_play(44, 37)
        s += plus15(87, 45, 18)
    elif n == 3:
        s += folded_map(60, 39)
    else:
        s += f'<circle cx="36" cy="39.5" r="18" fill="#000" opacity=".18"/>'
        s += coin_face(35, 38, 17, 2, label="")
        s += text(35, 45, "50", 17, fill="#8a5200", sw=0)
        s += plus15(85, 46, 18)
    return s


def outcome_button():
    return sheet(120, 84, [button_frame(n) for n in range(5)])


# ---- manifest ----------------------------------------------------------------------------------

def rect(l, t, r, b):
    return {"type": "rect", "left": l, "top": t, "right": r, "bottom": b}


# name, svg file (None: collision only), width, height, frames, origin, shape (None: full frame), builder
SPRITES = [
    ("spr_play_backdrop", "play_backdrop.svg", 1280, 720, 1, [0, 0], None, play_scenes.play_backdrop),
    ("spr_shelf", "shelf.svg", SHELF_LEN, SHELF_TOP + 16, 1, [0, SHELF_TOP], {"type": "polygon", "points": [[0, SHELF_TOP], [SHELF_LEN, 4], [SHELF_LEN, 16], [0, SHELF_TOP + 12]]}, shelf),
    ("spr_basket", "basket.svg", 72, 48, 1, [36, 24], rect(4, 2, 68, 44), basket),
    # Frames 0-3 at rest, 4-7 pressed, by shelf.
    ("spr_side_pad", "side_pad.svg", 110, 110, 8, [55, 55], None, side_pad),
    ("spr_shelf_frost", "shelf_frost.svg", SHELF_LEN, SHELF_TOP + 30, 1, [0, SHELF_TOP], None, shelf_frost),
    ("spr_hint_ring", "hint_ring.svg", 90, 52, 1, [45, 26], None, hint_ring),
    ("spr_effect_ring", "effect_ring.svg", 34, 34, RING_STEPS, [17, 17], None, effect_ring),
    # Its fingertip is its origin.
    ("spr_hint_hand", "hint_hand.svg", 42, 52, 1, [21, 47], None, hint_hand),
    ("spr_hint_bubble", "hint_bubble.svg", 108, 36, 1, [54, 16], None, hint_bubble),
    # The origin sits 11 px above her feet: hens land on the 15-degree landing line, which
    # runs that much above the 1-in-4 shelf at the screen edge, and are drawn onto the shelf.
    # Her origin lies 10 px toward her tail from the middle: she stands 30 px in from the screen
    # edge, and so is seen whole, tail and all.
    ("spr_hen", "hen.svg", 80, 70, 4, [50, 55], rect(10, 8, 70, 66), hen_sheet),
    ("spr_egg", "egg.svg", 22, 28, 4, [11, 14], {"type": "ellipse", "cx": 11, "cy": 14, "rx": 10, "ry": 13}, egg_sheet),
    ("spr_chick", "chick.svg", 36, 34, 4, [18, 30], None, lambda: strip(36, 34, [play_scenes.chick_frame(f) for f in range(4)], defs_all())),
    ("spr_running_chicken", "running_chicken.svg", 90, 80, 4, [45, 72], None, lambda: strip(90, 80, [play_scenes.chicken_frame(f) for f in range(4)], defs_all())),
    ("spr_level_clock", "level_clock.svg", 124, 42, 1, [18, 21], None, level_clock),
    ("spr_break_counter", "break_counter.svg", 124, 42, 1, [18, 21], None, break_counter),
    ("spr_target_bar", "target_bar.svg", 200, 24, 6, [100, 10], None, target_bar),
    ("spr_heart", "heart.svg", 28, 26, 2, [14, 13], None, heart_sheet),
    ("spr_coin_counter", "coin_counter.svg", 124, 42, 1, [18, 21], None, coin_counter),
    ("spr_level_number", "level_number.svg", 96, 26, 1, [48, 13], None, level_number),
    ("spr_levels_done_egg", "levels_done_egg.svg", 40, 48, 1, [20, 24], None, levels_done_egg),
    ("spr_switch_button", "switch_button.svg", 56, 56, 5, [28, 28], None, switch_button),
    # Both drawn a little above their positions, so the outcome buttons resting under them
    # (their tops at view height - 142) leave the pictures whole.
    ("spr_win_picture", "win_picture.svg", 440, 230, 1, [220, 6], None, play_scenes.win_picture),
    ("spr_fail_picture", "fail_picture.svg", 440, 230, 1, [220, 36], None, play_scenes.fail_picture),
    ("spr_outcome_button", "outcome_button.svg", 120, 84, 5, [60, 42], rect(4, 4, 116, 80), outcome_button),
    ("spr_result_pill", "result_pill.svg", 140, 42, 2, [70, 21], None, result_pills),
    # never drawn: they only give the game their boxes
    ("spr_landing_line", None, 460, 4, 1, [0, 2], rect(0, 0, 460, 4), None),
    ("spr_basket_spot", None, 64, 44, 1, [32, 22], rect(0, 0, 64, 44), None),
    ("spr_tap_target", None, 140, 110, 1, [70, 55], rect(0, 0, 140, 110), None),
    ("spr_egg_generator", None, 8, 8, 1, [4, 4], None, None),
    ("spr_landing_marker", None, 6, 6, 1, [3, 3], None, None),
    ("spr_reveal_marker", None, 30, 300, 1, [15, 150], rect(0, 0, 30, 300), None),
]


def main():
    write_area("play", SPRITES, set(sys.argv[1:]))

if __name__ == "__main__":
    main()
