"""Play room pictures that are drawn characters or scenes: the farmyard backdrop,
the laying hens, the escaping chick and chicken, the win and fail pictures."""
import math
import random

from meta_svg import OL, OL2, blob, doc, egg, egg_d, fmt, group, sparkle, star_d
from meta_scenes import CHICK_DEFS, MAP_DEFS, P, flower, hill, tuft

HEN_DEFS = """
<radialGradient id="gHenBrown" cx="0.35" cy="0.3" r="0.85"><stop offset="0" stop-color="#e6a05c"/><stop offset="0.6" stop-color="#bf7338"/><stop offset="1" stop-color="#8e4f22"/></radialGradient>
<linearGradient id="gHenWing" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#d48a48"/><stop offset="1" stop-color="#9a5a28"/></linearGradient>
<radialGradient id="gBreast" cx="0.4" cy="0.35" r="0.75"><stop offset="0" stop-color="#fffdf4"/><stop offset="1" stop-color="#f1dcb8"/></radialGradient>
<linearGradient id="gTailDark" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#a8602a"/><stop offset="1" stop-color="#6a3817"/></linearGradient>
<radialGradient id="gChick" cx="0.38" cy="0.32" r="0.8"><stop offset="0" stop-color="#fff7b0"/><stop offset="0.55" stop-color="#ffe04a"/><stop offset="1" stop-color="#f1b51c"/></radialGradient>
<radialGradient id="gShell" cx="0.4" cy="0.3" r="0.8"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#e8d3ad"/></radialGradient>
"""


def strip(w, h, bodies, defs=""):
    return doc(w * len(bodies), h, "\n".join(group(b, i * w, 0) for i, b in enumerate(bodies)), defs)


# ---- backdrop ------------------------------------------------------------------------------

def soft_cloud(cx, cy, s, op=0.9):
    """Outline-free cloud for the far sky, so it stays behind the play."""
    c = [(-0.62, 0.12, 0.36), (-0.2, -0.16, 0.5), (0.32, -0.06, 0.44), (0.72, 0.16, 0.3), (0.05, 0.2, 0.4)]
    out = "".join(f'<circle cx="{fmt(cx + x * s)}" cy="{fmt(cy + y * s + s * .08)}" r="{fmt(r * s)}" fill="#b9d6ee"/>' for x, y, r in c)
    out += "".join(f'<circle cx="{fmt(cx + x * s)}" cy="{fmt(cy + y * s)}" r="{fmt(r * s)}" fill="#ffffff"/>' for x, y, r in c)
    out += f'<ellipse cx="{fmt(cx - .2 * s)}" cy="{fmt(cy - .32 * s)}" rx="{fmt(.3 * s)}" ry="{fmt(.1 * s)}" fill="#fff" opacity=".9"/>'
    return f'<g opacity="{fmt(op)}">{out}</g>'


def barn(x, y, s):
    """Red barn with hay loft; (x, y) top-left of a 200x190 box; ground at y + 190."""
    b = P("M0,190 L0,80 L36,38 L164,38 L200,80 L200,190 Z", "url(#gBarn)", 3)
    for xx in range(12, 200, 14):
        b += f'<path d="M{xx},84 L{xx},188" stroke="#8e2320" stroke-width="1.6" opacity=".45"/>'
    b += P("M-10,86 L32,28 L168,28 L210,86 L198,90 L162,40 L38,40 L2,90 Z", "url(#gRoof)", 3)
    b += P("M32,28 L100,-6 L168,28 Z", "url(#gRoof)", 3)
    b += P("M60,190 L60,112 L140,112 L140,190 Z", "#fff6e6", 3)
    b += P("M66,188 L66,118 L134,118 L134,188 Z M66,118 L134,188 M134,118 L66,188", "#b8302a", 2.6)
    b += P("M82,52 L118,52 L118,84 L82,84 Z", "#fff6e6", 2.6)
    b += '<rect x="87" y="57" width="26" height="22" fill="#ffd76a"/>'
    b += '<path d="M88,78 Q96,66 104,74 Q108,68 112,78 Z" fill="#e0a83e"/>'
    b += P("M100,52 L100,84 M82,68 L118,68", "none", 2, "#b8302a")
    b += '<path d="M10,92 L40,50" stroke="#b8a49a" stroke-width="3" stroke-linecap="round" opacity=".6"/>'
    # hay bales at the door
    for hx, hy in ((150, 168), (172, 168), (160, 148)):
        b += f'<rect x="{hx}" y="{hy}" width="26" height="20" rx="3" fill="url(#gHay)" stroke="#8a5a12" stroke-width="2"/>'
        b += f'<path d="M{hx + 4},{hy + 7} L{hx + 22},{hy + 7} M{hx + 4},{hy + 13} L{hx + 22},{hy + 13}" stroke="#b9821f" stroke-width="1.4"/>'
    return group(b, x, y, s)


def tree(x, y, s, seed=1):
    t = P("M-8,0 C-6,-16 -6,-34 -10,-50 L10,-50 C6,-34 6,-16 8,0 Z", "url(#gWoodH)", 2.2)
    circles = [(0, -78, 30), (-26, -62, 22), (26, -62, 22), (-14, -96, 18), (16, -94, 19), (0, -50, 18)]
    t += blob(circles, "url(#gLeaf)", "#2a5e1e", 2.4)
    t += '<ellipse cx="-14" cy="-100" rx="11" ry="6" fill="#c4f08a" opacity=".5" transform="rotate(-25 -14 -100)"/>'
    return group(t, x, y, s)


def fence_run(x0, x1, base, step=64, wave=0.0):
    """Post and two rails; base is the posts' foot line."""
    def yy(x):
        return base + wave * math.sin(x / 140)
    out = ""
    for off in (-34, -16):
        pts = " ".join(f"L{fmt(x)},{fmt(yy(x) + off)}" for x in range(int(x0), int(x1) + 1, 16))
        out += f'<path d="M{fmt(x0)},{fmt(yy(x0) + off)} {pts}" stroke="{OL}" stroke-width="11" fill="none" stroke-linejoin="round"/>'
        out += f'<path d="M{fmt(x0)},{fmt(yy(x0) + off)} {pts}" stroke="#d39a5c" stroke-width="7" fill="none" stroke-linejoin="round"/>'
        out += f'<path d="M{fmt(x0)},{fmt(yy(x0) + off - 1.5)} {pts.replace("L", "L")}" stroke="#f0c890" stroke-width="1.5" fill="none" opacity=".7" transform="translate(0,-1.5)"/>'
    x = x0 + 8
    while x <= x1 - 4:
        b = yy(x)
        out += P(f"M{fmt(x - 6)},{fmt(b)} L{fmt(x - 6)},{fmt(b - 46)} L{fmt(x)},{fmt(b - 53)} L{fmt(x + 6)},{fmt(b - 46)} L{fmt(x + 6)},{fmt(b)} Z", "url(#gWoodH)", 2.4)
        x += step
    return out


def play_backdrop():
    W, H = 1280, 720
    rnd = random.Random(77)
    defs = MAP_DEFS + """
<linearGradient id="gSkyP" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6cc4f0"/><stop offset="0.55" stop-color="#a9dcf6"/><stop offset="1" stop-color="#dff3fb"/></linearGradient>
<linearGradient id="gFar" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#b4d9a4"/><stop offset="1" stop-color="#9cc98e"/></linearGradient>
<linearGradient id="gMid" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#a5d77a"/><stop offset="1" stop-color="#7fbf5a"/></linearGradient>
<linearGradient id="gNear" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8fcf5e"/><stop offset="1" stop-color="#5aa53e"/></linearGradient>
<linearGradient id="gYard" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e9cf96"/><stop offset="1" stop-color="#cfa866"/></linearGradient>
<radialGradient id="gSunP" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fffbe0"/><stop offset="0.3" stop-color="#fff1a0"/><stop offset="0.55" stop-color="#fff1a0" stop-opacity=".35"/><stop offset="1" stop-color="#fff1a0" stop-opacity="0"/></radialGradient>
<radialGradient id="gCalm" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#f4fbff" stop-opacity=".45"/><stop offset="1" stop-color="#f4fbff" stop-opacity="0"/></radialGradient>
"""
    s = f'<rect width="{W}" height="{H}" fill="url(#gSkyP)"/>'
    # sun low on the right, clear of the top bar and soft so it never competes with the eggs
    s += '<circle cx="1010" cy="205" r="150" fill="url(#gSunP)"/>'
    s += '<circle cx="1010" cy="205" r="40" fill="#ffe566" stroke="#f3bb2c" stroke-width="3"/>'
    s += '<circle cx="998" cy="193" r="13" fill="#fff8c4" opacity=".8"/>'
    for cx, cy, sc, op in ((230, 120, 70, .95), (560, 80, 46, .8), (850, 70, 52, .85), (1230, 270, 44, .85),
                           (60, 300, 50, .85), (700, 250, 34, .6), (390, 230, 30, .6)):
        s += soft_cloud(cx, cy, sc, op)
    # far hills, hazy
    s += hill([(-20, 430), (140, 372), (340, 410), (560, 366), (760, 402), (980, 356), (1160, 392), (1300, 370)], "url(#gFar)")
    for tx, ty, sc in ((330, 404, .32), (356, 408, .28), (980, 362, .3), (1010, 368, .26), (620, 376, .26)):
        s += f'<g opacity=".55">{tree(tx, ty, sc)}</g>'
    # mid hills with field rows
    s += hill([(-20, 478), (180, 444), (420, 476), (660, 450), (900, 480), (1100, 446), (1300, 468)], "url(#gMid)")
    for i in range(5):
        y = 488 + i * 12
        s += f'<path d="M{560 - i * 20},{y} Q760,{y - 22} {980 + i * 12},{y - 4}" stroke="#6aae47" stroke-width="3" fill="none" opacity=".35"/>'
    # a soft light patch behind the middle of the play keeps the centre calm
    s += '<ellipse cx="640" cy="430" rx="330" ry="210" fill="url(#gCalm)"/>'
    # barn on the left, tree and silo-less yard on the right
    s += barn(18, 352, 1.0)
    s += tree(1180, 566, 1.15)
    s += tree(290, 560, .7)
    # near meadow line
    s += hill([(-20, 560), (220, 548), (520, 566), (800, 550), (1080, 566), (1300, 548)], "url(#gNear)")
    s += fence_run(-20, 420, 580, 62, 3)
    s += fence_run(860, 1300, 580, 62, 3)
    # farmyard dirt where eggs land and chicks run
    s += ('<path d="M-20,606 Q320,592 640,598 Q960,604 1300,590 L1300,720 L-20,720 Z" fill="#5aa53e"/>')
    s += ('<path d="M-20,612 Q320,600 640,604 Q960,610 1300,598 L1300,676 Q960,688 640,682 Q320,678 -20,690 Z" '
          'fill="url(#gYard)" stroke="#b48a4c" stroke-width="2"/>')
    s += '<path d="M-20,616 Q320,604 640,608 Q960,614 1300,602" stroke="#f6e2b4" stroke-width="3" fill="none" opacity=".8"/>'
    for _ in range(70):
        x, y = rnd.uniform(0, W), rnd.uniform(620, 676)
        s += f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(rnd.uniform(1.5, 4))}" ry="{fmt(rnd.uniform(1, 2))}" fill="{rnd.choice(["#b48a4c", "#f3dfae", "#c49a5a"])}" opacity=".8"/>'
    # grass blades on the meadow and the front verge
    for _ in range(260):
        x = rnd.uniform(0, W)
        y = rnd.choice([rnd.uniform(566, 606), rnd.uniform(690, 720)])
        c = rnd.choice(["#3f8f2e", "#9be35f", "#6fbf48"])
        s += f'<path d="M{fmt(x)},{fmt(y)} q2,-5 {fmt(rnd.uniform(-4, 4))},{fmt(-10)}" stroke="{c}" stroke-width="2" stroke-linecap="round" fill="none" opacity=".75"/>'
    for _ in range(18):
        x = rnd.uniform(20, W - 20)
        y = rnd.choice([rnd.uniform(572, 598), rnd.uniform(696, 714)])
        s += flower(x, y, 4.5, rnd.choice(["#ffffff", "#ffe05a", "#ff9ab8"]), "#ffb52a", 1)
    s += tuft(120, 600, 1.3) + tuft(1160, 598, 1.4) + tuft(70, 718, 1.5) + tuft(1220, 718, 1.5) + tuft(430, 598, .9) + tuft(850, 600, .9)
    return doc(W, H, s, defs)


# ---- the laying hen (faces left, sits in a straw nest) ------------------------------------------

def nest(cx, top, w):
    rnd = random.Random(5)
    out = f'<path d="M{fmt(cx - w / 2)},{fmt(top)} C{fmt(cx - w / 2 + 2)},{fmt(top + 13)} {fmt(cx + w / 2 - 2)},{fmt(top + 13)} {fmt(cx + w / 2)},{fmt(top)} Z" fill="url(#gHay)" stroke="#8a5a12" stroke-width="1.8" stroke-linejoin="round"/>'
    for _ in range(16):
        x = cx + rnd.uniform(-w / 2 + 4, w / 2 - 4)
        y = top + rnd.uniform(2, 9)
        a = rnd.uniform(-60, 60)
        ln = rnd.uniform(6, 11)
        out += f'<path d="M{fmt(x)},{fmt(y)} l{fmt(ln * math.cos(math.radians(a)))},{fmt(ln * math.sin(math.radians(a)) * .4)}" stroke="{rnd.choice(["#fff0a0", "#b9821f", "#e0a83e"])}" stroke-width="1.4" stroke-linecap="round"/>'
    for dx, dy, ang in ((-w / 2 + 1, 1, 200), (w / 2 - 1, 1, -20), (-w / 2 + 8, 0, 230), (w / 2 - 6, 0, -50)):
        out += f'<path d="M{fmt(cx + dx)},{fmt(top + dy)} l{fmt(6 * math.cos(math.radians(ang)))},{fmt(6 * math.sin(math.radians(ang)))}" stroke="#b9821f" stroke-width="1.4" stroke-linecap="round"/>'
    return out


def hen_wing(lift):
    """Near wing, pivoting at the shoulder; lift 0 folded, 1 fully up."""
    d = "M0,0 C14,-4 26,2 28,12 C24,14 20,14 16,13 C18,16 16,19 12,19 C4,18 -4,10 0,0 Z"
    w = P(d, "url(#gHenWing)", 1.8)
    w += '<path d="M8,8 Q16,12 22,12 M5,13 Q10,16 14,16" stroke="#7a4218" stroke-width="1.2" fill="none" stroke-linecap="round" opacity=".8"/>'
    w += '<path d="M4,3 Q12,0 20,3" stroke="#f0bd84" stroke-width="1.6" fill="none" stroke-linecap="round" opacity=".8"/>'
    return f'<g transform="translate(34,34) rotate({fmt(-120 * lift)})">{w}</g>'


def hen_frame(f, mood=""):
    """mood '' for play; 'sad' gives a droopy eye and a tear (fail picture)."""
    lift = (0, .45, .9, .45)[f]
    beak_open = f == 2
    s = '<ellipse cx="41" cy="67.5" rx="33" ry="3" fill="#000" opacity=".18"/>'
    # far wing shows above the back while flapping
    if lift > 0:
        fw = P("M0,0 C12,-6 22,-2 25,8 C18,10 8,8 0,0 Z", "url(#gTailDark)", 1.6)
        s += f'<g transform="translate(40,32) rotate({fmt(-110 * lift + 10)})">{fw}</g>'
    # tail feathers to the right
    for ang, ln, g in ((-58, 20, "url(#gTailDark)"), (-30, 22, "url(#gHenWing)"), (-4, 18, "url(#gTailDark)")):
        s += group(P(f"M0,0 C-5,-7 -4,-{ln - 4} 0,-{ln} C4,-{ln - 4} 5,-7 0,0 Z", g, 1.6), 63, 40, rot=ang + 80)
    # body: brown back, cream breast
    s += blob([(44, 47, 22), (30, 44, 15), (56, 44, 14)], "url(#gHenBrown)", OL, 2)
    s += P("M17,40 C16,54 26,64 40,64 C32,58 28,48 30,38 Z", "url(#gBreast)", 0, "none")
    s += blob([(22, 24, 12.5)], "url(#gHenBrown)", OL, 2)
    s += P("M14,27 C14,38 20,42 26,40 C22,36 20,32 21,26 Z", "url(#gBreast)", 0, "none")
    s += P("M23,33 C26,40 32,42 36,40", "none", 1.4, "#8e4f22")
    # neck ruff joins head and body
    s += '<path d="M12,30 C12,38 18,44 26,44" stroke="#8e4f22" stroke-width="0" fill="none"/>'
    s += '<ellipse cx="18" cy="17" rx="5" ry="3" fill="#fff" opacity=".45" transform="rotate(-30 18 17)"/>'
    s += '<ellipse cx="40" cy="32" rx="9" ry="3.5" fill="#f3c28a" opacity=".55" transform="rotate(-10 40 32)"/>'
    # comb
    s += blob([(16, 12.5, 4), (21, 10.5, 4.6), (26.5, 12, 4)], "url(#gComb)", OL, 1.5)
    # beak and wattle
    if beak_open:
        s += P("M11,22 L3,19.5 L11,24.5 Z", "url(#gBeak)", 1.4)
        s += P("M11,26 L4,28.5 L12,27.5 Z", "#e98414", 1.3)
        s += '<path d="M4.5,20 L10,23.5" stroke="#c0220f" stroke-width="0"/>'
    else:
        s += P("M11,21.5 L3,24.5 L11,27.5 Z", "url(#gBeak)", 1.4)
        s += '<path d="M5,24.5 L10,24.5" stroke="#c06a10" stroke-width=".8"/>'
    s += P("M12,28 C9,32 10,36 13,36 C16,35 16,31 14.5,28 Z", "url(#gComb)", 1.2)
    # eye
    if mood == "sad":
        s += f'<path d="M14.5,22.5 Q18,25.5 21.5,22.5" stroke="{OL2}" stroke-width="1.5" fill="none" stroke-linecap="round"/>'
        s += f'<path d="M14,18.5 Q17.5,16.5 21,18.8" stroke="{OL2}" stroke-width="1.1" fill="none" stroke-linecap="round"/>'
        s += '<path d="M16,25 C14.8,27.5 15,29 16.3,29.2 C17.6,29 17.8,27.5 16,25 Z" fill="#aee0ff" stroke="#3f8ccc" stroke-width=".6"/>'
    else:
        s += f'<ellipse cx="18" cy="21.5" rx="3.4" ry="3.8" fill="#fff" stroke="{OL}" stroke-width="1"/>'
        s += '<ellipse cx="17.2" cy="22" rx="2.1" ry="2.5" fill="#2b1b10"/><circle cx="16.6" cy="20.9" r=".9" fill="#fff"/>'
    if f == 2 and not mood:
        s += '<path d="M14,15.5 L21,17" stroke="#5b3a1f" stroke-width="1.3" stroke-linecap="round"/>'
    s += '<ellipse cx="22" cy="27" rx="3" ry="1.8" fill="#ff8f8f" opacity=".5"/>'
    # wing on the near side
    s += hen_wing(lift)
    # speckles on the back
    for x, y in ((48, 40), (55, 47), (45, 53), (60, 39)):
        s += f'<path d="M{x},{y} l2.5,1.8 M{x + 2},{y - 1.5} l2.5,1.8" stroke="#f3c28a" stroke-width="1.1" fill="none" stroke-linecap="round" opacity=".75"/>'
    if f == 2 and not mood:
        s += '<path d="M4,12 L1,8 M7,9 L6,4 M10.5,8.5 L12,4" stroke="#f0a818" stroke-width="1.6" stroke-linecap="round"/>'
    # the nest hides the shelf's slope under her
    s += nest(41, 58, 64)
    return s


def hen():
    return strip(80, 70, [hen_frame(f) for f in range(4)], CHICK_DEFS + HEN_DEFS + MAP_DEFS)


# ---- escaping chick with its shell cap (runs right) ---------------------------------------------

def chick_leg(hx, hy, ang, ln=7):
    a = math.radians(ang)
    fx, fy = hx + ln * math.sin(a), hy + ln * math.cos(a)
    d = f"M{fmt(hx)},{fmt(hy)} L{fmt(fx)},{fmt(fy)} L{fmt(fx + 3.6)},{fmt(fy + .2)} M{fmt(fx)},{fmt(fy)} L{fmt(fx + 2.4)},{fmt(fy + 1.8)}"
    return (f'<path d="{d}" stroke="{OL}" stroke-width="3.4" stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
            f'<path d="{d}" stroke="#f39a1f" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round" fill="none"/>')


def chick_frame(f):
    bob = (0, -1.5, 0, -1.5)[f]
    legs = ((35, -30), (10, -5), (-30, 35), (-5, 10))[f]
    s = '<ellipse cx="17" cy="31.5" rx="10" ry="1.8" fill="#000" opacity=".2"/>'
    s += chick_leg(14, 24 + bob, legs[1])
    # speed puffs behind
    s += f'<path d="M2,{fmt(16 + bob)} L6,{fmt(16 + bob)} M1,{fmt(21 + bob)} L5,{fmt(21 + bob)}" stroke="#ffffff" stroke-width="1.6" stroke-linecap="round" opacity=".9"/>'
    body = blob([(16, 20, 8.6), (22, 13, 7)], "url(#gChick)", OL, 1.6)
    body += '<ellipse cx="19" cy="10" rx="2.4" ry="1.4" fill="#fff" opacity=".7" transform="rotate(-30 19 10)"/>'
    # wing stub flaps
    wa = (-30, 10, -30, 10)[f]
    body += group(P("M0,0 C-5,1 -7,5 -5,8 C-2,7 1,4 0,0 Z", "#ffd22a", 1.2), 15, 18, rot=wa)
    # beak open a little, eye wide
    body += P("M28.5,12 L33,13.2 L28.5,15 Z", "url(#gBeak)", 1)
    body += '<circle cx="25" cy="11.5" r="1.6" fill="#2b1b10"/><circle cx="25.5" cy="11" r=".55" fill="#fff"/>'
    body += '<ellipse cx="25" cy="15.2" rx="1.6" ry="1" fill="#ff8f8f" opacity=".6"/>'
    # shell cap: jagged half shell sitting a bit askew
    cap = P("M-7,2 C-7,-5 -3,-8 0,-8 C3,-8 7,-5 7,2 L4.5,-.5 L2.5,2.5 L0,-.5 L-2.5,2.5 L-4.5,-.5 Z", "url(#gShell)", 1.3)
    cap += '<ellipse cx="-2.5" cy="-5" rx="1.6" ry="1" fill="#fff" transform="rotate(-30 -2.5 -5)"/>'
    body += group(cap, 21, 7.5, rot=-12)
    s += group(body, 0, bob)
    s += chick_leg(19, 25 + bob, legs[0])
    return s


def running_egg():
    return strip(36, 34, [chick_frame(f) for f in range(4)], CHICK_DEFS + HEN_DEFS)


# ---- the start chicken dashing across (runs right) ------------------------------------------

def hen_leg(hx, hy, ang, knee, ln=13):
    a = math.radians(ang)
    kx, ky = hx + ln * .5 * math.sin(a + knee), hy + ln * .5 * math.cos(a + knee)
    fx, fy = hx + ln * math.sin(a), hy + ln * math.cos(a)
    toe = math.atan2(fy - ky, fx - kx) - math.pi / 2
    t1 = (fx + 6 * math.cos(toe - .3), fy + 6 * math.sin(toe - .3))
    t2 = (fx + 5 * math.cos(toe + .4), fy + 5 * math.sin(toe + .4))
    d = (f"M{fmt(hx)},{fmt(hy)} L{fmt(kx)},{fmt(ky)} L{fmt(fx)},{fmt(fy)} L{fmt(t1[0])},{fmt(t1[1])} "
         f"M{fmt(fx)},{fmt(fy)} L{fmt(t2[0])},{fmt(t2[1])} M{fmt(fx)},{fmt(fy)} L{fmt(fx - 3.5 * math.cos(toe))},{fmt(fy - 3.5 * math.sin(toe))}")
    return (f'<path d="{d}" stroke="{OL}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
            f'<path d="{d}" stroke="#f39a1f" stroke-width="3" stroke-linecap="round" stroke-linejoin="round" fill="none"/>')


def chicken_frame(f):
    bob = (0, -3, 0, -3)[f]
    legs = ((40, -0.9, -35, 0.2), (10, -0.3, -5, 0.4), (-35, 0.2, 40, -0.9), (-5, 0.4, 10, -0.3))[f]
    flap = (.2, .9, .35, 1.0)[f]
    s = f'<ellipse cx="45" cy="74" rx="22" ry="3.2" fill="#000" opacity=".2"/>'
    # dust puffs and speed lines behind her
    px = (8, 4, 10, 6)[f]
    s += f'<circle cx="{px}" cy="70" r="5" fill="#f1e2c2" stroke="#c9ae82" stroke-width="1.2" opacity=".9"/>'
    s += f'<circle cx="{px + 8}" cy="73" r="3.2" fill="#f1e2c2" stroke="#c9ae82" stroke-width="1.1" opacity=".9"/>'
    s += '<path d="M3,34 L14,34 M1,44 L12,44 M5,54 L14,54" stroke="#ffffff" stroke-width="2.4" stroke-linecap="round" opacity=".9"/>'
    s += '<path d="M3,34 L14,34 M1,44 L12,44 M5,54 L14,54" stroke="#9fb3c8" stroke-width="1" stroke-linecap="round" opacity=".7"/>'
    b = ""
    b += hen_leg(42, 58, legs[2], legs[3])
    # far wing flailing up behind
    fw = P("M0,0 C10,-10 24,-12 30,-6 C24,-2 22,2 16,2 C18,5 14,8 8,7 C2,6 -2,4 0,0 Z", "#e9dcc4", 2)
    b += f'<g transform="translate(40,38) rotate({fmt(-40 - 60 * flap)})">{fw}</g>'
    # tail
    for ang in (-70, -45, -20):
        b += group(P("M0,0 C-6,-8 -5,-20 0,-25 C5,-20 6,-8 0,0 Z", "url(#gWing)", 1.8), 22, 42, rot=ang)
    # body leaning forward, neck stretched toward the run
    b += blob([(40, 46, 18), (28, 44, 13), (52, 42, 13)], "url(#gHen)", OL, 2.2)
    b += P("M52,34 C56,26 60,20 64,16 L72,22 C66,28 62,36 58,44 Z", "url(#gHen)", 0, "none")
    b += blob([(66, 18, 11)], "url(#gHen)", OL, 2.2)
    b += P("M52,35 C55,29 59,23 62,20", "none", 2.2)
    b += P("M58,45 C62,38 66,32 71,27", "none", 2.2)
    b += '<ellipse cx="36" cy="38" rx="10" ry="4" fill="#fff" opacity=".8" transform="rotate(-15 36 38)"/>'
    # comb flattened by the wind, wattle
    b += blob([(58, 10, 3.6), (62.5, 7.5, 4), (67.5, 7, 3.8)], "url(#gComb)", OL, 1.5)
    b += P("M73,24 C71,30 73,33 76,32 C78,30 77,26 75,24 Z", "url(#gComb)", 1.3)
    # big open beak shouting
    b += P("M74,15 L86,12.5 L75,19.5 Z", "url(#gBeak)", 1.6)
    b += P("M75,21 L85,23.5 L74,24.5 Z", "#e98414", 1.5)
    b += '<path d="M75,19.7 L82,21.8" stroke="#a4260f" stroke-width="2.2" stroke-linecap="round"/>'
    # panicked eye
    b += f'<ellipse cx="67" cy="15" rx="5" ry="5.6" fill="#fff" stroke="{OL}" stroke-width="1.4"/>'
    b += '<circle cx="69" cy="15" r="2" fill="#2b1b10"/><circle cx="69.6" cy="14.3" r=".7" fill="#fff"/>'
    b += f'<path d="M62,8.5 Q66,6 71,8" stroke="{OL2}" stroke-width="1.4" fill="none" stroke-linecap="round"/>'
    # sweat drop
    b += '<path d="M58,21 C56,24 56,26 58,26.5 C60,26 60,24 58,21 Z" fill="#aee0ff" stroke="#3f8ccc" stroke-width=".9"/>'
    # near wing flapping
    nw = P("M0,0 C12,-8 28,-8 32,0 C26,2 24,6 18,6 C20,9 16,12 10,11 C2,9 -3,5 0,0 Z", "url(#gWing)", 2)
    nw += '<path d="M8,4 Q16,4 24,1 M8,8 Q13,8 17,6" stroke="#d8bb90" stroke-width="1.4" fill="none" stroke-linecap="round"/>'
    b += f'<g transform="translate(36,42) rotate({fmt(-20 - 70 * flap)})">{nw}</g>'
    b += hen_leg(48, 58, legs[0], legs[1])
    s += group(b, 0, bob)
    # a loose feather
    fx_, fy_ = ((20, 12), (14, 20), (22, 10), (10, 16))[f]
    s += group(P("M0,0 C3,-2 7,-2 9,0 C7,2 3,2 0,0 Z", "#fff", 1), fx_, fy_, rot=30 * f)
    return s


def running_chicken():
    return strip(90, 80, [chicken_frame(f) for f in range(4)], CHICK_DEFS + HEN_DEFS)


# ---- win and fail pictures (440x230, hung from the top centre) ------------------------------

SCENE_DEFS = """
<radialGradient id="gBurst" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff6c8" stop-opacity=".95"/><stop offset="0.6" stop-color="#ffe27a" stop-opacity=".55"/><stop offset="1" stop-color="#ffe27a" stop-opacity="0"/></radialGradient>
<radialGradient id="gGloom" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#eef3f8" stop-opacity=".95"/><stop offset="0.65" stop-color="#d6e0ea" stop-opacity=".6"/><stop offset="1" stop-color="#d6e0ea" stop-opacity="0"/></radialGradient>
<radialGradient id="gBigGold" cx="0.36" cy="0.3" r="0.85"><stop offset="0" stop-color="#fffbe0"/><stop offset="0.35" stop-color="#ffe066"/><stop offset="0.8" stop-color="#f2a818"/><stop offset="1" stop-color="#c97c0a"/></radialGradient>
<linearGradient id="gCushion" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e8453c"/><stop offset="1" stop-color="#a3221e"/></linearGradient>
<linearGradient id="gRainCloud" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#dfe5ec"/><stop offset="1" stop-color="#9aa6b4"/></linearGradient>
<radialGradient id="gYolk" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#ffe066"/><stop offset="1" stop-color="#f29a12"/></radialGradient>
"""


def ribbon(cx, y, w, h=34):
    """Blank festive banner with folded ends; carries stars, not words."""
    s = ""
    for sg in (-1, 1):
        xa = cx + sg * (w / 2 - 14)
        xb = cx + sg * (w / 2 + 22)
        s += P(f"M{fmt(xa)},{y + 10} L{fmt(xb)},{y + 10} L{fmt(xb - sg * 12)},{y + 10 + h / 2} L{fmt(xb)},{y + 10 + h} L{fmt(xa)},{y + 10 + h} Z", "#c0302a", 2.4)
        s += P(f"M{fmt(xa)},{y + 10 + h} L{fmt(cx + sg * (w / 2 - 14))},{y + h} L{fmt(cx + sg * (w / 2))},{y + h} Z", "#7e1a16", 2)
    d = f"M{fmt(cx - w / 2)},{y} Q{fmt(cx)},{y - 12} {fmt(cx + w / 2)},{y} L{fmt(cx + w / 2)},{y + h} Q{fmt(cx)},{y + h - 12} {fmt(cx - w / 2)},{y + h} Z"
    s += P(d, "url(#gRed)", 2.6)
    s += f'<path d="M{fmt(cx - w / 2 + 8)},{y + 5} Q{fmt(cx)},{y - 6} {fmt(cx + w / 2 - 8)},{y + 5}" stroke="#ffb0a0" stroke-width="2.4" fill="none" stroke-linecap="round" opacity=".8"/>'
    for i, dx in enumerate((-40, 0, 40)):
        big = 13 if dx == 0 else 10
        yy = y + h / 2 - 6 - (4 if dx == 0 else 0) + abs(dx) * .05
        s += f'<path d="{star_d(cx + dx, yy, big, big * .46)}" fill="url(#gGold)" stroke="{OL}" stroke-width="1.8" stroke-linejoin="round"/>'
    return s


def confetti(rnd, n, box, avoid=None):
    cols = ["#ff5a4a", "#ffd23a", "#4fc3f7", "#6bd45a", "#c38cf5", "#ff9ab8"]
    s = ""
    x0, y0, x1, y1 = box
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if avoid and avoid(x, y):
            continue
        c = rnd.choice(cols)
        a = rnd.uniform(0, 180)
        if rnd.random() < .55:
            s += f'<rect x="{fmt(x - 3)}" y="{fmt(y - 1.6)}" width="6" height="3.2" rx=".8" fill="{c}" stroke="{OL}" stroke-width=".6" transform="rotate({fmt(a)} {fmt(x)} {fmt(y)})"/>'
        else:
            s += f'<path d="M{fmt(x - 4)},{fmt(y)} q2,-3 4,0 q2,3 4,0" stroke="{c}" stroke-width="2" fill="none" stroke-linecap="round" transform="rotate({fmt(a)} {fmt(x)} {fmt(y)})"/>'
    return s


def win_picture():
    W, H = 440, 230
    rnd = random.Random(8)
    s = f'<ellipse cx="220" cy="128" rx="215" ry="104" fill="url(#gBurst)"/>'
    # sun rays behind the prize
    for i in range(16):
        a0 = math.radians(i * 22.5)
        a1 = a0 + math.radians(9)
        s += (f'<path d="M250,120 L{fmt(250 + 180 * math.cos(a0))},{fmt(120 + 110 * math.sin(a0))} '
              f'L{fmt(250 + 180 * math.cos(a1))},{fmt(120 + 110 * math.sin(a1))} Z" fill="#fff2a8" opacity=".35"/>')
    # cushion and the big golden egg on it
    s += '<ellipse cx="262" cy="214" rx="74" ry="9" fill="#000" opacity=".18"/>'
    s += P("M196,196 C196,182 214,176 262,176 C310,176 328,182 328,196 C328,212 310,216 262,216 C214,216 196,212 196,196 Z", "url(#gCushion)", 2.6)
    s += '<path d="M208,188 Q262,178 316,188" stroke="#ff8c80" stroke-width="3" fill="none" stroke-linecap="round" opacity=".8"/>'
    for tx in (198, 326):
        s += f'<path d="M{tx},200 l{-6 if tx < 262 else 6},8 M{tx},200 l{-2 if tx < 262 else 2},10" stroke="#ffd23a" stroke-width="2.4" stroke-linecap="round"/>'
    s += f'<path d="{egg_d(262, 124, 46, 60)}" fill="url(#gBigGold)" stroke="{OL}" stroke-width="3"/>'
    s += '<path d="M222,128 Q242,118 262,128 Q282,138 302,128" stroke="#e0572a" stroke-width="7" fill="none" stroke-linecap="round" opacity=".85"/>'
    s += '<path d="M222,128 Q242,118 262,128 Q282,138 302,128" stroke="#ffb27a" stroke-width="2" fill="none" stroke-linecap="round"/>'
    s += '<ellipse cx="244" cy="92" rx="10" ry="17" fill="#fff" opacity=".85" transform="rotate(22 244 92)"/>'
    s += sparkle(292, 86, 10, "#ffffff") + sparkle(236, 160, 6, "#fffbe0", .9)
    # proud hen on the left, turned toward her egg, wings up
    s += f'<g transform="translate(190,76) scale(-2.05,2.05)">{hen_frame(2)}</g>'
    # banner, stars and confetti
    s += ribbon(220, 8, 250)
    for x, y, r in ((30, 62, 11), (410, 70, 11), (394, 162, 9), (110, 64, 7), (350, 214, 6)):
        s += f'<path d="{star_d(x, y, r, r * .45)}" fill="url(#gGold)" stroke="{OL}" stroke-width="1.6" stroke-linejoin="round"/>'
    s += confetti(rnd, 60, (8, 4, 432, 226), lambda x, y: (x - 262) ** 2 / 52 ** 2 + (y - 124) ** 2 / 66 ** 2 < 1 or (70 < x < 370 and y < 60) or (16 < x < 196 and 84 < y < 220))
    s += sparkle(160, 70, 8, "#ffffff") + sparkle(356, 108, 7, "#fffbe0") + sparkle(64, 92, 5, "#fff")
    return doc(W, H, s, CHICK_DEFS + HEN_DEFS + MAP_DEFS + SCENE_DEFS)


def rain_cloud(cx, cy, s):
    c = [(-0.55, 0.1, 0.4), (-0.12, -0.22, 0.52), (0.42, -0.04, 0.44), (0.78, 0.2, 0.28), (0.08, 0.22, 0.4), (-0.88, 0.28, 0.24)]
    circles = [(cx + x * s, cy + y * s, r * s) for x, y, r in c]
    out = blob(circles, "url(#gRainCloud)", "#5f6b7a", 2.2)
    out += f'<ellipse cx="{fmt(cx - .2 * s)}" cy="{fmt(cy - .38 * s)}" rx="{fmt(.28 * s)}" ry="{fmt(.1 * s)}" fill="#fff" opacity=".8"/>'
    # a sad little face on the cloud
    out += f'<path d="M{fmt(cx - .3 * s)},{fmt(cy + .02 * s)} q{fmt(.08 * s)},{fmt(.07 * s)} {fmt(.16 * s)},0 M{fmt(cx + .18 * s)},{fmt(cy + .02 * s)} q{fmt(.08 * s)},{fmt(.07 * s)} {fmt(.16 * s)},0" stroke="#4a5563" stroke-width="2" fill="none" stroke-linecap="round"/>'
    out += f'<path d="M{fmt(cx - .1 * s)},{fmt(cy + .26 * s)} q{fmt(.1 * s)},{fmt(-.07 * s)} {fmt(.2 * s)},0" stroke="#4a5563" stroke-width="2" fill="none" stroke-linecap="round"/>'
    for dx, dy in ((-.5, .75), (-.1, .95), (.3, .72), (.65, .9)):
        x, y = cx + dx * s, cy + dy * s
        out += f'<path d="M{fmt(x)},{fmt(y)} C{fmt(x - 3.5)},{fmt(y + 6)} {fmt(x - 3)},{fmt(y + 10)} {fmt(x)},{fmt(y + 10)} C{fmt(x + 3)},{fmt(y + 10)} {fmt(x + 3.5)},{fmt(y + 6)} {fmt(x)},{fmt(y)} Z" fill="#9fd4f5" stroke="#3f7fb8" stroke-width="1.2"/>'
    return out


def broken_egg_on_ground(cx, base):
    """A big egg burst on the ground: yolk puddle, two shell halves, crumbs."""
    s = f'<ellipse cx="{cx}" cy="{base + 4}" rx="92" ry="12" fill="#000" opacity=".15"/>'
    s += P(f"M{cx - 78},{base} C{cx - 92},{base - 14} {cx - 50},{base - 22} {cx - 20},{base - 16} C{cx + 10},{base - 26} {cx + 70},{base - 20} {cx + 82},{base - 6} C{cx + 92},{base + 6} {cx + 40},{base + 12} {cx},{base + 8} C{cx - 40},{base + 14} {cx - 70},{base + 10} {cx - 78},{base} Z", "#fffaf0", 2.4, "#b9a888")
    s += f'<ellipse cx="{cx + 4}" cy="{base - 6}" rx="28" ry="12" fill="url(#gYolk)" stroke="#b86a0c" stroke-width="2.2"/>'
    s += f'<ellipse cx="{cx - 6}" cy="{base - 10}" rx="9" ry="3.5" fill="#fff6c0" opacity=".9"/>'
    # bottom half of the shell, lying open
    half = (f"M{cx - 70},{base - 30} L{cx - 62},{base - 38} L{cx - 54},{base - 30} L{cx - 46},{base - 40} L{cx - 38},{base - 30} L{cx - 30},{base - 38} L{cx - 24},{base - 30} "
            f"C{cx - 22},{base - 10} {cx - 34},{base + 2} {cx - 48},{base + 2} C{cx - 64},{base + 2} {cx - 74},{base - 12} {cx - 70},{base - 30} Z")
    s += P(half, "url(#gEggP)", 2.4)
    s += P(f"M{cx - 70},{base - 30} L{cx - 62},{base - 38} L{cx - 54},{base - 30} L{cx - 46},{base - 40} L{cx - 38},{base - 30} L{cx - 30},{base - 38} L{cx - 24},{base - 30} Q{cx - 47},{base - 24} {cx - 70},{base - 30} Z", "#ead6ae", 1.8)
    s += f'<ellipse cx="{cx - 60}" cy="{base - 16}" rx="4" ry="7" fill="#fff" opacity=".85" transform="rotate(15 {cx - 60} {base - 16})"/>'
    # top cap rolled away on its side
    cap = P("M-20,6 C-22,-10 -10,-20 0,-20 C10,-20 22,-10 20,6 L14,0 L8,7 L2,-1 L-4,7 L-10,0 L-15,7 Z", "url(#gEggP)", 2.4)
    cap += '<ellipse cx="-8" cy="-10" rx="3.5" ry="5" fill="#fff" opacity=".85" transform="rotate(-25 -8 -10)"/>'
    s += group(cap, cx + 58, base - 18, rot=110)
    for dx, dy, r in ((30, 6, 3), (42, -2, 2.4), (-14, 10, 2.6), (70, 8, 2.2), (-84, 4, 2.2)):
        s += f'<path d="M{cx + dx - r},{base + dy} L{cx + dx},{base + dy - r * 1.2} L{cx + dx + r},{base + dy + r * .4} Z" fill="#fffaf0" stroke="{OL}" stroke-width="1.2" stroke-linejoin="round"/>'
    return s


def fail_picture():
    W, H = 440, 230
    s = '<ellipse cx="220" cy="128" rx="214" ry="102" fill="url(#gGloom)"/>'
    # a patch of grass under them
    s += '<path d="M40,214 C80,196 360,194 404,214 C370,226 80,228 40,214 Z" fill="#8fcf5e" stroke="#4f9636" stroke-width="2.2"/>'
    for x in (60, 96, 130, 318, 352, 386):
        s += f'<path d="M{x},212 q2,-7 -1,-12 M{x + 6},213 q1,-6 4,-10" stroke="#4f9636" stroke-width="2" fill="none" stroke-linecap="round"/>'
    s += broken_egg_on_ground(262, 200)
    # sad hen on the left, turned toward the egg
    s += f'<g transform="translate(176,62) scale(-2.05,2.05)">{hen_frame(0, "sad")}</g>'
    s += rain_cloud(270, 52, 62)
    return doc(W, H, s, CHICK_DEFS + HEN_DEFS + MAP_DEFS + SCENE_DEFS + """
<radialGradient id="gEggP" cx="0.4" cy="0.34" r="0.78"><stop offset="0" stop-color="#ffffff"/><stop offset="0.5" stop-color="#fcf4e4"/><stop offset="1" stop-color="#e6cfa8"/></radialGradient>""")
