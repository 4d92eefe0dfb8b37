#!/usr/bin/env python3
"""Writes the application icon: the play room's hen on her nest with a fresh egg in front,
on a rounded tile of sky and meadow, so it reads at 48 px as well as at 512.

Run from anywhere: python3 tools/art/icon.py
Outputs assets/icons/eggfall.svg (the build rasterises it at every icon size) and
assets/icons/eggfall-maskable.svg, the phone launchers' kind: sky and meadow to every edge and
the hen and her egg inside the middle circle (four fifths of the width) that any launcher's
shape keeps.
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from meta_svg import OL, doc, egg, fmt, group, sparkle  # noqa: E402
from meta_scenes import CHICK_DEFS, MAP_DEFS  # noqa: E402
from play_scenes import HEN_DEFS, hen_frame  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "icons", "eggfall.svg")
OUT_MASKABLE = os.path.join(ROOT, "assets", "icons", "eggfall-maskable.svg")

SIZE = 128  # drawing units; the tile fills it with a small margin for the desktop's shadow

ICON_DEFS = """
<linearGradient id="gIconSky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7ec8f4"/><stop offset="1" stop-color="#d8f0fb"/></linearGradient>
<linearGradient id="gIconGrass" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8fd95c"/><stop offset="1" stop-color="#4c9e37"/></linearGradient>
<clipPath id="cIconTile"><rect x="6" y="6" width="116" height="116" rx="26"/></clipPath>
"""


def tile():
    s = f'<rect x="6" y="6" width="116" height="116" rx="26" fill="url(#gIconSky)"/>'
    # a soft sun and the meadow the nest sits on, clipped to the tile
    inner = '<circle cx="100" cy="28" r="13" fill="#fff4b8" opacity=".85"/>'
    inner += ('<path d="M0,92 C30,82 60,84 84,90 C104,95 118,92 128,88 L128,128 L0,128 Z" '
              f'fill="url(#gIconGrass)" stroke="{OL}" stroke-width="2"/>')
    s += f'<g clip-path="url(#cIconTile)">{inner}</g>'
    s += f'<rect x="6" y="6" width="116" height="116" rx="26" fill="none" stroke="{OL}" stroke-width="3.5"/>'
    return s


def icon():
    s = tile() + hen_and_egg()
    return doc(SIZE, SIZE, s, CHICK_DEFS + HEN_DEFS + MAP_DEFS + ICON_DEFS)


def hen_and_egg():
    # The hen exactly as she sits on a shelf in play, scaled up to fill the tile.
    s = group(hen_frame(0), 7, 20, s=1.3)
    # The egg she just laid, large enough to stay an egg at the smallest size.
    s += egg(101, 98, 14, 18, rot=10, sw=2.6, fill="url(#gEgg)")
    s += sparkle(114, 74, 5.5, "#ffffff")
    return s


def maskable():
    # Full bleed: the launcher cuts its own shape, so the sky and the meadow reach every edge.
    s = f'<rect x="0" y="0" width="{SIZE}" height="{SIZE}" fill="url(#gIconSky)"/>'
    s += '<circle cx="100" cy="26" r="11" fill="#fff4b8" opacity=".85"/>'
    s += ('<path d="M0,86 C30,77 60,79 84,85 C104,90 118,87 128,83 L128,128 L0,128 Z" '
          f'fill="url(#gIconGrass)" stroke="{OL}" stroke-width="2"/>')
    # The hen and her egg, which span about 108 x 96 units about (63, 67), shrunk about the
    # middle so that all of them lies within the safe circle of radius 51.2.
    k = 0.64
    s += (f'<g transform="translate({fmt(SIZE / 2)} {fmt(SIZE / 2)}) scale({fmt(k)}) '
          f'translate({fmt(-63)} {fmt(-67)})">{hen_and_egg()}</g>')
    return doc(SIZE, SIZE, s, CHICK_DEFS + HEN_DEFS + MAP_DEFS + ICON_DEFS)


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        f.write(icon())
    with open(OUT_MASKABLE, "w") as f:
        f.write(maskable())


if __name__ == "__main__":
    main()
