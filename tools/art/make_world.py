#!/usr/bin/env python3
"""Writes the world menu's clips of files/library: the world disc with the twelve routines round its rim
(AssetWorld), its sky (AssetSun, AssetMoon, AssetClouds), Zibo and Zabo walking on it (AssetZiboZabo,
with AssetZibo and AssetZabo standing on their own), the idle-hint hand, the settings and certificate
buttons, the level layer's play button and the lantern. The output is committed; run this again after
changing a drawing:

    python3 tools/art/make_world.py

Geometry the code relies on: the disc's registration point is its centre; the hidden guide `star` is
as tall as the ground circle is wide (1200); each level's object is a named group standing on the rim
that comes to the top (a little to the right of the characters) when the disc's rotation equals the
level's centre angle. AssetZiboZabo has its registration point at its top-left corner and its ground
line 40 units above its lower edge; the figure code centres it on its origin.
"""
import math
import os

from svgkit import LIBRARY, n, pointing_hand

INK = "#2B2140"
OUT = 4
SKY = "#65BDDA"
YELLOW = "#FFC93C"
YELLOW_SHADE = "#C98A12"
TANGERINE = "#FF9F43"
CORAL = "#F25C54"
BLUE = "#3D8BE0"
GREEN = "#6CC551"
GREEN_DARK = "#4E9E3A"
PINK = "#F78FB3"
NIGHT = "#34397A"
TAN = "#D9A066"
TAN_DARK = "#9C6233"
TAN_MID = "#B5763F"
CREAM = "#FFF6E0"
MOON = "#FFF4C2"
PAPER = "#BFE3F2"
WHITE = "#FFFFFF"
PURPLE = "#504697"
FONT = "Mathlete Bulky, Comfortaa, sans-serif"

GROUND_R = 800          # radius of the ground circle
# An object stands beside the characters, not on them: its drawing is turned this far round the disc from its
# level's place, to the right or to the left, so that neighbouring levels step aside in opposite directions.
# It beats and zooms about its level's place, so it grows away from the characters.
OBJECT_SIDE = 17
OBJECT_SCALE = 0.9


def attrs(fill=None, stroke=INK, width=OUT, extra=""):
    a = ' fill="%s"' % (fill if fill else "none")
    if stroke:
        a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, n(width))
    return a + extra


def rect(x, y, w, h, fill, rx=6, stroke=INK, width=OUT, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s"%s/>' % (n(x), n(y), n(w), n(h), n(rx),
                                                                        attrs(fill, stroke, width, extra))


def circle(cx, cy, r, fill, stroke=INK, width=OUT, extra=""):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (n(cx), n(cy), n(r), attrs(fill, stroke, width, extra))


def ellipse(cx, cy, rx, ry, fill, stroke=INK, width=OUT, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (n(cx), n(cy), n(rx), n(ry),
                                                             attrs(fill, stroke, width, extra))


def path(d, fill, stroke=INK, width=OUT, extra=""):
    return '<path d="%s"%s/>' % (d, attrs(fill, stroke, width, extra))


def line(x1, y1, x2, y2, stroke=INK, width=OUT):
    return '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
        n(x1), n(y1), n(x2), n(y2), stroke, n(width))


def poly(points, fill, stroke=INK, width=OUT):
    return '<polygon points="%s"%s/>' % (" ".join("%s,%s" % (n(x), n(y)) for x, y in points),
                                         attrs(fill, stroke, width))


def text(x, y, s, size, fill=INK):
    return ('<text x="%s" y="%s" font-family="%s" font-weight="bold" font-size="%s" fill="%s" '
            'text-anchor="middle">%s</text>' % (n(x), n(y), FONT, n(size), fill, s))


def g(content, transform=None, extra=""):
    t = ' transform="%s"' % transform if transform else ""
    body = "\n".join(content) if isinstance(content, list) else content
    return "<g%s%s>%s</g>" % (t, extra, body)


def capsule(x1, y1, x2, y2, w, fill):
    """A limb: a rounded bar from (x1, y1) to (x2, y2), w thick."""
    dx, dy = x2 - x1, y2 - y1
    length = math.hypot(dx, dy) or 1
    nx, ny = -dy / length * w / 2, dx / length * w / 2
    r = w / 2
    d = "M%s,%s L%s,%s A%s,%s 0 0 0 %s,%s L%s,%s A%s,%s 0 0 0 %s,%s Z" % (
        n(x1 + nx), n(y1 + ny), n(x2 + nx), n(y2 + ny), n(r), n(r), n(x2 - nx), n(y2 - ny),
        n(x1 - nx), n(y1 - ny), n(r), n(r), n(x1 + nx), n(y1 + ny))
    return path(d, fill)


def polar(r, deg):
    a = math.radians(deg)
    return r * math.sin(a), -r * math.cos(a)


def svg(title, view, body, size=None):
    x, y, w, h = view
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="%s %s %s %s" width="%s" height="%s">\n'
            '  <title>%s</title>\n%s\n</svg>\n' % (n(x), n(y), n(w), n(h), n(w), n(h), title, body))


def write(name, content):
    with open(os.path.join(LIBRARY, name + ".svg"), "w") as f:
        f.write(content)


# ---------------------------------------------------------------- the twelve routines, base at (0, 0)

def obj_toothbrush():
    out = []
    # a cup with two brushes and a tube of toothpaste beside it
    out.append(capsule(-8, -40, -38, -205, 22, CORAL))
    out.append(rect(-58, -250, 40, 58, WHITE, rx=8, extra=' transform="rotate(-10 -38 -221)"'))
    for k in range(5):
        out.append(line(-50 + k * 8, -246, -50 + k * 8, -198, "#9ADBEF", 3).replace("<line", '<line transform="rotate(-10 -38 -221)"'))
    out.append(path("M-62,-252 Q-52,-276 -38,-262 Q-26,-282 -12,-258 Q-2,-262 -6,-250 Z", WHITE, extra=' transform="rotate(-10 -38 -221)"'))
    out.append(path("M-52,-258 Q-40,-270 -30,-260 Q-20,-272 -12,-258", None, "#6CC5E8", 5, ' transform="rotate(-10 -38 -221)"'))
    out.append(capsule(8, -40, 30, -180, 18, GREEN))
    out.append(rect(12, -222, 32, 46, WHITE, rx=7, extra=' transform="rotate(8 28 -199)"'))
    out.append(path("M-62,-120 L62,-120 L52,-6 Q50,0 44,0 L-44,0 Q-50,0 -52,-6 Z", BLUE))
    out.append(rect(-48, -104, 20, 80, WHITE, rx=10, stroke=None, extra=' fill-opacity="0.45"'))
    out.append(circle(0, -62, 22, PAPER, INK, 3))
    out.append(path("M-10,-64 Q0,-50 10,-64", None, INK, 3))
    # the tube
    out.append(path("M70,-2 L70,-70 L104,-70 L104,-2 Z", WHITE))
    out.append(rect(64, -10, 46, 12, CORAL, rx=4))
    out.append(rect(78, -88, 18, 20, CORAL, rx=4))
    out.append(rect(74, -54, 26, 20, "#6CC5E8", rx=4, stroke=None))
    return out


def obj_breakfast():
    out = [rect(-100, -72, 200, 16, TAN, rx=6), rect(-84, -58, 14, 58, TAN_MID, rx=5), rect(70, -58, 14, 58, TAN_MID, rx=5)]
    out.append(path("M-80,-112 L-20,-112 Q-22,-74 -50,-72 Q-78,-74 -80,-112 Z", WHITE))
    out.append(ellipse(-50, -112, 30, 8, "#F3D28B"))
    out.append(capsule(-18, -150, -40, -114, 10, "#C9C9D6"))
    out.append(path("M20,-72 L26,-150 L66,-150 L72,-72 Z", WHITE))
    out.append(rect(24, -118, 44, 44, "#F0F4FF", rx=2, stroke=None))
    out.append(circle(-60, -170, 26, YELLOW))
    out.append(circle(-60, -170, 11, TANGERINE, INK, 3))
    return out


def obj_busstation():
    out = []
    # the stop: a pole with a round sign showing a bus
    out.append(rect(82, -232, 14, 232, "#E9E7F2", rx=6))
    out.append(circle(89, -236, 36, GREEN))
    out.append(circle(89, -236, 27, WHITE, INK, 3))
    out.append(rect(72, -250, 34, 22, YELLOW, rx=5, width=3))
    out.append(rect(76, -246, 11, 8, PAPER, rx=2, width=2))
    out.append(rect(91, -246, 11, 8, PAPER, rx=2, width=2))
    out.append(circle(79, -227, 4, INK, None))
    out.append(circle(99, -227, 4, INK, None))
    # the bus
    out.append(rect(-128, -122, 196, 104, YELLOW, rx=18))
    out.append(rect(-128, -48, 196, 14, TANGERINE, rx=0, width=3))
    for k in range(3):
        out.append(rect(-114 + k * 46, -108, 36, 36, PAPER, rx=7, width=3))
    out.append(rect(24, -108, 32, 70, PAPER, rx=6, width=3))
    out.append(line(40, -106, 40, -40, INK, 3))
    out.append(rect(58, -84, 10, 14, WHITE, rx=3, width=3))
    for x in (-90, 30):
        out.append(circle(x, -18, 20, INK, None))
        out.append(circle(x, -18, 8, "#C9C9D6", None))
    return out


def obj_school():
    out = []
    out.append(rect(-100, -140, 200, 140, CORAL, rx=8))
    out.append(poly([(-112, -136), (0, -196), (112, -136)], NIGHT))
    # the bell tower and its big bell, low on the roof's left slope: the world clock stands to the right
    # and above, and must not hide it
    out.append(rect(-84, -226, 60, 66, CREAM, rx=6))
    out.append(poly([(-94, -222), (-54, -256), (-14, -222)], NIGHT))
    out.append(path("M-70,-170 Q-72,-204 -54,-208 Q-36,-204 -38,-170 L-33,-165 L-75,-165 Z", YELLOW))
    out.append(circle(-54, -160, 6, YELLOW_SHADE, INK, 3))
    out.append(path("M-61,-196 Q-59,-203 -52,-203", None, WHITE, 3))
    for x in (-78, 36):
        out.append(rect(x, -116, 42, 38, PAPER, rx=5, width=3))
        out.append(line(x + 21, -114, x + 21, -80, INK, 2))
    out.append(path("M-24,0 L-24,-52 Q0,-74 24,-52 L24,0 Z", TAN))
    out.append(circle(14, -26, 4, INK, None))
    return out


def obj_seesaw():
    out = [poly([(-26, 0), (0, -56), (26, 0)], TAN_MID)]
    out.append(rect(-110, -78, 220, 18, CORAL, rx=8, extra=' transform="rotate(-12 0 -66)"'))
    out.append(rect(-100, -128, 16, 44, TAN, rx=6, extra=' transform="rotate(-12 0 -66)"'))
    out.append(rect(84, -128, 16, 44, TAN, rx=6, extra=' transform="rotate(-12 0 -66)"'))
    return out


def obj_lunch():
    out = [ellipse(0, -24, 92, 24, WHITE), ellipse(0, -26, 60, 14, "#F0F4FF", INK, 3)]
    out.append(ellipse(-18, -34, 20, 10, TANGERINE, INK, 3))
    out.append(ellipse(20, -32, 16, 9, GREEN, INK, 3))
    out.append(capsule(-112, -10, -112, -110, 10, "#C9C9D6"))
    out.append(capsule(112, -10, 112, -110, 10, "#C9C9D6"))
    return out


def obj_homework():
    out = []
    # a desk with an open exercise book, a big pencil and a lamp
    out.append(rect(-104, -96, 208, 20, TAN, rx=6))
    out.append(rect(-92, -80, 16, 80, TAN_MID, rx=5))
    out.append(rect(76, -80, 16, 80, TAN_MID, rx=5))
    out.append(rect(-6, -80, 70, 46, TAN, rx=5, width=3))
    out.append(circle(29, -57, 5, INK, None))
    out.append(path("M-78,-98 L-8,-104 L-8,-140 L-78,-132 Z", WHITE))
    out.append(path("M-8,-104 L62,-98 L62,-132 L-8,-140 Z", WHITE))
    for k in range(3):
        out.append(line(-70, -110 - k * 9, -16, -114 - k * 9, PAPER, 3))
        out.append(line(0, -114 - k * 9, 54, -110 - k * 9, PAPER, 3))
    out.append(path("M8,-126 L20,-116 M20,-126 L8,-116", None, CORAL, 3))
    g_pencil = [rect(-40, -8, 80, 16, YELLOW, rx=3, width=3), poly([(40, -8), (58, 0), (40, 8)], CREAM, INK, 3),
                circle(56, 0, 2.5, INK, None), rect(-52, -8, 14, 16, PINK, rx=4, width=3)]
    out.append(g(g_pencil, "translate(10,-158) rotate(-18)"))
    out.append(rect(72, -106, 30, 10, NIGHT, rx=4, width=3))
    out.append(capsule(87, -104, 70, -176, 8, NIGHT))
    out.append(path("M52,-196 L96,-178 L82,-160 Z", TANGERINE))
    return out


def obj_swing():
    out = []
    out.append(capsule(-96, 0, -70, -210, 16, TAN))
    out.append(capsule(-44, 0, -70, -210, 16, TAN))
    out.append(capsule(96, 0, 70, -210, 16, TAN))
    out.append(capsule(44, 0, 70, -210, 16, TAN))
    out.append(capsule(-84, -212, 84, -212, 18, TAN_MID))
    out.append(line(-30, -204, -30, -70, TAN_DARK, 6))
    out.append(line(30, -204, 30, -70, TAN_DARK, 6))
    out.append(rect(-46, -74, 92, 16, CORAL, rx=6))
    return out


def obj_blocks():
    out = []
    for (x, y, c, letter) in ((-92, -80, CORAL, "A"), (-8, -80, BLUE, "B"), (-50, -160, YELLOW, "C")):
        out.append(rect(x, y, 78, 78, c, rx=8))
        out.append(text(x + 39, y + 56, letter, 48, WHITE))
    return out


def obj_dinner():
    out = [path("M-84,-96 L84,-96 L72,-14 Q68,0 54,0 L-54,0 Q-68,0 -72,-14 Z", CORAL)]
    out.append(rect(-96, -108, 192, 16, "#E9E7F2", rx=7))
    out.append(capsule(-104, -74, -84, -74, 12, CORAL))
    out.append(capsule(84, -74, 104, -74, 12, CORAL))
    out.append(rect(-14, -124, 28, 16, "#E9E7F2", rx=6))
    for x in (-40, 0, 40):
        out.append(path("M%s,-134 Q%s,-154 %s,-172 Q%s,-190 %s,-208" % (x, x - 12, x, x + 12, x), None, WHITE, 6))
    return out


def obj_bathtub():
    out = []
    for x in (-50, -10, 30, 66, -74):
        out.append(circle(x, -116 - (x % 3) * 6, 20, "#F0F8FF", INK, 3))
    out.append(path("M-108,-98 L108,-98 Q104,-20 60,-14 L-60,-14 Q-104,-20 -108,-98 Z", WHITE))
    out.append(rect(-116, -108, 232, 16, "#E9E7F2", rx=7))
    out.append(capsule(-70, -10, -78, 0, 12, YELLOW))
    out.append(capsule(70, -10, 78, 0, 12, YELLOW))
    out.append(circle(-64, -148, 14, YELLOW))
    out.append(ellipse(-72, -126, 22, 14, YELLOW))
    out.append(poly([(-52, -150), (-40, -146), (-52, -142)], TANGERINE, INK, 3))
    return out


def obj_bedtime():
    out = []
    # a bed with its pillow and a starry blanket; a light switch on the tall headboard
    out.append(rect(-108, -210, 50, 210, TAN, rx=10))
    out.append(rect(-104, -72, 208, 40, TAN_MID, rx=8))
    out.append(rect(88, -100, 20, 100, TAN, rx=6))
    out.append(rect(-96, -24, 14, 24, TAN_MID, rx=4))
    out.append(rect(80, -24, 14, 24, TAN_MID, rx=4))
    out.append(rect(-60, -104, 66, 36, WHITE, rx=16))
    out.append(path("M-16,-108 L100,-108 Q110,-108 110,-96 L110,-60 L-16,-60 Z", BLUE))
    for (x, y) in ((20, -90), (52, -78), (80, -94)):
        out.append(path("M%s,%s l4,9 l9,1 l-7,6 l2,9 l-8,-5 l-8,5 l2,-9 l-7,-6 l9,-1 Z" % (x, y - 10), YELLOW, INK, 2))
    # the switch
    out.append(rect(-100, -188, 34, 48, WHITE, rx=7))
    out.append(rect(-91, -178, 16, 28, "#E9E7F2", rx=4, width=3))
    out.append(rect(-91, -178, 16, 14, CORAL, rx=4, width=3))
    # a crescent moon over the headboard
    out.append(path("M-40,-222 A26,26 0 1 0 -14,-188 A20,20 0 1 1 -40,-222 Z", MOON))
    return out


OBJECTS = [
    # id, centre angle, side (+1 right, -1 left, 0 on its place: the disabled levels stand behind the characters)
    ("toothbrush", 78, -1, obj_toothbrush),
    ("breakfast", 56, 0, obj_breakfast),
    ("busstation", 30, -1, obj_busstation),
    ("school", 4, 1, obj_school),
    ("seesaw", 338, 0, obj_seesaw),
    ("lunch", 314, 0, obj_lunch),
    ("homework", 288, -1, obj_homework),
    ("swing", 260, 1, obj_swing),
    ("blocks", 235, 0, obj_blocks),
    ("dinner", 209, 0, obj_dinner),
    ("bathtub", 170, 0, obj_bathtub),
    ("bedtime", 122, -1, obj_bedtime),
]


def make_world():
    body = []
    half = GROUND_R
    body.append('  <g id="star" display="none">' +
                poly([(0, -half), (40, -40), (half * 0.1, 0), (40, 40), (0, half), (-40, 40), (-half * 0.1, 0), (-40, -40)],
                     YELLOW, None) + '</g>')
    ground = [circle(0, 0, GROUND_R, GREEN)]
    ground.append(circle(0, 0, GROUND_R - 90, "#62B748", None))
    # tufts and flowers along the rim, so the turning ground is seen to move
    for k in range(96):
        a = k * 3.75
        x, y = polar(GROUND_R - 26, a)
        if k % 6 == 3:
            fx, fy = polar(GROUND_R - 40, a)
            ground.append(circle(fx, fy, 9, PINK if k % 12 == 3 else YELLOW, INK, 3))
            ground.append(circle(fx, fy, 3.5, WHITE, None))
        else:
            t = "rotate(%s)" % n(a)
            ground.append(g(path("M-8,%s Q-4,%s 0,%s Q4,%s 8,%s" % (n(-GROUND_R + 36), n(-GROUND_R + 22), n(-GROUND_R + 32),
                                                                  n(-GROUND_R + 20), n(-GROUND_R + 36)), None, GREEN_DARK, 3), t))
    for k in range(14):
        x, y = polar(GROUND_R - 150 - (k % 3) * 90, k * 360 / 14 + 12)
        ground.append(ellipse(x, y, 18, 11, "#A7D98F", None))
    body.append('  <g id="world">' + "\n".join(ground) + '</g>')
    for (name, centre, side, draw) in OBJECTS:
        t = "rotate(%s) translate(0,%s)" % (n(-centre), n(-GROUND_R + 6))
        # turned about the disc's centre, which lies GROUND_R - 6 below the object's origin
        inner = "rotate(%s 0 %s) scale(%s)" % (n(side * OBJECT_SIDE), n(GROUND_R - 6), n(OBJECT_SCALE))
        body.append('  <g id="%s" transform="%s">%s</g>' % (name, t, g(draw(), inner)))
    r = GROUND_R + 320
    write("AssetWorld", svg("The world: a round meadow with the day's twelve routines standing round its rim",
                            (-r, -r, 2 * r, 2 * r), "\n".join(body)))


# ---------------------------------------------------------------- sky

SKY_RADIUS = 1000


def make_sun():
    x, y = polar(SKY_RADIUS, 0)
    rays = []
    for k in range(12):
        a = k * 30
        p1 = polar(76, a - 9)
        p2 = polar(108, a)
        p3 = polar(76, a + 9)
        rays.append(poly([p1, p2, p3], TANGERINE, INK, 3))
    face = [circle(0, 0, 64, YELLOW), circle(-20, -10, 6, INK, None), circle(20, -10, 6, INK, None),
            path("M-22,14 Q0,34 22,14", None, INK, 5), circle(-34, 10, 8, "#FFB07A", None), circle(34, 10, 8, "#FFB07A", None)]
    body = "  " + g(rays + face, "translate(%s,%s)" % (n(x), n(y)))
    write("AssetSun", svg("The sun, turning about the world's centre", (-SKY_RADIUS - 150, -SKY_RADIUS - 150,
                                                                         2 * SKY_RADIUS + 300, 2 * SKY_RADIUS + 300), body))


def star_path(x, y, r):
    pts = []
    for k in range(10):
        rr = r if k % 2 == 0 else r * 0.45
        pts.append(polar(rr, k * 36))
    return poly([(x + px, y + py) for px, py in pts], YELLOW, INK, 3)


def make_moon():
    x, y = polar(SKY_RADIUS, -45)
    moon = [path("M-10,-70 A70,70 0 1 0 60,26 A56,56 0 1 1 -10,-70 Z", MOON),
            circle(6, 20, 6, INK, None), path("M14,40 Q24,46 34,38", None, INK, 4)]
    stars = [star_path(-120, -60, 20), star_path(110, -90, 14), star_path(-60, 90, 12)]
    body = "  " + g(moon + stars, "translate(%s,%s)" % (n(x), n(y)))
    write("AssetMoon", svg("The moon and stars, turning about the world's centre", (-SKY_RADIUS - 150, -SKY_RADIUS - 150,
                                                                                    2 * SKY_RADIUS + 300, 2 * SKY_RADIUS + 300), body))


def cloud(scale):
    d = "M-90,30 Q-100,-10 -60,-14 Q-50,-54 -6,-46 Q20,-76 56,-50 Q100,-52 96,-10 Q124,4 104,30 Z"
    return path(d, WHITE, INK, OUT / scale)


def make_clouds():
    parts = []
    for k in range(9):
        a = k * 40 + 8
        r = 1060 + (k % 3) * 60
        s = 0.8 + (k % 2) * 0.3
        x, y = polar(r, a)
        parts.append("  " + g(cloud(s), "translate(%s,%s) rotate(%s) scale(%s)" % (n(x), n(y), n(a), n(s))))
    R = 1400
    write("AssetClouds", svg("Clouds all round the world, turning with it", (-R, -R, 2 * R, 2 * R), "\n".join(parts)))


# ---------------------------------------------------------------- Zibo and Zabo
# The two are drawn as tools/art/make_characters.py draws them for the title screen (AssetZibo,
# AssetZabo), in the same coordinates (feet on (0, 0)), with their arms, legs, eyes and mouths posed
# frame by frame, and then scaled down to stand on the world.

SCALE = 0.6
W, H = 300, 300
GROUND_Y = H - 40
ZIBO = dict(body="#FF9F43", shade="#E07F22", belly="#FFD9A8")
ZABO = dict(body="#6CC551", shade="#4E9A3A", belly="#D4F2C4")


def pose_default(**kw):
    p = dict(bob=0, lean=0, legs=(0, 0), arms=(0, 0), look=0, mouth="open", blink=False, lift=0, squash=1.0,
             thumbs=False, arms_up=(0.0, 0.0))
    p.update(kw)
    return p


def ow(width):
    """A stroke width in the characters' own coordinates that shows as `width` once scaled down."""
    return width / SCALE


def limb(points, colour, width):
    d = "M%s,%s " % (n(points[0][0]), n(points[0][1]))
    if len(points) == 3:
        d += "Q%s,%s %s,%s" % (n(points[1][0]), n(points[1][1]), n(points[2][0]), n(points[2][1]))
    else:
        d += "L%s,%s" % (n(points[1][0]), n(points[1][1]))
    return (path(d, None, INK, width + 2 * ow(OUT)) + path(d, None, colour, width))


def face_eye(cx, cy, rx, ry, look, blink, sad):
    if blink:
        return [path("M%s,%s Q%s,%s %s,%s" % (n(cx - rx), n(cy), n(cx), n(cy + ry * 0.7), n(cx + rx), n(cy)), None, INK, ow(OUT))]
    px = cx + look * rx * 0.3
    out = [ellipse(cx, cy, rx, ry, WHITE, INK, ow(OUT)), circle(px, cy + 3, round(rx * 0.5), INK, None),
           circle(px + 3, cy - 1, max(3, round(rx * 0.17)), WHITE, None)]
    if sad:
        # sad brows: raised toward the middle of the face
        inner_up = 6 if cx > 0 else -6
        out.append(path("M%s,%s L%s,%s" % (n(cx - rx), n(cy - ry - 8 - inner_up), n(cx + rx),
                                           n(cy - ry - 8 + inner_up)), None, INK, ow(3)))
    return out


def arm_end(shoulder, side, angle, length, up):
    """Where a hand ends: hanging `angle` degrees out from straight down, or raised by `up` (0..1)."""
    a = math.radians(angle + up * 150)
    return (shoulder[0] + side * length * math.sin(a), shoulder[1] + length * math.cos(a))


def arm(shoulder, side, angle, length, up, colour, width, hand_r, thumbs):
    length *= 1 + 0.45 * up  # a raised arm reaches well above the head
    hx, hy = arm_end(shoulder, side, angle, length, up)
    mx = (shoulder[0] + hx) / 2 + side * 8
    my = (shoulder[1] + hy) / 2
    out = [limb([shoulder, (mx, my), (hx, hy)], colour, width), circle(hx, hy, hand_r, colour, INK, ow(OUT))]
    if thumbs:
        out.append(limb([(hx, hy - 4), (hx, hy - hand_r - 16)], colour, 10))
    return out


def legs(p, colours, hip_x, hip_y, length, foot_rx, foot_ry):
    out = []
    for k, side in enumerate((-1, 1)):
        a = math.radians(p["legs"][k])
        hx = side * hip_x
        fx, fy = hx + length * math.sin(a), hip_y + length * math.cos(a)
        out.append(limb([(hx, hip_y), (fx, fy)], colours["body"], 18))
        out.append(ellipse(fx + side * 4, fy + 6, foot_rx, foot_ry, colours["shade"], INK, ow(OUT)))
    return out


def mouth_of(kind, cx, cy, wide):
    if kind == "sad":
        return [path("M%s,%s Q%s,%s %s,%s" % (n(cx - wide), n(cy + 10), n(cx), n(cy - 12), n(cx + wide), n(cy + 10)), None, INK, ow(OUT))]
    if kind == "smile":
        return [path("M%s,%s Q%s,%s %s,%s" % (n(cx - wide), n(cy), n(cx), n(cy + wide * 0.9), n(cx + wide), n(cy)), None, INK, ow(OUT))]
    return None


def place(parts, x, p):
    t = "translate(%s,%s)" % (n(x), n(GROUND_Y - p["lift"]))
    if p["lean"]:
        t += " rotate(%s)" % n(p["lean"])
    t += " scale(%s,%s)" % (n(SCALE), n(SCALE * p["squash"]))
    return g(parts, t)


def zibo(x, p):
    """Zibo: the tall tangerine egg with the curly antenna."""
    c = ZIBO
    b = p["bob"]
    out = legs(p, c, 28, -40, 28, 24, 12)
    out += arm((66, -100 + b), 1, 28 + p["arms"][1], 56, p["arms_up"][1], c["body"], 16, 12, False)
    out.append(path("M2,%s Q-18,%s 0,%s Q14,%s 8,%s" % (n(-212 + b), n(-236 + b), n(-252 + b), n(-262 + b), n(-274 + b)), None, INK, ow(5)))
    out.append(circle(8, -282 + b, 14, YELLOW, INK, ow(OUT)))
    out.append(path("M0,%s C58,%s 84,%s 82,%s C80,%s 48,-30 0,-30 C-48,-30 -80,%s -82,%s C-84,%s -58,%s 0,%s Z" % (
        n(-214 + b), n(-214 + b), n(-140 + b), n(-98 + b), n(-52 + b), n(-52 + b), n(-98 + b), n(-140 + b), n(-214 + b), n(-214 + b)),
        c["body"], INK, ow(OUT)))
    out.append(path("M-52,%s Q-36,%s -12,%s" % (n(-178 + b), n(-200 + b), n(-204 + b)), None, WHITE, ow(5), ' stroke-opacity="0.55"'))
    out.append(ellipse(0, -74 + b * 0.5, 46, 34, c["belly"], None))
    sad = p["mouth"] == "sad"
    for ex in (-25, 27):
        out += face_eye(ex + p["look"] * 8, -150 + b, 19, 22, p["look"], p["blink"], sad)
    out.append(ellipse(-50 + p["look"] * 6, -118 + b, 11, 8, PINK, None, extra=' fill-opacity="0.8"'))
    out.append(ellipse(54 + p["look"] * 6, -118 + b, 11, 8, PINK, None, extra=' fill-opacity="0.8"'))
    mx = 2 + p["look"] * 8
    m = mouth_of(p["mouth"], mx, -116 + b, 22)
    if m is None:
        out.append(path("M%s,%s Q%s,%s %s,%s Z" % (n(mx - 24), n(-122 + b), n(mx), n(-92 + b), n(mx + 24), n(-122 + b)), INK, INK, ow(OUT)))
        out.append(path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (n(mx - 10), n(-106 + b), n(mx), n(-116 + b), n(mx + 10), n(-106 + b),
                                                            n(mx), n(-100 + b), n(mx - 10), n(-106 + b)), CORAL, None))
    else:
        out += m
    out += arm((-66, -104 + b), -1, 28 + p["arms"][0], 56, p["arms_up"][0], c["body"], 16, 13, p["thumbs"])
    return place(out, x, p)


def zabo(x, p):
    """Zabo: the round leaf-green one with two round ears and a tooth."""
    c = ZABO
    b = p["bob"]
    out = []
    for side in (-1, 1):
        out.append(circle(side * 64, -164 + b, 28, c["body"], INK, ow(OUT)))
        out.append(circle(side * 64, -164 + b, 14, PINK, None))
    out += legs(p, c, 38, -34, 22, 28, 13)
    arms = []
    for k, side in enumerate((-1, 1)):
        arms.append(arm((side * 84, -96 + b), side, 30 + p["arms"][k], 52, p["arms_up"][k], c["body"], 18, 14,
                        p["thumbs"] and side == 1))
    # hanging arms stay behind the round body; raised ones come in front of it
    for k in range(2):
        if p["arms_up"][k] <= 0.3:
            out += arms[k]
    out.append(ellipse(0, -98 + b, 96, 86, c["body"], INK, ow(OUT)))
    out.append(path("M-62,%s Q-44,%s -14,%s" % (n(-150 + b), n(-174 + b), n(-180 + b)), None, WHITE, ow(5), ' stroke-opacity="0.55"'))
    for (sx, sy, r) in ((-18, -168, 6), (6, -174, 5), (28, -166, 6)):
        out.append(circle(sx, sy + b, r, c["shade"], None))
    out.append(ellipse(0, -52 + b * 0.5, 58, 34, c["belly"], None))
    sad = p["mouth"] == "sad"
    for ex in (-32, 32):
        out += face_eye(ex + p["look"] * 8, -118 + b, 17, 20, p["look"], p["blink"], sad)
    nx = p["look"] * 8
    out.append(ellipse(nx, -94 + b, 12, 9, PINK, INK, ow(3)))
    m = mouth_of(p["mouth"], nx, -74 + b, 30)
    if m is None:
        out.append(path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (n(nx - 36), n(-82 + b), n(nx), n(-40 + b), n(nx + 36), n(-82 + b),
                                                            n(nx), n(-66 + b), n(nx - 36), n(-82 + b)), INK, INK, ow(OUT)))
        out.append(rect(nx - 8, -75 + b, 16, 11, WHITE, rx=3, stroke=None))
    else:
        out += m
    for k in range(2):
        if p["arms_up"][k] > 0.3:
            out += arms[k]
    return place(out, x, p)


ZIBO_X, ZABO_X = 88, 214


def pair(pz, pa):
    # an invisible frame keeps the clip's bounds the same on every frame
    frame = rect(0, 0, W, H, WHITE, rx=0, stroke=None, extra=' fill-opacity="0"')
    return frame + "\n" + zibo(ZIBO_X, pz) + "\n" + zabo(ZABO_X, pa)


def lerp(a, b, t):
    return a + (b - a) * t


def walk_pose(phase, direction, zabo_part=False):
    s = math.sin(phase * 2 * math.pi + (math.pi if zabo_part else 0))
    swing = 24 * s * direction
    return pose_default(bob=-6 * abs(math.sin(phase * 2 * math.pi)), lean=5 * direction, legs=(swing, -swing),
                        arms=(-10 - 14 * s, -10 + 14 * s), look=direction)


def blend(p1, p2, t):
    out = dict(p1)
    for k in ("bob", "lean", "look", "lift"):
        out[k] = lerp(p1[k], p2[k], t)
    out["squash"] = lerp(p1["squash"], p2["squash"], t)
    out["arms_up"] = tuple(lerp(a, b, t) for a, b in zip(p1["arms_up"], p2["arms_up"]))
    out["legs"] = tuple(lerp(a, b, t) for a, b in zip(p1["legs"], p2["legs"]))
    out["arms"] = tuple(lerp(a, b, t) for a, b in zip(p1["arms"], p2["arms"]))
    out["mouth"] = p2["mouth"] if t >= 0.5 else p1["mouth"]
    return out


def make_zibozabo():
    frames = []  # (range text, label or None, action or None, content)
    stand = pose_default()
    stand_up = pose_default(bob=-2)
    blink = pose_default(blink=True)
    frames.append(("1-10", "stand", None, pair(stand, stand)))
    frames.append(("11-20", None, None, pair(stand_up, stand_up)))
    frames.append(("21-22", None, None, pair(blink, blink)))
    frames.append(("23-30", None, "gotoAndPlay stand", pair(stand, stand)))
    f = 31
    for direction, side in ((1, "right"), (-1, "left")):
        w0z, w0a = walk_pose(0, direction), walk_pose(0, direction, True)
        for k in range(6):
            t = (k + 1) / 6
            label = "start_walk_" + side if k == 0 else ("start_walk_%s_finished" % side if k == 5 else None)
            frames.append((str(f), label, None, pair(blend(stand, w0z, t), blend(stand, w0a, t))))
            f += 1
        for k in range(16):
            label = "walk_" + side if k == 0 else None
            frames.append((str(f), label, None, pair(walk_pose(k / 16, direction), walk_pose(k / 16, direction, True))))
            f += 1
        for k in range(12):
            t = (k + 1) / 12
            label = "stop_walk_" + side if k == 0 else ("stop_walk_%s_finished" % side if k == 11 else None)
            frames.append((str(f), label, None, pair(blend(w0z, stand, t), blend(w0a, stand, t))))
            f += 1
    def reaction(name, poses):
        nonlocal f
        for k, (pz, pa) in enumerate(poses):
            frames.append(("%d-%d" % (f, f + 1), name if k == 0 else None, None, pair(pz, pa)))
            f += 2
        frames.append((str(f), name + "_finished", None, pair(stand, stand)))
        f += 1

    # victory: a thumb up each and a little hop
    poses = []
    for k in range(15):
        t = min(1, k / 4) if k < 12 else (14 - k) / 3
        hop = 12 * abs(math.sin((k - 3) / 8 * math.pi)) if 3 <= k <= 11 else 0
        pz = pose_default(arms_up=(t, 0), thumbs=t > 0.7, lift=hop, arms=(0, -10 * t))
        pa = pose_default(arms_up=(0, t), thumbs=t > 0.7, lift=hop, arms=(-10 * t, 0))
        poses.append((pz, pa))
    reaction("victory", poses)
    # loose: slumped, arms hanging close, sad
    poses = []
    for k in range(15):
        t = min(1, k / 4) if k < 12 else (14 - k) / 3
        p = pose_default(bob=10 * t, squash=1 - 0.07 * t, arms=(-24 * t, -24 * t), mouth="sad" if t > 0.3 else "smile")
        poses.append((p, p))
    reaction("loose", poses)
    # jump: crouch, up high with both arms in the air, land
    heights = [0, 0, 16, 40, 60, 70, 72, 66, 50, 26, 0, 0, 0, 0, 0]
    poses = []
    for k in range(15):
        crouch = k in (0, 1, 10, 11)
        air = 2 <= k <= 9
        p = pose_default(lift=heights[k], squash=0.9 if crouch else 1.0, arms_up=(0.95, 0.95) if air else (0, 0),
                         legs=(-18, 18) if 3 <= k <= 8 else (0, 0))
        poses.append((p, p))
    reaction("jump", poses)
    body = []
    for i, (rng, label, action, content) in enumerate(frames):
        a = ' data-frame="%s"' % rng
        if label:
            a += ' data-label="%s"' % label
        if action:
            a += ' data-action="%s"' % action
        if i > 0:
            a += ' display="none"'
        body.append("  <g%s>%s</g>" % (a, content))
    write("AssetZiboZabo", svg("Zibo and Zabo: standing, walking either way, thumbs up, disappointed, jumping",
                               (0, 0, W, H), "\n".join(body)))


# ---------------------------------------------------------------- the idle hand

def hand(x, y, s=1.0):
    """The pointing hand coming down from above, its fingertip just below (x, y)."""
    return pointing_hand(x, y + 8 * s, 180, 1.2 * s, INK, OUT, BLUE)


def make_hand():
    frames = [("1", None, "stop", hand(0, 0))]
    f = 2
    # two taps with a ring, then a sweep to the right and to the left
    for tap in range(2):
        for k, (dy, s, ring) in enumerate([(-6, 1.0, 0), (0, 0.97, 0), (6, 0.94, 1), (6, 0.94, 2), (3, 0.97, 3), (-4, 1.0, 0)]):
            content = hand(0, dy, s)
            if ring:
                content = circle(0, 0, 10 + ring * 12, None, WHITE, 6 - ring) + content
            frames.append((str(f), None, None, content))
            f += 1
    xs = [20, 45, 70, 90, 100, 90, 60, 20, -20, -60, -90, -100, -90, -60, -30, 0]
    for x in xs:
        frames.append((str(f), None, None, hand(x, 4, 0.96)))
        f += 1
    frames.append((str(f), None, "stop", hand(0, 0)))
    body = []
    for i, (rng, label, action, content) in enumerate(frames):
        a = ' data-frame="%s"' % rng
        if action:
            a += ' data-action="%s"' % action
        if i > 0:
            a += ' display="none"'
        body.append("  <g%s>%s</g>" % (a, content))
    write("AssetHandAnimationOnWorld", svg("A pointing hand that taps and sweeps sideways: press or drag to walk",
                                           (-160, -160, 320, 200), "\n".join(body)))


# ---------------------------------------------------------------- buttons, lantern

def round_button(r, fill, shade, content):
    return [circle(0, 6, r, shade), circle(0, 0, r, fill)] + content


def make_buttons():
    # settings: a gear, registration point at the top-left corner
    r = 44
    teeth = []
    for k in range(8):
        teeth.append(g(rect(-9, -31, 18, 16, CREAM, rx=4, width=3), "rotate(%s)" % (k * 45)))
    gear = teeth + [circle(0, 0, 22, CREAM, INK, 3), circle(0, 0, 9, YELLOW, INK, 3)]
    write("AssetButtonSettings", svg("The settings button: a gear", (-4, -4, 2 * r + 8, 2 * r + 14),
                                     "  " + g(round_button(r, YELLOW, YELLOW_SHADE, gear), "translate(%s,%s)" % (r, r))))
    # certificate: a rolled paper with a red seal and ribbons, centred
    r = 52
    paper = [rect(-30, -34, 60, 62, CREAM, rx=6, width=3)]
    for k in range(3):
        paper.append(line(-20, -22 + k * 12, 20, -22 + k * 12, PAPER, 3))
    paper += [poly([(4, 20), (0, 44), (10, 36), (18, 44), (18, 20)], CORAL, INK, 3),
              poly([(20, 20), (20, 44), (28, 36), (36, 44), (32, 20)], CORAL, INK, 3),
              circle(18, 16, 13, CORAL, INK, 3), star_path(18, 16, 7)]
    write("AssetCertificateBtn", svg("The certificate button: a certificate with its seal", (-r - 4, -r - 4, 2 * r + 8, 2 * r + 14),
                                     "  " + g(round_button(r, YELLOW, YELLOW_SHADE, paper))))
    # play: a big round button with a play triangle, centred
    r = 66
    tri = [path("M-18,-34 L38,0 L-18,34 Z", CORAL, INK, OUT)]
    write("AssetLevelLayerPlayButton", svg("The play button of a level", (-r - 4, -r - 4, 2 * r + 8, 2 * r + 16),
                                           "  " + "\n".join(round_button(r, YELLOW, YELLOW_SHADE, tri))))


LIGHTS = [("#B9B4C9", "off"), (CORAL, "red"), (YELLOW, "yellow"), (GREEN, "green")]


def make_lantern():
    # hung from an arm that reaches in from the left edge; registration point at the top-left
    arm = [rect(-10, 4, 170, 20, TAN, rx=8), rect(-10, -6, 16, 40, TAN_MID, rx=5),
           line(140, 24, 140, 52, INK, 4), circle(140, 56, 6, None, INK, 4)]
    housing = [poly([(104, 70), (140, 58), (176, 70)], NIGHT), rect(106, 68, 68, 10, NIGHT, rx=4),
               rect(112, 148, 56, 10, NIGHT, rx=4), rect(126, 158, 28, 10, NIGHT, rx=4)]
    light = ['<g id="lantern">']
    for k, (colour, _) in enumerate(LIGHTS):
        shine = [rect(112, 78, 56, 70, colour, rx=10), rect(120, 86, 12, 40, WHITE, rx=6, stroke=None, extra=' fill-opacity="0.55"'),
                 line(140, 80, 140, 146, INK, 2)]
        hidden = ' display="none"' if k > 0 else ''
        light.append('<g data-frame="%d" data-action="stop"%s>%s</g>' % (k + 1, hidden, "".join(shine)))
    light.append('</g>')
    body = []
    body.append('  <g data-frame="1" data-label="rest" data-action="stop"/>')
    # coming in: the light glows up and settles; going out ("backmove"): the glow fades away
    for k in range(14):
        t = k / 13
        r = 40 + 40 * math.sin(t * math.pi) + 6 * t
        body.append('  <g data-frame="%d"%s display="none">%s</g>' % (
            k + 2, ' data-action="stop"' if k == 13 else '', circle(140, 113, r, WHITE, None, extra=' fill-opacity="%s"' % n(0.45 * (1 - t) + 0.15))))
    for k in range(10):
        t = k / 9
        r = 46 * (1 - t) + 10
        body.append('  <g data-frame="%d"%s%s display="none">%s</g>' % (
            k + 16, ' data-label="backmove"' if k == 0 else '', ' data-action="stop"' if k == 9 else '',
            circle(140, 113, r, WHITE, None, extra=' fill-opacity="%s"' % n(0.15 * (1 - t)))))
    body.append("  " + "".join(arm + housing))
    body.append("  " + "".join(light))
    write("AssetLantern", svg("The lantern that shows a level's light: off, red, yellow or green", (-12, -10, 200, 190),
                              "\n".join(body)))


if __name__ == "__main__":
    make_world()
    make_sun()
    make_moon()
    make_clouds()
    make_zibozabo()
    make_hand()
    make_buttons()
    make_lantern()
