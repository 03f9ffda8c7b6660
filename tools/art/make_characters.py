#!/usr/bin/env python3
"""Writes the two characters of files/library: AssetZibo and AssetZabo. The output is committed; run
this again after changing a character:

    python3 tools/art/make_characters.py

Both stand on their registration point: (0, 0) is the ground between their feet, so code places them
by where they stand and they scale about their feet. Zibo is tall, egg-shaped and tangerine, with one
curly antenna and a wave; Zabo is round, short and leaf green, with two round ears and both arms up.
They face a little toward each other when Zibo stands on the left.
"""
import sys

import svgkit
from svgkit import write_files

INK = "#2B2140"
W = 4  # the one outline weight


def limb(d, colour, width):
    """An arm or leg: a thick rounded stroke in the body colour inside an ink stroke 2 x 4 px wider."""
    return ('<path d="{d}" fill="none" stroke="{ink}" stroke-width="{o}" stroke-linecap="round" '
            'stroke-linejoin="round"/>\n'
            '  <path d="{d}" fill="none" stroke="{c}" stroke-width="{w}" stroke-linecap="round" '
            'stroke-linejoin="round"/>').format(d=d, ink=INK, o=width + 2 * W, c=colour, w=width)


def eye(cx, cy, rx, ry, look_x, look_y):
    return ('<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#FFFFFF" stroke="{ink}" stroke-width="{w}"/>\n'
            '  <circle cx="{px}" cy="{py}" r="{pr}" fill="{ink}"/>\n'
            '  <circle cx="{hx}" cy="{hy}" r="{hr}" fill="#FFFFFF"/>').format(
        cx=cx, cy=cy, rx=rx, ry=ry, ink=INK, w=W, px=cx + look_x, py=cy + look_y, pr=round(rx * 0.5),
        hx=cx + look_x + 3, hy=cy + look_y - 4, hr=max(3, round(rx * 0.17)))


def zibo():
    body = "#FF9F43"
    shade = "#E07F22"
    belly = "#FFD9A8"
    parts = [
        # legs and feet
        limb("M-28,-40 L-30,-14", body, 18),
        limb("M28,-40 L30,-14", body, 18),
        '<ellipse cx="-34" cy="-8" rx="24" ry="12" fill="{s}" stroke="{ink}" stroke-width="{w}"/>'.format(s=shade, ink=INK, w=W),
        '<ellipse cx="34" cy="-8" rx="24" ry="12" fill="{s}" stroke="{ink}" stroke-width="{w}"/>'.format(s=shade, ink=INK, w=W),
        # the arm behind: resting at the side
        limb("M66,-100 Q92,-84 98,-58", body, 16),
        '<circle cx="99" cy="-54" r="12" fill="{b}" stroke="{ink}" stroke-width="{w}"/>'.format(b=body, ink=INK, w=W),
        # antenna
        '<path d="M2,-212 Q-18,-236 0,-252 Q14,-262 8,-274" fill="none" stroke="{ink}" stroke-width="5" stroke-linecap="round"/>'.format(ink=INK),
        '<circle cx="8" cy="-282" r="14" fill="#FFC93C" stroke="{ink}" stroke-width="{w}"/>'.format(ink=INK, w=W),
        '<circle cx="3" cy="-287" r="4" fill="#FFFFFF" fill-opacity="0.7"/>',
        # the egg body
        '<path d="M0,-214 C58,-214 84,-140 82,-98 C80,-52 48,-30 0,-30 C-48,-30 -80,-52 -82,-98 '
        'C-84,-140 -58,-214 0,-214 Z" fill="{b}" stroke="{ink}" stroke-width="{w}" stroke-linejoin="round"/>'.format(b=body, ink=INK, w=W),
        '<path d="M-52,-178 Q-36,-200 -12,-204" fill="none" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="7" stroke-linecap="round"/>',
        '<ellipse cx="0" cy="-74" rx="46" ry="34" fill="{b}"/>'.format(b=belly),
        # face
        eye(-25, -150, 19, 22, 5, 3),
        eye(27, -150, 19, 22, 5, 3),
        '<ellipse cx="-50" cy="-118" rx="11" ry="8" fill="#F78FB3" fill-opacity="0.8"/>',
        '<ellipse cx="54" cy="-118" rx="11" ry="8" fill="#F78FB3" fill-opacity="0.8"/>',
        '<path d="M-22,-122 Q2,-92 26,-122 Z" fill="{ink}" stroke="{ink}" stroke-width="{w}" stroke-linejoin="round"/>'.format(ink=INK, w=W),
        '<path d="M-8,-106 Q2,-116 12,-106 Q2,-100 -8,-106 Z" fill="#F25C54"/>',
        # the waving arm in front
        limb("M-66,-104 Q-100,-118 -112,-158", body, 16),
        '<circle cx="-114" cy="-164" r="13" fill="{b}" stroke="{ink}" stroke-width="{w}"/>'.format(b=body, ink=INK, w=W),
    ]
    return svg("Zibo: a tall tangerine egg with a curly antenna, waving", "-135 -305 260 312", parts)


def zabo():
    body = "#6CC551"
    shade = "#4E9A3A"
    belly = "#D4F2C4"
    parts = [
        # ears behind the head
        '<circle cx="-64" cy="-164" r="28" fill="{b}" stroke="{ink}" stroke-width="{w}"/>'.format(b=body, ink=INK, w=W),
        '<circle cx="64" cy="-164" r="28" fill="{b}" stroke="{ink}" stroke-width="{w}"/>'.format(b=body, ink=INK, w=W),
        '<circle cx="-64" cy="-164" r="14" fill="#F78FB3"/>',
        '<circle cx="64" cy="-164" r="14" fill="#F78FB3"/>',
        # feet
        '<ellipse cx="-38" cy="-10" rx="28" ry="13" fill="{s}" stroke="{ink}" stroke-width="{w}"/>'.format(s=shade, ink=INK, w=W),
        '<ellipse cx="38" cy="-10" rx="28" ry="13" fill="{s}" stroke="{ink}" stroke-width="{w}"/>'.format(s=shade, ink=INK, w=W),
        # both arms up, cheering
        limb("M-84,-96 Q-118,-112 -124,-150", body, 18),
        limb("M84,-96 Q118,-112 124,-150", body, 18),
        '<circle cx="-125" cy="-156" r="14" fill="{b}" stroke="{ink}" stroke-width="{w}"/>'.format(b=body, ink=INK, w=W),
        '<circle cx="125" cy="-156" r="14" fill="{b}" stroke="{ink}" stroke-width="{w}"/>'.format(b=body, ink=INK, w=W),
        # the round body
        '<ellipse cx="0" cy="-98" rx="96" ry="86" fill="{b}" stroke="{ink}" stroke-width="{w}"/>'.format(b=body, ink=INK, w=W),
        '<path d="M-62,-150 Q-44,-174 -14,-180" fill="none" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="7" stroke-linecap="round"/>',
        '<circle cx="-18" cy="-168" r="6" fill="{s}"/>'.format(s=shade),
        '<circle cx="6" cy="-174" r="5" fill="{s}"/>'.format(s=shade),
        '<circle cx="28" cy="-166" r="6" fill="{s}"/>'.format(s=shade),
        '<ellipse cx="0" cy="-52" rx="58" ry="34" fill="{b}"/>'.format(b=belly),
        # face
        eye(-32, -118, 17, 20, -5, 3),
        eye(32, -118, 17, 20, -5, 3),
        '<ellipse cx="0" cy="-94" rx="12" ry="9" fill="#F78FB3" stroke="{ink}" stroke-width="3"/>'.format(ink=INK),
        '<path d="M-36,-82 Q0,-40 36,-82 Q0,-66 -36,-82 Z" fill="{ink}" stroke="{ink}" stroke-width="{w}" stroke-linejoin="round"/>'.format(ink=INK, w=W),
        '<rect x="-8" y="-75" width="16" height="11" rx="3" fill="#FFFFFF"/>',
    ]
    return svg("Zabo: a round leaf-green friend with two round ears, cheering", "-150 -200 300 218", parts)


def svg(title, view_box, parts):
    return svgkit.svg(title, view_box, "  " + "\n  ".join(parts))


def main():
    write_files({"AssetZibo": zibo(), "AssetZabo": zabo()})


if __name__ == "__main__":
    sys.exit(main())
