"""Scenes and characters: backgrounds, mascots and the map decorations."""
import math
import random

from meta_svg import OL, OL2, basket, blob, cloud, doc, egg, fmt, group, sparkle

SKIN = "#f6c9a0"
SKIN_D = "#d99a6c"


def P(d, fill, sw=2.0, stroke=OL, extra=""):
    return f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round" stroke-linecap="round" {extra}/>'


# ---- chickens ----------------------------------------------------------------------------

CHICK_DEFS = """
<linearGradient id="gTail" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f2b25a"/><stop offset="1" stop-color="#c0692a"/></linearGradient>
<radialGradient id="gHen" cx="0.38" cy="0.3" r="0.8"><stop offset="0" stop-color="#ffffff"/><stop offset="0.6" stop-color="#fbf3e4"/><stop offset="1" stop-color="#e6cfac"/></radialGradient>
<linearGradient id="gComb" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff6a55"/><stop offset="1" stop-color="#d02a22"/></linearGradient>
<linearGradient id="gBeak" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffd54a"/><stop offset="1" stop-color="#f0961a"/></linearGradient>
<linearGradient id="gWing" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fffaf0"/><stop offset="1" stop-color="#e2c9a2"/></linearGradient>
"""


def hen_foot(x, y, s=1.0, sw=2.2):
    d = (f"M{fmt(x)},{fmt(y - 26 * s)} L{fmt(x)},{fmt(y)} M{fmt(x)},{fmt(y)} L{fmt(x - 10 * s)},{fmt(y + 3 * s)} "
         f"M{fmt(x)},{fmt(y)} L{fmt(x + 10 * s)},{fmt(y + 3 * s)} M{fmt(x)},{fmt(y)} L{fmt(x + 1 * s)},{fmt(y + 5 * s)}")
    return (f'<path d="{d}" stroke="{OL}" stroke-width="{fmt(7 * s + sw)}" stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
            f'<path d="{d}" stroke="#f39a1f" stroke-width="{fmt(7 * s)}" stroke-linecap="round" stroke-linejoin="round" fill="none"/>')


def title_chicken():
    bodies = []
    for wink in (False, True):
        s = '<ellipse cx="120" cy="228" rx="62" ry="8" fill="#000" opacity=".2"/>'
        s += hen_foot(100, 224) + hen_foot(140, 224)
        # tail feathers behind the body
        for ang, ln in ((-50, 46), (-25, 50), (0, 44)):
            s += group(P("M0,0 C-12,-18 -8,-40 0,-48 C8,-40 12,-18 0,0 Z", "url(#gTail)", 2.4), 176, 150, rot=ang + 40)
        # comb sits behind the head; body and head are one soft shape
        s += blob([(98, 42, 11), (114, 34, 13), (131, 40, 11)], "url(#gComb)", OL, 2.6)
        s += blob([(120, 158, 64), (116, 84, 46), (120, 122, 48)], "url(#gHen)", OL, 3)
        s += '<ellipse cx="96" cy="62" rx="15" ry="9" fill="#fff" opacity=".9" transform="rotate(-35 96 62)"/>'
        s += '<ellipse cx="120" cy="168" rx="34" ry="26" fill="#fff" opacity=".55"/>'
        s += '<path d="M76,186 Q120,214 166,186" stroke="#d8bb90" stroke-width="3" fill="none" opacity=".8" stroke-linecap="round"/>'
        # wings
        if wink:
            wing = (P("M70,128 C48,140 46,172 66,190 C74,180 80,174 92,170 C84,156 82,140 70,128 Z", "url(#gWing)", 2.6)
                    + '<path d="M62,156 Q68,170 80,174 M58,144 Q64,158 76,164" stroke="#d8bb90" stroke-width="2.2" fill="none" stroke-linecap="round"/>')
            s += f'<g transform="rotate(140 76 136)">{wing}</g>'
            s += '<path d="M30,82 Q24,92 28,104 M20,74 Q12,90 18,108" stroke="#f0a818" stroke-width="3" fill="none" stroke-linecap="round" opacity=".8"/>'
        else:
            s += P("M70,128 C48,140 46,172 66,190 C74,180 80,174 92,170 C84,156 82,140 70,128 Z", "url(#gWing)", 2.6)
            s += '<path d="M62,156 Q68,170 80,174 M58,144 Q64,158 76,164" stroke="#d8bb90" stroke-width="2.2" fill="none" stroke-linecap="round"/>'
        s += P("M170,128 C192,140 194,172 174,190 C166,180 160,174 148,170 C156,156 158,140 170,128 Z", "url(#gWing)", 2.6)
        s += '<path d="M178,156 Q172,170 160,174 M182,144 Q176,158 164,164" stroke="#d8bb90" stroke-width="2.2" fill="none" stroke-linecap="round"/>'
        # eyes
        for ex in (100, 134):
            if wink and ex == 134:
                s += f'<path d="M124,80 Q134,70 144,80" stroke="{OL2}" stroke-width="4" fill="none" stroke-linecap="round"/>'
                s += f'<path d="M126,70 L122,66 M134,67 L134,62 M142,70 L146,66" stroke="{OL2}" stroke-width="2.4" stroke-linecap="round"/>'
                continue
            s += f'<ellipse cx="{ex}" cy="80" rx="11" ry="13" fill="#fff" stroke="{OL}" stroke-width="2.4"/>'
            s += f'<ellipse cx="{ex + 2}" cy="82" rx="7" ry="8.5" fill="#2b1b10"/>'
            s += f'<circle cx="{ex + 4}" cy="78" r="3" fill="#fff"/><circle cx="{ex - 1}" cy="86" r="1.4" fill="#fff"/>'
        # cheeks
        s += '<ellipse cx="84" cy="100" rx="9" ry="5.5" fill="#ff8f8f" opacity=".6"/><ellipse cx="150" cy="100" rx="9" ry="5.5" fill="#ff8f8f" opacity=".6"/>'
        # wattle and beak
        s += P("M112,106 C106,118 108,130 116,130 C122,128 122,116 118,106 Z", "url(#gComb)", 2.2)
        s += P("M101,96 C106,86 128,86 133,96 C126,104 108,104 101,96 Z", "url(#gBeak)", 2.4)
        s += P("M106,100 C112,110 122,110 128,100 C122,103 112,103 106,100 Z", "#e98414", 2)
        s += '<path d="M108,93 Q116,89 124,91" stroke="#fff3b0" stroke-width="2.4" fill="none" stroke-linecap="round"/>'
        if wink:
            s += sparkle(200, 40, 10, "#ffe35a") + sparkle(218, 70, 6, "#fff")
        bodies.append(s)
    return doc(480, 240, "\n".join(group(b, i * 240, 0) for i, b in enumerate(bodies)), CHICK_DEFS)


def map_chicken():
    """Side view, head down pecking at the ground; feet on y 60."""
    s = '<ellipse cx="36" cy="60" rx="24" ry="3.5" fill="#000" opacity=".22"/>'
    s += hen_foot(36, 58, .42, 1.6) + hen_foot(46, 58, .42, 1.6)
    # tail
    s += P("M54,30 C60,20 66,14 66,8 C60,10 56,14 52,18 C56,10 56,6 54,2 C48,8 46,16 46,24 Z", "url(#gTail)", 1.6)
    s += blob([(40, 36, 17), (28, 40, 12)], "url(#gHen)", OL, 2)
    # neck and head down to the ground
    s += P("M28,32 C20,34 16,42 15,48 L23,50 C25,44 28,40 33,38 Z", "url(#gHen)", 1.8)
    s += '<circle cx="16" cy="49" r="7.5" fill="url(#gHen)" stroke="' + OL + '" stroke-width="1.8"/>'
    s += P("M12,43 C10,38 14,37 15,41 C15,36 19,36 19,41 C20,38 24,39 22,43 Z", "url(#gComb)", 1.4)
    s += P("M10,51 L5,57 L12,55 Z", "url(#gBeak)", 1.3)
    s += P("M14,55 C13,59 15,61 17,59 Z", "url(#gComb)", 1.1)
    s += '<circle cx="15" cy="48" r="1.7" fill="#2b1b10"/>'
    s += P("M34,32 C44,30 52,36 50,44 C44,46 38,44 34,38 Z", "url(#gWing)", 1.6)
    s += '<path d="M40,38 Q45,41 49,41" stroke="#d8bb90" stroke-width="1.2" fill="none"/>'
    s += '<ellipse cx="36" cy="27" rx="7" ry="3.5" fill="#fff" opacity=".8" transform="rotate(-15 36 27)"/>'
    # grains and dust at the beak
    for x, y in ((4, 59), (9, 60.5), (1, 61)):
        s += f'<ellipse cx="{x}" cy="{y}" rx="1.6" ry="1" fill="#e6b04a" stroke="#a8741e" stroke-width=".5"/>'
    return doc(70, 64, s, CHICK_DEFS)


# ---- farmer, flag ------------------------------------------------------------------------------

FARM_DEFS = """
<linearGradient id="gDenim" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5b8fd6"/><stop offset="1" stop-color="#2e5aa0"/></linearGradient>
<linearGradient id="gShirt" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f0574a"/><stop offset="1" stop-color="#b8302a"/></linearGradient>
<linearGradient id="gStraw" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe08a"/><stop offset="1" stop-color="#dba440"/></linearGradient>
<linearGradient id="gMetal" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#e8edf2"/><stop offset="1" stop-color="#8c98a6"/></linearGradient>
<radialGradient id="gSkin" cx="0.4" cy="0.35" r="0.75"><stop offset="0" stop-color="#ffe0c4"/><stop offset="1" stop-color="#eab488"/></radialGradient>
"""


def farmer():
    s = '<ellipse cx="55" cy="150" rx="34" ry="5" fill="#000" opacity=".22"/>'
    # pitchfork behind the right hand
    s += f'<path d="M90,30 L90,148" stroke="{OL}" stroke-width="6" stroke-linecap="round"/><path d="M90,30 L90,148" stroke="#c68a4c" stroke-width="3.4" stroke-linecap="round"/>'
    s += P("M78,30 L78,12 M84,30 L84,8 M96,30 L96,8 M102,30 L102,12", "none", 3.4, OL)
    s += P("M78,30 L78,12 M84,30 L84,8 M96,30 L96,8 M102,30 L102,12", "none", 1.6, "#dfe6ee")
    s += P("M76,32 Q90,26 104,32 L104,35 Q90,30 76,35 Z", "url(#gMetal)", 1.5)
    # boots and legs
    s += P("M30,138 L30,150 L50,150 L50,142 Q50,138 46,138 Z", "#6b3f1f", 2)
    s += P("M60,138 L60,150 L80,150 L80,142 Q80,138 76,138 Z", "#6b3f1f", 2)
    s += P("M30,100 L31,140 L50,140 L53,112 L57,112 L60,140 L79,140 L80,100 Z", "url(#gDenim)", 2.2)
    s += '<path d="M55,112 L55,130" stroke="#24477f" stroke-width="1.5"/>'
    # shirt body and arms
    s += P("M26,66 Q55,56 84,66 L86,104 L24,104 Z", "url(#gShirt)", 2.2)
    for x in (34, 46, 64, 76):
        s += f'<path d="M{x},62 L{x},104" stroke="#8e2320" stroke-width="1.4" opacity=".45"/>'
    for y in (76, 90):
        s += f'<path d="M26,{y} L86,{y}" stroke="#8e2320" stroke-width="1.4" opacity=".45"/>'
    # overall bib and straps
    s += P("M36,80 L74,80 L76,106 L34,106 Z", "url(#gDenim)", 2)
    s += P("M36,80 L30,64 M74,80 L80,64", "none", 4.5, "#2e5aa0")
    s += '<circle cx="38" cy="83" r="2.2" fill="#f7c531" stroke="#8a5a12" stroke-width="1"/><circle cx="72" cy="83" r="2.2" fill="#f7c531" stroke="#8a5a12" stroke-width="1"/>'
    s += '<rect x="47" y="88" width="16" height="10" rx="2" fill="#4a7cc4" stroke="#24477f" stroke-width="1.2"/>'
    # left arm holding a basket of eggs, right arm to the fork
    s += P("M26,68 C16,74 14,92 22,106 L30,104 C28,94 28,84 32,76 Z", "url(#gShirt)", 2)
    s += P("M84,68 C92,72 94,80 92,88 L86,90 C86,84 84,78 82,74 Z", "url(#gShirt)", 2)
    s += '<circle cx="90" cy="88" r="6" fill="url(#gSkin)" stroke="' + OL + '" stroke-width="2"/>'
    s += egg(14, 100, 5, 6.5, -15, 1.4) + egg(24, 99, 5, 6.5, 10, 1.4)
    s += basket(8, 104, 26, 14, 1.8)
    s += '<circle cx="25" cy="108" r="6" fill="url(#gSkin)" stroke="' + OL + '" stroke-width="2"/>'
    # head
    s += '<rect x="48" y="54" width="14" height="10" fill="' + SKIN_D + '"/>'
    s += '<circle cx="55" cy="42" r="19" fill="url(#gSkin)" stroke="' + OL + '" stroke-width="2.2"/>'
    s += '<circle cx="36.5" cy="44" r="4" fill="url(#gSkin)" stroke="' + OL + '" stroke-width="1.8"/><circle cx="73.5" cy="44" r="4" fill="url(#gSkin)" stroke="' + OL + '" stroke-width="1.8"/>'
    s += '<circle cx="48" cy="42" r="2.6" fill="#2b1b10"/><circle cx="62" cy="42" r="2.6" fill="#2b1b10"/>'
    s += '<circle cx="49" cy="41" r=".9" fill="#fff"/><circle cx="63" cy="41" r=".9" fill="#fff"/>'
    s += '<ellipse cx="44" cy="50" rx="4" ry="2.5" fill="#ff8f8f" opacity=".55"/><ellipse cx="66" cy="50" rx="4" ry="2.5" fill="#ff8f8f" opacity=".55"/>'
    s += '<ellipse cx="55" cy="48" rx="3.5" ry="3" fill="#eaa47a" stroke="' + SKIN_D + '" stroke-width="1"/>'
    s += P("M45,53 Q50,50 55,53 Q60,50 65,53 Q60,57 55,55 Q50,57 45,53 Z", "#8a5a32", 1.4)
    s += '<path d="M49,57 Q55,61 61,57" stroke="' + OL + '" stroke-width="1.8" fill="none" stroke-linecap="round"/>'
    # straw hat
    s += P("M20,32 Q55,18 90,32 Q84,38 55,34 Q26,38 20,32 Z", "url(#gStraw)", 2.2)
    s += P("M38,30 C38,12 72,12 72,30 Q55,34 38,30 Z", "url(#gStraw)", 2.2)
    s += P("M38.5,26 Q55,30 71.5,26 L71.8,30 Q55,34 38.2,30 Z", "#e0453a", 1.4)
    s += '<path d="M44,18 Q52,13 62,15" stroke="#fff3c0" stroke-width="2" fill="none" stroke-linecap="round"/>'
    s += '<path d="M28,33 L26,36 M40,35 L39,38 M70,35 L71,38 M82,33 L84,36" stroke="#b8802a" stroke-width="1.2" stroke-linecap="round"/>'
    return doc(110, 160, s, FARM_DEFS)


def start_flag():
    s = '<ellipse cx="40" cy="85" rx="22" ry="4" fill="#000" opacity=".22"/>'
    s += f'<ellipse cx="26" cy="84" rx="11" ry="4.5" fill="url(#gStone)" stroke="{OL}" stroke-width="1.6"/>'
    s += f'<ellipse cx="38" cy="86" rx="6" ry="3" fill="url(#gStone)" stroke="{OL}" stroke-width="1.4"/>'
    s += f'<rect x="23" y="8" width="6" height="78" rx="2.5" fill="url(#gWoodH)" stroke="{OL}" stroke-width="2"/>'
    s += f'<circle cx="26" cy="7" r="5" fill="url(#gGold)" stroke="{OL}" stroke-width="1.8"/>'
    flag = "M29,12 C42,6 52,18 74,10 L74,44 C52,52 42,40 29,46 Z"
    s += '<clipPath id="fl"><path d="' + flag + '"/></clipPath>'
    s += '<g clip-path="url(#fl)"><rect x="29" y="0" width="46" height="56" fill="#fffaf0"/>'

    def top(x):  # the flag's upper edge, so the squares ripple with the cloth
        t = (x - 29) / 45
        return (1 - t) ** 3 * 12 + 3 * (1 - t) ** 2 * t * 6 + 3 * (1 - t) * t * t * 18 + t ** 3 * 10
    cols, rows, hgt = 6, 5, 34.0
    for c in range(cols):
        x0, x1 = 29 + c * 45 / cols, 29 + (c + 1) * 45 / cols
        for r in range(rows):
            if (r + c) % 2:
                continue
            y00, y01 = top(x0) + r * hgt / rows, top(x1) + r * hgt / rows
            s += (f'<path d="M{fmt(x0)},{fmt(y00)} L{fmt(x1 + .3)},{fmt(y01)} L{fmt(x1 + .3)},{fmt(y01 + hgt / rows + .3)} '
                  f'L{fmt(x0)},{fmt(y00 + hgt / rows + .3)} Z" fill="#2b2b33"/>')
    s += '<path d="M29,12 C42,6 52,18 74,10 L74,20 C52,28 42,16 29,22 Z" fill="#fff" opacity=".18"/></g>'
    s += P(flag, "none", 2)
    return doc(80, 90, s, MAP_DEFS)


# ---- map decorations ---------------------------------------------------------------------

MAP_DEFS = """
<radialGradient id="gLeaf" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="#8fd957"/><stop offset="1" stop-color="#2f8a2c"/></radialGradient>
<linearGradient id="gHay" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe07a"/><stop offset="1" stop-color="#d39a2c"/></linearGradient>
<linearGradient id="gBarn" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e5493c"/><stop offset="1" stop-color="#a92a22"/></linearGradient>
<linearGradient id="gRoof" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8a6a5a"/><stop offset="1" stop-color="#5d463b"/></linearGradient>
<linearGradient id="gWater" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7fd0f5"/><stop offset="1" stop-color="#3f95d6"/></linearGradient>
<linearGradient id="gStone" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f1f0ea"/><stop offset="1" stop-color="#b9b4a6"/></linearGradient>
<linearGradient id="gGrassB" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#86d25a"/><stop offset="1" stop-color="#4ea23a"/></linearGradient>
"""


def shadow(cx, cy, rx, ry=None):
    return f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry or rx * .18)}" fill="#1e4a14" opacity=".28"/>'


def flower(x, y, r, col, centre="#ffd23a", sw=1.0):
    s = ""
    for i in range(5):
        a = math.radians(i * 72 - 90)
        s += f'<circle cx="{fmt(x + r * math.cos(a))}" cy="{fmt(y + r * math.sin(a))}" r="{fmt(r * .72)}" fill="{col}" stroke="{OL}" stroke-width="{fmt(sw)}"/>'
    s += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r * .6)}" fill="{centre}" stroke="{OL}" stroke-width="{fmt(sw * .8)}"/>'
    return s


def tuft(x, y, s=1.0, c1="#5fb544", c2="#3d8f2e"):
    d = (f"M{fmt(x - 10 * s)},{fmt(y)} Q{fmt(x - 9 * s)},{fmt(y - 12 * s)} {fmt(x - 14 * s)},{fmt(y - 20 * s)} Q{fmt(x - 4 * s)},{fmt(y - 12 * s)} {fmt(x - 3 * s)},{fmt(y - 6 * s)} "
         f"Q{fmt(x - 2 * s)},{fmt(y - 18 * s)} {fmt(x + 1 * s)},{fmt(y - 28 * s)} Q{fmt(x + 5 * s)},{fmt(y - 16 * s)} {fmt(x + 4 * s)},{fmt(y - 6 * s)} "
         f"Q{fmt(x + 8 * s)},{fmt(y - 14 * s)} {fmt(x + 15 * s)},{fmt(y - 19 * s)} Q{fmt(x + 10 * s)},{fmt(y - 10 * s)} {fmt(x + 10 * s)},{fmt(y)} Z")
    return P(d, f"url(#gGrassB)", 1.6 * min(1, s + .2), "#2f6e22")


def apple_tree():
    s = shadow(60, 104, 40, 6)
    s += P("M52,104 C54,90 54,72 50,58 L70,58 C66,72 66,90 68,104 Z", "url(#gWoodH)", 2.2)
    s += P("M60,74 C66,66 72,64 78,60", "none", 4, "#8a5628")
    circles = [(60, 35, 25), (37, 48, 19), (83, 48, 19), (46, 26, 15), (75, 26, 16), (60, 60, 17), (31, 60, 12), (90, 62, 12)]
    s += blob(circles, "url(#gLeaf)", "#2a5e1e", 2.4)
    s += '<ellipse cx="44" cy="18" rx="10" ry="6" fill="#c4f08a" opacity=".55" transform="rotate(-25 44 18)"/>'
    for x, y in ((40, 40), (70, 30), (84, 54), (56, 52), (30, 58), (62, 14), (92, 40)):
        s += f'<circle cx="{x}" cy="{y}" r="5.5" fill="url(#gHeart)" stroke="#7a1c1c" stroke-width="1.4"/>'
        s += f'<circle cx="{x - 1.8}" cy="{y - 1.8}" r="1.5" fill="#fff" opacity=".8"/><path d="M{x},{y - 5} L{x + 1.5},{y - 8}" stroke="#5a3a1f" stroke-width="1.2"/>'
    s += f'<circle cx="80" cy="100" r="5" fill="url(#gHeart)" stroke="#7a1c1c" stroke-width="1.4"/>'
    return s


def haystack():
    s = shadow(60, 104, 46, 6)
    s += P("M14,102 C10,70 30,30 60,28 C90,30 110,70 106,102 Z", "url(#gHay)", 2.4, "#8a5a12")
    s += P("M30,60 Q60,50 90,60", "none", 2, "#b9821f")
    s += P("M22,80 Q60,70 98,80", "none", 2, "#b9821f")
    rnd = random.Random(3)
    for _ in range(40):
        x = rnd.uniform(22, 98)
        y = rnd.uniform(38, 98)
        if abs(x - 60) > (y - 26) * 0.62:
            continue
        a = rnd.uniform(-40, 40)
        s += f'<path d="M{fmt(x)},{fmt(y)} l{fmt(6 * math.sin(math.radians(a)))},{fmt(-6 * math.cos(math.radians(a)))}" stroke="{rnd.choice(["#fff0a8", "#b9821f"])}" stroke-width="1.3" stroke-linecap="round"/>'
    s += P("M38,40 Q50,32 62,33", "none", 3, "#fff3b8")
    s += P("M14,102 L8,106 M18,102 L16,107 M104,102 L110,106 M100,103 L103,107", "none", 1.8, "#b9821f")
    s += P("M58,28 L52,16 M60,28 L62,14 M62,28 L70,18", "none", 2, "#b9821f")
    return s


def fence_piece():
    s = shadow(60, 104, 50, 5)
    for x in (16, 60, 104):
        s += P(f"M{x - 6},102 L{x - 6},42 L{x},34 L{x + 6},42 L{x + 6},102 Z", "url(#gWoodH)", 2.2)
    for y in (52, 78):
        s += f'<rect x="6" y="{y}" width="108" height="11" rx="2" fill="url(#gWood)" stroke="{OL}" stroke-width="2.2"/>'
        s += f'<path d="M12,{y + 3} L108,{y + 3}" stroke="#ffd9a8" stroke-width="1.6" opacity=".6"/>'
    for x in (16, 60, 104):
        for y in (57.5, 83.5):
            s += f'<circle cx="{x}" cy="{y}" r="1.6" fill="#6a5a4a"/>'
    s += tuft(20, 104, .6) + tuft(88, 104, .7)
    return s


def small_barn(sc=1.0):
    s = shadow(60, 104, 50, 6)
    s += P("M14,104 L14,54 L60,24 L106,54 L106,104 Z", "url(#gBarn)", 2.4)
    for x in range(22, 104, 10):
        s += f'<path d="M{x},58 L{x},102" stroke="#8e2320" stroke-width="1.2" opacity=".5"/>'
    s += P("M8,58 L60,20 L112,58 L106,62 L60,30 L14,62 Z", "url(#gRoof)", 2.2)
    s += P("M40,104 L40,70 L80,70 L80,104 Z", "#fff6e6", 2.2)
    s += P("M44,102 L44,74 L76,74 L76,102 Z M44,74 L76,102 M76,74 L44,102", "#b8302a", 2)
    s += P("M50,44 L70,44 L70,58 L50,58 Z", "#fff6e6", 2)
    s += '<rect x="53" y="47" width="14" height="8" fill="#ffd76a"/>'
    s += P("M60,44 L60,58 M50,51 L70,51", "none", 1.6, "#b8302a")
    s += '<path d="M22,56 L58,30" stroke="#b8a49a" stroke-width="2" stroke-linecap="round" opacity=".7"/>'
    return s


def duck(x, y, flip=1):
    body = P("M-10,0 C-10,-7 4,-8 8,-4 L12,-6 C12,2 6,6 -2,6 C-8,6 -11,3 -10,0 Z", "#fffdf5", 1.6)
    body += '<circle cx="-6" cy="-9" r="5" fill="#fffdf5" stroke="' + OL + '" stroke-width="1.6"/>'
    body += P("M-11,-9 L-16,-7.5 L-11,-6.5 Z", "#f39a1f", 1.2)
    body += '<circle cx="-7" cy="-10" r="1.1" fill="#2b1b10"/>'
    body += P("M-2,-2 Q4,-4 7,0", "none", 1.4, "#d8c9a8")
    return f'<g transform="translate({x},{y}) scale({flip},1)">{body}</g>'


def pond():
    s = '<ellipse cx="60" cy="88" rx="56" ry="20" fill="#8a7a5a" stroke="' + OL + '" stroke-width="2.2"/>'
    s += '<ellipse cx="60" cy="86" rx="52" ry="17" fill="url(#gWater)" stroke="#2f6fa3" stroke-width="1.5"/>'
    s += '<path d="M24,84 Q34,80 44,84 M70,92 Q80,88 90,92 M50,96 Q56,94 62,96" stroke="#dff4ff" stroke-width="1.8" fill="none" stroke-linecap="round"/>'
    for x, y in ((8, 92), (18, 102), (100, 100), (112, 90), (36, 106), (84, 106)):
        s += f'<ellipse cx="{x}" cy="{y}" rx="6" ry="4" fill="url(#gStone)" stroke="{OL}" stroke-width="1.3"/>'
    # reeds
    for x, h in ((98, 36), (104, 30), (92, 26)):
        s += f'<path d="M{x},84 L{x},{84 - h}" stroke="#3d8f2e" stroke-width="2.2" stroke-linecap="round"/>'
        s += f'<rect x="{x - 2.5}" y="{84 - h}" width="5" height="11" rx="2.5" fill="#8a5628" stroke="{OL}" stroke-width="1.2"/>'
    s += P("M86,84 Q88,66 94,56 Q92,70 92,84 Z", "url(#gGrassB)", 1.3, "#2f6e22")
    s += duck(44, 84) + duck(70, 90, -1)
    s += '<ellipse cx="44" cy="90" rx="12" ry="2" fill="#2f6fa3" opacity=".35"/><ellipse cx="70" cy="96" rx="12" ry="2" fill="#2f6fa3" opacity=".35"/>'
    s += '<ellipse cx="30" cy="72" rx="7" ry="3" fill="#4fb84a" stroke="#2f6e22" stroke-width="1.2"/>'
    return s


def flower_patch():
    s = shadow(60, 104, 48, 6)
    s += P("M10,104 C10,84 30,72 60,72 C90,72 110,84 110,104 Z", "url(#gGrassB)", 2.2, "#2f6e22")
    rnd = random.Random(11)
    cols = ["#ff6b8a", "#ffd23a", "#ffffff", "#b57cf0", "#ff8a3d", "#6ec3ff"]
    spots = [(26, 86), (40, 78), (56, 74), (72, 78), (88, 84), (34, 94), (52, 90), (70, 92), (86, 96), (18, 98), (100, 98), (62, 100), (44, 100)]
    for i, (x, y) in enumerate(spots):
        h = rnd.uniform(10, 22)
        s += f'<path d="M{x},{y} Q{x + 2},{y - h / 2} {x},{y - h}" stroke="#2f7a22" stroke-width="2" fill="none"/>'
        s += f'<ellipse cx="{x + 4}" cy="{y - h / 2}" rx="4" ry="2" fill="#5fb544" stroke="#2f6e22" stroke-width="1" transform="rotate(-30 {x + 4} {y - h / 2})"/>'
    rnd = random.Random(11)
    for i, (x, y) in enumerate(spots):
        h = rnd.uniform(10, 22)
        s += flower(x, y - h, 4.8, cols[i % len(cols)], "#ffd23a" if cols[i % len(cols)] != "#ffd23a" else "#ff8a3d", 1.1)
    s += '<path d="M92,40 q4,-6 8,0 q4,-6 8,0" stroke="' + OL + '" stroke-width="1.4" fill="#fff" opacity=".9"/>'
    return s


def windmill():
    s = shadow(58, 104, 34, 6)
    s += P("M40,104 L48,44 L68,44 L76,104 Z", "url(#gStone)", 2.4)
    for y in (60, 76, 92):
        w = 10 + (y - 44) * 0.14
        s += f'<path d="M{fmt(58 - w - 1)},{y} L{fmt(58 + w + 1)},{y}" stroke="#a49e8e" stroke-width="1.4"/>'
    s += P("M52,104 L52,88 Q58,82 64,88 L64,104 Z", "#8a5628", 2)
    s += P("M44,46 L58,30 L72,46 Z", "url(#gBarn)", 2.2)
    s += '<circle cx="58" cy="60" r="4.5" fill="#ffd76a" stroke="' + OL + '" stroke-width="1.6"/>'
    hub = (58, 42)
    for ang in (20, 110, 200, 290):
        blade = (f'<path d="M0,-3 L37,-3 L37,3 L0,3 Z" fill="#a86a34" stroke="{OL}" stroke-width="1.6"/>'
                 f'<path d="M10,3 L37,3 L37,12 L10,10 Z" fill="#fff6e6" stroke="{OL}" stroke-width="1.6" stroke-linejoin="round"/>'
                 f'<path d="M17,4 L17,10.5 M24,4 L24,11 M31,4 L31,11.5" stroke="#c9b89a" stroke-width="1.2"/>')
        s += group(blade, hub[0], hub[1], rot=ang)
    s += f'<circle cx="{hub[0]}" cy="{hub[1]}" r="5" fill="#7a4620" stroke="{OL}" stroke-width="1.8"/>'
    return s


def farm_items():
    parts = [apple_tree(), haystack(), fence_piece(), small_barn(), pond(), flower_patch(), windmill()]
    return doc(120 * 7, 110, "\n".join(group(b, i * 120, 0) for i, b in enumerate(parts)), MAP_DEFS + CHICK_DEFS)


def map_decorations():
    s0 = shadow(30, 45, 18, 3) + tuft(22, 45, .85) + tuft(38, 45, .7) + tuft(30, 46, 1.05)
    s1 = shadow(30, 45, 26, 4)
    s1 += blob([(30, 28, 15), (16, 34, 11), (44, 34, 11), (22, 22, 9), (40, 22, 10), (30, 38, 10)], "url(#gLeaf)", "#2a5e1e", 2)
    s1 += '<ellipse cx="22" cy="19" rx="6" ry="3.5" fill="#c4f08a" opacity=".55" transform="rotate(-25 22 19)"/>'
    for x, y, c in ((20, 28, "#ff6b8a"), (34, 20, "#ffffff"), (42, 32, "#ff6b8a"), (28, 36, "#ffd23a"), (12, 36, "#ffffff"), (48, 38, "#ffd23a"), (27, 16, "#ff6b8a")):
        s1 += flower(x, y, 2.6, c, "#ffd23a" if c != "#ffd23a" else "#ff8a3d", .8)
    return doc(120, 50, group(s0, 0, 0) + group(s1, 60, 0), MAP_DEFS)


def map_fence():
    w = 1280
    s = ""
    # back grass band
    s += '<path d="M0,36 ' + " ".join(f"Q{x + 10},{30 if (x // 20) % 2 else 33} {x + 20},36" for x in range(0, w, 20)) + ' L1280,60 L0,60 Z" fill="#4e9f37"/>'
    for y, h in ((18, 11), (34, 11)):
        s += f'<rect x="-4" y="{y + 2}" width="{w + 8}" height="{h}" rx="2" fill="#000" opacity=".18"/>'
        s += f'<rect x="-4" y="{y}" width="{w + 8}" height="{h}" rx="2" fill="url(#gWood)" stroke="{OL}" stroke-width="2"/>'
        s += f'<path d="M0,{y + 3} L{w},{y + 3}" stroke="#ffd9a8" stroke-width="1.6" opacity=".55"/>'
    for x in range(24, w, 80):
        s += f'<rect x="{x - 5}" y="{8}" width="12" height="48" rx="2" fill="#000" opacity=".15"/>'
        s += P(f"M{x - 7},56 L{x - 7},12 L{x},4 L{x + 7},12 L{x + 7},56 Z", "url(#gWoodH)", 2)
        s += f'<circle cx="{x}" cy="23.5" r="1.6" fill="#6a5a4a"/><circle cx="{x}" cy="39.5" r="1.6" fill="#6a5a4a"/>'
    # front grass with tufts and the odd flower
    s += '<path d="M0,50 ' + " ".join(f"Q{x + 8},{41 if (x // 16) % 2 else 45} {x + 16},50" for x in range(0, w, 16)) + ' L1280,60 L0,60 Z" fill="url(#gGrassB)" stroke="#2f6e22" stroke-width="1.5"/>'
    rnd = random.Random(5)
    for x in range(10, w, 37):
        s += tuft(x + rnd.uniform(-6, 6), 58, rnd.uniform(.45, .7))
    for x in range(60, w, 150):
        xx = x + rnd.uniform(-20, 20)
        s += f'<path d="M{fmt(xx)},56 L{fmt(xx)},44" stroke="#2f7a22" stroke-width="1.6"/>' + flower(xx, 42, 3.2, rnd.choice(["#ff6b8a", "#fff", "#ffd23a"]), "#ff8a3d", .9)
    return doc(w, 60, s, MAP_DEFS)


def path_stone():
    bodies = []
    s = '<ellipse cx="9" cy="7.3" rx="7.8" ry="4.4" fill="#3a5a22" opacity=".35"/>'
    s += '<path d="M2,6 C2,2.5 6,1.5 9.5,1.5 C13.5,1.5 16.5,3 16.5,6 C16.5,9 13,10 9,10 C5,10 2,9 2,6 Z" fill="url(#gStone)" stroke="#6b5a44" stroke-width="1.1"/>'
    s += '<ellipse cx="7" cy="4.2" rx="3.5" ry="1.3" fill="#fff" opacity=".8"/>'
    bodies.append(s)
    s = '<ellipse cx="9" cy="7" rx="8.5" ry="4.5" fill="#3a5a22" opacity=".3"/>'
    s += '<path d="M1,6 C1,3 5,1.5 9,2 C13,1.5 17,3 17,6 C17,9.5 12,10.5 9,10 C5,10.5 1,9 1,6 Z" fill="#c89a62" stroke="#7a5230" stroke-width="1"/>'
    s += '<ellipse cx="6" cy="5.5" rx="2.2" ry="1.5" fill="#e8d8c0" stroke="#7a5230" stroke-width=".7"/><ellipse cx="12" cy="7" rx="1.8" ry="1.2" fill="#e8d8c0" stroke="#7a5230" stroke-width=".7"/>'
    s += '<ellipse cx="9" cy="3.8" rx="3.5" ry="1" fill="#e6c28a" opacity=".9"/>'
    bodies.append(s)
    s = '<ellipse cx="9" cy="7.5" rx="7.5" ry="4" fill="#3a5a22" opacity=".35"/>'
    s += '<path d="M2.5,6.5 C2,3.5 5,2 8,2.2 C12,1.5 16,3 15.8,6 C15.5,8.8 12.5,10 8.5,9.8 C5,9.8 3,8.8 2.5,6.5 Z" fill="#d8d2c2" stroke="#6b5a44" stroke-width="1.1"/>'
    s += '<path d="M9,2.5 L8,6 L10.5,8" stroke="#9e9682" stroke-width=".7" fill="none"/>'
    s += '<ellipse cx="6" cy="4.5" rx="2.5" ry="1.1" fill="#fff" opacity=".8"/>'
    bodies.append(s)
    return doc(54, 12, "".join(group(b, i * 18, 0) for i, b in enumerate(bodies)), MAP_DEFS)


# ---- backgrounds ---------------------------------------------------------------------------

def map_backdrop():
    W, H = 1280, 720
    rnd = random.Random(2024)
    defs = MAP_DEFS + """
<linearGradient id="gMeadow" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#a9dd72"/><stop offset="0.35" stop-color="#92d160"/><stop offset="1" stop-color="#6cbb48"/></linearGradient>
<radialGradient id="gPatchL" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#c8ee8c" stop-opacity=".55"/><stop offset="1" stop-color="#c8ee8c" stop-opacity="0"/></radialGradient>
<radialGradient id="gPatchD" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#4f9f38" stop-opacity=".4"/><stop offset="1" stop-color="#4f9f38" stop-opacity="0"/></radialGradient>
<radialGradient id="gVign" cx="0.5" cy="0.5" r="0.75"><stop offset="0.6" stop-color="#1e4a14" stop-opacity="0"/><stop offset="1" stop-color="#1e4a14" stop-opacity=".28"/></radialGradient>
"""
    s = f'<rect width="{W}" height="{H}" fill="url(#gMeadow)"/>'
    for _ in range(26):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        rx = rnd.uniform(90, 220)
        g = rnd.choice(["gPatchL", "gPatchD", "gPatchL"])
        s += f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(rx)}" ry="{fmt(rx * rnd.uniform(.35, .6))}" fill="url(#{g})"/>'
    # mown stripes give the gentle tilt of the ground
    for i in range(9):
        y = 40 + i * 80 + i * i * 1.5
        s += f'<path d="M0,{fmt(y)} Q640,{fmt(y - 24)} 1280,{fmt(y)} L1280,{fmt(y + 34 + i * 2)} Q640,{fmt(y + 10 + i * 2)} 0,{fmt(y + 34 + i * 2)} Z" fill="#ffffff" opacity=".045"/>'
    # distant hedge along the top edge
    hedge = [(x, rnd.uniform(-6, 10), rnd.uniform(26, 40)) for x in range(-20, W + 40, 44)]
    s += "".join(f'<circle cx="{x}" cy="{fmt(y)}" r="{fmt(r + 2)}" fill="#2f6e22" opacity=".5"/>' for x, y, r in hedge)
    s += "".join(f'<circle cx="{x}" cy="{fmt(y - 2)}" r="{fmt(r)}" fill="#5aa83e"/>' for x, y, r in hedge)
    s += "".join(f'<circle cx="{fmt(x - r * .3)}" cy="{fmt(y - r * .4)}" r="{fmt(r * .45)}" fill="#86cf5c" opacity=".6"/>' for x, y, r in hedge)
    # grass blades
    for _ in range(900):
        x, y = rnd.uniform(0, W), rnd.uniform(40, H)
        sc = 0.5 + y / H * 0.7
        c = rnd.choice(["#5ea640", "#4f9636", "#b6e57e", "#78bf50"])
        a = rnd.uniform(-25, 25)
        dx = math.sin(math.radians(a)) * 7 * sc
        s += f'<path d="M{fmt(x)},{fmt(y)} q{fmt(dx * .3)},{fmt(-4 * sc)} {fmt(dx)},{fmt(-7 * sc)}" stroke="{c}" stroke-width="{fmt(1.4 * sc)}" stroke-linecap="round" fill="none" opacity=".75"/>'
    # a few flowers and clover
    for _ in range(38):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(70, H - 20)
        sc = 0.6 + y / H * 0.7
        c = rnd.choice(["#ffffff", "#ffffff", "#ffe05a", "#ff9ab8", "#c9a2ff"])
        s += flower(x, y, 3.4 * sc, c, "#ffc93a" if c != "#ffe05a" else "#ff8a3d", .7)
    for _ in range(20):
        x, y = rnd.uniform(0, W), rnd.uniform(60, H)
        s += "".join(f'<circle cx="{fmt(x + dx)}" cy="{fmt(y + dy)}" r="2.6" fill="#4f9f38" opacity=".7"/>' for dx, dy in ((0, -2.4), (-2.4, 1), (2.4, 1)))
    s += f'<rect width="{W}" height="{H}" fill="url(#gVign)"/>'
    return doc(W, H, s, defs)


def hill(points, fill, stroke=None, sw=0, right=1300, bottom=760):
    # smooth curve through the midpoints of the given ridge points
    pts = points
    d = f"M{pts[0][0]},{pts[0][1]} "
    for i in range(1, len(pts) - 1):
        mx, my = (pts[i][0] + pts[i + 1][0]) / 2, (pts[i][1] + pts[i + 1][1]) / 2
        d += f"Q{pts[i][0]},{pts[i][1]} {fmt(mx)},{fmt(my)} "
    d += f"L{pts[-1][0]},{pts[-1][1]} L{right},{bottom} L-20,{bottom} Z"
    st = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{st}/>'


def big_barn(x, y, s):
    b = P("M0,200 L0,84 L40,40 L140,40 L180,84 L180,200 Z", "url(#gBarn)", 3)
    for xx in range(12, 180, 14):
        b += f'<path d="M{xx},88 L{xx},198" stroke="#8e2320" stroke-width="1.6" opacity=".5"/>'
    b += P("M-10,90 L36,30 L144,30 L190,90 L178,94 L138,42 L42,42 L2,94 Z", "url(#gRoof)", 3)
    b += P("M36,30 L90,-4 L144,30 Z", "url(#gRoof)", 3)
    b += P("M56,200 L56,120 L124,120 L124,200 Z", "#fff6e6", 3)
    b += P("M62,198 L62,126 L118,126 L118,198 Z M62,126 L118,198 M118,126 L62,198", "#b8302a", 2.6)
    b += P("M74,58 L106,58 L106,86 L74,86 Z", "#fff6e6", 2.6)
    b += '<rect x="79" y="63" width="22" height="18" fill="#ffd76a"/>'
    b += P("M90,58 L90,86 M74,72 L106,72", "none", 2, "#b8302a")
    b += '<path d="M10,92 L42,48" stroke="#b8a49a" stroke-width="3" stroke-linecap="round" opacity=".6"/>'
    # silo
    silo = P("M196,200 L196,60 C196,36 246,36 246,60 L246,200 Z", "url(#gStone)", 3)
    silo += P("M192,62 C192,22 250,22 250,62 Z", "#8a9aa8", 3)
    for yy in (90, 120, 150, 180):
        silo += f'<path d="M197,{yy} L245,{yy}" stroke="#a49e8e" stroke-width="1.6"/>'
    silo += '<path d="M204,64 L204,196" stroke="#fff" stroke-width="4" opacity=".5"/>'
    return group(silo + b, x, y, s)


def nest_with_eggs(cx, cy):
    s = f'<ellipse cx="{cx}" cy="{cy + 26}" rx="120" ry="16" fill="#1e4a14" opacity=".3"/>'
    s += f'<path d="M{cx - 112},{cy} C{cx - 110},{cy + 40} {cx + 110},{cy + 40} {cx + 112},{cy} Z" fill="url(#gHay)" stroke="#8a5a12" stroke-width="3"/>'
    eggs = [(-56, -16, 20, 26, -14), (-14, -26, 22, 28, 4), (30, -20, 21, 27, 12), (66, -8, 18, 23, 22), (-86, -2, 16, 21, -26)]
    for dx, dy, rx, ry, r in eggs:
        s += egg(cx + dx, cy + dy, rx, ry, r, 3)
    s += f'<path d="M{cx - 116},{cy + 2} C{cx - 100},{cy + 28} {cx + 100},{cy + 28} {cx + 116},{cy + 2} C{cx + 90},{cy + 12} {cx - 90},{cy + 12} {cx - 116},{cy + 2} Z" fill="#f2c35a" stroke="#8a5a12" stroke-width="3"/>'
    rnd = random.Random(9)
    for _ in range(46):
        a = rnd.uniform(0, math.pi)
        x = cx + math.cos(a) * rnd.uniform(60, 122)
        y = cy + 8 + math.sin(a) * rnd.uniform(4, 24)
        ang = rnd.uniform(-70, 70)
        ln = rnd.uniform(12, 24)
        s += f'<path d="M{fmt(x)},{fmt(y)} l{fmt(ln * math.cos(math.radians(ang)))},{fmt(ln * math.sin(math.radians(ang)))}" stroke="{rnd.choice(["#ffe48a", "#c48a2a", "#e0a83e"])}" stroke-width="2.4" stroke-linecap="round"/>'
    return s


def title_letters(cx, base):
    """The game's name in chunky outlined letters, each tilted and bounced a little."""
    letters = [("E", .70, -5, 0), ("g", .73, 4, 6), ("g", .73, -4, 2), ("f", .47, 5, -3), ("a", .69, -5, 5), ("l", .37, 4, -2), ("l", .37, -3, 4)]
    size = 118
    gap = 8
    total = sum(w for _, w, _, _ in letters) * size + gap * (len(letters) - 1)
    x = cx - total / 2
    cols = [("#ffe35a", "#ff9a1c"), ("#fff2c8", "#f4c27a"), ("#fff2c8", "#f4c27a"), ("#ffe35a", "#ff9a1c"), ("#ffe35a", "#ff9a1c"), ("#ffe35a", "#ff9a1c"), ("#ffe35a", "#ff9a1c")]
    defs = ""
    layers = ["", "", "", ""]
    for i, (ch, w, rot, dy) in enumerate(letters):
        lx = x + w * size / 2
        x += w * size + gap
        y = base - dy
        top, bot = cols[i]
        defs += (f'<linearGradient id="gL{i}" x1="0" y1="0" x2="0" y2="1"><stop offset="0.2" stop-color="{top}"/>'
                 f'<stop offset="1" stop-color="{bot}"/></linearGradient>')
        t = f'transform="rotate({rot} {fmt(lx)} {fmt(y - 40)})"'
        base_attr = f'x="{fmt(lx)}" y="{fmt(y)}" font-family="DejaVu Sans" font-weight="bold" font-size="{size}" text-anchor="middle" {t}'
        layers[0] += f'<text {base_attr} dy="9" fill="#3e2612" stroke="#3e2612" stroke-width="21" stroke-linejoin="round" opacity=".35">{ch}</text>'
        layers[1] += f'<text {base_attr} fill="#5b3a1f" stroke="#5b3a1f" stroke-width="19" stroke-linejoin="round">{ch}</text>'
        layers[2] += f'<text {base_attr} fill="#fff" stroke="#fff" stroke-width="8" stroke-linejoin="round">{ch}</text>'
        layers[3] += f'<text {base_attr} fill="url(#gL{i})">{ch}</text>'
        layers[3] += f'<text {base_attr} fill="none" stroke="#d06a0c" stroke-width="1.5" opacity=".6">{ch}</text>'
    return defs, "".join(layers)


# The title backdrop is drawn on a canvas of 1920 x 1080 and shown cropped to fill the view,
# whose shape runs from 4:3 to 3:1: only the middle, TITLE_SAFE, is in sight at every shape,
# so the scene's subjects stay inside it. They also keep clear of where the start button
# (view centre - 200) and the title chicken (view centre + 200) stand at any of those shapes.
TITLE_CANVAS = (1920, 1080)
TITLE_SAFE = (240, 220, 1680, 860)
# The subjects' boxes on the canvas, for the manifest (the game's tests check them).
TITLE_SUBJECTS = {
    "logo": (470, 250, 1110, 425),
    "sun": (262, 240, 436, 414),
    "falling_egg": (1150, 232, 1222, 314),
    "barn": (300, 648, 540, 840),
    "nest": (838, 718, 1082, 830),
    "windmill": (884, 470, 996, 584),
}


def title_backdrop():
    W, H = TITLE_CANVAS
    defs = MAP_DEFS + CHICK_DEFS + """
<linearGradient id="gSky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5fc0f5"/><stop offset="0.6" stop-color="#aee3ff"/><stop offset="1" stop-color="#e8f8ff"/></linearGradient>
<radialGradient id="gSun" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff9c8"/><stop offset="0.35" stop-color="#ffe66a"/><stop offset="0.5" stop-color="#ffd84a" stop-opacity=".6"/><stop offset="1" stop-color="#fff2a0" stop-opacity="0"/></radialGradient>
<linearGradient id="gHill1" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#b5e07a"/><stop offset="1" stop-color="#86c85a"/></linearGradient>
<linearGradient id="gHill2" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8fd35e"/><stop offset="1" stop-color="#5eac40"/></linearGradient>
<linearGradient id="gHill3" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7cc84e"/><stop offset="1" stop-color="#3f9030"/></linearGradient>
<radialGradient id="gGlow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fffbe0" stop-opacity=".7"/><stop offset="1" stop-color="#fffbe0" stop-opacity="0"/></radialGradient>
"""
    s = f'<rect width="{W}" height="{H}" fill="url(#gSky)"/>'
    # sun with soft rays, top left of the safe area
    sx, sy = 349, 327
    for i in range(14):
        a0 = math.radians(i * 360 / 14)
        a1 = a0 + math.radians(9)
        s += (f'<path d="M{sx},{sy} L{fmt(sx + 760 * math.cos(a0))},{fmt(sy + 760 * math.sin(a0))} '
              f'L{fmt(sx + 760 * math.cos(a1))},{fmt(sy + 760 * math.sin(a1))} Z" fill="#fffbe0" opacity=".16"/>')
    s += f'<circle cx="{sx}" cy="{sy}" r="210" fill="url(#gSun)"/>'
    s += f'<circle cx="{sx}" cy="{sy}" r="84" fill="#ffe24a" stroke="#f0a818" stroke-width="5"/>'
    s += f'<circle cx="{sx - 24}" cy="{sy - 27}" r="27" fill="#fff7b8" opacity=".8"/>'
    # clouds, some in the margins that only wide or tall screens show
    for cx, cy, sc in ((620, 150, 80), (1500, 130, 86), (1560, 300, 56), (1060, 470, 44),
                       (130, 420, 60), (1820, 460, 60), (980, 60, 70), (200, 120, 64)):
        s += cloud(cx, cy, sc, 3)
    # far hills with tiny trees
    s += hill([(-20, 640), (240, 560), (560, 610), (900, 545), (1240, 600), (1560, 540), (1940, 590)], "url(#gHill1)", right=1940, bottom=1100)
    for tx, ty in ((640, 596), (680, 600), (1120, 582), (1400, 560), (1700, 552), (1740, 560), (180, 590)):
        s += f'<rect x="{tx - 4}" y="{ty - 8}" width="8" height="16" fill="#7a5230"/>'
        s += blob([(tx, ty - 22, 18), (tx - 11, ty - 11, 12), (tx + 11, ty - 11, 12)], "url(#gLeaf)", "#2f6e22", 2.6)
    # windmill on the far hill, between the start button and the chicken
    s += group(windmill(), 884, 470, 1.0)
    # middle hills
    s += hill([(-20, 700), (220, 650), (520, 690), (820, 660), (1180, 700), (1480, 650), (1940, 680)], "url(#gHill2)", right=1940, bottom=1100)
    # field rows on the right hill
    for i in range(8):
        y = 700 + i * 18
        s += f'<path d="M{1300 - i * 40},{y} Q1600,{y - 40} 1940,{y - 8}" stroke="#4d9a34" stroke-width="4" fill="none" opacity=".5"/>'
    # fence across the middle ground
    def fence_y(fx):
        return 742 + 14 * math.sin(fx / 260)
    fence = ""
    for fx in range(-10, 1960, 100):
        fy = fence_y(fx)
        fence += P(f"M{fx - 8},{fmt(fy + 56)} L{fx - 8},{fmt(fy)} L{fx},{fmt(fy - 10)} L{fx + 8},{fmt(fy)} L{fx + 8},{fmt(fy + 56)} Z", "url(#gWoodH)", 3)
    rails = ""
    for off in (12, 34):
        pts = " ".join(f"L{fx},{fmt(fence_y(fx) + off)}" for fx in range(-10, 1970, 40))
        rails += f'<path d="M-10,{fmt(fence_y(-10) + off)} {pts}" stroke="{OL}" stroke-width="16" fill="none" stroke-linejoin="round"/>'
        rails += f'<path d="M-10,{fmt(fence_y(-10) + off)} {pts}" stroke="#d39a5c" stroke-width="11" fill="none" stroke-linejoin="round"/>'
    s += rails + fence
    # near meadow
    s += hill([(-20, 800), (300, 775), (700, 815), (1100, 780), (1500, 810), (1940, 780)], "url(#gHill3)", right=1940, bottom=1100)
    rnd = random.Random(4)
    for _ in range(300):
        x, y = rnd.uniform(0, W), rnd.uniform(815, H)
        s += f'<path d="M{fmt(x)},{fmt(y)} q3,-8 {fmt(rnd.uniform(-6, 6))},{fmt(-16)}" stroke="{rnd.choice(["#2f7a22", "#9be35f"])}" stroke-width="2.6" stroke-linecap="round" fill="none" opacity=".7"/>'
    for _ in range(44):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(850, H - 14)
        s += flower(x, y, 7.5, rnd.choice(["#ffffff", "#ffe05a", "#ff9ab8"]), "#ffb52a", 1.5)
    s += tuft(200, 1050, 2.2) + tuft(1700, 1055, 2.4) + tuft(110, 960, 1.8) + tuft(1820, 950, 1.9)
    # the barn and its silo in the foreground, below where the start button stands
    s += big_barn(310, 648, 0.92)
    s += tuft(300, 842, 1.6) + tuft(545, 842, 1.5)
    # eggs in straw, bottom centre, in a warm glow
    s += '<ellipse cx="960" cy="780" rx="240" ry="80" fill="url(#gGlow)"/>'
    s += nest_with_eggs(960, 778)
    # the title, with a soft halo so it reads over the sky
    s += '<ellipse cx="790" cy="330" rx="400" ry="110" fill="url(#gGlow)"/>'
    ldefs, letters = title_letters(0, 0)
    s += group(letters, 790, 392, 1.22)
    s += sparkle(460, 280, 20, "#fff") + sparkle(1130, 360, 14, "#fff") + sparkle(1200, 420, 11, "#fff6b0")
    # a falling egg beside the name, streaks above it
    s += '<path d="M1170,236 L1166,262 M1186,232 L1184,258 M1202,238 L1202,260" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity=".85"/>'
    s += group(egg(0, 0, 17, 22, 14, 3.5), 1186, 290, 1.05)
    return doc(W, H, s, defs + ldefs)
