"""Shared drawing helpers and the special-item symbols for the meta-game sprites.

Every symbol is drawn in a 40x40 box so the small item strip, the large unlock
strip and the gift boxes all show exactly the same picture, only scaled.
"""
import math
import random
import re

OL = "#5b3a1f"  # outline: warm dark brown, never black
OL2 = "#3e2612"

COMMON_DEFS = """
<linearGradient id="gWood" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e0a868"/><stop offset="1" stop-color="#a4672f"/></linearGradient>
<linearGradient id="gWoodH" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#b8773a"/><stop offset="0.5" stop-color="#dba265"/><stop offset="1" stop-color="#a8692f"/></linearGradient>
<linearGradient id="gGreen" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9be35f"/><stop offset="1" stop-color="#3b9a2c"/></linearGradient>
<linearGradient id="gRed" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff7b69"/><stop offset="1" stop-color="#c6302a"/></linearGradient>
<linearGradient id="gGold" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe988"/><stop offset="1" stop-color="#eea314"/></linearGradient>
<linearGradient id="gBlue" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8fd3ff"/><stop offset="1" stop-color="#2f7fd0"/></linearGradient>
<linearGradient id="gPurple" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c58cf5"/><stop offset="1" stop-color="#7337b8"/></linearGradient>
<linearGradient id="gGrey" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c9cfd6"/><stop offset="1" stop-color="#848d98"/></linearGradient>
<linearGradient id="gWicker" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f0bd6c"/><stop offset="1" stop-color="#b97a34"/></linearGradient>
<linearGradient id="gBrick" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e77a4f"/><stop offset="1" stop-color="#b24a2a"/></linearGradient>
<linearGradient id="gBoot" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#a66a3c"/><stop offset="1" stop-color="#6c3f1f"/></linearGradient>
<linearGradient id="gIce" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#e9fbff"/><stop offset="1" stop-color="#7fc8ee"/></linearGradient>
<linearGradient id="gCloud" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#c9d6e6"/></linearGradient>
<radialGradient id="gEgg" cx="0.38" cy="0.3" r="0.8"><stop offset="0" stop-color="#ffffff"/><stop offset="0.55" stop-color="#fbf1de"/><stop offset="1" stop-color="#e3c79c"/></radialGradient>
<radialGradient id="gCream" cx="0.4" cy="0.35" r="0.75"><stop offset="0" stop-color="#fffef6"/><stop offset="1" stop-color="#f1dfb4"/></radialGradient>
<radialGradient id="gCoin" cx="0.38" cy="0.32" r="0.8"><stop offset="0" stop-color="#fff3a6"/><stop offset="0.6" stop-color="#f8c52c"/><stop offset="1" stop-color="#d58e0c"/></radialGradient>
<radialGradient id="gHeart" cx="0.35" cy="0.3" r="0.85"><stop offset="0" stop-color="#ff9a9a"/><stop offset="0.5" stop-color="#f0413f"/><stop offset="1" stop-color="#b01f2a"/></radialGradient>
<radialGradient id="gShine" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff7c0" stop-opacity="0.95"/><stop offset="1" stop-color="#fff7c0" stop-opacity="0"/></radialGradient>
<linearGradient id="rimGold" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffd95a"/><stop offset="1" stop-color="#d7890f"/></linearGradient>
<linearGradient id="rimGreen" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#86d957"/><stop offset="1" stop-color="#2f8a28"/></linearGradient>
<linearGradient id="rimBlue" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#79c4ff"/><stop offset="1" stop-color="#2566b8"/></linearGradient>
<linearGradient id="rimRed" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff7f6e"/><stop offset="1" stop-color="#b9262a"/></linearGradient>
<radialGradient id="inGold" cx="0.4" cy="0.35" r="0.75"><stop offset="0" stop-color="#fffbe6"/><stop offset="1" stop-color="#f6dc8c"/></radialGradient>
<radialGradient id="inGreen" cx="0.4" cy="0.35" r="0.75"><stop offset="0" stop-color="#f6fde9"/><stop offset="1" stop-color="#c8e8a0"/></radialGradient>
<radialGradient id="inBlue" cx="0.4" cy="0.35" r="0.75"><stop offset="0" stop-color="#f2f9ff"/><stop offset="1" stop-color="#b3d6f3"/></radialGradient>
<radialGradient id="inRed" cx="0.4" cy="0.35" r="0.75"><stop offset="0" stop-color="#fff4f0"/><stop offset="1" stop-color="#f3bcb2"/></radialGradient>
<radialGradient id="inPurple" cx="0.4" cy="0.35" r="0.75"><stop offset="0" stop-color="#faf3ff"/><stop offset="1" stop-color="#d9bff0"/></radialGradient>
<linearGradient id="rimPurple" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c891f7"/><stop offset="1" stop-color="#6c2fb0"/></linearGradient>
"""


def doc(width, height, body, defs=""):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(width)}" height="{fmt(height)}" '
        f'viewBox="0 0 {fmt(width)} {fmt(height)}">\n<defs>{COMMON_DEFS}{defs}</defs>\n{body}\n</svg>\n'
    )


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def tpath(d, s=1.0, tx=0.0, ty=0.0, sy=None):
    """Scale and move an absolute path (M/L/C/Q/Z only), so strokes keep their width."""
    sy = s if sy is None else sy
    out = []
    nums = []
    for tok in re.findall(r"[MLCQZmlcqz]|-?\d*\.?\d+(?:e-?\d+)?", d):
        if tok.isalpha():
            out.append(tok)
        else:
            nums.append(float(tok))
            if len(nums) == 2:
                out.append(f"{fmt(nums[0] * s + tx)},{fmt(nums[1] * sy + ty)}")
                nums = []
    return " ".join(out)


def group(body, tx=0, ty=0, s=1.0, rot=0, extra=""):
    t = f"translate({fmt(tx)},{fmt(ty)})"
    if rot:
        t += f" rotate({fmt(rot)})"
    if s != 1:
        t += f" scale({fmt(s)})"
    return f'<g transform="{t}" {extra}>{body}</g>'


# ---- shapes -------------------------------------------------------------------------

def egg_d(cx, cy, rx, ry):
    return (
        f"M{fmt(cx)},{fmt(cy - ry)} C{fmt(cx + .75 * rx)},{fmt(cy - ry)} {fmt(cx + rx)},{fmt(cy - .35 * ry)} {fmt(cx + rx)},{fmt(cy + .15 * ry)} "
        f"C{fmt(cx + rx)},{fmt(cy + .7 * ry)} {fmt(cx + .55 * rx)},{fmt(cy + ry)} {fmt(cx)},{fmt(cy + ry)} "
        f"C{fmt(cx - .55 * rx)},{fmt(cy + ry)} {fmt(cx - rx)},{fmt(cy + .7 * ry)} {fmt(cx - rx)},{fmt(cy + .15 * ry)} "
        f"C{fmt(cx - rx)},{fmt(cy - .35 * ry)} {fmt(cx - .75 * rx)},{fmt(cy - ry)} {fmt(cx)},{fmt(cy - ry)} Z"
    )


def egg(cx, cy, rx, ry, rot=0, sw=1.4, fill="url(#gEgg)"):
    e = f'<path d="{egg_d(0, 0, rx, ry)}" fill="{fill}" stroke="{OL}" stroke-width="{fmt(sw)}"/>'
    e += f'<ellipse cx="{fmt(-rx * .35)}" cy="{fmt(-ry * .4)}" rx="{fmt(rx * .22)}" ry="{fmt(ry * .28)}" fill="#fff" opacity=".85"/>'
    return group(e, cx, cy, rot=rot)


HEART = ("M0,0.92 C-0.25,0.72 -1,0.3 -1,-0.25 C-1,-0.68 -0.66,-0.92 -0.36,-0.92 "
         "C-0.16,-0.92 0,-0.78 0,-0.6 C0,-0.78 0.16,-0.92 0.36,-0.92 C0.66,-0.92 1,-0.68 1,-0.25 "
         "C1,0.3 0.25,0.72 0,0.92 Z")


def heart(cx, cy, s, sw=1.5, fill="url(#gHeart)", shine=True):
    out = f'<path d="{tpath(HEART, s, cx, cy)}" fill="{fill}" stroke="{OL}" stroke-width="{fmt(sw)}" stroke-linejoin="round"/>'
    if shine:
        out += f'<ellipse cx="{fmt(cx - .45 * s)}" cy="{fmt(cy - .45 * s)}" rx="{fmt(.22 * s)}" ry="{fmt(.14 * s)}" transform="rotate(-35 {fmt(cx - .45 * s)} {fmt(cy - .45 * s)})" fill="#fff" opacity=".8"/>'
    return out


def blob(circles, fill, stroke=OL, sw=1.5, shade=None):
    """Union of circles with one clean outline: strokes first, then fills on top."""
    out = "".join(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r + sw / 2)}" fill="{stroke}"/>' for x, y, r in circles)
    out += "".join(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r - sw / 2)}" fill="{fill}"/>' for x, y, r in circles)
    if shade:
        out += shade
    return out


def cloud(cx, cy, s, sw=1.4):
    c = [(-0.55, 0.12, 0.42), (-0.15, -0.2, 0.55), (0.4, -0.05, 0.45), (0.7, 0.22, 0.3), (0.05, 0.25, 0.42), (-0.85, 0.3, 0.25)]
    circles = [(cx + x * s, cy + y * s, r * s) for x, y, r in c]
    out = blob(circles, "url(#gCloud)", "#6b7b92", sw)
    out += f'<ellipse cx="{fmt(cx - .25 * s)}" cy="{fmt(cy - .38 * s)}" rx="{fmt(.28 * s)}" ry="{fmt(.12 * s)}" fill="#fff" opacity=".9"/>'
    return out


def basket(x, y, w, h, sw=1.4, tilt=0):
    """Wicker basket; (x, y) is the top-left of the body under the rim."""
    b = w * 0.12
    body = f"M{fmt(x)},{fmt(y)} L{fmt(x + w)},{fmt(y)} L{fmt(x + w - b)},{fmt(y + h)} Q{fmt(x + w / 2)},{fmt(y + h + h * .12)} {fmt(x + b)},{fmt(y + h)} Z"
    out = f'<path d="{body}" fill="url(#gWicker)" stroke="{OL}" stroke-width="{fmt(sw)}" stroke-linejoin="round"/>'
    rows = max(2, int(h / 4))
    for i in range(1, rows):
        yy = y + h * i / rows
        inset = b * i / rows
        out += f'<path d="M{fmt(x + inset + .8)},{fmt(yy)} L{fmt(x + w - inset - .8)},{fmt(yy)}" stroke="#9a5f25" stroke-width="{fmt(sw * .6)}" opacity=".8"/>'
    cols = max(3, int(w / 5))
    for i in range(1, cols):
        xt = x + w * i / cols
        xb = x + b + (w - 2 * b) * i / cols
        out += f'<path d="M{fmt(xt)},{fmt(y + .5)} L{fmt(xb)},{fmt(y + h - .5)}" stroke="#9a5f25" stroke-width="{fmt(sw * .5)}" opacity=".6"/>'
    rim_h = max(2.5, h * 0.22)
    out += f'<rect x="{fmt(x - w * .05)}" y="{fmt(y - rim_h * .6)}" width="{fmt(w * 1.1)}" height="{fmt(rim_h)}" rx="{fmt(rim_h / 2)}" fill="#d99447" stroke="{OL}" stroke-width="{fmt(sw)}"/>'
    out += f'<rect x="{fmt(x + w * .05)}" y="{fmt(y - rim_h * .45)}" width="{fmt(w * .5)}" height="{fmt(rim_h * .3)}" rx="{fmt(rim_h * .15)}" fill="#ffe0a8" opacity=".8"/>'
    if tilt:
        cxp, cyp = x + w / 2, y + h / 2
        out = f'<g transform="rotate({fmt(tilt)} {fmt(cxp)} {fmt(cyp)})">{out}</g>'
    return out


BOOT = ("M8,5 L21,5 L21,17.5 C26.5,17.5 32.5,19.5 33.5,25.5 L33.5,30 L8,30 Z")


def boot(tx=0, ty=0, s=1.0, rot=0):
    """Rubber boot, toe to the right, in a 40 box; transform places it."""
    b = f'<path d="{BOOT}" fill="url(#gBoot)" stroke="{OL2}" stroke-width="1.5" stroke-linejoin="round"/>'
    b += f'<path d="M7,28 L34.5,28 L34.5,31 Q34.5,32.5 33,32.5 L20,32.5 L18.5,31 L13.5,31 L12,32.5 L8.5,32.5 Q7,32.5 7,31 Z" fill="#3d2a1c" stroke="{OL2}" stroke-width="1.2" stroke-linejoin="round"/>'
    b += f'<rect x="6.5" y="3" width="16" height="5" rx="1.8" fill="#c4874f" stroke="{OL2}" stroke-width="1.3"/>'
    b += '<path d="M11.5,9 L11.5,24" stroke="#d9a06b" stroke-width="2" stroke-linecap="round" opacity=".7"/>'
    b += '<path d="M21,21.5 C24,21.5 27,22.5 29,24.5" stroke="#d9a06b" stroke-width="1.4" stroke-linecap="round" fill="none" opacity=".7"/>'
    return group(b, tx, ty, s, rot)


def star_d(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{fmt(cx + r * math.cos(a))},{fmt(cy + r * math.sin(a))}")
    return "M" + " L".join(pts) + " Z"


def sparkle(cx, cy, r, fill="#fff6b0", op=1.0):
    d = (f"M{fmt(cx)},{fmt(cy - r)} Q{fmt(cx + r * .15)},{fmt(cy - r * .15)} {fmt(cx + r)},{fmt(cy)} "
         f"Q{fmt(cx + r * .15)},{fmt(cy + r * .15)} {fmt(cx)},{fmt(cy + r)} Q{fmt(cx - r * .15)},{fmt(cy + r * .15)} {fmt(cx - r)},{fmt(cy)} "
         f"Q{fmt(cx - r * .15)},{fmt(cy - r * .15)} {fmt(cx)},{fmt(cy - r)} Z")
    return f'<path d="{d}" fill="{fill}" opacity="{fmt(op)}"/>'


def text(x, y, s, size, fill="#fff", stroke=OL, sw=3.0, anchor="middle", extra=""):
    """Bold numerals with an outline drawn underneath so the fill stays full width."""
    base = f'x="{fmt(x)}" y="{fmt(y)}" font-family="DejaVu Sans" font-weight="bold" font-size="{fmt(size)}" text-anchor="{anchor}" {extra}'
    out = ""
    if sw:
        out += f'<text {base} fill="{stroke}" stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round">{s}</text>'
    out += f'<text {base} fill="{fill}">{s}</text>'
    return out


def play_triangle(cx, cy, r, fill="#fff", stroke=None, sw=2):
    """Rounded play triangle centred on its visual centre."""
    x0, x1 = cx - r * .55, cx + r * .75
    d = (f"M{fmt(x0)},{fmt(cy - r * .72)} Q{fmt(x0)},{fmt(cy - r * .9)} {fmt(x0 + r * .16)},{fmt(cy - r * .8)} "
         f"L{fmt(x1 - r * .05)},{fmt(cy - r * .1)} Q{fmt(x1 + r * .08)},{fmt(cy)} {fmt(x1 - r * .05)},{fmt(cy + r * .1)} "
         f"L{fmt(x0 + r * .16)},{fmt(cy + r * .8)} Q{fmt(x0)},{fmt(cy + r * .9)} {fmt(x0)},{fmt(cy + r * .72)} Z")
    st = f' stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{st}/>'


# ---- special item symbols (40x40) ----------------------------------------------------

RIM = {
    # rewards gold, helpers green, shelf/egg changes blue, surprise purple, losses red
    0: "Gold", 1: "Gold", 2: "Gold", 3: "Green", 4: "Green", 5: "Green", 6: "Green", 7: "Blue",
    8: "Gold", 9: "Gold", 10: "Gold", 11: "Gold", 12: "Purple", 13: "Blue", 14: "Blue", 15: "Green",
    16: "Red", 17: "Blue", 18: "Blue", 19: "Red", 20: "Blue", 21: "Red", 22: "Red", 23: "Red", 24: "Blue",
}


def badge(kind):
    rim = RIM[kind]
    out = f'<circle cx="20" cy="20.6" r="19" fill="#000" opacity=".18"/>'
    out += f'<circle cx="20" cy="19.5" r="18.6" fill="url(#rim{rim})" stroke="{OL}" stroke-width="1.5"/>'
    out += f'<circle cx="20" cy="19.5" r="15.2" fill="url(#in{rim})" stroke="{OL}" stroke-width="1" opacity="1"/>'
    out += '<path d="M7.5,14 A13.5,13.5 0 0 1 26,6.8" stroke="#fff" stroke-width="1.6" fill="none" stroke-linecap="round" opacity=".75"/>'
    return out


def coin(cx, cy, rx, ry, sw=1.2):
    return (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy + 1.6)}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="#c07f0c" stroke="{OL}" stroke-width="{fmt(sw)}"/>'
            f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="url(#gCoin)" stroke="{OL}" stroke-width="{fmt(sw)}"/>'
            f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx * .6)}" ry="{fmt(ry * .55)}" fill="none" stroke="#d08f12" stroke-width=".9"/>')


def coin_face(cx, cy, r, sw=1.3, label=None):
    out = f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="url(#gCoin)" stroke="{OL}" stroke-width="{fmt(sw)}"/>'
    out += f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r * .74)}" fill="none" stroke="#c88410" stroke-width="{fmt(max(.8, r * .09))}"/>'
    if label:
        out += text(cx, cy + r * .3, label, r * .85, fill="#8a5200", sw=0)
    elif label is None:
        out += f'<path d="{star_d(cx, cy, r * .45, r * .2)}" fill="#fff3b0" stroke="#c88410" stroke-width=".6"/>'
    out += f'<ellipse cx="{fmt(cx - r * .4)}" cy="{fmt(cy - r * .45)}" rx="{fmt(r * .22)}" ry="{fmt(r * .13)}" transform="rotate(-35 {fmt(cx - r * .4)} {fmt(cy - r * .45)})" fill="#fff" opacity=".8"/>'
    return out


def motion(d, sw=1.6, dash="2.2 2"):
    return f'<path d="{d}" fill="none" stroke="#e08a1c" stroke-width="{fmt(sw)}" stroke-linecap="round" stroke-dasharray="{dash}"/>'


def sym(kind):
    """Inner picture of special kind `kind`, 40x40 frame, drawn over the badge."""
    s = ""
    if kind == 0:  # coins: a stack and one standing coin
        for i, yy in enumerate((29, 25.5, 22, 18.5)):
            s += coin(15, yy, 8.2, 3.4)
        s += coin_face(26.5, 23.5, 7.2)
        s += sparkle(30, 10.5, 3.2, "#fff")
    elif kind == 1:  # life
        s += heart(20, 21, 11.5, 1.6)
        s += sparkle(30.5, 10, 3, "#fff")
    elif kind == 2:  # time +5
        s += f'<circle cx="18" cy="18.5" r="11" fill="#fff" stroke="{OL}" stroke-width="1.7"/>'
        s += f'<circle cx="18" cy="18.5" r="8.8" fill="none" stroke="#5fb7f0" stroke-width="1.2"/>'
        for i in range(12):
            a = math.radians(i * 30)
            r0 = 7.2 if i % 3 else 6.2
            s += f'<path d="M{fmt(18 + r0 * math.cos(a))},{fmt(18.5 + r0 * math.sin(a))} L{fmt(18 + 8 * math.cos(a))},{fmt(18.5 + 8 * math.sin(a))}" stroke="{OL}" stroke-width=".9"/>'
        s += f'<path d="M18,18.5 L18,12.5 M18,18.5 L22.5,20.5" stroke="{OL}" stroke-width="1.8" stroke-linecap="round"/>'
        s += f'<circle cx="18" cy="18.5" r="1.3" fill="#e0453a"/>'
        s += f'<rect x="11" y="5.2" width="14" height="3.2" rx="1.4" fill="#e0453a" stroke="{OL}" stroke-width="1"/>'
        s += f'<rect x="20.5" y="23" width="15" height="11" rx="5" fill="url(#gGreen)" stroke="{OL}" stroke-width="1.2"/>'
        s += text(28, 31.6, "+5", 9.5, fill="#fff", stroke="#1e5a16", sw=0)
    elif kind == 3:  # extra baskets
        s += basket(5.5, 15, 12, 8, 1.1)
        s += basket(22.5, 15, 12, 8, 1.1)
        s += basket(12.5, 22, 15, 10, 1.3)
        s += f'<path d="M20,6.5 L20,13 M16.8,9.8 L23.2,9.8" stroke="#2f8a28" stroke-width="2.6" stroke-linecap="round"/>'
    elif kind == 4:  # fly line: one egg arcs into the basket
        s += motion("M8,22 Q12,6 24,13")
        s += egg(9, 24, 4.2, 5.4, -20, 1.2)
        s += basket(18, 22, 15, 9, 1.3)
        s += egg(27.5, 14.5, 3.6, 4.6, 25, 1.1)
    elif kind == 5:  # fly all: several eggs flying in
        s += motion("M6,15 Q14,4 24,17", 1.3)
        s += motion("M6,27 Q11,13 21,19", 1.3)
        s += motion("M34,13 Q30,8 27,17", 1.3)
        s += egg(7.5, 16, 3.2, 4.1, -25, 1.1)
        s += egg(7.5, 27.5, 3.2, 4.1, -10, 1.1)
        s += egg(33, 11.5, 3.2, 4.1, 20, 1.1)
        s += basket(13, 23.5, 15, 9, 1.3)
        s += egg(20.5, 17.5, 3.2, 4.1, 0, 1.1)
    elif kind == 6:  # wall
        rows = [(10, 0), (16.5, 1), (23, 0), (29.5, 1)]
        s += f'<rect x="6.5" y="9" width="27" height="26" rx="1.5" fill="#8a4a2b" stroke="{OL}" stroke-width="1.4"/>'
        for yy, off in rows:
            xs = [6.5, 15.5, 24.5] if off == 0 else [6.5, 11, 20, 29]
            ws = [9, 9, 9] if off == 0 else [4.5, 9, 9, 4.5]
            for xx, ww in zip(xs, ws):
                s += f'<rect x="{fmt(xx + .5)}" y="{fmt(yy - .5)}" width="{fmt(ww - 1)}" height="5.5" rx="1" fill="url(#gBrick)"/>'
                s += f'<rect x="{fmt(xx + 1.2)}" y="{fmt(yy)}" width="{fmt(max(1, ww - 3.5))}" height="1.2" rx=".6" fill="#ffb28a" opacity=".8"/>'
        s += f'<rect x="6.5" y="9" width="27" height="26" rx="1.5" fill="none" stroke="{OL}" stroke-width="1.4"/>'
        s += f'<rect x="5" y="6.5" width="30" height="3.8" rx="1.5" fill="#b9b0a4" stroke="{OL}" stroke-width="1.2"/>'
    elif kind == 7:  # mixed speed: multicolour speedometer
        cx, cy, r = 20, 25, 13
        cols = ["#3fb33a", "#a7d530", "#ffd02a", "#ff8a1f", "#e8352e"]
        for i, c in enumerate(cols):
            a0 = math.radians(180 + i * 36)
            a1 = math.radians(180 + (i + 1) * 36)
            s += (f'<path d="M{fmt(cx + r * math.cos(a0))},{fmt(cy + r * math.sin(a0))} A{r},{r} 0 0 1 {fmt(cx + r * math.cos(a1))},{fmt(cy + r * math.sin(a1))} '
                  f'L{fmt(cx + 7 * math.cos(a1))},{fmt(cy + 7 * math.sin(a1))} A7,7 0 0 0 {fmt(cx + 7 * math.cos(a0))},{fmt(cy + 7 * math.sin(a0))} Z" fill="{c}"/>')
        s += f'<path d="M{cx - r},{cy} A{r},{r} 0 0 1 {cx + r},{cy} L{cx + 7},{cy} A7,7 0 0 0 {cx - 7},{cy} Z" fill="none" stroke="{OL}" stroke-width="1.4" stroke-linejoin="round"/>'
        s += f'<path d="M{cx},{cy} L{cx + 8},{cy - 10}" stroke="{OL}" stroke-width="2.6" stroke-linecap="round"/>'
        s += f'<path d="M{cx},{cy} L{cx + 8},{cy - 10}" stroke="#fff" stroke-width="1" stroke-linecap="round"/>'
        s += f'<circle cx="{cx}" cy="{cy}" r="2.6" fill="#5a6b7c" stroke="{OL}" stroke-width="1"/>'
        s += f'<path d="M8,31 L32,31" stroke="{OL}" stroke-width="1.4" stroke-linecap="round"/>'
        # arrows: one fast (red), one slow (blue)
        s += f'<path d="M6.5,8.5 L12.5,8.5 L12.5,6.5 L16,9.5 L12.5,12.5 L12.5,10.5 L6.5,10.5 Z" fill="#e8352e" stroke="{OL}" stroke-width=".8" stroke-linejoin="round"/>'
        s += f'<path d="M33.5,8.5 L27.5,8.5 L27.5,6.5 L24,9.5 L27.5,12.5 L27.5,10.5 L33.5,10.5 Z" fill="#2f7fd0" stroke="{OL}" stroke-width=".8" stroke-linejoin="round"/>'
    elif kind in (8, 9, 10, 11):
        n = {8: "2", 9: "3", 10: "9", 11: "99"}[kind]
        cols = {8: "#ffffff", 9: "#fff36a", 10: "#ffb13b", 11: "#ff5c4a"}
        s += f'<path d="{star_d(20, 20, 15.5, 12.5, 12, -90)}" fill="url(#gGold)" stroke="{OL}" stroke-width="1.1" stroke-linejoin="round"/>'
        size = 17 if len(n) == 1 else 13.5
        xx = 21.5 if len(n) == 1 else 22.3
        s += text(xx, 26.3 if len(n) == 1 else 25.2, n, size, fill=cols[kind], stroke=OL, sw=3.2)
        s += text(9.5 if len(n) == 1 else 8.2, 24.5, "x", 10, fill="#fff", stroke=OL, sw=2.6)
    elif kind == 12:  # surprise
        s += f'<path d="M9,14 L20,9 L31,14 L31,29 L20,34 L9,29 Z" fill="url(#gPurple)" stroke="{OL}" stroke-width="1.4" stroke-linejoin="round"/>'
        s += f'<path d="M9,14 L20,19 L31,14 M20,19 L20,34" fill="none" stroke="{OL}" stroke-width="1.1" stroke-linejoin="round"/>'
        s += f'<path d="M9,14 L20,9 L31,14 L20,19 Z" fill="#d7aaff" stroke="{OL}" stroke-width="1.2" stroke-linejoin="round"/>'
        s += f'<path d="M20,19 L31,14 L31,29 L20,34 Z" fill="#5e2a9a" opacity=".35"/>'
        s += text(20, 31, "?", 20, fill="#ffe15a", stroke=OL, sw=3.2)
        s += sparkle(32, 8, 3, "#fff")
        s += sparkle(7, 9.5, 2.2, "#fff")
    elif kind == 13:  # broken shelf: plank snapped in two
        s += f'<path d="M4,20 L18,20 L16,22.5 L19,24.5 L17,27 L4,27 Z" fill="url(#gWood)" stroke="{OL}" stroke-width="1.4" stroke-linejoin="round" transform="rotate(14 10 23)"/>'
        s += f'<path d="M22,21 L36,21 L36,28 L22.5,28 L25,25.5 L21.5,23.8 Z" fill="url(#gWood)" stroke="{OL}" stroke-width="1.4" stroke-linejoin="round" transform="rotate(-16 30 24)"/>'
        s += f'<path d="M6,22.5 L13,23.5 M25,23.6 L33,21.5" stroke="#8d5426" stroke-width=".9" stroke-linecap="round" opacity=".8" />'
        s += f'<path d="M19,15 L20.5,11 M22.5,16 L26,12.5 M16,16 L13.5,12.5" stroke="#e0453a" stroke-width="1.6" stroke-linecap="round"/>'
        s += f'<path d="M17.5,31 L19,33.5 M22,31.5 L21,34.5" stroke="#b3773f" stroke-width="1.4" stroke-linecap="round"/>'
    elif kind == 14:  # frozen shelf: ice block with snowflake
        s += f'<rect x="8" y="8" width="24" height="24" rx="4" fill="url(#gIce)" stroke="#2f6fa3" stroke-width="1.5"/>'
        s += '<path d="M10.5,14 L14,10.5 M10.5,19 L19,10.5" stroke="#fff" stroke-width="1.5" stroke-linecap="round" opacity=".9"/>'
        for i in range(3):
            a = math.radians(90 + i * 60)
            dx, dy = 9 * math.cos(a), 9 * math.sin(a)
            s += f'<path d="M{fmt(20 - dx)},{fmt(20 - dy)} L{fmt(20 + dx)},{fmt(20 + dy)}" stroke="#1f5f9e" stroke-width="2" stroke-linecap="round"/>'
            for sg in (1, -1):
                ex, ey = 20 + sg * dx * .62, 20 + sg * dy * .62
                for da in (35, -35):
                    b = math.atan2(sg * dy, sg * dx) + math.radians(180 + da)
                    s += f'<path d="M{fmt(ex)},{fmt(ey)} L{fmt(ex + 3 * math.cos(b))},{fmt(ey + 3 * math.sin(b))}" stroke="#1f5f9e" stroke-width="1.5" stroke-linecap="round"/>'
        s += '<circle cx="20" cy="20" r="1.8" fill="#fff" stroke="#1f5f9e" stroke-width="1"/>'
    elif kind == 15:  # big basket
        s += basket(5, 18, 30, 12, 1.5)
        s += egg(14, 14.5, 3.2, 4, -10, 1.1)
        s += egg(21, 13.5, 3.2, 4, 8, 1.1)
        s += egg(27.5, 14.5, 3.2, 4, 18, 1.1)
        s += f'<path d="M7,8 L33,8 M7,8 L10.5,5.2 M7,8 L10.5,10.8 M33,8 L29.5,5.2 M33,8 L29.5,10.8" stroke="#2f8a28" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
    elif kind in (16, 19):  # drop eggs: tipped basket losing eggs
        s += basket(6, 11, 17, 10, 1.3, tilt=-30)
        s += egg(22, 23, 3.2, 4.1, 30, 1.1)
        s += egg(16.5, 29, 3.2, 4.1, -15, 1.1)
        s += f'<path d="M25.5,28 L25.5,31 M13,21 L11.5,24" stroke="#8a5a2a" stroke-width="1.2" stroke-linecap="round"/>'
        label = "-5" if kind == 16 else "-20"
        w = 14 if kind == 16 else 18
        s += f'<rect x="{fmt(36 - w)}" y="5.5" width="{w}" height="11" rx="5" fill="url(#gRed)" stroke="{OL}" stroke-width="1.2"/>'
        s += text(36 - w / 2, 14.3, label, 9.5, fill="#fff", sw=0)
    elif kind == 17:  # blink: eye with flashes
        s += f'<path d="M5.5,21 Q20,8 34.5,21 Q20,34 5.5,21 Z" fill="#fff" stroke="{OL}" stroke-width="1.6" stroke-linejoin="round"/>'
        s += '<circle cx="20" cy="21" r="6" fill="#3a8fd8" stroke="#1d4f80" stroke-width="1"/>'
        s += '<circle cx="20" cy="21" r="3" fill="#1d2633"/>'
        s += '<circle cx="18" cy="19" r="1.5" fill="#fff"/>'
        for x1, y1, x2, y2 in ((20, 10.5, 20, 6), (12, 12.5, 9.5, 9), (28, 12.5, 30.5, 9), (7, 15.5, 4, 13.5), (33, 15.5, 36, 13.5)):
            s += f'<path d="M{x1},{y1} L{x2},{y2}" stroke="#ffb300" stroke-width="2" stroke-linecap="round"/>'
        s += f'<path d="M8,28.5 Q20,35 32,28.5" fill="none" stroke="{OL}" stroke-width="1" stroke-dasharray="1.6 1.6" opacity=".7"/>'
    elif kind == 18:  # wave of eggs
        s += f'<path d="M4,30 Q9,24 14,30 Q19,36 24,30 Q29,24 36,30 L36,35 L4,35 Z" fill="url(#gBlue)" stroke="#1f5f9e" stroke-width="1.2" stroke-linejoin="round" opacity=".95"/>'
        pts = [(8, 22, -20), (15, 15, -8), (22.5, 11.5, 6), (30, 15, 18)]
        for i, (x, y, r) in enumerate(pts):
            s += egg(x, y, 3.2, 4.1, r, 1.1)
        s += motion("M5,14 Q14,3 29,7", 1.3, "1.8 1.8")
    elif kind == 20:  # kick line: boot swinging into one egg
        s += f'<path d="M6,10 Q4,20 9,28" fill="none" stroke="#e08a1c" stroke-width="1.4" stroke-linecap="round" stroke-dasharray="2 1.8"/>'
        s += boot(5, 5.5, .68, -12)
        s += f'<path d="M27,15.5 L30,13.5 M27.5,19.5 L31,19.5" stroke="#e08a1c" stroke-width="1.5" stroke-linecap="round"/>'
        s += egg(32, 22, 3.8, 4.8, 35, 1.2)
    elif kind == 21:  # hide one
        s += cloud(20, 21, 13)
    elif kind == 22:  # hide line
        s += cloud(10, 22, 6.2, 1.1)
        s += cloud(20, 20.5, 6.6, 1.1)
        s += cloud(30, 22, 6.2, 1.1)
        s += f'<path d="M5,30 L35,30" stroke="#b3773f" stroke-width="2" stroke-linecap="round" opacity=".8"/>'
    elif kind == 23:  # hide random
        s += cloud(12, 13.5, 6, 1.1)
        s += cloud(28.5, 18.5, 6.3, 1.1)
        s += cloud(15, 28, 6, 1.1)
    elif kind == 24:  # kick all: one big boot sending eggs flying every way
        s += boot(1.5, 6.5, .82, -12)
        s += egg(30.5, 9, 3, 3.9, 35, 1.1)
        s += egg(34, 18, 3, 3.9, 60, 1.1)
        s += egg(31.5, 27.5, 3, 3.9, 80, 1.1)
        s += f'<path d="M27.5,8.5 L25,9.5 M30.5,17.5 L28,18 M28,27 L26,26" stroke="#e08a1c" stroke-width="1.3" stroke-linecap="round"/>'
        s += sparkle(8.5, 33, 2.6, "#ffb300")
    return s


_icon_clips = [0]


def item_icon(kind):
    """An item in one style everywhere: its symbol a little smaller than drawn and kept within
    the badge's inner disc, so none breaks out of the rim."""
    _icon_clips[0] += 1
    cid = f"badgeIn{_icon_clips[0]}"
    clip = f'<defs><clipPath id="{cid}"><circle cx="20" cy="19.5" r="15.6"/></clipPath></defs>'
    inner = f'<g transform="translate(20,19.5) scale(.78) translate(-20,-19.5)">{sym(kind)}</g>'
    return badge(kind) + clip + f'<g clip-path="url(#{cid})">{inner}</g>'


def write_area(area, sprites, only=(), extra=None):
    """Writes one area's pictures and its manifest, assets/sprites/<area>.json.

    `sprites` rows: name, file (None for a collision-only sprite that is never drawn), width,
    height, frames, origin, collision shape (None: the picture's box) and the builder that
    returns the SVG. Only the pictures named in `only` (by file or sprite name) are written;
    all of them when it is empty. `extra(name, entry)` may add keys to a manifest entry.
    """
    import json
    import os
    root = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    out = os.path.join(root, "assets", "sprites", area)
    os.makedirs(out, exist_ok=True)
    manifest = []
    for name, fname, w, h, n, origin, shape, build in sprites:
        entry = {"name": name}
        if fname:
            entry["svg"] = area + "/" + fname
        entry.update({"width": w, "height": h, "frames": n, "origin": origin})
        if shape:
            entry["shape"] = shape
        if extra:
            extra(name, entry)
        manifest.append(entry)
        if not fname or (only and fname not in only and name not in only):
            continue
        with open(os.path.join(out, fname), "w") as f:
            f.write(build())
    with open(os.path.join(root, "assets", "sprites", area + ".json"), "w") as f:
        json.dump({"sprites": manifest}, f, indent=2)
        f.write("\n")
