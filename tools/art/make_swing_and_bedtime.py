#!/usr/bin/env python3
"""Writes the art of the two clock-setting games of files/library: the playground of the swing game
(AssetGameSwing with its swinging Zibo), the bedroom of the bedtime game (AssetGameBedtime, lit on
frame 1 and dark on frame 2), their idle and reward hint clips and the confirm button in the middle of
their clocks. The output is committed; run this again after changing a drawing:

    python3 tools/art/make_swing_and_bedtime.py

The scenes have their registration point at the top left of the 1363 x 768 design area and paint the
whole art area around it (y from -126 to 894). The hint clips are a pointing hand whose fingertip is
their registration point, placed by the games where the hint begins.
"""
import math
import sys

from svgkit import WIDE, n, pointing_hand, svg, write_files

INK = "#2B2140"
W = 4
FONT = "Mathlete Bulky, Comfortaa, sans-serif"

# The swing hangs from the top of its frame; frames 1-61 are one swing back and forth (61 repeats 1),
# 62-110 the jump: Zibo lets go at the front, flies and lands on the grass.
PIVOT = (365, 96)
ROPE = 316
LOOP_END = 61
FADEOUT = 92
JUMP_END = 110
AMPLITUDE = 32.0


def limb(d, colour, width):
    return ('<path d="{d}" fill="none" stroke="{ink}" stroke-width="{o}" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="{d}" fill="none" stroke="{c}" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"/>'
            ).format(d=d, ink=INK, o=width + 2 * W, c=colour, w=width)


# ---------------------------------------------------------------- the pointing hand of the hints

def hand(press=0.0):
    """The pointing hand, pointing up-left with its fingertip at (0, 0); `press` (0..1) squeezes it a little."""
    return pointing_hand(0, 0, -20, 1.1 * (1 - 0.08 * press), INK, W, "#3D8BE0")


def ripple(r, alpha):
    return '<circle r="{r}" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-opacity="{a}"/>'.format(r=n(r), a=n(alpha))


def tap_frames(first, count, x=0, y=0):
    """A hand that comes down onto (x, y), presses with a white ring and lifts again."""
    out = []
    for i in range(count):
        t = i / (count - 1)
        lift = 40 * abs(math.cos(t * math.pi * 2)) if t < 0.75 else 40 * (t - 0.75) * 4
        press = 1.0 if 0.2 < t < 0.3 or 0.7 < t < 0.8 else 0.0
        ring = ""
        if 0.2 < t < 0.45 or 0.7 < t < 0.95:
            k = (t - 0.2) / 0.25 if t < 0.5 else (t - 0.7) / 0.25
            ring = '<g transform="translate({x},{y})">{r}</g>'.format(x=n(x), y=n(y), r=ripple(14 + 30 * k, 0.9 * (1 - k)))
        out.append('  <g data-frame="{f}"{hide}>{ring}<g transform="translate({x},{y})">{h}</g></g>'.format(
            f=first + i, hide=' display="none"' if first + i > 1 else "", ring=ring, x=n(x + lift * 0.5),
            y=n(y + lift), h=hand(press)))
    return out


def idle_clip(title, centre, hands_deg, drag_from, drag_to):
    """Frames 1-46: the hand grabs a hand of the clock at `centre` and drags it round from drag_from to
    drag_to degrees; from "confirmClick" (47-70) it presses the confirm button in the clock's middle."""
    cx, cy = centre
    frames = []
    r = 100
    for i in range(46):
        t = i / 45
        if t < 0.2:  # come in from the resting place
            k = t / 0.2
            a = math.radians(drag_from)
            tx, ty = cx + r * math.sin(a), cy - r * math.cos(a)
            x, y = tx * k, ty * k
        else:
            k = min(1, (t - 0.2) / 0.7)
            a = math.radians(drag_from + (drag_to - drag_from) * k)
            x, y = cx + r * math.sin(a), cy - r * math.cos(a)
        trail = ""
        if t >= 0.2:
            k = min(1, (t - 0.2) / 0.7)
            a0 = math.radians(drag_from)
            a1 = math.radians(drag_from + (drag_to - drag_from) * max(k, 0.01))
            large = 1 if abs(drag_to - drag_from) * k > 180 else 0
            trail = ('<path d="M{x0},{y0} A{r},{r} 0 {l} 1 {x1},{y1}" fill="none" stroke="#FFFFFF" stroke-width="10" '
                     'stroke-opacity="0.75" stroke-linecap="round"/>').format(
                x0=n(cx + r * math.sin(a0)), y0=n(cy - r * math.cos(a0)), r=r, l=large,
                x1=n(cx + r * math.sin(a1)), y1=n(cy - r * math.cos(a1)))
        frames.append('  <g data-frame="{f}"{hide}>{trail}<g transform="translate({x},{y})">{h}</g></g>'.format(
            f=i + 1, hide=' display="none"' if i else "", trail=trail, x=n(x), y=n(y), h=hand(0)))
    taps = tap_frames(47, 24, cx, cy)
    taps[0] = taps[0].replace('data-frame="47"', 'data-frame="47" data-label="confirmClick"')
    frames += taps
    del hands_deg
    return svg(title, "{} {} {} {}".format(n(min(cx, 0) - 140), n(min(cy, 0) - 140), n(abs(cx) + 300), n(abs(cy) + 320)),
               "\n".join(frames))


def reward_clip(title):
    frames = tap_frames(1, 30)
    return svg(title, "-60 -60 170 230", "\n".join(frames))


# ---------------------------------------------------------------- the confirm button

def confirm_button():
    body = []
    body.append('  <g data-frame="1" data-action="stop">'
                '<circle cy="5" r="32" fill="#4E9A3A" stroke="{ink}" stroke-width="{w}"/>'
                '<circle r="32" fill="#6CC551" stroke="{ink}" stroke-width="{w}"/>'
                '<path d="M-19,-14 A24,24 0 0 1 -2,-25" fill="none" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="5" stroke-linecap="round"/>'
                '<path d="M-15,1 L-5,12 L16,-11" fill="none" stroke="{ink}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>'
                '<path d="M-15,1 L-5,12 L16,-11" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
                '</g>'.format(ink=INK, w=W))
    body.append('  <g data-frame="2" data-action="stop" display="none">'
                '<circle cy="5" r="32" fill="#4E9A3A" stroke="{ink}" stroke-width="{w}"/>'
                '<circle cy="4" r="32" fill="#4E9A3A" stroke="{ink}" stroke-width="{w}"/>'
                '<path d="M-15,5 L-5,16 L16,-7" fill="none" stroke="{ink}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>'
                '<path d="M-15,5 L-5,16 L16,-7" fill="none" stroke="#EEF9E4" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
                '</g>'.format(ink=INK, w=W))
    return svg("Confirm button: a green disc with a tick; frame 2 pressed down", "-38 -38 76 81", "\n".join(body))


# ---------------------------------------------------------------- the playground

def cloud(x, y, s):
    return ('<g transform="translate({x},{y}) scale({s})"><path d="M-70,20 C-90,20 -92,-8 -68,-10 C-66,-36 -30,-40 -20,-22 '
            'C-8,-48 36,-46 40,-16 C64,-22 80,0 66,20 Z" fill="#FFFFFF" stroke="{ink}" stroke-width="{w}" stroke-linejoin="round"/></g>'
            ).format(x=x, y=y, s=s, ink=INK, w=n(W / s))


def tree(x, y, s=1.0):
    return ('<g transform="translate({x},{y}) scale({s})">'
            '<rect x="-14" y="-90" width="28" height="100" rx="8" fill="#9C6233" stroke="{ink}" stroke-width="{w}"/>'
            '<circle cy="-150" r="78" fill="#4E9A3A" stroke="{ink}" stroke-width="{w}"/>'
            '<circle cx="-50" cy="-110" r="50" fill="#6CC551" stroke="{ink}" stroke-width="{w}"/>'
            '<circle cx="48" cy="-118" r="54" fill="#6CC551" stroke="{ink}" stroke-width="{w}"/>'
            '<circle cx="-20" cy="-184" r="6" fill="#F25C54"/><circle cx="30" cy="-160" r="6" fill="#F25C54"/>'
            '<circle cx="-44" cy="-130" r="6" fill="#F25C54"/></g>').format(x=x, y=y, s=s, ink=INK, w=n(W / s))


def zibo_sitting(flying=0.0):
    """Zibo on the seat, seen from the side, facing right; (0, 0) is where Zibo sits. `flying` (0..1)
    lifts the arms from the ropes to a cheer."""
    body, shade, belly = "#FF9F43", "#E07F22", "#FFD9A8"
    arm_y = -150 - 30 * flying
    arm_x = 60 + 40 * flying
    parts = [
        limb("M10,-22 Q48,-20 62,{y}".format(y=n(8 - 30 * flying)), body, 18),
        '<ellipse cx="{x}" cy="{y}" rx="18" ry="11" fill="{s}" stroke="{ink}" stroke-width="{w}"/>'.format(
            x=n(70), y=n(14 - 30 * flying), s=shade, ink=INK, w=W),
        '<path d="M0,-170 C42,-170 62,-110 60,-76 C58,-40 34,-10 0,-10 C-34,-10 -58,-40 -60,-76 '
        'C-62,-110 -42,-170 0,-170 Z" fill="{b}" stroke="{ink}" stroke-width="{w}" stroke-linejoin="round"/>'.format(b=body, ink=INK, w=W),
        '<path d="M-38,-140 Q-26,-158 -8,-162" fill="none" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="6" stroke-linecap="round"/>',
        '<ellipse cx="10" cy="-56" rx="32" ry="26" fill="{b}"/>'.format(b=belly),
        '<path d="M0,-168 Q-14,-188 0,-200 Q10,-208 6,-218" fill="none" stroke="{ink}" stroke-width="5" stroke-linecap="round"/>'.format(ink=INK),
        '<circle cx="6" cy="-224" r="11" fill="#FFC93C" stroke="{ink}" stroke-width="{w}"/>'.format(ink=INK, w=W),
        '<ellipse cx="14" cy="-118" rx="14" ry="17" fill="#FFFFFF" stroke="{ink}" stroke-width="{w}"/>'.format(ink=INK, w=W),
        '<circle cx="19" cy="-116" r="7" fill="{ink}"/><circle cx="21" cy="-119" r="2.5" fill="#FFFFFF"/>'.format(ink=INK),
        '<ellipse cx="44" cy="-118" rx="12" ry="16" fill="#FFFFFF" stroke="{ink}" stroke-width="{w}"/>'.format(ink=INK, w=W),
        '<circle cx="48" cy="-116" r="6" fill="{ink}"/>'.format(ink=INK),
        '<ellipse cx="40" cy="-92" rx="9" ry="6" fill="#F78FB3" fill-opacity="0.8"/>',
        '<path d="M12,-96 Q32,-72 54,-94 Z" fill="{ink}" stroke="{ink}" stroke-width="3" stroke-linejoin="round"/>'.format(ink=INK),
        (limb("M-50,-80 Q-84,-100 {x},{y}".format(x=n(-arm_x), y=n(arm_y)), body, 14) +
         '<circle cx="{x}" cy="{y}" r="10" fill="{b}" stroke="{ink}" stroke-width="{w}"/>'.format(
             x=n(-arm_x), y=n(arm_y), b=body, ink=INK, w=W) +
         limb("M50,-80 Q84,-100 {x},{y}".format(x=n(arm_x), y=n(arm_y)), body, 14)) if flying else
        limb("M20,-60 Q30,-76 40,-84", body, 14),
        '<circle cx="{x}" cy="{y}" r="10" fill="{b}" stroke="{ink}" stroke-width="{w}"/>'.format(x=n(arm_x), y=n(arm_y), b=body, ink=INK, w=W) if flying else "",
    ]
    return "".join(parts)


def rope(x):
    return ('<line x1="0" y1="0" x2="{x}" y2="{y}" stroke="{ink}" stroke-width="10" stroke-linecap="round"/>'
            '<line x1="0" y1="0" x2="{x}" y2="{y}" stroke="#D9A066" stroke-width="4" stroke-linecap="round"/>').format(
        x=x, y=ROPE, ink=INK)


def seat_and_ropes(angle, rider):
    """Ropes from the pivot and the seat at the rope's end, turned by `angle` (degrees, positive swings to
    the right), drawn at the pivot; with `rider` Zibo sits on it, holding the front rope."""
    parts = ['<g transform="rotate({a})">'.format(a=n(-angle)), rope(-54)]
    if rider:
        parts.append('<g transform="translate(0,{y})">{z}</g>'.format(y=ROPE - 6, z=zibo_sitting()))
    parts.append('<rect x="-66" y="{y}" width="132" height="20" rx="8" fill="#F25C54" stroke="{ink}" stroke-width="{w}"/>'.format(
        y=ROPE - 8, ink=INK, w=W))
    parts.append(rope(54))
    if rider:
        parts.append('<circle cx="40" cy="{y}" r="11" fill="#FF9F43" stroke="{ink}" stroke-width="{w}"/>'.format(
            y=ROPE - 90, ink=INK, w=W))
    parts.append('</g>')
    return "".join(parts)


def swing_angle(frame):
    return AMPLITUDE * math.sin(2 * math.pi * (frame - 1) / (LOOP_END - 1))


def swing_animation():
    frames = []
    # An unseen area over the swing's whole sweep takes the reward tap wherever the swing is.
    frames.append('    <rect x="-230" y="120" width="460" height="260" fill="#FFFFFF" opacity="0"/>')
    for f in range(1, LOOP_END + 1):
        frames.append('    <g data-frame="{f}"{lab}{hide}>{s}</g>'.format(
            f=f, lab=' data-label="loop_end"' if f == LOOP_END else "", hide=' display="none"' if f > 1 else "",
            s=seat_and_ropes(swing_angle(f), True)))
    release = 76  # the front top of the swing, a quarter swing after frame 61
    land_x, land_y = 380, 550  # from the pivot
    for f in range(LOOP_END + 1, JUMP_END + 1):
        k = f - LOOP_END
        decay = max(0.25, 1 - max(0, f - release) / 40)
        angle = swing_angle(f) * (1 if f <= release else decay)
        lab = ""
        if f == FADEOUT:
            lab = ' data-label="start_fadeout"'
        if f == JUMP_END:
            lab = ' data-label="jump_end" data-action="stop"'
        if f <= release:
            inner = seat_and_ropes(angle, True)
        else:
            a = math.radians(swing_angle(release))
            sx, sy = ROPE * math.sin(a), ROPE * math.cos(a) - 6
            t = min(1, (f - release) / (FADEOUT - release))
            x = sx + (land_x - sx) * t
            y = sy + (land_y - sy) * t - 260 * t * (1 - t) * 2
            spin = -20 * math.sin(t * math.pi)
            bounce = 0
            if f > FADEOUT:
                bounce = -22 * abs(math.sin((f - FADEOUT) / (JUMP_END - FADEOUT) * 2 * math.pi))
            inner = seat_and_ropes(angle, False) + '<g transform="translate({x},{y}) rotate({r})">{z}</g>'.format(
                x=n(x), y=n(y + bounce), r=n(spin), z=zibo_sitting(1.0 if f > release + 2 else 0.5))
        frames.append('    <g data-frame="{f}"{lab} display="none">{s}</g>'.format(f=f, lab=lab, s=inner))
        del k
    return '  <g id="swing_animation" transform="translate({x},{y})">\n{body}\n  </g>'.format(
        x=PIVOT[0], y=PIVOT[1], body="\n".join(frames))


def swing_frame(colour, shade, dx):
    px, py = PIVOT
    return ('<path d="M{a},{b} L{c},570 M{a},{b} L{d},570" fill="none" stroke="{ink}" stroke-width="26" stroke-linecap="round"/>'
            '<path d="M{a},{b} L{c},570 M{a},{b} L{d},570" fill="none" stroke="{col}" stroke-width="18" stroke-linecap="round"/>'
            '<line x1="{e}" y1="500" x2="{f}" y2="500" stroke="{ink}" stroke-width="18" stroke-linecap="round"/>'
            '<line x1="{e}" y1="500" x2="{f}" y2="500" stroke="{sh}" stroke-width="10" stroke-linecap="round"/>').format(
        a=px + dx, b=py - 14, c=px + dx - 250, d=px + dx + 250, ink=INK, col=colour, sh=shade,
        e=px + dx - 212, f=px + dx + 212)


def game_swing():
    p = []
    p.append('  <defs><linearGradient id="sky" x1="0" y1="-126" x2="0" y2="560" gradientUnits="userSpaceOnUse">'
             '<stop offset="0" stop-color="#3FA7CF"/><stop offset="1" stop-color="#A8DDEE"/></linearGradient></defs>')
    p.append('  <rect x="0" y="-126" width="{}" height="1020" fill="url(#sky)"/>'.format(WIDE))
    p.append('  <circle cx="690" cy="40" r="64" fill="#FFC93C" stroke="{ink}" stroke-width="{w}"/>'.format(ink=INK, w=W))
    p.append('  ' + cloud(140, 20, 1.0) + cloud(820, 150, 0.8) + cloud(560, -40, 0.7))
    p.append('  <path d="M-10,540 C200,470 420,500 640,520 C860,540 1100,470 1373,510 C1646,550 1760,470 {r},520 L{r},894 L-10,894 Z" fill="#8ED46F" stroke="{ink}" stroke-width="{w}"/>'.format(ink=INK, w=W, r=WIDE + 10))
    p.append('  ' + tree(770, 560, 0.9) + tree(60, 590, 0.75))
    p.append('  ' + tree(1600, 575, 0.85))
    p.append('  <path d="M-10,600 C300,560 700,590 1000,580 C1180,574 1300,590 1373,586 C1446,582 1700,560 {r},600 L{r},894 L-10,894 Z" fill="#6CC551" stroke="{ink}" stroke-width="{w}"/>'.format(ink=INK, w=W, r=WIDE + 10))
    # sand under the swing, and tufts of grass
    p.append('  <ellipse cx="380" cy="690" rx="300" ry="56" fill="#FFE29A" stroke="{ink}" stroke-width="{w}"/>'.format(ink=INK, w=W))
    for x, y in ((120, 760), (700, 740), (980, 800), (1240, 720), (560, 820), (260, 830)):
        p.append('  <path d="M{a},{y} l8,-22 l6,22 l8,-18 l6,18" fill="none" stroke="#4E9A3A" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>'.format(a=x, y=y))
    # the far side of the swing's frame behind the seat's sweep
    p.append('  ' + swing_frame("#C98A12", "#9C6233", 18).replace('570', '560'))
    # What never moves is one named group, so the game can keep it as a picture.
    p[1:] = ['  <g id="scenery">'] + p[1:] + ['  </g>']
    p.append(swing_animation())
    # the near side in front of it: the seat swings between the two sides, never through a leg
    p.append('  ' + swing_frame("#FFC93C", "#C98A12", 0).replace('L115,570', 'L115,680').replace('L615,570', 'L615,680'))
    p.append('  <rect x="{x}" y="{y}" width="72" height="30" rx="12" fill="#9C6233" stroke="{ink}" stroke-width="{w}"/>'.format(
        x=PIVOT[0] - 36, y=PIVOT[1] - 24, ink=INK, w=W))
    # the sign with the time, on two posts
    p.append('  <g id="signMC">'
             '<rect x="905" y="560" width="26" height="200" rx="8" fill="#9C6233" stroke="{ink}" stroke-width="{w}"/>'
             '<rect x="1215" y="560" width="26" height="200" rx="8" fill="#9C6233" stroke="{ink}" stroke-width="{w}"/>'
             '<rect x="820" y="440" width="510" height="240" rx="26" fill="#B5763F" stroke="{ink}" stroke-width="{w}"/>'
             '<rect x="840" y="458" width="470" height="204" rx="18" fill="#FFF6E0" stroke="{ink}" stroke-width="{w}"/>'
             '<g transform="translate(1278,488)"><path d="M-14,-6 L-6,-6 L4,-14 L4,14 L-6,6 L-14,6 Z" fill="{ink}"/>'
             '<path d="M10,-8 Q16,0 10,8" fill="none" stroke="{ink}" stroke-width="3" stroke-linecap="round"/></g>'
             '<text id="timeTxt" x="1075" y="556" font-family="{font}" font-size="124" font-weight="bold" fill="{ink}" '
             'text-anchor="middle">10:10</text>'
             '</g>'.format(ink=INK, w=W, font=FONT))
    p.append('  <g id="btnTime"><rect x="820" y="440" width="510" height="240" rx="26" fill="#FFFFFF" opacity="0"/></g>')
    return svg("Swing game: a playground with a swing set, Zibo on the swing and a sign with the time",
               "0 -126 {} 1020".format(WIDE), "\n".join(p))


# ---------------------------------------------------------------- the bedroom

LIT = dict(wall="#FFE3A3", wall2="#F7D08A", floor="#D9A066", floor2="#B5763F", door="#FF9F43", door2="#C9702A",
           bed="#3D8BE0", bed2="#2C6DB5", blanket="#F78FB3", blanket2="#E06C96", pillow="#FFF6E0", sky="#34397A",
           rug="#6CC551", rug2="#4E9A3A", lamp="#FFC93C", plate="#FFF6E0", head="#6CC551", head2="#4E9A3A",
           zibo="#FF9F43")
DARK = dict(wall="#2A2D63", wall2="#23265A", floor="#3B2F5C", floor2="#2E2550", door="#4A3C78", door2="#3A2F66",
            bed="#2C3F8A", bed2="#223372", blanket="#6A4C8C", blanket2="#553D75", pillow="#8D8AB8", sky="#151846",
            rug="#2F5A4A", rug2="#25483C", lamp="#6B6A8E", plate="#B9B6D8", head="#3F7A52", head2="#335F41",
            zibo="#8F5E4A")


def room(c, lit):
    s = dict(c, ink=INK, w=W)
    p = []
    p.append('<rect x="0" y="-126" width="{}" height="746" fill="{wall}"/>'.format(WIDE, **s))
    for x in range(60, WIDE, 120):
        p.append('<line x1="{x}" y1="-126" x2="{x}" y2="600" stroke="{wall2}" stroke-width="14"/>'.format(x=x, **s))
    p.append('<rect x="0" y="600" width="{}" height="294" fill="{floor}" stroke="{ink}" stroke-width="{w}"/>'.format(WIDE, **s))
    for y in (660, 730, 810):
        p.append('<line x1="0" y1="{y}" x2="{r}" y2="{y}" stroke="{floor2}" stroke-width="3"/>'.format(y=y, r=WIDE, **s))
    # the door and the window with the night sky
    p.append('<rect x="30" y="150" width="150" height="452" rx="10" fill="{door}" stroke="{ink}" stroke-width="{w}"/>'
             '<rect x="52" y="180" width="106" height="150" rx="8" fill="{door2}"/><rect x="52" y="360" width="106" height="200" rx="8" fill="{door2}"/>'
             '<circle cx="158" cy="390" r="10" fill="{lamp}" stroke="{ink}" stroke-width="3"/>'.format(**s))
    p.append('<rect x="270" y="130" width="190" height="200" rx="14" fill="{sky}" stroke="{ink}" stroke-width="{w}"/>'
             '<path d="M400,170 A34,34 0 1 0 420,230 A26,26 0 1 1 400,170 Z" fill="#FFF4C2" stroke="{ink}" stroke-width="3"/>'
             '<line x1="365" y1="130" x2="365" y2="330" stroke="{door}" stroke-width="10"/>'
             '<line x1="270" y1="230" x2="460" y2="230" stroke="{door}" stroke-width="10"/>'
             '<rect x="270" y="130" width="190" height="200" rx="14" fill="none" stroke="{ink}" stroke-width="{w}"/>'
             '<rect x="258" y="326" width="214" height="18" rx="8" fill="{door}" stroke="{ink}" stroke-width="{w}"/>'.format(**s))
    # the rug and the bed, with Zabo tucked in
    p.append('<ellipse cx="560" cy="740" rx="260" ry="60" fill="{rug}" stroke="{ink}" stroke-width="{w}"/>'
             '<ellipse cx="560" cy="740" rx="200" ry="40" fill="none" stroke="{rug2}" stroke-width="6"/>'.format(**s))
    p.append('<rect x="1262" y="360" width="64" height="360" rx="20" fill="{bed}" stroke="{ink}" stroke-width="{w}"/>'
             '<rect x="920" y="500" width="48" height="220" rx="16" fill="{bed}" stroke="{ink}" stroke-width="{w}"/>'
             '<rect x="930" y="560" width="380" height="100" rx="16" fill="{bed2}" stroke="{ink}" stroke-width="{w}"/>'
             '<rect x="1160" y="478" width="112" height="66" rx="30" fill="{pillow}" stroke="{ink}" stroke-width="{w}"/>'.format(**s))
    # Zibo's head on a pillow of its own beside Zabo's, antenna and all: both go to bed
    p.append('<rect x="1036" y="486" width="112" height="60" rx="28" fill="{pillow}" stroke="{ink}" stroke-width="{w}"/>'
             '<path d="M1094,452 Q1086,430 1100,414" fill="none" stroke="{ink}" stroke-width="4" stroke-linecap="round"/>'
             '<circle cx="1101" cy="408" r="10" fill="{lamp}" stroke="{ink}" stroke-width="3"/>'
             '<ellipse cx="1094" cy="500" rx="42" ry="50" fill="{zibo}" stroke="{ink}" stroke-width="{w}"/>'.format(**s))
    if lit:
        p.append('<ellipse cx="1080" cy="494" rx="9" ry="11" fill="#FFFFFF" stroke="{ink}" stroke-width="3"/><circle cx="1082" cy="496" r="4.5" fill="{ink}"/>'
                 '<ellipse cx="1108" cy="494" rx="9" ry="11" fill="#FFFFFF" stroke="{ink}" stroke-width="3"/><circle cx="1110" cy="496" r="4.5" fill="{ink}"/>'
                 '<path d="M1084,514 Q1095,524 1106,514" fill="none" stroke="{ink}" stroke-width="4" stroke-linecap="round"/>'.format(**s))
    else:
        p.append('<path d="M1072,496 Q1080,503 1088,496 M1100,496 Q1108,503 1116,496" fill="none" stroke="{ink}" stroke-width="4" stroke-linecap="round"/>'.format(**s))
    # Zabo's head on the pillow: eyes open in the lit room, closed in the dark
    p.append('<circle cx="1168" cy="462" r="18" fill="{head}" stroke="{ink}" stroke-width="{w}"/>'
             '<circle cx="1232" cy="462" r="18" fill="{head}" stroke="{ink}" stroke-width="{w}"/>'
             '<ellipse cx="1200" cy="500" rx="54" ry="46" fill="{head}" stroke="{ink}" stroke-width="{w}"/>'.format(**s))
    if lit:
        p.append('<ellipse cx="1182" cy="492" rx="10" ry="12" fill="#FFFFFF" stroke="{ink}" stroke-width="3"/><circle cx="1180" cy="494" r="5" fill="{ink}"/>'
                 '<ellipse cx="1218" cy="492" rx="10" ry="12" fill="#FFFFFF" stroke="{ink}" stroke-width="3"/><circle cx="1216" cy="494" r="5" fill="{ink}"/>'
                 '<path d="M1186,516 Q1200,528 1214,516" fill="none" stroke="{ink}" stroke-width="4" stroke-linecap="round"/>'.format(**s))
    else:
        p.append('<path d="M1172,494 Q1182,502 1192,494 M1208,494 Q1218,502 1228,494" fill="none" stroke="{ink}" stroke-width="4" stroke-linecap="round"/>'
                 '<path d="M1192,518 Q1200,522 1208,518" fill="none" stroke="{ink}" stroke-width="4" stroke-linecap="round"/>'.format(**s))
    p.append('<path d="M950,520 C1010,500 1100,512 1150,520 C1190,526 1230,540 1262,548 L1262,600 L950,600 Z" fill="{blanket}" stroke="{ink}" stroke-width="{w}" stroke-linejoin="round"/>'
             '<path d="M950,520 L950,612 C1000,626 1060,612 1100,620" fill="none" stroke="{ink}" stroke-width="{w}" stroke-linecap="round"/>'
             '<circle cx="1010" cy="560" r="9" fill="{blanket2}"/><circle cx="1080" cy="548" r="9" fill="{blanket2}"/>'
             '<circle cx="1150" cy="570" r="9" fill="{blanket2}"/><circle cx="1220" cy="572" r="9" fill="{blanket2}"/>'.format(**s))
    # the wall clock that shows the time to set
    p.append('<rect x="500" y="8" width="364" height="164" rx="30" fill="{bed}" stroke="{ink}" stroke-width="{w}"/>'
             '<rect x="522" y="28" width="320" height="124" rx="18" fill="#151846" stroke="{ink}" stroke-width="{w}"/>'
             ''.format(**s))
    return "".join(p)


def switch(name, x, y):
    return ('  <g id="{n}" transform="translate({x},{y})">'
            '<rect x="-26" y="-40" width="52" height="80" rx="12" fill="#FFF6E0" stroke="{ink}" stroke-width="{w}"/>'
            '<rect x="-11" y="-22" width="22" height="44" rx="7" fill="#FFC93C" stroke="{ink}" stroke-width="{w}"/>'
            '<rect x="-7" y="-18" width="14" height="18" rx="4" fill="#FFFFFF" fill-opacity="0.6"/>'
            '</g>').format(n=name, x=x, y=y, ink=INK, w=W)


def stars_loop(name, points, colour, hidden):
    out = ['  <g id="{n}"{h}>'.format(n=name, h=' display="none"' if hidden else "")]
    count = 24
    for f in range(1, count + 1):
        parts = []
        for i, (x, y, r) in enumerate(points):
            k = 0.55 + 0.45 * math.cos(2 * math.pi * (f - 1) / count + i * 2.1)
            parts.append('<path d="M{x},{a} L{b},{c} L{d},{y} L{b},{e} L{x},{f} L{g},{e} L{h},{y} L{g},{c} Z" fill="{col}" fill-opacity="{o}"/>'.format(
                x=n(x), y=n(y), a=n(y - r * k), b=n(x + r * 0.3 * k), c=n(y - r * 0.3 * k), d=n(x + r * k),
                e=n(y + r * 0.3 * k), f=n(y + r * k), g=n(x - r * 0.3 * k), h=n(x - r * k), col=colour, o=n(0.5 + 0.5 * k)))
        out.append('    <g data-frame="{f}"{hide}>{p}</g>'.format(f=f, hide=' display="none"' if f > 1 else "", p="".join(parts)))
    return out


def zzz_loop():
    """Twinkling stars in the window and a "Z z z" rising from the sleeping Zabo."""
    lines = stars_loop("loop_lightsOff", [(300, 170, 12), (330, 290, 9), (440, 300, 8), (300, 250, 7)], "#FFF4C2", True)
    header, frames = lines[0], lines[1:]
    out = [header]
    for f, line in enumerate(frames):
        parts = []
        for i in range(3):
            t = (f / len(frames) + i / 3) % 1
            x = 1236 + 60 * t + 10 * math.sin(t * 6)
            y = 440 - 150 * t
            parts.append('<text x="{x}" y="{y}" font-family="{font}" font-size="{s}" font-weight="bold" fill="#FFF4C2" '
                         'fill-opacity="{o}">Z</text>'.format(x=n(x), y=n(y), font=FONT, s=n(26 + 26 * t), o=n(1 - t * 0.8)))
        out.append(line[:-len("</g>")] + "".join(parts) + "</g>")
    out.append("  </g>")
    return out


def game_bedtime():
    p = []
    # Each room is one named group, so the game can keep it as a picture.
    p.append('  <g data-frame="1" data-action="stop"><g id="roomLit">' + room(LIT, True) + '</g></g>')
    p.append('  <g data-frame="2" data-action="stop" display="none"><g id="roomDark">' + room(DARK, False) +
             '<path d="M270,330 L460,330 L760,760 L120,760 Z" fill="#FFF4C2" fill-opacity="0.12"/></g></g>')
    p += stars_loop("loop_lightsOn", [(300, 170, 12), (330, 290, 9), (440, 300, 8)], "#FFF4C2", True)
    p.append('  </g>')
    p += zzz_loop()
    p.append('  <g id="timeMC"><g id="timeMaskMC">'
             '<text id="timeTxt" x="682" y="128" font-family="{font}" font-size="96" font-weight="bold" fill="#FFC93C" '
             'text-anchor="middle" data-width="310">07:30</text></g></g>'.format(font=FONT))
    p.append('  <g id="btnTime"><rect x="500" y="8" width="364" height="164" rx="30" fill="#FFFFFF" opacity="0"/></g>')
    p.append(switch("switchBtn1", 218, 340))
    p.append(switch("switchBtn2", 1300, 290))
    return svg("Bedtime game: a bedroom with Zibo and Zabo in bed, a wall clock with the time and two light switches; "
               "frame 2 is the room in the dark", "0 -126 {} 1020".format(WIDE), "\n".join(p))


def main():
    files = {
        "AssetButtonConfirm": confirm_button(),
        "AssetGameSwing": game_swing(),
        "AssetIdleAnimationSwing": idle_clip("Swing idle hint: a hand drags the minute hand round, then presses the confirm button",
                                             (-89, -106), None, 60, 240),
        "AssetIdleRewardAnimationSwing": reward_clip("Swing reward hint: a hand taps the swing"),
        "AssetGameBedtime": game_bedtime(),
        "AssetIdleAnimationBedtime": idle_clip("Bedtime idle hint: a hand drags a hand of the clock round, then presses the confirm button",
                                               (-256, 56), None, 60, 200),
        "AssetIdleRewardAnimationBedtime": reward_clip("Bedtime reward hint: a hand taps the light switch"),
    }
    write_files(files)


if __name__ == "__main__":
    sys.exit(main())
