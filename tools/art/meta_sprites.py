#!/usr/bin/env python3
"""Writes the meta-game sprite sheets (title, map pages, items, boards) and their manifest.

Run from anywhere: python3 tools/art/meta_sprites.py
Outputs assets/sprites/meta/*.svg and assets/sprites/meta.json.
"""
import json
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # keep the source tree clean of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from meta_svg import (OL, coin_face, doc, egg, fmt, group, heart, item_icon, play_triangle,  # noqa: E402
                      sparkle, star_d, text, tpath, write_area)
import meta_scenes  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "sprites", "meta")

# Kind shown by each unlock picture frame (frame i -> special kind).
UNBLOCK_KINDS = [3, 4, 6, 5, 7, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24]
# Gift box frames 2..19 open onto the same items, in the same order.
BOX_KINDS = UNBLOCK_KINDS


def frames(w, h, bodies):
    return doc(w * len(bodies), h, "\n".join(group(b, i * w, 0) for i, b in enumerate(bodies)))


# ---- buttons ----------------------------------------------------------------------------

def pill(x, y, w, h, grad, dark, sw=2.5, gloss=True):
    r = h / 2
    out = f'<rect x="{fmt(x)}" y="{fmt(y + 4)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" fill="#000" opacity=".22"/>'
    out += f'<rect x="{fmt(x)}" y="{fmt(y + 3)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" fill="{dark}" stroke="{OL}" stroke-width="{fmt(sw)}"/>'
    out += f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" fill="{grad}" stroke="{OL}" stroke-width="{fmt(sw)}"/>'
    if gloss:
        out += (f'<rect x="{fmt(x + r * .55)}" y="{fmt(y + h * .1)}" width="{fmt(w - r * 1.1)}" height="{fmt(h * .36)}" '
                f'rx="{fmt(h * .18)}" fill="#fff" opacity=".35"/>')
    return out


def start_button():
    w, h = 220, 90
    s = f'<rect x="6" y="6" width="208" height="76" rx="38" fill="#f4c542" stroke="{OL}" stroke-width="2.5"/>'
    s += pill(14, 12, 192, 60, "url(#gGreen)", "#2a7a22", 2.5)
    s += play_triangle(112, 42, 24, "#fff", OL, 3)
    s += play_triangle(112, 42, 24, "#fff")
    s += sparkle(40, 24, 6, "#fff", .9) + sparkle(186, 58, 4.5, "#fff", .8)
    return doc(w, h, s)


def play_button():
    s = f'<rect x="4" y="5" width="142" height="64" rx="32" fill="#f4c542" stroke="{OL}" stroke-width="2.5"/>'
    s += pill(11, 10, 128, 50, "url(#gGreen)", "#2a7a22", 2.3)
    s += play_triangle(77, 35, 20, "#fff", OL, 3) + play_triangle(77, 35, 20, "#fff")
    s += sparkle(32, 20, 4.5, "#fff", .9)
    return doc(150, 76, s)


def wood_disc(cx, cy, r):
    s = f'<circle cx="{cx}" cy="{cy + 3}" r="{r}" fill="#000" opacity=".22"/>'
    s += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#8e5628" stroke="{OL}" stroke-width="2.5"/>'
    s += f'<circle cx="{cx}" cy="{cy - 1.5}" r="{r - 4}" fill="url(#gWood)" stroke="#7a4620" stroke-width="1.2"/>'
    for i, (dy, ww) in enumerate(((-14, .6), (-6, .85), (3, .9), (12, .7))):
        half = (r - 8) * ww
        s += f'<path d="M{fmt(cx - half)},{fmt(cy + dy)} Q{fmt(cx)},{fmt(cy + dy + (2 if i % 2 else -2))} {fmt(cx + half)},{fmt(cy + dy)}" stroke="#a8692f" stroke-width="1.2" fill="none" opacity=".6"/>'
    s += f'<path d="M{fmt(cx - r + 9)},{fmt(cy - 10)} A{r - 8},{r - 8} 0 0 1 {fmt(cx + 4)},{fmt(cy - r + 7)}" stroke="#ffe0b0" stroke-width="3" fill="none" stroke-linecap="round" opacity=".7"/>'
    return s


def page_arrow():
    arrow = "M-16,-7 L2,-7 L2,-17 L19,0 L2,17 L2,7 L-16,7 Z"
    bodies = []
    for flip in (1, -1):
        s = wood_disc(35, 34, 31)
        a = tpath(arrow, 1, 0, 0)
        t = f"translate(35,33) scale({flip},1)"
        s += f'<g transform="{t}"><path d="{a}" fill="{OL}" stroke="{OL}" stroke-width="6" stroke-linejoin="round" transform="translate(0,2)"/>'
        s += f'<path d="{a}" fill="#fff8e4" stroke="{OL}" stroke-width="2.5" stroke-linejoin="round"/>'
        s += '<path d="M-13,-4 L4,-4 L4,-12" fill="none" stroke="#fff" stroke-width="1.6" stroke-linecap="round" opacity=".9"/></g>'
        bodies.append(s)
    return frames(70, 70, bodies)


def shop_close_button():
    s = '<circle cx="24" cy="26" r="21" fill="#000" opacity=".22"/>'
    s += f'<circle cx="24" cy="24" r="21.5" fill="#fff4dc" stroke="{OL}" stroke-width="2"/>'
    s += f'<circle cx="24" cy="24" r="17.5" fill="url(#gRed)" stroke="#8e2320" stroke-width="1.5"/>'
    s += '<path d="M12,18 A13,13 0 0 1 30,10" stroke="#fff" stroke-width="2.5" fill="none" stroke-linecap="round" opacity=".55"/>'
    x = "M17,17 L31,31 M31,17 L17,31"
    s += f'<path d="{x}" stroke="#8e2320" stroke-width="7.5" stroke-linecap="round"/>'
    s += f'<path d="{x}" stroke="#fff" stroke-width="4.5" stroke-linecap="round"/>'
    return doc(48, 48, s)


def exit_dialog_button():
    bodies = []
    s = pill(5, 5, 170, 38, "url(#gGreen)", "#2a7a22", 2.3)
    s += play_triangle(91, 24, 14, "#fff", OL, 2.6) + play_triangle(91, 24, 14, "#fff")
    bodies.append(s)
    s = pill(5, 5, 170, 38, "url(#gRed)", "#8e2320", 2.3)
    # open door with an arrow walking out of it
    s += f'<rect x="72" y="11" width="20" height="27" rx="2" fill="#6b3a1c" stroke="{OL}" stroke-width="1.8"/>'
    s += f'<path d="M74,13 L84,15.5 L84,38.5 L74,36 Z" fill="url(#gWood)" stroke="{OL}" stroke-width="1.6" stroke-linejoin="round"/>'
    s += '<circle cx="81.5" cy="27" r="1.3" fill="#f7c531"/>'
    arr = "M88,22 L99,22 L99,17 L108,25 L99,33 L99,28 L88,28 Z"
    s += f'<path d="{arr}" fill="#fff" stroke="{OL}" stroke-width="2" stroke-linejoin="round"/>'
    bodies.append(s)
    return frames(180, 50, bodies)


def shop_button():
    def button(grad, dark, left, grey=False):
        s = f'<rect x="3" y="6" width="114" height="70" rx="16" fill="#000" opacity=".22"/>'
        s += f'<rect x="3" y="5" width="114" height="68" rx="16" fill="{dark}" stroke="{OL}" stroke-width="2.3"/>'
        s += f'<rect x="3" y="2" width="114" height="68" rx="16" fill="{grad}" stroke="{OL}" stroke-width="2.3"/>'
        s += '<rect x="11" y="6" width="98" height="20" rx="10" fill="#fff" opacity=".3"/>'
        s += left
        # arrow to the hearts
        s += f'<path d="M52,36 L60,36 L60,31 L68,38 L60,45 L60,40 L52,40 Z" fill="#fff" stroke="{OL}" stroke-width="1.6" stroke-linejoin="round"/>'
        hf = "#b7b7b7" if grey else "url(#gHeart)"
        s += heart(91, 37, 19, 2, hf)
        s += text(91, 45, "5", 19, fill="#fff", stroke="#7a1c1c" if not grey else "#555", sw=3.5)
        return s

    # The price large enough to read on the smallest screens, over a small coin.
    coin = coin_face(19, 24, 12, 1.8, "")
    coin += text(30, 53, "100", 20, fill="#8a5200", stroke="#fff3b0", sw=3.5)
    video = (f'<rect x="9" y="21" width="40" height="31" rx="6" fill="#2b1d45" stroke="{OL}" stroke-width="2"/>'
             f'<rect x="13" y="25" width="32" height="23" rx="3" fill="#5b3ea0"/>'
             + play_triangle(30, 36.5, 10, "#fff") +
             f'<path d="M22,52 L36,52" stroke="{OL}" stroke-width="2" stroke-linecap="round"/>')

    def grey(body):
        return f'<g opacity=".75">{body}</g>'.replace('url(#gCoin)', '#cfcfcf').replace('#8a5200', '#6d6d6d').replace('#c88410', '#9a9a9a').replace('#5b3ea0', '#8c8c8c').replace('#2b1d45', '#555')
    bodies = [
        button("url(#gGold)", "#b87a0c", coin),
        button("url(#gPurple)", "#4d2385", video),
        button("url(#gGrey)", "#5f6670", grey(video), True),
        button("url(#gGrey)", "#5f6670", grey(coin), True),
    ]
    # the unavailable ones get a faded veil so they clearly do nothing
    for i in (2, 3):
        bodies[i] += '<rect x="3" y="2" width="114" height="71" rx="16" fill="#eef0f2" opacity=".28"/>'
    return frames(120, 80, bodies)


# ---- level blocks and gift boxes -----------------------------------------------------------

def level_block():
    def tile(top, bot, rimc, dark):
        s = f'<rect x="5" y="8" width="50" height="50" rx="12" fill="#000" opacity=".25"/>'
        s += f'<rect x="5" y="5" width="50" height="50" rx="12" fill="{dark}" stroke="{OL}" stroke-width="2.2"/>'
        s += (f'<linearGradient id="t{top[1:]}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
              f'<stop offset="1" stop-color="{bot}"/></linearGradient>')
        s += f'<rect x="5" y="3" width="50" height="49" rx="12" fill="url(#t{top[1:]})" stroke="{OL}" stroke-width="2.2"/>'
        s += f'<rect x="9.5" y="7.5" width="41" height="40" rx="9" fill="none" stroke="{rimc}" stroke-width="1.6" opacity=".8"/>'
        s += '<path d="M12,9 L48,9" stroke="#fff" stroke-width="3" stroke-linecap="round" opacity=".35"/>'
        return s
    passed = tile("#6fcf4c", "#2e8a2a", "#b8f08a", "#1f5e1c")
    passed += f'<path d="{star_d(47, 10, 9, 4)}" fill="url(#gGold)" stroke="{OL}" stroke-width="1.4" stroke-linejoin="round"/>'
    passed += '<circle cx="44.5" cy="7.5" r="1.5" fill="#fff" opacity=".8"/>'
    cur = '<circle cx="30" cy="30" r="29" fill="url(#gShine)"/>'
    cur += '<circle cx="30" cy="29" r="28" fill="none" stroke="#fff3a0" stroke-width="2.5" stroke-dasharray="5 4" opacity=".95"/>'
    cur += tile("#ff9c1c", "#cf4a02", "#ffe49a", "#9b3a04").replace('x="5" y="8" width="50" height="50"', 'x="8" y="11" width="44" height="44"').replace(
        'x="5" y="5" width="50" height="50"', 'x="8" y="8" width="44" height="44"').replace(
        'x="5" y="3" width="50" height="49"', 'x="8" y="6" width="44" height="44"').replace(
        'x="9.5" y="7.5" width="41" height="40"', 'x="12" y="10" width="36" height="36"').replace('M12,9 L48,9', 'M15,11 L45,11')
    cur += sparkle(9, 9, 5, "#fff") + sparkle(52, 50, 4, "#fff")
    locked = tile("#8ea4bd", "#4f6480", "#c6d5e6", "#33435a")
    # padlock tucked into the bottom-right corner, clear of three-digit numbers
    sh = "M44.5,47 L44.5,43.5 A4,4 0 0 1 52.5,43.5 L52.5,47"
    locked += f'<path d="{sh}" fill="none" stroke="{OL}" stroke-width="3.6"/><path d="{sh}" fill="none" stroke="#d5dbe3" stroke-width="1.8"/>'
    locked += f'<rect x="41.5" y="46" width="14" height="11" rx="2.5" fill="url(#gGold)" stroke="{OL}" stroke-width="1.5"/>'
    locked += f'<circle cx="48.5" cy="50.5" r="1.6" fill="{OL}"/><path d="M48.5,51 L48.5,54.5" stroke="{OL}" stroke-width="1.4"/>'
    return frames(60, 60, [passed, cur, locked])


def gift_box(variant=0):
    """Closed present sitting on the block's top edge: box bottom at y 50."""
    body, dark, rib = (("url(#gRed)", "#8e2320", "url(#gGold)") if variant == 0 else ("url(#gBlue)", "#1f4f8a", "#fff6dc"))
    s = '<ellipse cx="26" cy="50" rx="19" ry="3" fill="#000" opacity=".25"/>'
    s += f'<rect x="10" y="24" width="32" height="26" rx="2.5" fill="{body}" stroke="{OL}" stroke-width="2"/>'
    s += f'<rect x="7" y="16" width="38" height="10" rx="2.5" fill="{body}" stroke="{OL}" stroke-width="2"/>'
    s += f'<path d="M11,18 L41,18" stroke="#fff" stroke-width="2" stroke-linecap="round" opacity=".35"/>'
    s += f'<rect x="22.5" y="16" width="7" height="34" fill="{rib}" stroke="{OL}" stroke-width="1.5"/>'
    s += f'<rect x="10" y="26" width="32" height="3" fill="{dark}" opacity=".35"/>'
    # bow
    s += f'<path d="M26,16 C19,5 10,9 14,14 C16,16.5 22,16.5 26,16 Z" fill="{rib}" stroke="{OL}" stroke-width="1.6" stroke-linejoin="round"/>'
    s += f'<path d="M26,16 C33,5 42,9 38,14 C36,16.5 30,16.5 26,16 Z" fill="{rib}" stroke="{OL}" stroke-width="1.6" stroke-linejoin="round"/>'
    s += f'<circle cx="26" cy="15.5" r="3.2" fill="{rib}" stroke="{OL}" stroke-width="1.5"/>'
    if variant == 1:
        for x, y in ((15, 35), (35, 42), (16, 45), (36, 31)):
            s += f'<circle cx="{x}" cy="{y}" r="1.8" fill="#fff6dc" opacity=".9"/>'
    return s


def open_box(kind):
    s = '<ellipse cx="26" cy="50" rx="19" ry="3" fill="#000" opacity=".25"/>'
    s += '<circle cx="26" cy="17" r="24" fill="url(#gShine)"/>'
    for a in range(0, 360, 30):
        r0, r1 = 18, 25
        aa = math.radians(a - 90)
        s += f'<path d="M{fmt(26 + r0 * math.cos(aa))},{fmt(17 + r0 * math.sin(aa))} L{fmt(26 + r1 * math.cos(aa))},{fmt(17 + r1 * math.sin(aa))}" stroke="#fff3a0" stroke-width="2" stroke-linecap="round" opacity=".9"/>'
    # box body (open), lid flung back to the left
    lid = (f'<rect x="-11" y="-4" width="22" height="8" rx="2" fill="url(#gRed)" stroke="{OL}" stroke-width="1.6"/>'
           f'<rect x="-2.5" y="-4" width="5" height="8" fill="url(#gGold)" stroke="{OL}" stroke-width="1.2"/>')
    s += group(lid, 9.5, 24, rot=-38)
    s += f'<rect x="11" y="32" width="30" height="18" rx="2" fill="#8e2320" stroke="{OL}" stroke-width="1.8"/>'
    s += group(item_icon(kind), 10, 0.5, .8)
    s += f'<path d="M11,32 L41,32 L41,50 L11,50 Z" fill="url(#gRed)" stroke="{OL}" stroke-width="1.8" stroke-linejoin="round"/>'
    s += f'<rect x="22.5" y="32" width="7" height="18" fill="url(#gGold)" stroke="{OL}" stroke-width="1.4"/>'
    s += f'<rect x="9.5" y="30" width="33" height="4.5" rx="1.5" fill="#e24a3c" stroke="{OL}" stroke-width="1.6"/>'
    s += sparkle(6, 9, 3.5, "#fff") + sparkle(47, 26, 3, "#fff")
    return s


def gift_boxes():
    bodies = [gift_box(0), gift_box(1)] + [open_box(k) for k in BOX_KINDS]
    return frames(52, 52, bodies)


def item_icons():
    return frames(40, 40, [item_icon(k) for k in range(25)])


def unlock_pictures():
    return frames(64, 64, [group(item_icon(k), 0, 0, 1.6) for k in UNBLOCK_KINDS])


# ---- boards --------------------------------------------------------------------------------

def board(w, h, pad, plank=True):
    """Wooden frame around a parchment panel."""
    s = f'<rect x="{pad}" y="{pad + 5}" width="{w - 2 * pad}" height="{h - 2 * pad}" rx="22" fill="#000" opacity=".25"/>'
    s += f'<rect x="{pad}" y="{pad}" width="{w - 2 * pad}" height="{h - 2 * pad}" rx="22" fill="url(#gWood)" stroke="{OL}" stroke-width="3"/>'
    if plank:
        for yy in range(pad + 18, h - pad - 8, 22):
            s += f'<path d="M{pad + 6},{yy} L{w - pad - 6},{yy}" stroke="#9a5f2a" stroke-width="1.2" opacity=".45"/>'
    s += f'<path d="M{pad + 16},{pad + 6} L{w - pad - 16},{pad + 6}" stroke="#ffe0b0" stroke-width="3" stroke-linecap="round" opacity=".55"/>'
    ip = pad + 11
    s += f'<rect x="{ip}" y="{ip}" width="{w - 2 * ip}" height="{h - 2 * ip}" rx="14" fill="url(#gParch)" stroke="#8d5a2b" stroke-width="2"/>'
    s += f'<rect x="{ip + 5}" y="{ip + 5}" width="{w - 2 * ip - 10}" height="{h - 2 * ip - 10}" rx="10" fill="none" stroke="#d8b27a" stroke-width="1.5" stroke-dasharray="6 4"/>'
    for x, y in ((pad + 8, pad + 8), (w - pad - 8, pad + 8), (pad + 8, h - pad - 8), (w - pad - 8, h - pad - 8)):
        s += f'<circle cx="{x}" cy="{y}" r="3.2" fill="#d9d2c4" stroke="{OL}" stroke-width="1.2"/>'
    return s


PARCH = ('<radialGradient id="gParch" cx="0.5" cy="0.45" r="0.7"><stop offset="0" stop-color="#fffaea"/>'
         '<stop offset="0.75" stop-color="#fbeccb"/><stop offset="1" stop-color="#efd39f"/></radialGradient>')


def ribbon_banner(cx, y, w, grad, dark):
    s = f'<path d="M{cx - w / 2 - 22},{y + 6} L{cx - w / 2 + 6},{y + 6} L{cx - w / 2 + 6},{y + 30} L{cx - w / 2 - 22},{y + 30} L{cx - w / 2 - 12},{y + 18} Z" fill="{dark}" stroke="{OL}" stroke-width="2" stroke-linejoin="round"/>'
    s += f'<path d="M{cx + w / 2 + 22},{y + 6} L{cx + w / 2 - 6},{y + 6} L{cx + w / 2 - 6},{y + 30} L{cx + w / 2 + 22},{y + 30} L{cx + w / 2 + 12},{y + 18} Z" fill="{dark}" stroke="{OL}" stroke-width="2" stroke-linejoin="round"/>'
    s += f'<path d="M{cx - w / 2},{y} Q{cx},{y - 8} {cx + w / 2},{y} L{cx + w / 2},{y + 24} Q{cx},{y + 16} {cx - w / 2},{y + 24} Z" fill="{grad}" stroke="{OL}" stroke-width="2.2" stroke-linejoin="round"/>'
    s += f'<path d="M{cx - w / 2 + 8},{y + 5} Q{cx},{y - 2} {cx + w / 2 - 8},{y + 5}" stroke="#fff" stroke-width="2" fill="none" opacity=".45" stroke-linecap="round"/>'
    return s


def unlock_board(h=270):
    """The announcement card; the short one fits between the map's block rows in tall views."""
    w = 380
    k = h / 270
    s = board(w, h, 8)
    s += ribbon_banner(190, 10, 210, "url(#gRed)", "#a82a24")
    for x in range(120, 270, 30):
        s += f'<path d="{star_d(x, 21, 6, 2.6)}" fill="url(#gGold)" stroke="{OL}" stroke-width="1"/>'
    # bunting in the top corners of the parchment
    for side in (1, -1):
        x0 = 190 - side * 168
        cols = ["#e0453a", "#f7c531", "#4fb84a", "#3f8fe0"]
        for i in range(4):
            xa = x0 + side * (i * 14)
            ya = 26 + i * 7
            s += f'<path d="M{xa},{ya} L{xa + side * 14},{ya + 7} L{xa + side * 4},{ya + 20} Z" fill="{cols[i]}" stroke="{OL}" stroke-width="1.2" stroke-linejoin="round"/>'
        s += f'<path d="M{x0},{26} L{x0 + side * 56},{54}" stroke="{OL}" stroke-width="1.2"/>'
    for x, y, r in ((40, 80, 6), (338, 88, 7), (52, 200, 5), (330, 205, 6), (95, 232, 4), (290, 236, 4.5), (70, 140, 3.5), (312, 150, 3.5)):
        s += sparkle(x, y * k if h != 270 else y, r, "#f2b21c")
    # confetti dots away from the text band and the picture
    rnd = random.Random(7)
    for _ in range(26):
        x = rnd.choice([rnd.uniform(30, 95), rnd.uniform(285, 350)])
        y = rnd.uniform(60, h - 20)
        c = rnd.choice(["#e0453a", "#f7c531", "#4fb84a", "#3f8fe0", "#b064e0"])
        s += f'<rect x="{fmt(x)}" y="{fmt(y)}" width="4" height="2.4" rx="1" fill="{c}" transform="rotate({rnd.randint(0, 180)} {fmt(x)} {fmt(y)})"/>'
    # soft spotlight where the new item appears
    s += f'<ellipse cx="190" cy="{fmt(h / 2 + 4)}" rx="52" ry="44" fill="#fff" opacity=".55"/>'
    return doc(w, h, s, PARCH)


def dim_veil():
    """Laid over a map page under the announcement card, stretched to the view: darker toward
    the edges, so the card stands out and the page behind reads as waiting."""
    s = '<defs><radialGradient id="gVeil" cx="0.5" cy="0.5" r="0.72"><stop offset="0" stop-color="#10141c" stop-opacity=".34"/><stop offset="1" stop-color="#10141c" stop-opacity=".58"/></radialGradient></defs>'
    s += '<rect width="64" height="64" fill="url(#gVeil)"/>'
    return doc(64, 64, s, "")


def lives_shop():
    w, h = 400, 280
    s = board(w, h, 8)
    s += ribbon_banner(200, 10, 190, "url(#gRed)", "#a82a24")
    s += heart(200, 22, 14, 2) + heart(160, 24, 8, 1.5) + heart(240, 24, 8, 1.5)
    for x, y, sc, rot in ((48, 62, 13, -15), (352, 62, 13, 15), (36, 112, 8, -8), (364, 112, 8, 8), (52, 208, 10, -12), (348, 208, 10, 12), (80, 94, 6, 5), (320, 94, 6, -5)):
        s += f'<g transform="rotate({rot} {x} {y})">{heart(x, y, sc, 1.6)}</g>'
    for x, y, r in ((92, 60, 5), (310, 60, 5), (30, 160, 4), (370, 160, 4)):
        s += sparkle(x, y, r, "#f2b21c")
    return doc(w, h, s, PARCH)


def exit_dialog():
    w, h = 380, 260
    s = board(w, h, 8)
    s += ribbon_banner(190, 10, 170, "url(#gGreen)", "#2a7a22")
    s += egg(190, 21, 7, 9, 0, 1.6)
    s += egg(166, 23, 5, 6.5, -12, 1.3) + egg(214, 23, 5, 6.5, 12, 1.3)
    # corner wheat sprigs
    for side in (1, -1):
        x0 = 190 - side * 150
        for i in range(4):
            y0 = 48 + i * 9
            s += f'<ellipse cx="{x0 + side * (i * 3)}" cy="{y0}" rx="3" ry="5.5" fill="#e9b949" stroke="#a8741e" stroke-width="1" transform="rotate({side * 30} {x0 + side * (i * 3)} {y0})"/>'
        s += f'<path d="M{x0 - side * 4},{40} Q{x0 + side * 8},{70} {x0 + side * 10},{96}" stroke="#a8741e" stroke-width="1.6" fill="none"/>'
        y1 = 212
        s += egg(x0 + side * 6, y1, 9, 11.5, side * 12, 1.6)
        s += egg(x0 + side * 22, y1 + 4, 7.5, 9.5, -side * 8, 1.5)
    return doc(w, h, s, PARCH)


SPRITES = [
    # name, file, w, h, frames, origin
    ("spr_title_backdrop", "title_backdrop.svg", 1280, 720, 1, [0, 0]),
    ("spr_start_button", "start_button.svg", 220, 90, 1, [110, 45]),
    ("spr_title_chicken", "title_chicken.svg", 240, 240, 2, [120, 120]),
    ("spr_map_backdrop", "map_backdrop.svg", 1280, 720, 1, [0, 0]),
    ("spr_path_stone", "path_stone.svg", 18, 12, 3, [9, 6]),
    ("spr_level_block", "level_block.svg", 60, 60, 3, [30, 30]),
    ("spr_gift_box", "gift_box.svg", 52, 52, 20, [26, 70]),
    ("spr_page_arrow", "page_arrow.svg", 70, 70, 2, [35, 35]),
    ("spr_play_button", "play_button.svg", 150, 76, 1, [75, 38]),
    ("spr_farmer", "farmer.svg", 110, 160, 1, [55, 150]),
    ("spr_start_flag", "start_flag.svg", 80, 90, 1, [40, 85]),
    ("spr_map_chicken", "map_chicken.svg", 70, 64, 1, [35, 60]),
    ("spr_farm_item", "farm_item.svg", 120, 110, 7, [60, 105]),
    ("spr_map_decoration", "map_decoration.svg", 60, 50, 2, [30, 45]),
    ("spr_map_fence", "map_fence.svg", 1280, 60, 1, [640, 50]),
    ("spr_item_icons", "item_icons.svg", 40, 40, 25, [20, 20]),
    ("spr_unlock_picture", "unlock_picture.svg", 64, 64, 18, [32, 32]),
    ("spr_unlock_board", "unlock_board.svg", 380, 270, 1, [190, 135]),
    ("spr_unlock_board_short", "unlock_board_short.svg", 380, 210, 1, [190, 105]),
    ("spr_dim_veil", "dim_veil.svg", 64, 64, 1, [0, 0]),
    ("spr_lives_shop", "lives_shop.svg", 400, 280, 1, [200, 140]),
    ("spr_shop_button", "shop_button.svg", 120, 80, 4, [60, 40]),
    ("spr_shop_close_button", "shop_close_button.svg", 48, 48, 1, [24, 24]),
    ("spr_exit_dialog", "exit_dialog.svg", 380, 260, 1, [190, 130]),
    ("spr_exit_dialog_button", "exit_dialog_button.svg", 180, 50, 2, [90, 25]),
]

BUILDERS = {
    "title_backdrop.svg": meta_scenes.title_backdrop,
    "start_button.svg": start_button,
    "title_chicken.svg": meta_scenes.title_chicken,
    "map_backdrop.svg": meta_scenes.map_backdrop,
    "path_stone.svg": meta_scenes.path_stone,
    "level_block.svg": level_block,
    "gift_box.svg": gift_boxes,
    "page_arrow.svg": page_arrow,
    "play_button.svg": play_button,
    "farmer.svg": meta_scenes.farmer,
    "start_flag.svg": meta_scenes.start_flag,
    "map_chicken.svg": meta_scenes.map_chicken,
    "farm_item.svg": meta_scenes.farm_items,
    "map_decoration.svg": meta_scenes.map_decorations,
    "map_fence.svg": meta_scenes.map_fence,
    "item_icons.svg": item_icons,
    "unlock_picture.svg": unlock_pictures,
    "unlock_board.svg": unlock_board,
    "unlock_board_short.svg": lambda: unlock_board(210),
    "dim_veil.svg": dim_veil,
    "lives_shop.svg": lives_shop,
    "shop_button.svg": shop_button,
    "shop_close_button.svg": shop_close_button,
    "exit_dialog.svg": exit_dialog,
    "exit_dialog_button.svg": exit_dialog_button,
}


def main():
    def title_areas(name, entry):
        if name == "spr_title_backdrop":
            # The title scene's safe area and subjects, in the sprite's own pixels.
            k = entry["width"] / meta_scenes.TITLE_CANVAS[0]
            entry["safe"] = [round(v * k, 2) for v in meta_scenes.TITLE_SAFE]
            entry["subjects"] = {n: [round(v * k, 2) for v in box] for n, box in meta_scenes.TITLE_SUBJECTS.items()}

    rows = [(name, fname, w, h, n, origin, None, BUILDERS[fname]) for name, fname, w, h, n, origin in SPRITES]
    write_area("meta", rows, set(sys.argv[1:]), title_areas)

if __name__ == "__main__":
    main()
