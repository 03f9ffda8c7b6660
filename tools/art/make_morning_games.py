#!/usr/bin/env python3
"""Writes the scenes of the two morning games of files/library: the classroom (AssetGameSchool and its
hint clips) and the bathroom (AssetGameToothbrush, AssetToothbrushZiboZaboAnimation and its hint clips).
The output is committed; run this again after changing a scene:

    python3 tools/art/make_morning_games.py

Both scenes are drawn in design units with the origin at the top left of the 1363 x 768 design area; the
background reaches over the whole art area (y -126 to 894). Balls, places, bubbles and numerals are centred
on their own origin, so a ball laid on a place sits in its middle. The clock face "watchface" of the
classroom is drawn from its top-left corner: the game finds its centre from its x, y, width and height.
"""
import math
import os

from svgkit import LIBRARY, WIDE, n, pointing_hand

INK = "#2B2140"
OUTLINE = 4
FONT = "Mathlete Bulky, Comfortaa, sans-serif"
CREAM = "#FFF6E0"
YELLOW = "#FFC93C"
YELLOW_SHADE = "#C98A12"
TANGERINE = "#FF9F43"
CORAL = "#F25C54"
BLUE = "#3D8BE0"
GREEN = "#6CC551"
PINK = "#F78FB3"
TAN = "#D9A066"
TAN_SHADE = "#9C6233"
CHALK = "#F4F1E6"
BOARD = "#2F6B4F"
BOARD_SHADE = "#245740"
WALL = "#FBE7C0"
BALL_COLOURS = [CORAL, BLUE, YELLOW, GREEN, PINK, TANGERINE]


# Classroom geometry (design units).
SCHOOL_CENTRE = (682, 394)
SCHOOL_FACE_R = 140
SCHOOL_PLACE_R = 218
SCHOOL_PLACE_SIZE = 38       # radius of a drop place
BALL_R = 34
BALL_ROW_Y = 712
BALL_SPACING = 72
BELL_PIVOT = (682, 18)

# Bathroom geometry: the fog disc is 524 x 524 at (386, 202), so the mirror is centred at (648, 464).
MIRROR_CENTRE = (648, 464)
MIRROR_R = 250
TOOTH_NUMERAL_R = 205
TOOTH_PLACE_SIZE = 32
BUBBLE_R = 36


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def write(name, width, height, view, title, body):
    text = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="{v}" width="{w}" height="{h}">\n'
            '  <title>{t}</title>\n{b}</svg>\n').format(v=view, w=width, h=height, t=title, b=body)
    with open(os.path.join(LIBRARY, name + ".svg"), "w") as f:
        f.write(text)


def frames(total, picture, indent="    ", stop_first=True):
    """Frame groups 1..total; picture(frame) gives the drawing of a frame. The last frame stops, and so
    does frame 1 unless the clip is meant to play on through it (the bell rings again from its last frame
    through frame 1)."""
    out = []
    for f in range(1, total + 1):
        action = ' data-action="stop"' if f == total or (f == 1 and stop_first) else ''
        hidden = '' if f == 1 else ' display="none"'
        out.append('{i}<g data-frame="{f}"{a}{h}>{p}</g>\n'.format(i=indent, f=f, a=action, h=hidden, p=picture(f)))
    return "".join(out)


def hand(x, y, angle=0, scale=1.0):
    """The pointing hand whose fingertip is at (x, y), pointing up turned by angle degrees."""
    return pointing_hand(x, y, angle, 0.82 * scale, INK, OUTLINE, BLUE)


def ease(t):
    return 0.5 - 0.5 * math.cos(math.pi * t)


# ---------------------------------------------------------------- the classroom


def school_background():
    cx, cy = SCHOOL_CENTRE
    parts = []
    parts.append('  <rect x="0" y="-126" width="{}" height="1020" fill="{}"/>\n'.format(WIDE, WALL))
    # wainscot and floor
    parts.append('  <rect x="0" y="600" width="{}" height="294" fill="#F2C98A"/>\n'.format(WIDE))
    parts.append('  <rect x="0" y="752" width="{}" height="142" fill="{}"/>\n'.format(WIDE, TAN))
    for x in range(0, WIDE, 120):
        parts.append('  <path d="M{x},752 L{x},894" stroke="{c}" stroke-width="2"/>\n'.format(x=x, c=TAN_SHADE))
    # windows left and right with sky and a cloud
    for wx in (110, 1103):
        parts.append(('  <rect x="{x}" y="150" width="150" height="200" rx="14" fill="#65BDDA" stroke="{ink}" '
                      'stroke-width="4"/>\n').format(x=wx, ink=INK))
        parts.append('  <ellipse cx="{x}" cy="210" rx="34" ry="16" fill="#FFFFFF"/>\n'.format(x=wx + 62))
        parts.append('  <path d="M{x},150 L{x},350 M{l},250 L{r},250" stroke="{ink}" stroke-width="4"/>\n'.format(
            x=wx + 75, l=wx, r=wx + 150, ink=INK))
        parts.append(('  <rect x="{x}" y="346" width="170" height="16" rx="6" fill="{t}" stroke="{ink}" '
                      'stroke-width="4"/>\n').format(x=wx - 10, t=TAN, ink=INK))
    # pictures on the wall: an apple and an "ABC" card
    parts.append(('  <rect x="120" y="420" width="130" height="100" rx="10" fill="{c}" stroke="{ink}" '
                  'stroke-width="4"/>\n').format(c=CREAM, ink=INK))
    parts.append(('  <text x="185" y="487" font-family="{f}" font-size="40" fill="{c}" text-anchor="middle">'
                  'ABC</text>\n').format(f=FONT, c=CORAL))
    parts.append(('  <rect x="1113" y="420" width="130" height="100" rx="10" fill="{c}" stroke="{ink}" '
                  'stroke-width="4"/>\n').format(c=CREAM, ink=INK))
    parts.append(('  <text x="1178" y="487" font-family="{f}" font-size="40" fill="{c}" text-anchor="middle">'
                  '123</text>\n').format(f=FONT, c=BLUE))
    # the chalkboard in its wooden frame, with its chalk tray
    parts.append(('  <rect x="{x}" y="112" width="{w}" height="560" rx="22" fill="{t}" stroke="{ink}" '
                  'stroke-width="4"/>\n').format(x=cx - 300, w=600, t=TAN, ink=INK))
    parts.append('  <rect x="{x}" y="130" width="{w}" height="524" rx="12" fill="{b}"/>\n'.format(
        x=cx - 282, w=564, b=BOARD))
    parts.append(('  <path d="M{l},200 Q{m},150 {r},180" fill="none" stroke="#FFFFFF" stroke-opacity="0.12" '
                  'stroke-width="30" stroke-linecap="round"/>\n').format(l=cx - 250, m=cx - 150, r=cx - 40))
    parts.append(('  <rect x="{x}" y="662" width="{w}" height="18" rx="8" fill="{t}" stroke="{ink}" '
                  'stroke-width="4"/>\n').format(x=cx - 330, w=660, t=TAN_SHADE, ink=INK))
    parts.append('  <rect x="{x}" y="654" width="44" height="10" rx="5" fill="#FFFFFF" stroke="{ink}" '
                 'stroke-width="2"/>\n'.format(x=cx + 190, ink=INK))
    parts.append('  <rect x="{x}" y="654" width="32" height="10" rx="5" fill="{p}" stroke="{ink}" '
                 'stroke-width="2"/>\n'.format(x=cx + 246, p=PINK, ink=INK))
    # the bench the balls rest on
    parts.append(('  <rect x="60" y="742" width="1243" height="22" rx="10" fill="{t}" stroke="{ink}" '
                  'stroke-width="4"/>\n').format(t=TAN_SHADE, ink=INK))
    return "".join(parts)


def school_watchface():
    r = SCHOOL_FACE_R
    cx, cy = SCHOOL_CENTRE
    parts = ['  <g id="watchface" transform="translate({x},{y})">\n'.format(x=cx - r, y=cy - r)]
    parts.append(('    <circle cx="{r}" cy="{r}" r="{rr}" fill="{s}" stroke="{c}" stroke-width="4"/>\n').format(
        r=r, rr=r - 2, s=BOARD_SHADE, c=CHALK))
    for m in range(60):
        x1, y1 = polar(r, r, r - 10, m * 6)
        x2, y2 = polar(r, r, r - (26 if m % 5 == 0 else 18), m * 6)
        w = 5 if m % 5 == 0 else 2
        parts.append('    <path d="M{a},{b} L{c},{d}" stroke="{ch}" stroke-width="{w}" stroke-linecap="round"/>\n'
                     .format(a=n(x1), b=n(y1), c=n(x2), d=n(y2), ch=CHALK, w=w))
    for h in range(1, 13):
        x, y = polar(r, r, r - 52, h * 30)
        parts.append(('    <text x="{x}" y="{y}" font-family="{f}" font-size="36" fill="{c}" '
                      'text-anchor="middle">{h}</text>\n').format(x=n(x), y=n(y + 13), f=FONT, c=CHALK, h=h))
    # hands at 12 and 3 in chalk, with a cap
    parts.append(('    <path d="M{r},{r} L{r},{t}" stroke="{c}" stroke-width="10" stroke-linecap="round"/>\n'
                  '    <path d="M{r},{r} L{x},{r}" stroke="{c}" stroke-width="12" stroke-linecap="round" '
                  'stroke-opacity="0.7"/>\n'
                  '    <circle cx="{r}" cy="{r}" r="10" fill="{y}" stroke="{ink}" stroke-width="4"/>\n').format(
        r=r, t=r - 78, x=r + 50, c=CHALK, y=YELLOW, ink=INK))
    parts.append('  </g>\n')
    return "".join(parts)


def school_places():
    cx, cy = SCHOOL_CENTRE
    out = []
    for k in range(1, 13):
        x, y = polar(cx, cy, SCHOOL_PLACE_R, k * 30)
        out.append(('  <g id="target{k}" transform="translate({x},{y})"><circle r="{r}" fill="#FFFFFF" '
                    'fill-opacity="0.08" stroke="{c}" stroke-opacity="0.45" stroke-width="3"/></g>\n').format(
            k=k, x=n(x), y=n(y), r=SCHOOL_PLACE_SIZE - 2, c=CHALK))
    return "".join(out)


CHALK_FRAMES = 12


def school_chalk_minutes():
    cx, cy = SCHOOL_CENTRE
    out = []
    for k in range(1, 13):
        x, y = polar(cx, cy, SCHOOL_PLACE_R, k * 30)
        label = str(5 * k)

        def picture(f, label=label):
            if f == 1:
                return ''
            t = (f - 1) / (CHALK_FRAMES - 1)
            text = ('<text x="0" y="14" font-family="{font}" font-size="38" fill="{c}" fill-opacity="{o}" '
                    'text-anchor="middle">{l}</text>').format(font=FONT, c=CHALK, o=n(min(1, 0.2 + t)), l=label)
            if f < CHALK_FRAMES:
                # a stick of chalk moves across while the minute is written
                px = -30 + 60 * t
                text = ('<g transform="scale({s})">{t}</g><g transform="translate({x},8) rotate(-30)">'
                        '<rect x="-5" y="-20" width="10" height="26" rx="4" fill="#FFFFFF" stroke="{ink}" '
                        'stroke-width="2"/></g>').format(s=n(0.7 + 0.3 * t), t=text, x=n(px), ink=INK)
            return text
        out.append('  <g id="targetNumber{k}" transform="translate({x},{y})">\n{f}  </g>\n'.format(
            k=k, x=n(x), y=n(y), f=frames(CHALK_FRAMES, picture)))
    return "".join(out)


BELL_SWING = [0, 14, 24, 14, 0, -14, -24, -14, 0, 10, 0, -6, 0]


def bell_picture(angle, ringing):
    waves = ''
    if ringing:
        waves = ''.join(('<path d="M{s}{a},34 Q{s}{b},62 {s}{a},90" fill="none" stroke="{c}" stroke-width="5" '
                         'stroke-linecap="round"/>').format(s=sign, a=a, b=a + 14, c=TANGERINE)
                        for sign in ('', '-') for a in (78, 96))
    body = ('<g transform="rotate({r})">'
            '<path d="M0,0 L0,22" stroke="{ink}" stroke-width="8" stroke-linecap="round"/>'
            '<circle cx="0" cy="104" r="13" fill="{t}" stroke="{ink}" stroke-width="4"/>'
            '<path d="M-60,96 Q-60,30 0,24 Q60,30 60,96 L70,100 Q72,110 60,110 L-60,110 Q-72,110 -70,100 Z" '
            'fill="{y}" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M-36,86 Q-36,48 -8,40" fill="none" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="8" '
            'stroke-linecap="round"/>'
            '<path d="M-62,100 L62,100" stroke="{sh}" stroke-width="4"/>'
            '</g>').format(r=angle, ink=INK, t=TAN_SHADE, y=YELLOW, sh=YELLOW_SHADE)
    return waves + body


def school_bell():
    total = len(BELL_SWING) + 1
    x, y = BELL_PIVOT

    def picture(f):
        if f == 1 or f == total:
            return bell_picture(0, False)
        return bell_picture(BELL_SWING[f - 2], True)
    bracket = ('    <rect x="-48" y="-12" width="96" height="20" rx="8" fill="{t}" stroke="{ink}" stroke-width="4"/>\n'
               ).format(t=TAN, ink=INK)
    # an invisible pad makes the whole bell easy to tap
    pad = '    <circle cx="0" cy="66" r="76" fill="#FFFFFF" fill-opacity="0.01"/>\n'
    return '  <g id="bell" transform="translate({x},{y})">\n{b}{p}{f}  </g>\n'.format(
        x=x, y=y, b=bracket, p=pad, f=frames(total, picture, stop_first=False))


def school_balls():
    out = []
    x0 = SCHOOL_CENTRE[0] - 7.5 * BALL_SPACING
    for k in range(1, 17):
        x = x0 + (k - 1) * BALL_SPACING
        colour = BALL_COLOURS[(k - 1) % len(BALL_COLOURS)]
        rest = ('<circle r="{r}" fill="{c}" stroke="{ink}" stroke-width="4"/>'
                '<circle r="{i}" fill="{cr}"/>'
                '<path d="M-22,-16 Q-14,-26 -2,-28" fill="none" stroke="#FFFFFF" stroke-opacity="0.6" '
                'stroke-width="5" stroke-linecap="round"/>').format(r=BALL_R - 2, i=BALL_R - 11, c=colour, ink=INK,
                                                                  cr=CREAM)
        # held: a little bigger, with a bright face (no wider than a place's spacing allows)
        held = ('<circle r="{r}" fill="{c}" stroke="{ink}" stroke-width="4"/>'
                '<circle r="{i}" fill="#FFFFFF" stroke="{y}" stroke-width="3"/>').format(
            r=BALL_R, i=BALL_R - 9, c=colour, ink=INK, y=YELLOW)
        ball = ('    <g id="ball">\n      <g data-frame="1" data-action="stop">{r}</g>\n'
                '      <g data-frame="2" data-action="stop" display="none">{h}</g>\n    </g>\n').format(r=rest, h=held)
        tf = ('    <text id="tf" x="0" y="10" data-width="60" font-family="{f}" font-size="28" fill="{ink}" '
              'text-anchor="middle"></text>\n').format(f=FONT, ink=INK)
        out.append('  <g id="number{k}" transform="translate({x},{y})">\n{b}{t}  </g>\n'.format(
            k=k, x=n(x), y=BALL_ROW_Y, b=ball, t=tf))
    return "".join(out)


def game_school():
    body = (school_background() + school_watchface() + school_places() + school_chalk_minutes() + school_bell()
            + school_balls())
    write("AssetGameSchool", WIDE, 1020, "0 -126 {} 1020".format(WIDE),
          "The classroom: a chalkboard clock whose places take the minutes, the school bell, sixteen balls",
          body)


def idle_school():
    # A hand lifts a ball from the bench and carries it up to the clock, then lets it go.
    total = 48

    def picture(f):
        t = (f - 1) / (total - 1)
        up = ease(min(1, t / 0.7))
        y = -24 - 190 * up
        x = 40 * up
        alpha = 1 if t < 0.85 else max(0, (1 - t) / 0.15)
        ball = ('<circle cx="{x}" cy="{y}" r="{r}" fill="{c}" fill-opacity="0.8" stroke="{ink}" stroke-width="4"/>'
                ).format(x=n(x), y=n(y), r=BALL_R - 6, c=YELLOW, ink=INK)
        trail = '<path d="M0,-20 L{x},{y}" stroke="#FFFFFF" stroke-width="6" ' \
                'stroke-linecap="round" stroke-opacity="0.8"/>'.format(x=n(x), y=n(y))
        return '<g opacity="{a}">{tr}{b}{h}</g>'.format(a=n(alpha), tr=trail, b=ball, h=hand(x + 10, y + 20, -20))
    write("AssetIdleAnimationSchool", 220, 330, "-110 -280 220 330",
          "Idle hint of the classroom: a hand carries a ball up to the clock", frames(total, picture, "  "))


def reward_school():
    # A hand taps the bell, which stands 100 to the right and 150 above this clip's origin.
    total = 40
    bx, by = BELL_PIVOT[0] - 582, BELL_PIVOT[1] + 70 - 166

    def picture(f):
        t = (f - 1) / (total - 1)
        tap = abs(math.sin(t * math.pi * 3))
        ring = ('<circle cx="{x}" cy="{y}" r="{r}" fill="none" stroke="{c}" stroke-width="6" '
                'stroke-opacity="{o}"/>').format(x=bx, y=by, r=n(80 + 30 * t), c=YELLOW, o=n(1 - t))
        return ring + hand(bx - 70 + 14 * tap, by + 40 - 10 * tap, 45)
    write("AssetIdleRewardAnimationSchool", 320, 300, "-60 -160 320 300",
          "Reward hint of the classroom: a hand taps the school bell", frames(total, picture, "  "))


# ---------------------------------------------------------------- the bathroom


def bathroom_background():
    cx, cy = MIRROR_CENTRE
    parts = ['  <rect x="0" y="-126" width="{}" height="1020" fill="#DDF1F8"/>\n'.format(WIDE)]
    for x in range(0, WIDE, 80):
        parts.append('  <path d="M{x},-126 L{x},894" stroke="#BFE3F2" stroke-width="4"/>\n'.format(x=x))
    for y in range(-126, 894, 80):
        parts.append('  <path d="M0,{y} L{w},{y}" stroke="#BFE3F2" stroke-width="4"/>\n'.format(y=y, w=WIDE))
    parts.append('  <rect x="0" y="760" width="{}" height="134" fill="{}"/>\n'.format(WIDE, BLUE))
    parts.append('  <rect x="0" y="752" width="{}" height="14" fill="#FFFFFF" stroke="{}" stroke-width="4"/>\n'
                 .format(WIDE, INK))
    # the mirror: a round wooden frame with a soft glass
    parts.append('  <circle cx="{x}" cy="{y}" r="{r}" fill="{t}" stroke="{ink}" stroke-width="4"/>\n'.format(
        x=cx, y=cy, r=MIRROR_R + 22, t=TAN, ink=INK))
    parts.append('  <circle cx="{x}" cy="{y}" r="{r}" fill="#CFEFFA" stroke="{ink}" stroke-width="4"/>\n'.format(
        x=cx, y=cy, r=MIRROR_R, ink=INK))
    parts.append(('  <path d="M{a},{b} Q{c},{d} {e},{f}" fill="none" stroke="#FFFFFF" stroke-opacity="0.7" '
                  'stroke-width="18" stroke-linecap="round"/>\n').format(
        a=cx - 190, b=cy - 60, c=cx - 170, d=cy - 170, e=cx - 70, f=cy - 210))
    # a shelf on the right with the cup, two toothbrushes and the toothpaste
    parts.append(('  <rect x="960" y="700" width="330" height="20" rx="8" fill="{t}" stroke="{ink}" '
                  'stroke-width="4"/>\n').format(t=TAN, ink=INK))
    for (x, colour, tilt) in ((1040, TANGERINE, -14), (1068, GREEN, 12)):
        parts.append(('  <g transform="translate({x},690) rotate({r}) scale(1.15)">'
                      '<rect x="-7" y="-120" width="14" height="130" rx="7" fill="{c}" stroke="{ink}" stroke-width="4"/>'
                      '<rect x="-12" y="-162" width="24" height="44" rx="8" fill="#FFFFFF" stroke="{ink}" '
                      'stroke-width="4"/>'
                      '<path d="M-6,-156 L-6,-124 M0,-156 L0,-124 M6,-156 L6,-124" stroke="{b}" stroke-width="2"/>'
                      '</g>\n').format(x=x, r=tilt, c=colour, ink=INK, b=BLUE))
    parts.append(('  <path d="M1004,610 L1104,610 L1094,700 L1014,700 Z" fill="{p}" stroke="{ink}" stroke-width="4" '
                  'stroke-linejoin="round"/>\n').format(p=PINK, ink=INK))
    parts.append(('  <g transform="translate(1200,684) rotate(-6)">'
                  '<path d="M-70,-16 L50,-22 Q66,-22 66,0 Q66,22 50,22 L-70,16 Z" fill="#FFFFFF" stroke="{ink}" '
                  'stroke-width="4" stroke-linejoin="round"/>'
                  '<rect x="-96" y="-10" width="28" height="20" rx="4" fill="{b}" stroke="{ink}" stroke-width="4"/>'
                  '<path d="M-40,-14 L20,-16 L20,16 L-40,14 Z" fill="{b}"/>'
                  '<path d="M-96,0 Q-120,-10 -126,-30" fill="none" stroke="#FFFFFF" stroke-width="12" '
                  'stroke-linecap="round"/>'
                  '</g>\n').format(ink=INK, b=BLUE))
    # a towel on a hook on the left
    parts.append(('  <circle cx="190" cy="560" r="10" fill="{t}" stroke="{ink}" stroke-width="4"/>'
                  '<path d="M130,570 L250,570 L262,740 Q190,760 118,740 Z" fill="{c}" stroke="{ink}" '
                  'stroke-width="4" stroke-linejoin="round"/>'
                  '<path d="M124,700 L256,700 M122,716 L258,716" stroke="#FFFFFF" stroke-width="6"/>\n').format(
        t=TAN_SHADE, c=CORAL, ink=INK))
    return "".join(parts)


def fog_watchface():
    cx, cy = MIRROR_CENTRE
    parts = ['  <g id="fogWatchface" transform="translate({x},{y})">\n'.format(x=cx, y=cy)]
    parts.append('    <circle r="{r}" fill="#FFFFFF" fill-opacity="0.55"/>\n'.format(r=MIRROR_R - 8))
    for m in range(60):
        x1, y1 = polar(0, 0, MIRROR_R - 16, m * 6)
        x2, y2 = polar(0, 0, MIRROR_R - (40 if m % 5 == 0 else 28), m * 6)
        parts.append('    <path d="M{a},{b} L{c},{d}" stroke="#8FB9C9" stroke-width="{w}" stroke-linecap="round"/>\n'
                     .format(a=n(x1), b=n(y1), c=n(x2), d=n(y2), w=6 if m % 5 == 0 else 3))
    parts.append(('    <path d="M0,0 L0,-120" stroke="{h}" stroke-width="12" stroke-linecap="round" '
                  'stroke-opacity="0.5"/>\n    <path d="M0,0 L80,0" stroke="{m}" stroke-width="16" '
                  'stroke-linecap="round" stroke-opacity="0.5"/>\n'
                  '    <circle r="14" fill="{y}" stroke="{ink}" stroke-width="4"/>\n').format(
        h=BLUE, m=CORAL, y=YELLOW, ink=INK))
    parts.append('  </g>\n')
    return "".join(parts)


FOGGED_FRAMES = 12


def fogged_numerals():
    cx, cy = MIRROR_CENTRE
    out = ['  <g id="numbersMask">\n']
    for k in range(1, 13):
        x, y = polar(cx, cy, TOOTH_NUMERAL_R, k * 30)

        def picture(f, k=k):
            numeral = ('<text x="0" y="17" font-family="{font}" font-size="50" fill="{ink}" fill-opacity="{o}" '
                       'text-anchor="middle">{k}</text>')
            if f == 1 or f == FOGGED_FRAMES:
                return numeral.format(font=FONT, ink=INK, o=1, k=k)
            if f == 2:
                return '<circle r="30" fill="#FFFFFF" fill-opacity="0.7"/>'
            t = (f - 2) / (FOGGED_FRAMES - 2)
            blob = '<circle r="{r}" fill="#FFFFFF" fill-opacity="0.7"/>'.format(r=n(30 * (1 - t)))
            sparkle = ''.join('<circle cx="{x}" cy="{y}" r="{r}" fill="{c}"/>'.format(
                x=n(34 * t * math.cos(a)), y=n(34 * t * math.sin(a)), r=n(6 * (1 - t) + 2), c=YELLOW)
                for a in (0.3, 2.4, 4.4))
            return blob + numeral.format(font=FONT, ink=INK, o=n(t), k=k) + sparkle
        out.append('    <g id="number{k}" transform="translate({x},{y})">\n{f}    </g>\n'.format(
            k=k, x=n(x), y=n(y), f=frames(FOGGED_FRAMES, picture, "      ")))
    out.append('  </g>\n')
    return "".join(out)


def tooth_places():
    cx, cy = MIRROR_CENTRE
    return "".join(('  <g id="target{k}" transform="translate({x},{y})"><circle r="{r}" fill="#FFFFFF" '
                    'fill-opacity="0.01"/></g>\n').format(k=k, x=n(polar(cx, cy, TOOTH_NUMERAL_R, k * 30)[0]),
                                                         y=n(polar(cx, cy, TOOTH_NUMERAL_R, k * 30)[1]),
                                                         r=TOOTH_PLACE_SIZE)
                   for k in range(1, 13))


BUBBLE_RIMS = [CORAL, BLUE, YELLOW, GREEN, PINK, TANGERINE, BLUE, CORAL, GREEN, TANGERINE, PINK, YELLOW]


def bubble_home(k):
    i = k - 1
    side, slot = i % 2, i // 2
    col, row = slot % 3, slot // 3
    if side == 0:
        x = 110 + col * 96
    else:
        x = 1008 + col * 96
    return x, 226 + row * 100


def bubbles():
    out = []
    for k in range(1, 19):
        x, y = bubble_home(k)

        def picture(f):
            rim = BUBBLE_RIMS[f - 1]
            return ('<circle r="{r}" fill="#F4FBFF" stroke="{ink}" stroke-width="4"/>'
                    '<circle r="{i}" fill="none" stroke="{c}" stroke-width="7"/>'
                    '<path d="M-22,-18 Q-12,-30 4,-30" fill="none" stroke="{c}" stroke-opacity="0.6" '
                    'stroke-width="5" stroke-linecap="round"/>').format(r=BUBBLE_R - 2, i=BUBBLE_R - 8, c=rim, ink=INK)
        tf = ('    <text id="tf" x="0" y="13" data-width="70" font-family="{f}" font-size="36" fill="{ink}" '
              'text-anchor="middle"></text>\n').format(f=FONT, ink=INK)
        out.append('  <g id="number{k}" transform="translate({x},{y})">\n{f}{t}  </g>\n'.format(
            k=k, x=x, y=y, f=frames(12, picture), t=tf))
    return "".join(out)


def game_toothbrush():
    cx, cy = MIRROR_CENTRE
    body = (bathroom_background()
            + '  <g id="animationContainer" transform="translate({x},{y})"/>\n'.format(x=cx, y=cy)
            + fog_watchface() + fogged_numerals() + tooth_places()
            + '  <g id="fogDrawContainer"/>\n'
            + bubbles())
    write("AssetGameToothbrush", WIDE, 1020, "0 -126 {} 1020".format(WIDE),
          "The bathroom: a round mirror clock under fog, bubbles with hour numerals, cup and toothbrushes",
          body)


ZIBO_AT, ZIBO_SCALE, ZIBO_MOUTH = (-95, 175), 0.85, (2, -112)     # the mouth in AssetZibo's own units
ZABO_AT, ZABO_SCALE, ZABO_MOUTH = (100, 175), 0.8, (0, -68)


def mouth(at, scale, m):
    return at[0] + scale * m[0], at[1] + scale * m[1]


def brush(x, y, handle_left, colour):
    """A toothbrush held across a mouth: the white head at (x, y), the handle to one side."""
    d = -1 if handle_left else 1
    return ('<g transform="translate({x},{y})"><rect x="{hx}" y="-6" width="74" height="12" rx="6" fill="{c}" '
            'stroke="{ink}" stroke-width="3"/><rect x="-12" y="-10" width="24" height="20" rx="5" fill="#FFFFFF" '
            'stroke="{ink}" stroke-width="3"/><path d="M-7,-10 L-7,-18 M0,-10 L0,-18 M7,-10 L7,-18" stroke="{b}" '
            'stroke-width="3" stroke-linecap="round"/></g>').format(
        x=n(x), y=n(y), hx=n(-74 - 10 if handle_left else 10), c=colour, ink=INK, b=BLUE)


def toothbrush_characters():
    # The two characters of the library stand in the mirror; from frame 2 they brush their teeth in foam,
    # and sparkles come at the end. Frame 1 is their resting picture.
    total = 75
    zibo_mouth = mouth(ZIBO_AT, ZIBO_SCALE, ZIBO_MOUTH)
    zabo_mouth = mouth(ZABO_AT, ZABO_SCALE, ZABO_MOUTH)
    figures = ('  <g data-symbol="AssetZibo" transform="translate({a},{b}) scale({s})"/>\n'
               '  <g data-symbol="AssetZabo" transform="translate({c},{d}) scale({t})"/>\n').format(
        a=ZIBO_AT[0], b=ZIBO_AT[1], s=ZIBO_SCALE, c=ZABO_AT[0], d=ZABO_AT[1], t=ZABO_SCALE)

    def picture(f):
        t = 0 if f == 1 else (f - 2) / (total - 2)
        dx = 0 if f == 1 else 12 * math.sin(t * math.pi * 12)
        out = brush(zibo_mouth[0] + dx, zibo_mouth[1] + 2, True, TANGERINE)
        out += brush(zabo_mouth[0] - dx, zabo_mouth[1] + 2, False, GREEN)
        if f == 1:
            return out
        foam = ''.join('<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" fill-opacity="0.9" stroke="{c}" '
                       'stroke-width="2"/>'.format(x=n(bx + 24 * math.sin(t * 9 + i)),
                                                  y=n(by - 230 * ((t * 2 + i * 0.23) % 1)),
                                                  r=n(7 + 4 * (i % 3)), c=BLUE)
                       for i, (bx, by) in enumerate((zibo_mouth, zabo_mouth, (zibo_mouth[0] - 30, zibo_mouth[1]),
                                                     (zabo_mouth[0] + 30, zabo_mouth[1]), (0, 60))))
        stars = ''
        if t > 0.8:
            k = (t - 0.8) / 0.2
            stars = ''.join('<circle cx="{x}" cy="{y}" r="{r}" fill="{c}" stroke="{ink}" stroke-width="3"/>'.format(
                x=x, y=y, r=n(5 + 9 * k), c=YELLOW, ink=INK) for x, y in ((-170, -40), (0, -150), (170, -40)))
        return out + foam + stars
    write("AssetToothbrushZiboZaboAnimation", 500, 460, "-250 -250 500 460",
          "Zibo and Zabo in the mirror brush their teeth", figures + frames(total, picture, "  "))


def idle_toothbrush():
    # A hand carries a bubble from the right into the mirror, to a place on the clock.
    total = 48

    def picture(f):
        t = (f - 1) / (total - 1)
        m = ease(min(1, t / 0.7))
        x, y = 300 - 280 * m, -60 + 20 * m
        alpha = 1 if t < 0.85 else max(0, (1 - t) / 0.15)
        bubble = ('<circle cx="{x}" cy="{y}" r="{r}" fill="#F4FBFF" fill-opacity="0.85" stroke="{c}" '
                  'stroke-width="6"/>').format(x=n(x), y=n(y), r=BUBBLE_R - 6, c=BLUE)
        return '<g opacity="{a}">{b}{h}</g>'.format(a=n(alpha), b=bubble, h=hand(x + 14, y + 16, -30))
    write("AssetIdleAnimationToothbrush", 420, 240, "-60 -120 420 240",
          "Idle hint of the bathroom: a hand carries a bubble to the mirror clock", frames(total, picture, "  "))


def reward_toothbrush():
    # A hand wipes to and fro across the fogged mirror below this clip's origin.
    total = 45

    def picture(f):
        t = (f - 1) / (total - 1)
        x = -120 * math.cos(t * math.pi * 3)
        y = 150 + 60 * t
        trail = ('<path d="M-130,{y} Q0,{y2} 130,{y}" fill="none" stroke="#FFFFFF" stroke-width="18" '
                 'stroke-opacity="0.6" stroke-linecap="round"/>').format(y=n(y + 40), y2=n(y + 70))
        return trail + hand(x, y, 0, 1.1)
    write("AssetIdleRewardAnimationToothbrush", 360, 360, "-180 -20 360 360",
          "Reward hint of the bathroom: a hand wipes the fog off the mirror", frames(total, picture, "  "))


if __name__ == "__main__":
    game_school()
    idle_school()
    reward_school()
    game_toothbrush()
    toothbrush_characters()
    idle_toothbrush()
    reward_toothbrush()
