#!/usr/bin/env python3
"""Writes the bus-stop game's clips of files/library and, with --video, its bus animation
files/videos/animation_level2_bus_final.flv. Both outputs are committed; run this again after a change:

    python3 tools/art/make_busstation.py            # the SVG clips
    python3 tools/art/make_busstation.py --video    # the clips and the bus video (rsvg-convert, ffmpeg)

The scene is a street with a bus stop on the right: a tall timetable pillar carrying the three small clocks
and, on an arm, the dark departure board whose scrolling time the game lays over it; the round bus-stop sign
and the two characters waiting beside it. The bus itself is the video, drawn under the scene's front parts:
the same street with a yellow bus that drives in from the left, slows down, stops with its front door open
by 8 s, closes it and drives off to the right behind the pillar.
"""
import math
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import WIDE, n, pointing_hand  # noqa: E402

INK = "#2B2140"
W = 4
SKY = "#65BDDA"
YELLOW = "#FFC93C"
YELLOW_SHADE = "#C98A12"
TANGERINE = "#FF9F43"
CORAL = "#F25C54"
BLUE = "#3D8BE0"
GREEN = "#6CC551"
PINK = "#F78FB3"
NIGHT = "#34397A"
CREAM = "#FFF6E0"
GLASS = "#BFE3F2"
ROAD = "#6E7391"
KERB = "#E9D8B4"

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "files", "library")
VIDEO = os.path.join(ROOT, "files", "videos", "animation_level2_bus_final.flv")

# Where the scene's parts stand, in design units (1363 x 768).
CLOCKS = [(1040, 305), (1035, 467), (1030, 632)]
CLOCK_R = 66
BOARD = (550, 95, 590, 90)  # the scrolling display's window, turned 2 degrees about its top left
BUS_STOP_X = 40             # the bus's rear at the stop; its front is 860 further right
BUS_W = 860
GROUND = 612                # the road line under the bus's wheels
PAVEMENT = 690              # the front kerb; the pillar and the characters stand in front of it
FEET = 748


def svg(view, title, body, size=None):
    x, y, w, h = view
    sw, sh = size or (w, h)
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="{} {} {} {}" width="{}" height="{}">\n'
            '  <title>{}</title>\n{}\n</svg>\n').format(x, y, w, h, sw, sh, title, body)


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


# --- the street (shared by the scene and every video picture) ---

def house(x, w, h, colour, roof):
    top = 520 - h
    out = ['<rect x="{}" y="{}" width="{}" height="{}" rx="8" fill="{}" stroke="{}" stroke-width="{}"/>'.format(
        x, top, w, h + 20, colour, INK, W)]
    out.append('<path d="M{},{} L{},{} L{},{} Z" fill="{}" stroke="{}" stroke-width="{}" stroke-linejoin="round"/>'.format(
        x - 14, top + 4, x + w / 2, top - 56, x + w + 14, top + 4, roof, INK, W))
    for row in range(int((h - 40) // 80)):
        for col in range(int((w - 20) // 70)):
            out.append('<rect x="{}" y="{}" width="40" height="44" rx="8" fill="{}" stroke="{}" stroke-width="2"/>'.format(
                x + 22 + col * 70, top + 26 + row * 80, CREAM, INK))
    return out


def cloud(cx, cy, s):
    return ('<path d="M{a},{b} q0,-{r1} {r1},-{r1} q{r2},-{r3} {r4},0 q{r1},0 {r1},{r1} Z" fill="#FFFFFF" '
            'stroke="{ink}" stroke-width="2" stroke-linejoin="round"/>').format(
        a=cx - 60 * s, b=cy, r1=30 * s, r2=20 * s, r3=36 * s, r4=60 * s, ink=INK)


def street():
    out = ['<rect x="0" y="-126" width="{}" height="1020" fill="{}"/>'.format(WIDE, SKY)]
    # the sun and the clouds keep clear of the in-game buttons at the top left
    out.append('<circle cx="440" cy="84" r="52" fill="{}" stroke="{}" stroke-width="{}"/>'.format(YELLOW, INK, W))
    out += [cloud(330, 170, 0.9), cloud(760, 52, 0.8), cloud(1290, 40, 1.0)]
    out += house(-20, 250, 300, PINK, CORAL)
    out += house(270, 200, 230, TANGERINE, CORAL)
    out += house(510, 280, 330, "#9FD6A0", GREEN)
    out += house(830, 220, 250, "#F7B2CC", CORAL)
    out += house(1090, 300, 300, "#FFD98A", TANGERINE)
    # the street goes on to the right of the design area, for wider screens
    out += [cloud(1640, 120, 0.9)]
    out += house(1420, 240, 260, PINK, CORAL)
    out += house(1690, 260, 320, "#9FD6A0", GREEN)
    # far pavement, road with its lane marks, front pavement
    out.append('<rect x="-10" y="520" width="{}" height="40" fill="{}" stroke="{}" stroke-width="{}"/>'.format(WIDE + 20, KERB, INK, W))
    out.append('<rect x="-10" y="560" width="{}" height="{}" fill="{}"/>'.format(WIDE + 20, PAVEMENT - 560, ROAD))
    for x in range(-20, WIDE, 170):
        out.append('<rect x="{}" y="{}" width="90" height="10" rx="5" fill="#FFFFFF" fill-opacity="0.8"/>'.format(x, 645))
    out.append('<rect x="-10" y="{}" width="{}" height="220" fill="{}" stroke="{}" stroke-width="{}"/>'.format(
        PAVEMENT, WIDE + 20, KERB, INK, W))
    out.append('<rect x="-10" y="{}" width="{}" height="12" fill="#D3BE93"/>'.format(PAVEMENT + 2, WIDE + 20))
    return "\n  ".join(out)


# --- the bus, drawn with its rear at x and the road line at GROUND ---

def wheel(cx, cy, angle):
    spokes = "".join('<line x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}" stroke="{}" stroke-width="4" stroke-linecap="round"/>'.format(
        cx, cy, cx + 18 * math.cos(math.radians(angle + k * 120)), cy + 18 * math.sin(math.radians(angle + k * 120)), INK)
        for k in range(3))
    return ('<circle cx="{cx}" cy="{cy}" r="44" fill="#3A3550" stroke="{ink}" stroke-width="{w}"/>'
            '<circle cx="{cx}" cy="{cy}" r="22" fill="#C9CCE0" stroke="{ink}" stroke-width="{w}"/>{s}').format(
        cx=cx, cy=cy, ink=INK, w=W, s=spokes)


def bus(x, door=0.0, wheel_angle=0.0):
    """door: 0 closed, 1 wide open."""
    top, bottom = 262, GROUND - 14
    o = ['<g transform="translate({:.1f} 0)">'.format(x)]
    o.append('<rect x="0" y="{}" width="{}" height="{}" rx="36" fill="{}" stroke="{}" stroke-width="{}"/>'.format(
        top, BUS_W, bottom - top, YELLOW, INK, W))
    o.append('<rect x="4" y="{}" width="{}" height="34" fill="{}"/>'.format(bottom - 70, BUS_W - 8, YELLOW_SHADE))
    o.append('<rect x="0" y="{}" width="{}" height="16" fill="{}" stroke="{}" stroke-width="2"/>'.format(
        bottom - 128, BUS_W, INK, INK))
    # roof sign box and the destination light
    o.append('<rect x="60" y="{}" width="{}" height="26" rx="12" fill="{}" stroke="{}" stroke-width="{}"/>'.format(
        top - 22, BUS_W - 140, TANGERINE, INK, W))
    for k in range(6):
        o.append('<rect x="{}" y="{}" width="98" height="110" rx="16" fill="{}" stroke="{}" stroke-width="{}"/>'.format(
            34 + k * 112, top + 34, GLASS, INK, W))
        o.append('<path d="M{},{} l26,-26" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="8" stroke-linecap="round"/>'.format(
            50 + k * 112, top + 84))
    # the front: windscreen, door, lights, bumper
    o.append('<path d="M{a},{t} L{b},{t} Q{c},{t} {c},{u} L{c},{v} L{a},{v} Z" fill="{g}" stroke="{ink}" stroke-width="{w}" stroke-linejoin="round"/>'.format(
        a=BUS_W - 104, b=BUS_W - 40, c=BUS_W - 10, t=top + 34, u=top + 64, v=top + 170, g=GLASS, ink=INK, w=W))
    dx, dw = BUS_W - 210, 96
    o.append('<rect x="{}" y="{}" width="{}" height="{}" rx="8" fill="#3A3550" stroke="{}" stroke-width="{}"/>'.format(
        dx, top + 30, dw, bottom - top - 36, INK, W))
    shift = door * (dw / 2 - 8)
    for side, sx in ((0, dx - shift), (1, dx + dw / 2 + shift)):
        o.append('<rect x="{:.1f}" y="{}" width="{}" height="{}" rx="6" fill="{}" stroke="{}" stroke-width="{}"/>'.format(
            sx, top + 30, dw / 2, bottom - top - 36, YELLOW, INK, W))
        o.append('<rect x="{:.1f}" y="{}" width="{}" height="{}" rx="6" fill="{}" stroke="{}" stroke-width="3"/>'.format(
            sx + 8, top + 44, dw / 2 - 16, 150, GLASS, INK))
    o.append('<circle cx="{}" cy="{}" r="18" fill="#FFF4C2" stroke="{}" stroke-width="{}"/>'.format(
        BUS_W - 26, bottom - 44, INK, W))
    o.append('<rect x="{}" y="{}" width="40" height="22" rx="10" fill="{}" stroke="{}" stroke-width="{}"/>'.format(
        BUS_W - 24, bottom - 20, "#C9CCE0", INK, W))
    o.append('<rect x="-14" y="{}" width="34" height="22" rx="10" fill="{}" stroke="{}" stroke-width="{}"/>'.format(
        bottom - 20, "#C9CCE0", INK, W))
    o.append('<circle cx="10" cy="{}" r="12" fill="{}" stroke="{}" stroke-width="{}"/>'.format(bottom - 44, CORAL, INK, W))
    # a smiling face on the front
    o.append('<path d="M{},{} q14,14 28,0" fill="none" stroke="{}" stroke-width="5" stroke-linecap="round"/>'.format(
        BUS_W - 70, top + 200, INK))
    o.append(wheel(170, GROUND - 10, wheel_angle))
    o.append(wheel(BUS_W - 250, GROUND - 10, wheel_angle))
    o.append('</g>')
    return "\n  ".join(o)


# --- the scene's own parts, above the video ---

def pillar():
    o = []
    o.append('<rect x="955" y="218" width="170" height="{}" rx="28" fill="{}" stroke="{}" stroke-width="{}"/>'.format(
        FEET - 218, GREEN, INK, W))
    o.append('<rect x="975" y="232" width="18" height="{}" rx="9" fill="#FFFFFF" fill-opacity="0.45"/>'.format(FEET - 270))
    o.append('<rect x="930" y="{}" width="220" height="26" rx="12" fill="#4E9A3A" stroke="{}" stroke-width="{}"/>'.format(
        FEET - 14, INK, W))
    for cx, cy in CLOCKS:
        o.append('<circle cx="{}" cy="{}" r="{}" fill="#4E9A3A" stroke="{}" stroke-width="{}"/>'.format(
            cx, cy + 4, CLOCK_R + 8, INK, W))
        # under each clock a bus-stop sign, which shows once the clocks have gone at the end of the play
        o.append('<circle cx="{}" cy="{}" r="{}" fill="{}" stroke="{}" stroke-width="{}"/>'.format(
            cx, cy, CLOCK_R - 6, YELLOW, INK, W))
        o.append(little_bus(cx, cy, 0.9, GREEN))
    # the departure board, turned 2 degrees about its window's top left like the display laid on it
    x, y, w, h = BOARD
    o.append('<g transform="rotate(2 {} {})">'.format(x, y))
    o.append('<path d="M{},{} L{},{} M{},{} L{},{}" stroke="{}" stroke-width="8" stroke-linecap="round"/>'.format(
        x + 40, -130, x + 40, y - 14, x + w - 40, -130, x + w - 40, y - 14, INK))
    o.append('<rect x="{}" y="{}" width="{}" height="{}" rx="22" fill="{}" stroke="{}" stroke-width="{}"/>'.format(
        x - 18, y - 16, w + 36, h + 32, NIGHT, INK, W))
    o.append('<rect x="{}" y="{}" width="{}" height="{}" rx="8" fill="#1E1F45"/>'.format(x, y, w, h))
    for k in range(0, w, 18):
        o.append('<circle cx="{}" cy="{}" r="2" fill="#3C3F7A"/>'.format(x + 9 + k, y + h - 8))
    o.append('</g>')
    return "\n  ".join(o)


def little_bus(cx, cy, s, colour, outline=True):
    """A small bus seen from the side, centred on (cx, cy): the sign of a bus stop."""
    stroke = ' stroke="{}" stroke-width="{}"'.format(INK, n(3 / s)) if outline else ""
    window = CREAM if outline else "#1E1F45"
    return ('<g transform="translate({} {}) scale({})">'
            '<rect x="-34" y="-22" width="68" height="40" rx="10" fill="{c}"{st}/>'
            '<rect x="-26" y="-15" width="16" height="14" rx="3" fill="{w}"/>'
            '<rect x="-6" y="-15" width="16" height="14" rx="3" fill="{w}"/>'
            '<rect x="14" y="-15" width="14" height="14" rx="3" fill="{w}"/>'
            '<circle cx="-18" cy="20" r="7" fill="{wh}"/>'
            '<circle cx="18" cy="20" r="7" fill="{wh}"/></g>').format(
                n(cx), n(cy), n(s), c=colour, st=stroke, w=window, wh=INK if outline else colour)


def poster_column():
    """A round poster column just right of the design area, in front of the road: on a wider screen the bus
    drives off behind it, where the bus video ends."""
    x0, x1, top, foot = 1364, 1484, 150, 700
    return "\n  ".join([
        '<rect x="{}" y="{}" width="{}" height="{}" rx="10" fill="{}" stroke="{}" stroke-width="{}"/>'.format(
            x0 + 8, top, x1 - x0 - 16, foot - top, "#F7B2CC", INK, W),
        '<path d="M{},{} Q{},{} {},{} Z" fill="{}" stroke="{}" stroke-width="{}" stroke-linejoin="round"/>'.format(
            x0, top + 6, (x0 + x1) / 2, top - 70, x1, top + 6, CORAL, INK, W),
        '<rect x="{}" y="{}" width="{}" height="20" rx="8" fill="{}" stroke="{}" stroke-width="{}"/>'.format(
            x0, foot - 10, x1 - x0, "#B5763F", INK, W),
        # a poster of a clock, as the game is about clocks
        '<rect x="{}" y="{}" width="{}" height="170" rx="10" fill="{}" stroke="{}" stroke-width="3"/>'.format(
            x0 + 22, top + 90, x1 - x0 - 44, CREAM, INK),
        '<circle cx="{}" cy="{}" r="30" fill="#FFFFFF" stroke="{}" stroke-width="4"/>'.format((x0 + x1) / 2, top + 150, INK),
        '<path d="M{c},{y} L{c},{t} M{c},{y} L{r},{y}" stroke="{}" stroke-width="4" stroke-linecap="round"/>'.format(
            INK, c=(x0 + x1) / 2, y=top + 150, t=top + 128, r=(x0 + x1) / 2 + 16),
    ])


def stop_sign():
    return "\n  ".join([
        '<path d="M1250,{} L1250,250" stroke="{}" stroke-width="12" stroke-linecap="round"/>'.format(FEET - 6, INK),
        '<circle cx="1250" cy="200" r="66" fill="{}" stroke="{}" stroke-width="{}"/>'.format(GREEN, INK, W),
        '<circle cx="1250" cy="200" r="50" fill="{}" stroke="{}" stroke-width="{}"/>'.format(YELLOW, INK, W),
        # a little bus on the sign
        '<rect x="1216" y="178" width="68" height="40" rx="10" fill="{}" stroke="{}" stroke-width="3"/>'.format(GREEN, INK),
        '<rect x="1224" y="185" width="16" height="14" rx="3" fill="{}"/>'.format(CREAM),
        '<rect x="1244" y="185" width="16" height="14" rx="3" fill="{}"/>'.format(CREAM),
        '<rect x="1264" y="185" width="14" height="14" rx="3" fill="{}"/>'.format(CREAM),
        '<circle cx="1232" cy="220" r="7" fill="{}"/>'.format(INK),
        '<circle cx="1268" cy="220" r="7" fill="{}"/>'.format(INK),
    ])


def characters(x_zibo, x_zabo, y_zibo, y_zabo, s=0.62):
    return ('<g data-symbol="AssetZabo" transform="translate({:.1f} {:.1f}) scale({s})"/>'
            '<g data-symbol="AssetZibo" transform="translate({:.1f} {:.1f}) scale({s})"/>').format(
        x_zabo, y_zabo, x_zibo, y_zibo, s=s)


LOOP_FRAMES = 24
WALK_FRAMES = 46


def loop_clip():
    o = ['<g id="loop">']
    for f in range(1, LOOP_FRAMES + 1):
        t = (f - 1) / LOOP_FRAMES
        bob = abs(math.sin(t * 2 * math.pi)) * 8
        hide = '' if f == 1 else ' display="none"'
        o.append('  <g data-frame="{}"{}>{}</g>'.format(
            f, hide, characters(1180, 1298, FEET - bob, FEET - (8 - bob), 0.58)))
    o.append('</g>')
    return "\n  ".join(o)


def walk_clip():
    """Frame 1 at rest (nothing); frames 2 to the last: the two walk left to the bus's front door and in."""
    door_x = BUS_STOP_X + BUS_W - 162
    o = ['<g id="animation" display="none">', '  <g data-frame="1"/>']
    for f in range(2, WALK_FRAMES + 1):
        t = (f - 2) / (WALK_FRAMES - 2)
        if t < 0.75:
            k = t / 0.75
            zibo_x = 1180 + (door_x + 30 - 1180) * k
            zabo_x = 1298 + (door_x + 120 - 1298) * k
            s = 0.58
            step = abs(math.sin(k * 7 * math.pi)) * 14
            body = characters(zibo_x, zabo_x, FEET - step, FEET - (14 - step), s)
        else:
            k = (t - 0.75) / 0.25
            zibo_x = door_x + 30 - 30 * k
            zabo_x = door_x + 120 - 120 * k
            s = 0.58 * (1 - 0.45 * k)
            rise = 70 * k
            body = characters(zibo_x, zabo_x, FEET - rise, FEET - rise, s) if f < WALK_FRAMES else ""
        o.append('  <g data-frame="{}" display="none">{}</g>'.format(f, body))
    o.append('</g>')
    return "\n  ".join(o)


def overlay(n, cx, cy):
    r = CLOCK_R + 6
    return "\n  ".join([
        '<g id="overlay{}" transform="translate({} {})" display="none">'.format(n, cx, cy),
        # frame 1: a wrong tap: a coral ring and cross over the clock
        '  <g data-frame="1"><circle r="{}" fill="{}" fill-opacity="0.25" stroke="{}" stroke-width="10"/>'
        '<path d="M-34,-34 L34,34 M34,-34 L-34,34" stroke="{}" stroke-width="16" stroke-linecap="round"/>'
        '<path d="M-34,-34 L34,34 M34,-34 L-34,34" stroke="{}" stroke-width="8" stroke-linecap="round"/></g>'.format(
            r, CORAL, CORAL, INK, CORAL),
        # frame 2: not the answer: a pale cover
        '  <g data-frame="2" display="none"><circle r="{}" fill="#D7DCEB" fill-opacity="0.85" stroke="{}" stroke-width="{}"/></g>'.format(
            r, INK, W),
        '</g>'])


def scene():
    parts = [
        '<g id="background">\n  ' + street() + '\n  </g>',
        '<g id="animationBusContainer"/>',
        '<g id="busStop">\n  ' + pillar() + '\n  ' + stop_sign() + '\n  ' + poster_column() + '\n  </g>',
        '<g id="watchContainer"/>',
        overlay(1, *CLOCKS[0]), overlay(2, *CLOCKS[1]), overlay(3, *CLOCKS[2]),
        loop_clip(),
        walk_clip(),
    ]
    for n, (cx, cy) in enumerate(CLOCKS, 1):
        parts.append('<g id="btn{}" transform="translate({} {})"><circle r="{}" fill="#FFFFFF" fill-opacity="0"/></g>'.format(
            n, cx, cy, CLOCK_R + 10))
    x, y, w, h = BOARD
    parts.append('<g id="btnTime" transform="rotate(2 {} {})"><rect x="{}" y="{}" width="{}" height="{}" fill="#FFFFFF" fill-opacity="0"/></g>'.format(
        x, y, x - 18, y - 16, w + 36, h + 32))
    write("AssetGameBusstation", svg((0, 0, WIDE, 768), "The bus stop: a street, the timetable pillar with three clocks, "
                                     "the departure board, the bus-stop sign and Zibo and Zabo waiting",
                                     "  " + "\n  ".join(parts)))


def analog_watch():
    r = CLOCK_R
    o = ['<circle r="{}" fill="{}" stroke="{}" stroke-width="{}"/>'.format(r, CREAM, INK, W)]
    # a tick for each hour but the four that carry a numeral, which would crowd it
    for k in range(12):
        if k % 3 == 0:
            continue
        a = math.radians(k * 30)
        big = False
        r1, r2 = r - 14, r - 8
        o.append('<line x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}" stroke="{}" stroke-width="{}" stroke-linecap="round"/>'.format(
            r1 * math.sin(a), -r1 * math.cos(a), r2 * math.sin(a), -r2 * math.cos(a), INK, 6 if big else 4))
    for k, label in ((0, "12"), (3, "3"), (6, "6"), (9, "9")):
        a = math.radians(k * 30)
        o.append('<text x="{:.1f}" y="{:.1f}" font-family="Mathlete Bulky, Comfortaa, sans-serif" font-size="18" '
                 'font-weight="bold" fill="{}" text-anchor="middle">{}</text>'.format(
                     (r - 34) * math.sin(a), -(r - 34) * math.cos(a) + 7, INK, label))
    o.append('<g id="minute"><rect x="-5" y="-52" width="10" height="60" rx="5" fill="{}" stroke="{}" stroke-width="3"/></g>'.format(BLUE, INK))
    o.append('<g id="hour"><rect x="-7" y="-34" width="14" height="42" rx="7" fill="{}" stroke="{}" stroke-width="3"/></g>'.format(CORAL, INK))
    o.append('<circle r="8" fill="{}" stroke="{}" stroke-width="3"/>'.format(YELLOW, INK))
    write("AssetBusstationAnalogWatch", svg((-r - 4, -r - 4, 2 * r + 8, 2 * r + 8),
                                            "A small bus-stop clock: cream face, hands hour and minute",
                                            "  " + "\n  ".join(o)))


def digital_watch():
    x, y, w, h = BOARD
    # the copies stand side by side: a little bus, then the time, then the next copy's bus
    body = ('  ' + little_bus(34, 44, 0.8, YELLOW, outline=False) + '\n'
            '  <text id="tf" x="62" y="68" font-family="Mathlete Bulky, Comfortaa, sans-serif" font-size="62" '
            'font-weight="bold" fill="{}">  08:00  </text>').format(YELLOW)
    write("AssetBusstationDigitalWatch", svg((0, 0, 320, 90), "One copy of the departure board's running time: a bus and the time",
                                             body))


IDLE_FRAMES = 40
REWARD_FRAMES = 36


def hand(x, y, s=1.0):
    """The pointing hand, its fingertip at (x, y)."""
    return pointing_hand(x, y, 0, 0.9 * s, INK, W, BLUE)


def idle_clip():
    """Points at the departure board, then glides to the middle clock and taps it."""
    target = (CLOCKS[1][0] - 550 - 10, CLOCKS[1][1] - 166 + 10)
    start = (260, -30)
    o = []
    for f in range(1, IDLE_FRAMES + 1):
        t = (f - 1) / (IDLE_FRAMES - 1)
        if t < 0.3:
            x, y, s = start[0], start[1] + 6 * math.sin(t / 0.3 * 2 * math.pi), 1.0
        elif t < 0.75:
            k = (t - 0.3) / 0.45
            k = k * k * (3 - 2 * k)
            x, y, s = start[0] + (target[0] - start[0]) * k, start[1] + (target[1] - start[1]) * k, 1.0
        else:
            k = (t - 0.75) / 0.25
            x, y, s = target[0], target[1], 1.0 - 0.15 * math.sin(k * math.pi)
        ring = ''
        if t >= 0.75:
            ring = '<circle cx="{}" cy="{}" r="{:.1f}" fill="none" stroke="{}" stroke-width="6" stroke-opacity="0.8"/>'.format(
                target[0], target[1], 20 + 40 * k, YELLOW)
        hide = '' if f == 1 else ' display="none"'
        o.append('<g data-frame="{}"{}>{}{}</g>'.format(f, hide, ring, hand(x, y, s)))
    write("AssetIdleAnimationBusstation", svg((-20, -80, 760, 460), "Idle hint: a hand points at the board, then taps a clock",
                                              "  " + "\n  ".join(o)))


def reward_clip():
    """A hand swipes up with an arrow: the gesture that sends the two to the bus."""
    o = []
    for f in range(1, REWARD_FRAMES + 1):
        t = (f - 1) / (REWARD_FRAMES - 1)
        k = min(1.0, t / 0.7)
        k = k * k * (3 - 2 * k)
        y = -150 * k
        arrow = ('<path d="M0,-40 L0,-230 M-34,-196 L0,-232 L34,-196" fill="none" stroke="{}" stroke-width="18" '
                 'stroke-linecap="round" stroke-linejoin="round"/>'
                 '<path d="M0,-40 L0,-230 M-34,-196 L0,-232 L34,-196" fill="none" stroke="{}" stroke-width="8" '
                 'stroke-linecap="round" stroke-linejoin="round"/>').format(INK, YELLOW)
        hide = '' if f == 1 else ' display="none"'
        o.append('<g data-frame="{}"{}>{}{}</g>'.format(f, hide, arrow, hand(0, y, 1.0)))
    write("AssetIdleRewardAnimationBusstation", svg((-80, -260, 200, 400), "Reward hint: swipe up", "  " + "\n  ".join(o)))


# --- the bus video ---

VIDEO_SECONDS = 12.0
VIDEO_FPS = 15
STOP_AT = 6.2     # the bus stands still from here
DOOR_OPEN = 7.4   # and its door is wide open from here, before the 8 s mark the game pauses at
DOOR_CLOSE = 8.6  # after the pause the door closes first
LEAVE_AT = 9.0


def bus_at(t):
    """The bus's rear x, its door and its wheels' turn at time t of the video."""
    start = -BUS_W - 40
    if t < STOP_AT:
        k = t / STOP_AT
        x = start + (BUS_STOP_X - start) * (1 - (1 - k) ** 2)
    elif t < LEAVE_AT:
        x = BUS_STOP_X
    else:
        k = (t - LEAVE_AT) / (VIDEO_SECONDS - LEAVE_AT)
        x = BUS_STOP_X + (1363 + 40 - BUS_STOP_X) * k * k
    if t < STOP_AT - 0.2 or t >= LEAVE_AT:
        door = 0.0
    elif t < DOOR_OPEN:
        door = min(1.0, (t - STOP_AT) / (DOOR_OPEN - STOP_AT))
    elif t < 8.2:
        door = 1.0
    else:
        door = max(0.0, 1 - (t - 8.2) / (DOOR_CLOSE - 8.2))
    return x, door, (x - start) / 44 * 180 / math.pi


def make_video():
    for tool in ("rsvg-convert", "ffmpeg"):
        if not shutil.which(tool):
            sys.exit("make_busstation.py --video needs " + tool)
    os.makedirs(os.path.dirname(VIDEO), exist_ok=True)
    background = street()
    with tempfile.TemporaryDirectory() as tmp:
        frames = int(VIDEO_SECONDS * VIDEO_FPS)
        for i in range(frames):
            x, door, angle = bus_at(i / VIDEO_FPS)
            path = os.path.join(tmp, "f.svg")
            with open(path, "w") as f:
                f.write(svg((0, 0, 1363, 768), "bus", "  " + background + "\n  " + bus(x, door, angle), (640, 360)))
            subprocess.run(["rsvg-convert", "-w", "640", "-h", "360", "-o",
                            os.path.join(tmp, "f{:04d}.png".format(i)), path], check=True)
        subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-y", "-framerate", str(VIDEO_FPS), "-i",
                        os.path.join(tmp, "f%04d.png"), "-c:v", "flv", "-q:v", "9", "-pix_fmt", "yuv420p",
                        "-f", "flv", VIDEO], check=True)
    print("wrote", os.path.relpath(VIDEO, ROOT), os.path.getsize(VIDEO), "bytes")


def main():
    scene()
    analog_watch()
    digital_watch()
    idle_clip()
    reward_clip()
    if "--video" in sys.argv[1:]:
        make_video()


if __name__ == "__main__":
    main()
