#!/usr/bin/env python3
"""Writes the four clock dials of files/library (AssetWatch, AssetWatchHomework, AssetWatchSwing,
AssetWatchBedtime). The output is committed; run this again after changing a dial:

    python3 tools/art/make_clocks.py

Every dial is centred on its registration point (0, 0), which is the pivot of both hands. The hands
point to 12 at rest; the clock code turns them. Sizes follow the drag circles the games build from the
hands: the hour handle sits on the hour hand (hand height less 40) and the minute handle at the minute
hand's tip (hand height), so both hands stay long enough to grab on the dragged clocks. The dragged
dials keep their tails short, so that the minute handle, one hand height from the centre, sits close to
the tip and takes a press on the hand's outer part.
"""
import math
import os
import sys

from svgkit import LIBRARY, n

INK = "#2B2140"          # the one outline colour
OUTLINE = 4              # the one outline weight
HOUR_HAND = "#F25C54"    # coral: the short thick hand
MINUTE_HAND = "#3D8BE0"  # blue: the long hand
FONT = "Mathlete Bulky, Comfortaa, sans-serif"

# The hand animation: frame 1 rests, frames 2.. grow the hand and let it settle back to rest.
PULSE = [1.06, 1.12, 1.17, 1.2, 1.17, 1.12, 1.06, 1.03, 1.01, 1.0]


def polar(r, deg):
    """A point at radius r, deg degrees clockwise from 12 o'clock."""
    a = math.radians(deg)
    return r * math.sin(a), -r * math.cos(a)


def hand_path(length, width, tail):
    """A hand pointing to 12: round tail behind the pivot, body tapering to a round tip."""
    hw = width / 2
    tw = max(width * 0.32, 3)
    return ("M{l},{t} L{lt},{ty} A{tw},{tw} 0 0 1 {rt},{ty} L{r},{t} A{hw},{hw} 0 0 1 {l},{t} Z"
            .format(l=n(-hw), r=n(hw), t=n(tail), lt=n(-tw), rt=n(tw), ty=n(-length + tw), tw=n(tw), hw=n(hw)))


def hand_group(name, length, width, tail, color, indent="  "):
    d = hand_path(length, width, tail)
    shape = '<path d="{d}" fill="{c}" stroke="{ink}" stroke-width="{w}" stroke-linejoin="round"/>'.format(
        d=d, c=color, ink=INK, w=OUTLINE)
    lines = ['{i}<g id="{name}">'.format(i=indent, name=name),
             '{i}  <g data-frame="1" data-label="rest" data-action="stop">{s}</g>'.format(i=indent, s=shape)]
    last = 1 + len(PULSE)
    for k, scale in enumerate(PULSE):
        frame = 2 + k
        extra = ' data-label="pulse"' if frame == 2 else ''
        if frame == last:
            extra += ' data-action="stop"'
        transform = '' if scale == 1.0 else ' transform="scale({})"'.format(n(scale))
        # Later frames are hidden from SVG viewers; the timeline shows them in the app.
        lines.append('{i}  <g data-frame="{f}"{x}{t} display="none">{s}</g>'.format(i=indent, f=frame, x=extra, t=transform, s=shape))
    lines.append('{i}</g>'.format(i=indent))
    return "\n".join(lines)


def numerals(radius, size, color=INK):
    out = []
    for h in range(1, 13):
        x, y = polar(radius, h * 30)
        # The baseline sits a little over a third of the size below the centre, so the digits centre there.
        out.append('  <text x="{x}" y="{y}" font-family="{f}" font-weight="bold" font-size="{s}" fill="{c}" '
                   'text-anchor="middle">{h}</text>'.format(x=n(x), y=n(y + size * 0.36), f=FONT, s=n(size), c=color, h=h))
    return "\n".join(out)


def ticks(r_out, length, width, every, skip_hours=False, color=INK):
    out = []
    for k in range(0, 60, every):
        if skip_hours and k % 5 == 0:
            continue
        deg = k * 6
        out.append('<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{c}" transform="rotate({d})"/>'.format(
            x=n(-width / 2), y=n(-r_out), w=n(width), h=n(length), rx=n(width / 2), c=color, d=deg))
    return out


def star(cx, cy, r, color):
    pts = []
    for k in range(10):
        rr = r if k % 2 == 0 else r * 0.45
        x, y = polar(rr, k * 36)
        pts.append("{},{}".format(n(cx + x), n(cy + y)))
    return '<polygon points="{p}" fill="{c}" stroke="{ink}" stroke-width="2" stroke-linejoin="round"/>'.format(
        p=" ".join(pts), c=color, ink=INK)


class Dial:
    def __init__(self, radius, bezel, face, bezel_color, numeral_radius, numeral_size,
                 hour=(0, 0, 0), minute=(0, 0, 0)):
        self.R = radius
        self.bezel = bezel
        self.face_r = radius - bezel
        self.face = face
        self.bezel_color = bezel_color
        self.numeral_radius = numeral_radius
        self.numeral_size = numeral_size
        self.hour = hour      # length, width, tail
        self.minute = minute

    def svg(self, title, bezel_decor="", face_decor="", marks="", cap=HOUR_HAND):
        half = self.R + OUTLINE / 2
        parts = [
            '<svg xmlns="http://www.w3.org/2000/svg" viewBox="{a} {a} {s} {s}" width="{s}" height="{s}">'.format(
                a=n(-half), s=n(2 * half)),
            '  <title>{}</title>'.format(title),
            '  <circle r="{r}" fill="{c}" stroke="{ink}" stroke-width="{w}"/>'.format(
                r=n(self.R), c=self.bezel_color, ink=INK, w=OUTLINE),
        ]
        if bezel_decor:
            parts.append(bezel_decor)
        parts.append('  <circle r="{r}" fill="{c}" stroke="{ink}" stroke-width="{w}"/>'.format(
            r=n(self.face_r), c=self.face, ink=INK, w=OUTLINE))
        if face_decor:
            parts.append(face_decor)
        if marks:
            parts.append(marks)
        parts.append(numerals(self.numeral_radius, self.numeral_size))
        parts.append(hand_group("handHours", *self.hour, HOUR_HAND))
        parts.append(hand_group("handMinutes", *self.minute, MINUTE_HAND))
        cap_r = max(self.hour[1] * 0.45, 7)
        parts.append('  <circle r="{r}" fill="{c}" stroke="{ink}" stroke-width="{w}"/>'.format(
            r=n(cap_r), c=cap, ink=INK, w=OUTLINE))
        parts.append('  <circle r="{r}" fill="{ink}"/>'.format(r=n(cap_r * 0.35), ink=INK))
        parts.append('</svg>')
        return "\n".join(parts) + "\n"


def hour_marks(dial, length, width, color=INK):
    return "\n".join("  " + t for t in ticks(dial.face_r - 7, length, width, 5, color=color))


def world_clock():
    # The world clock: a classic friendly clock, coral rim and cream face.
    d = Dial(110, 16, "#FFF6E0", "#F25C54", 61, 25, hour=(34, 18, 8), minute=(51, 11, 8))
    shine = '  <path d="M{a} A{r},{r} 0 0 1 {b}" fill="none" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="5" stroke-linecap="round"/>'.format(
        a="{},{}".format(*map(n, polar(102, -70))), b="{},{}".format(*map(n, polar(102, -20))), r=102)
    return d.svg("World clock", bezel_decor=shine, marks=hour_marks(d, 9, 5))


def homework_clock():
    # Homework: a pencil-yellow rim with ruler marks round a face of squared exercise paper.
    d = Dial(130, 18, "#FFFFFF", "#FFC93C", 77, 30, hour=(42, 20, 9), minute=(62, 12, 9))
    ruler = []
    for k in range(60):
        a, b = polar(d.R - 3, k * 6), polar(d.R - (9 if k % 5 == 0 else 6), k * 6)
        ruler.append('<line x1="{}" y1="{}" x2="{}" y2="{}"/>'.format(n(a[0]), n(a[1]), n(b[0]), n(b[1])))
    bezel = '  <g stroke="#B5763F" stroke-width="2" stroke-linecap="round">' + "".join(ruler) + "</g>"
    grid = []
    r = d.face_r - 3
    step = 19
    k = -int(r // step) * step
    while k <= r:
        h = math.sqrt(max(r * r - k * k, 0))
        if h > 4:
            grid.append('<line x1="{k}" y1="{a}" x2="{k}" y2="{b}"/>'.format(k=n(k), a=n(-h), b=n(h)))
            grid.append('<line x1="{a}" y1="{k}" x2="{b}" y2="{k}"/>'.format(k=n(k), a=n(-h), b=n(h)))
        k += step
    face = '  <g stroke="#BFE3F2" stroke-width="2">' + "".join(grid) + "</g>"
    return d.svg("Homework clock", bezel_decor=bezel, face_decor=face, marks=hour_marks(d, 10, 5))


def swing_clock():
    # Swing: a twisted rope rim like the swing's ropes, round a fresh green meadow face.
    d = Dial(200, 22, "#EEF9E4", "#D9A066", 128, 44, hour=(70, 28, 6), minute=(108, 18, 4))
    twists = []
    count = 48
    for k in range(count):
        a, b = polar(d.R - 4, k * 360 / count), polar(d.face_r + 4, k * 360 / count + 5)
        twists.append('<line x1="{}" y1="{}" x2="{}" y2="{}"/>'.format(n(a[0]), n(a[1]), n(b[0]), n(b[1])))
    bezel = '  <g stroke="#9C6233" stroke-width="4" stroke-linecap="round">' + "".join(twists) + "</g>"
    grass = []
    for k in range(12):
        x, y = polar(d.face_r - 12, k * 30 + 15)
        grass.append('<circle cx="{}" cy="{}" r="5"/>'.format(n(x), n(y)))
    face = '  <g fill="#6CC551">' + "".join(grass) + "</g>"
    return d.svg("Swing clock", bezel_decor=bezel, face_decor=face, marks=hour_marks(d, 13, 7), cap="#6CC551")


def bedtime_clock():
    # Bedtime: a night-blue rim full of stars round a moonlit face; minute lines for exact settings.
    d = Dial(200, 22, "#FFF4C2", "#34397A", 128, 44, hour=(70, 28, 6), minute=(108, 18, 4))
    stars = []
    for k in range(12):
        x, y = polar(d.R - d.bezel / 2, k * 30 + 15)
        stars.append("  " + star(x, y, 10, "#FFC93C"))
    minute_lines = ('  <g id="minutelines">' + "".join(ticks(d.face_r - 7, 9, 3, 1, skip_hours=True)) + "</g>")
    return d.svg("Bedtime clock", bezel_decor="\n".join(stars),
                 marks=hour_marks(d, 13, 7) + "\n" + minute_lines, cap="#34397A")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else LIBRARY
    for name, make in [("AssetWatch", world_clock), ("AssetWatchHomework", homework_clock),
                       ("AssetWatchSwing", swing_clock), ("AssetWatchBedtime", bedtime_clock)]:
        with open(os.path.join(out, name + ".svg"), "w") as f:
            f.write(make())


if __name__ == "__main__":
    main()
