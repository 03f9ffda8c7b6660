#!/usr/bin/env python3
"""Writes the homework game's clips of files/library. The output is committed; run this again after
changing one of them:

    python3 tools/art/make_homework.py

AssetGameHomework, the scene (layout units, origin top left, drawn over the whole art area from y -126 to
894): in `scenery`, the part that never changes, a wooden desk seen from above with a notebook that holds the written time `tf` (tap area `btnTime`
over the page), a sheet of squared paper under the three clocks (`watchcontainer`, empty: the game puts
the clocks and their rubbing layers there), a big two-tone eraser and a pencil, and a paper plane:
`animation` shows it resting on frame 1 and flying off on frames 2 to the last (empty, with a stop);
`btnPaperplane` is the tap area over the resting plane.

AssetIdleAnimationHomework (placed at 630, 470): the eraser rubbing a white trail over the middle clock.
AssetIdleRewardAnimationHomework (placed at 1063, 308): rings and sparkles round the resting plane.
"""
import math
import sys

import svgkit
from svgkit import WIDE, n, write_files

INK = "#2B2140"
W = 4
CREAM = "#FFF6E0"
PAPER_LINES = "#BFE3F2"
WOOD = "#D9A066"
WOOD_SHADE = "#B5763F"
WOOD_DARK = "#9C6233"
YELLOW = "#FFC93C"
YELLOW_SHADE = "#C98A12"
CORAL = "#F25C54"
PINK = "#F78FB3"
BLUE = "#3D8BE0"
TANGERINE = "#FF9F43"
TITLE_FONT = "Mathlete Bulky, Comfortaa, sans-serif"

# Where the plane rests in the scene, and the places the game gives the hint clips.
PLANE_REST = (1212, 318)
PLANE_REST_ROTATION = -20
IDLE_AT = (630, 470)
REWARD_AT = (1063, 308)
# The middle clock's centre, for the idle hint.
MIDDLE_CLOCK = (635, 588)
FLIGHT_FRAMES = 34


def desk():
    parts = ['<rect x="0" y="-126" width="{}" height="1020" fill="{}"/>'.format(WIDE, WOOD)]
    # Planks with a few grain marks.
    for y in range(-126 + 170, 894, 170):
        parts.append('<line x1="0" y1="{y}" x2="{w}" y2="{y}" stroke="{c}" stroke-width="4"/>'.format(y=y, w=WIDE, c=WOOD_SHADE))
    grain = []
    for i, (x, y, w) in enumerate([(80, -60, 220), (640, -20, 300), (1050, 110, 200), (40, 150, 160),
                                   (1180, 270, 150), (60, 420, 70), (1190, 470, 140), (1200, 640, 120),
                                   (70, 800, 260), (700, 820, 320), (1100, 780, 180)]):
        grain.append('<path d="M{x},{y} q{h},-14 {w},0" fill="none"/>'.format(x=x, y=y, h=n(w / 2), w=w))
    parts.append('<g stroke="{c}" stroke-width="2" stroke-linecap="round">{g}</g>'.format(c=WOOD_DARK, g="".join(grain)))
    return parts


def squared_sheet():
    x, y, w, h = 150, 428, 970, 322
    parts = ['<rect x="{}" y="{}" width="{}" height="{}" rx="14" fill="{}" stroke="{}" stroke-width="{}"/>'.format(
        x, y, w, h, CREAM, INK, W)]
    lines = []
    for gx in range(x + 28, x + w - 8, 28):
        lines.append('<line x1="{0}" y1="{1}" x2="{0}" y2="{2}"/>'.format(gx, y + 6, y + h - 6))
    for gy in range(y + 28, y + h - 8, 28):
        lines.append('<line x1="{1}" y1="{0}" x2="{2}" y2="{0}"/>'.format(gy, x + 6, x + w - 6))
    parts.append('<g stroke="{}" stroke-width="2">{}</g>'.format(PAPER_LINES, "".join(lines)))
    return parts


def notebook():
    x, y, w, h = 452, 60, 460, 270
    parts = [
        '<rect x="{}" y="{}" width="{}" height="{}" rx="16" fill="{}" stroke="{}" stroke-width="{}"/>'.format(
            x, y + 8, w, h, WOOD_SHADE, INK, W),
        '<rect x="{}" y="{}" width="{}" height="{}" rx="16" fill="#FFFFFF" stroke="{}" stroke-width="{}"/>'.format(
            x, y, w, h, INK, W),
    ]
    ruled = ['<line x1="{}" y1="{y}" x2="{}" y2="{y}"/>'.format(x + 10, x + w - 10, y=ly) for ly in range(y + 70, y + h, 38)]
    parts.append('<g stroke="{}" stroke-width="2">{}</g>'.format(PAPER_LINES, "".join(ruled)))
    parts.append('<line x1="{0}" y1="{1}" x2="{0}" y2="{2}" stroke="{3}" stroke-width="2"/>'.format(x + 52, y + 24, y + h - 6, CORAL))
    # Spiral binding along the top edge.
    rings = []
    for rx in range(x + 40, x + w - 20, 42):
        rings.append('<rect x="{}" y="{}" width="14" height="34" rx="7" fill="#FFFFFF" stroke="{}" stroke-width="{}"/>'.format(
            rx - 7, y - 18, INK, W))
        rings.append('<circle cx="{}" cy="{}" r="5" fill="{}"/>'.format(rx, y + 22, INK))
    parts += rings
    # A gold star the teacher stuck on the page.
    parts.append(star(x + w - 46, y + 62, 22, 10, YELLOW, INK, 3))
    return parts


def star(cx, cy, r_out, r_in, fill, stroke, width, points=5, rotation=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rotation + i * 180 / points)
        pts.append("{},{}".format(n(cx + r * math.cos(a)), n(cy + r * math.sin(a))))
    return '<polygon points="{}" fill="{}" stroke="{}" stroke-width="{}" stroke-linejoin="round"/>'.format(
        " ".join(pts), fill, stroke, width)


def eraser(cx, cy, angle, scale=1.0):
    """The two-tone eraser block, centred on (cx, cy), 220 x 100 at scale 1."""
    return ('<g transform="translate({cx},{cy}) rotate({a}) scale({s})">'
            '<rect x="-110" y="-42" width="220" height="100" rx="18" fill="{shade}" stroke="{ink}" stroke-width="{w}"/>'
            '<rect x="-110" y="-50" width="220" height="100" rx="18" fill="{pink}" stroke="{ink}" stroke-width="{w}"/>'
            '<path d="M30,-50 H92 A18,18 0 0 1 110,-32 V32 A18,18 0 0 1 92,50 H30 Z" fill="{blue}" stroke="{ink}" '
            'stroke-width="{w}" stroke-linejoin="round"/>'
            '<rect x="-92" y="-38" width="100" height="14" rx="7" fill="#FFFFFF" opacity="0.55"/>'
            '</g>').format(cx=n(cx), cy=n(cy), a=n(angle), s=n(scale), shade="#D9668E", pink=PINK, blue=BLUE,
                           ink=INK, w=W)


def eraser_on_desk():
    parts = [eraser(262, 300, -16)]
    # Crumbs rubbed off the eraser.
    for x, y, r in [(150, 372, 7), (176, 386, 5), (384, 268, 6), (368, 300, 4), (200, 400, 4)]:
        parts.append('<circle cx="{}" cy="{}" r="{}" fill="{}" stroke="{}" stroke-width="2"/>'.format(x, y, r, PINK, INK))
    return parts


def pencil():
    return ['<g transform="translate(1120,150) rotate(-14)">'
            '<rect x="-170" y="-20" width="270" height="40" rx="6" fill="{y}" stroke="{ink}" stroke-width="{w}"/>'
            '<line x1="-170" y1="0" x2="100" y2="0" stroke="{ys}" stroke-width="2"/>'
            '<rect x="-200" y="-20" width="40" height="40" rx="10" fill="{pink}" stroke="{ink}" stroke-width="{w}"/>'
            '<rect x="-172" y="-22" width="16" height="44" fill="#C9C9D6" stroke="{ink}" stroke-width="{w}"/>'
            '<path d="M100,-20 L160,0 L100,20 Z" fill="#F3D3A5" stroke="{ink}" stroke-width="{w}" stroke-linejoin="round"/>'
            '<path d="M142,-6 L160,0 L142,6 Z" fill="{ink}" stroke="{ink}" stroke-width="2" stroke-linejoin="round"/>'
            '</g>'.format(y=YELLOW, ys=YELLOW_SHADE, pink=PINK, ink=INK, w=W)]


def plane(cx, cy, angle, scale=1.0):
    """A folded paper dart seen from above, its nose along +x before turning, centred on (cx, cy)."""
    return ('<g transform="translate({cx},{cy}) rotate({a}) scale({s})">'
            '<path d="M110,0 L-70,0 L-62,16 Z" fill="{keel}" stroke="{ink}" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M110,0 L-100,-74 L-70,0 Z" fill="#FFFFFF" stroke="{ink}" stroke-width="{w}" stroke-linejoin="round"/>'
            '<path d="M110,0 L-70,0 L-100,70 Z" fill="#E6F3FA" stroke="{ink}" stroke-width="{w}" stroke-linejoin="round"/>'
            '<line x1="100" y1="-3" x2="-60" y2="-40" stroke="{lines}" stroke-width="2" stroke-linecap="round"/>'
            '</g>').format(cx=n(cx), cy=n(cy), a=n(angle), s=n(scale), keel=PAPER_LINES, lines=PAPER_LINES,
                           ink=INK, w=W)


def flight_point(t):
    p0, p1, p2, p3 = (PLANE_REST, (1330, 330), (1180, 20), (1500, -300))
    u = 1 - t
    x = u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0]
    y = u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]
    dx = 3 * u * u * (p1[0] - p0[0]) + 6 * u * t * (p2[0] - p1[0]) + 3 * t * t * (p3[0] - p2[0])
    dy = 3 * u * u * (p1[1] - p0[1]) + 6 * u * t * (p2[1] - p1[1]) + 3 * t * t * (p3[1] - p2[1])
    return x, y, math.degrees(math.atan2(dy, dx))


def paper_plane_animation():
    frames = ['<g data-frame="1" data-action="stop">{}</g>'.format(plane(PLANE_REST[0], PLANE_REST[1], PLANE_REST_ROTATION))]
    trail = []
    for k in range(FLIGHT_FRAMES):
        t = (k + 1) / FLIGHT_FRAMES
        x, y, a = flight_point(t)
        # The lift: the plane rises toward the child, then goes small far away.
        scale = 1 + 0.45 * math.sin(math.pi * min(1, t * 1.3)) - 0.3 * t
        # A short swoosh of speed lines behind it.
        back = []
        for j, (off, length) in enumerate([(-26, 70), (0, 110), (26, 70)]):
            ra = math.radians(a)
            bx = x - math.cos(ra) * 120 * scale - math.sin(ra) * off * scale
            by = y - math.sin(ra) * 120 * scale + math.cos(ra) * off * scale
            ex = bx - math.cos(ra) * length * scale
            ey = by - math.sin(ra) * length * scale
            back.append('<line x1="{}" y1="{}" x2="{}" y2="{}"/>'.format(n(bx), n(by), n(ex), n(ey)))
        lines = '<g stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.8">{}</g>'.format("".join(back)) if k > 1 else ""
        trail.append('<g data-frame="{}" display="none">{}{}</g>'.format(k + 2, lines, plane(x, y, a, scale)))
    frames += trail
    frames.append('<g data-frame="{}" data-action="stop"/>'.format(FLIGHT_FRAMES + 2))
    return ['<g id="animation">' + "".join(frames) + '</g>']


def scene():
    # What never changes lies in `scenery`, which the game keeps as one picture.
    parts = ['<g id="scenery">' + "".join(desk() + squared_sheet() + notebook() + eraser_on_desk() + pencil()) + '</g>']
    parts.append('<text id="tf" x="682" y="262" font-family="{f}" font-size="120" fill="{ink}" '
                 'text-anchor="middle">01:00</text>'.format(f=TITLE_FONT, ink=INK))
    parts.append('<g id="btnTime"><rect x="452" y="60" width="460" height="270" fill="#FFFFFF" fill-opacity="0"/></g>')
    parts.append('<g id="watchcontainer"/>')
    parts += paper_plane_animation()
    parts.append('<g id="btnPaperplane"><circle cx="{}" cy="{}" r="120" fill="#FFFFFF" fill-opacity="0"/></g>'.format(*PLANE_REST))
    return svg("Homework: a desk with a notebook that holds the written time, squared paper for three clocks, "
               "an eraser, a pencil and a paper plane", "0 -126 {} 1020".format(WIDE), parts)


def idle_animation():
    """The eraser rubs to and fro down the middle clock, leaving a white trail, then lifts."""
    frames = 30
    cx, cy = MIDDLE_CLOCK[0] - IDLE_AT[0], MIDDLE_CLOCK[1] - IDLE_AT[1]
    path = []
    out = []
    for k in range(frames):
        t = k / (frames - 1)
        rub = min(1, t / 0.85)
        x = cx + 80 * math.sin(2 * math.pi * 2 * rub)
        y = cy - 70 + 140 * rub
        path.append((x, y))
        body = []
        if k < frames - 3 and len(path) > 1:
            pts = " ".join("{},{}".format(n(px), n(py)) for px, py in path)
            body.append('<polyline points="{}" fill="none" stroke="#FFFFFF" stroke-width="44" '
                        'stroke-linecap="round" stroke-linejoin="round" opacity="0.85"/>'.format(pts))
        lift = 1.0 if k < frames - 3 else 1.12
        body.append(eraser(x + 30, y - 20, -24, 0.6 * lift))
        attrs = ' display="none"' if k else ''
        out.append('<g data-frame="{}"{}>{}</g>'.format(k + 1, attrs, "".join(body)))
    return svg("Idle hint of the homework game: an eraser rubbing a white trail over the middle clock",
               "-160 -60 330 330", out)


def reward_animation():
    """Two rings widen round the resting plane and sparkles twinkle: tap me."""
    frames = 24
    cx, cy = PLANE_REST[0] - REWARD_AT[0], PLANE_REST[1] - REWARD_AT[1]
    out = []
    for k in range(frames):
        body = []
        for lag in (0, 12):
            t = ((k + lag) % frames) / frames
            r = 90 + 70 * t
            body.append('<circle cx="{}" cy="{}" r="{}" fill="none" stroke="#FFFFFF" stroke-width="8" '
                        'opacity="{}"/>'.format(cx, cy, n(r), n(0.9 * (1 - t))))
        for j, (sx, sy) in enumerate([(-70, -90), (120, -60), (100, 110)]):
            phase = math.sin(math.pi * 2 * (k / frames + j / 3))
            size = 10 + 8 * max(0, phase)
            body.append(star(cx + sx, cy + sy, size, size * 0.4, YELLOW, INK, 2, points=4, rotation=0))
        attrs = ' display="none"' if k else ''
        out.append('<g data-frame="{}"{}>{}</g>'.format(k + 1, attrs, "".join(body)))
    return svg("Reward hint of the homework game: rings and sparkles round the paper plane", "-110 -160 400 380", out)


def svg(title, view_box, parts):
    return svgkit.svg(title, view_box, "  " + "\n  ".join(parts))


def main():
    write_files({"AssetGameHomework": scene(), "AssetIdleAnimationHomework": idle_animation(),
                 "AssetIdleRewardAnimationHomework": reward_animation()})


if __name__ == "__main__":
    sys.exit(main())
