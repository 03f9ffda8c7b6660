#!/usr/bin/env python3
"""Writes AssetBackground of files/library, the sky over soft hills behind the world and the title: the whole
art area (y from 0 to 1020, the design area being its top 768) and on to the right as far as a 2.5 : 1 stage
shows, with the sky, clouds and hills running on without a seam. The output is committed; run this again
after changing it:

    python3 tools/art/make_background.py
"""
import sys

from svgkit import WIDE, n, svg, write_files

INK = "#2B2140"
CLOUD = ("M-90,30 Q-100,-10 -60,-14 Q-50,-54 -6,-46 Q20,-76 56,-50 Q100,-52 96,-10 Q124,4 104,30 Z")
# The clouds of the design area, then those further right.
CLOUDS = [(210, 150, 1.0), (760, 95, 0.8), (930, 250, 1.0), (470, 300, 0.6), (1560, 170, 0.9), (1820, 300, 0.7)]
# Three hills, back to front: each a run of quadratic curves whose joins are smooth (every control point
# mirrors the one before it about their join).
HILLS = [
    ("#8FD47A", True, [(0, 720), (220, 600), (460, 690), (700, 770), (930, 660), (1160, 560), (1363, 680),
                       (1566, 800), (1760, 700), (1954, 600), (WIDE + 4, 660)]),
    ("#6CC551", True, [(0, 830), (300, 740), (640, 820), (980, 900), (1363, 800), (1746, 700), (WIDE + 4, 790)]),
    ("#58A843", False, [(0, 940), (400, 880), (800, 930), (1100, 965), (1363, 920), (1626, 875), (WIDE + 4, 930)]),
]


def hill(fill, outlined, points):
    x0, y0 = points[0]
    d = ["M{},{}".format(n(x0), n(y0))]
    for i in range(1, len(points) - 1, 2):
        (cx, cy), (x, y) = points[i], points[i + 1]
        d.append("Q{},{} {},{}".format(n(cx), n(cy), n(x), n(y)))
    right = points[-1][0]
    d.append("L{},1020 L0,1020 Z".format(n(right)))
    line = ' stroke="{}" stroke-width="4" stroke-linejoin="round"'.format(INK) if outlined else ""
    return '  <path d="{}" fill="{}"{}/>'.format(" ".join(d), fill, line)


def background():
    body = [
        '  <defs>',
        '    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1020" gradientUnits="userSpaceOnUse">',
        '      <stop offset="0" stop-color="#65BDDA"/>',
        '      <stop offset="0.7" stop-color="#A9DDEB"/>',
        '      <stop offset="1" stop-color="#D7F0F5"/>',
        '    </linearGradient>',
        '  </defs>',
        '  <rect x="0" y="0" width="{}" height="1020" fill="url(#sky)"/>'.format(WIDE),
    ]
    for x, y, s in CLOUDS:
        body.append('  <g transform="translate({},{}) scale({})">'.format(x, y, n(s)))
        body.append('    <path d="{}" fill="#FFFFFF" fill-opacity="0.9" stroke="{}" stroke-width="4" '
                    'stroke-linejoin="round"/>'.format(CLOUD, INK))
        body.append('  </g>')
    body += [hill(*h) for h in HILLS]
    return svg("Background: a morning sky with clouds over soft hills, for the whole art area and on to the right",
               "0 0 {} 1020".format(WIDE), "\n".join(body))


def main():
    write_files({"AssetBackground": background()})
    return 0


if __name__ == "__main__":
    sys.exit(main())
