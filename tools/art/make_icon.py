#!/usr/bin/env python3
"""Writes the app icon: files/icons/zibozabo.svg and its PNG sizes files/icons/zibozabo-<N>.png
(rsvg-convert). The outputs are committed; run this again after a change:

    python3 tools/art/make_icon.py

The world clock of the app (red rim, cream face, coral hour hand, blue minute hand at ten past ten)
on a rounded sky-blue tile, without numerals so it reads at 16 pixels as well as at 256.
"""
import math
import os
import subprocess

INK = "#2B2140"
SKY = "#65BDDA"
CORAL = "#F25C54"
CREAM = "#FFF6E0"
BLUE = "#3D8BE0"
SIZES = [16, 24, 32, 48, 64, 128, 256]
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "files", "icons")


def hand(angle, length, half_width, colour):
    # A rounded hand pointing up from the centre, turned clockwise by angle degrees.
    w = half_width
    return ('<path d="M%g,%g L%g,%g A%g,%g 0 0 1 %g,%g L%g,%g A%g,%g 0 0 1 %g,%g Z" fill="%s" stroke="%s" '
            'stroke-width="6" stroke-linejoin="round" transform="rotate(%g)"/>'
            % (-w, 10, -w * 0.65, -length, w * 0.65, w * 0.65, w * 0.65, -length, w, 10, w, w, -w, 10,
               colour, INK, angle))


def svg():
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256" width="256" height="256">',
             '  <title>Zibo &amp; Zabo: the clock</title>',
             '  <rect x="8" y="8" width="240" height="240" rx="52" fill="%s" stroke="%s" stroke-width="6"/>' % (SKY, INK),
             '  <path d="M40,70 A100,100 0 0 1 96,30" fill="none" stroke="#FFFFFF" stroke-opacity="0.45" '
             'stroke-width="10" stroke-linecap="round"/>',
             '  <g transform="translate(128,132)">',
             '    <circle r="100" fill="%s" stroke="%s" stroke-width="6"/>' % (CORAL, INK),
             '    <circle r="82" fill="%s" stroke="%s" stroke-width="6"/>' % (CREAM, INK)]
    for hour in range(12):
        big = hour % 3 == 0
        parts.append('    <rect x="%g" y="-72" width="%g" height="%g" rx="%g" fill="%s" transform="rotate(%d)"/>'
                     % (-5 if big else -3.5, 10 if big else 7, 20 if big else 11, 3.5, INK, hour * 30))
    parts += ['    ' + hand(300, 38, 12, CORAL),
              '    ' + hand(60, 58, 8, BLUE),
              '    <circle r="11" fill="%s" stroke="%s" stroke-width="6"/>' % (CORAL, INK),
              '  </g>',
              '</svg>', '']
    return "\n".join(parts)


def main():
    os.makedirs(OUT, exist_ok=True)
    source = os.path.join(OUT, "zibozabo.svg")
    with open(source, "w") as f:
        f.write(svg())
    for size in SIZES:
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
                        os.path.join(OUT, "zibozabo-%d.png" % size), source], check=True)


if __name__ == "__main__":
    main()
