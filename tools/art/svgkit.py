"""What the art scripts of this folder share: short numbers, the SVG frame round a drawing and writing the
drawings into files/library."""
import os

# How far to the right the backgrounds of the screens reach, in design units: the content keeps to the
# left edge of a wider stage, and the art behind it goes on to 2.5 : 1 (a 21 : 9 screen shows 1820).
WIDE = 1920

LIBRARY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "files", "library")


def n(v):
    """A number as short as it can be written, to two decimals."""
    v = round(v, 2)
    if v == int(v):
        return str(int(v))
    return ("%.2f" % v).rstrip("0")


def svg(title, view_box, body):
    """A whole SVG file drawn at the size of its view box ("x y width height")."""
    vb = view_box.split()
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="{vb}" width="{w}" height="{h}">\n'
            '  <title>{t}</title>\n{body}\n</svg>\n').format(vb=view_box, w=vb[2], h=vb[3], t=title, body=body)


def write_files(files, out=LIBRARY):
    """Writes each {name: svg text} as out/name.svg and says so."""
    for name, text in files.items():
        path = os.path.join(out, name + ".svg")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        print("wrote", os.path.normpath(path))


def pointing_hand(x, y, angle=0, scale=1.0, ink="#2B2140", outline=4, cuff="#3D8BE0"):
    """The hint hand: a white glove pointing with its index finger, the thumb out to the side and the
    three other fingers curled in, so it reads as pointing even when drawn small. Its fingertip is at
    (x, y); at angle 0 it points up (angles turn it clockwise) and stands about 130 units tall at scale 1.
    The outline keeps its weight at every scale."""
    w = n(outline / scale) if scale else n(outline)
    line = ' stroke="{}" stroke-width="{}" stroke-linejoin="round"'.format(ink, w)
    parts = [
        '<rect x="-14" y="108" width="62" height="22" rx="8" fill="{}"{}/>'.format(cuff, line),
        # the thumb, out to the left and up
        '<path d="M-5.1,94.1 L-35.1,66.1 A11,11 0 0 1 -20.1,50 L9.9,78 Z" fill="#FFFFFF"{}/>'.format(line),
        '<path d="M-11,52 L-11,94 Q-11,112 8,112 L36,112 Q56,112 56,92 L56,60 Q56,48 44,48 L-4,48 Z" '
        'fill="#FFFFFF"{}/>'.format(line),
    ]
    # the curled fingers, knuckles side by side beside the index finger
    for i, (fx, fy) in enumerate(((11, 52), (26, 54), (41, 58))):
        parts.append('<rect x="{}" y="{}" width="15" height="{}" rx="7.5" fill="#FFFFFF"{}/>'.format(fx, fy, 30 - 4 * i, line))
    parts.append('<rect x="-11" y="0" width="22" height="76" rx="11" fill="#FFFFFF"{}/>'.format(line))
    parts.append('<path d="M-5,9 Q0,4 5,9" fill="none" stroke="#D9D4E8" stroke-width="{}" stroke-linecap="round"/>'.format(
        n(2.5 / scale) if scale else "2.5"))
    return '<g transform="translate({},{}) rotate({}) scale({})">{}</g>'.format(n(x), n(y), n(angle), n(scale), "".join(parts))
