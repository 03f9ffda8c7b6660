"""What the art scripts of this folder share: short numbers, the SVG frame round a drawing and writing the
drawings into files/library."""
import os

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
