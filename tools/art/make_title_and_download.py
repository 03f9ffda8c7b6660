#!/usr/bin/env python3
"""Writes the title screen and the download screen of files/library with their parts. The output is
committed; run this again after changing one of them:

    python3 tools/art/make_title_and_download.py

Title screen, AssetWelcomScreen (layout units, origin top left): the title `txt` (AssetWelcomeTitle, one
frame per language), the characters `zibozabo` (AssetZibo and AssetZabo standing on the point the group
sits on), the world picture `world` (AssetWelcomeWorld, centred on its middle so it grows in place), and
the buttons `btnPlay` (AssetButtonPlay) and `btnPersonalize` (AssetButtonPersonalize).

Download screen, AssetDownloadScreen: a pale lavender page, then the decoration `bg`, `world` and
`logo`; the ten `languageButton_<id>` (AssetLanguageButton, frame = place in the language list), the info
text `tf`/`tf_sans`, `btnStart` (AssetButtonStart), the bar `loaderbar` (AssetDownloadBar: frame n shows n
percent, label "error" shakes it red), `tf_progress` and `cancelButton` (AssetButtonSkipVideo).
"""
import math
import sys

from svgkit import n, svg, write_files

INK = "#2B2140"
W = 4
SKY = "#65BDDA"
PURPLE = "#504697"
YELLOW = "#FFC93C"
YELLOW_SHADE = "#C98A12"
CORAL = "#F25C54"
GREEN = "#6CC551"
GREEN_SHADE = "#4E9A3A"
CREAM = "#FFF6E0"
TITLE_FONT = "Mathlete Bulky, Comfortaa, sans-serif"
PLAIN_FONT = "Signika_Regular, Lato, sans-serif"
UNICODE_FONT = "ArialUnicodeMS, Noto Sans, sans-serif"


LANGUAGES = ["en", "de", "fr", "it", "zh", "ar", "nl", "es", "ru", "ja"]
# The name line and the subtitle of the title, as the imprint of each language spells them.
TITLES = {
    "en": ("Zibo & Zabo", "Learning the clock"),
    "de": ("Zibo & Zabo", "Die Uhr lernen"),
    "fr": ("Zibo & Zabo", "Apprendre l'heure"),
    "it": ("Zibo & Zabo", "Impariamo l'orologio"),
    "zh": ("Zibo & Zabo", "学认钟表"),
    "ar": ("زيبو وزابو", "تعلّم قراءة الساعة"),
    "nl": ("Zibo & Zabo", "Klokkijken"),
    "es": ("Zibo & Zabo", "Aprender la hora"),
    "ru": ("Зибо и Забо", "Учимся понимать время"),
    "ja": ("Zibo & Zabo", "時計をよもう"),
}
LANGUAGE_NAMES = {
    "en": "English", "de": "Deutsch", "fr": "Français", "it": "Italiano", "zh": "中文",
    "ar": "العربية", "nl": "Nederlands", "es": "Español", "ru": "Pусский", "ja": "日本語",
}
# Scripts the rounded display face lacks.
NEEDS_UNICODE_FACE = {"zh", "ar", "ja"}


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def text_pair(x, y, width, size, colour, anchor="middle", plain_font=PLAIN_FONT, indent="  "):
    """The tf and tf_sans fields of a text-bearing clip, empty for code to fill."""
    return ('{i}<text id="tf" x="{x}" y="{y}" data-width="{w}" font-family="{pf}" font-weight="bold" '
            'font-size="{s}" fill="{c}" text-anchor="{a}"></text>\n'
            '{i}<text id="tf_sans" data-unicode="1" x="{x}" y="{y}" data-width="{w}" font-family="{uf}" '
            'font-weight="bold" font-size="{s2}" fill="{c}" text-anchor="{a}"></text>').format(
        i=indent, x=n(x), y=n(y), w=n(width), pf=plain_font, uf=UNICODE_FONT, s=n(size), s2=n(size * 0.92), c=colour,
        a=anchor)


def pill(x, y, w, h, fill, shade, indent="  ", highlight=True):
    """A button body: a darker copy a few pixels lower, the face, a soft highlight stripe."""
    r = h / 2
    out = [
        '{i}<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{s}" stroke="{ink}" stroke-width="{sw}"/>'.format(
            i=indent, x=n(x), y=n(y + 6), w=n(w), h=n(h), r=n(r), s=shade, ink=INK, sw=W),
        '{i}<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{f}" stroke="{ink}" stroke-width="{sw}"/>'.format(
            i=indent, x=n(x), y=n(y), w=n(w), h=n(h), r=n(r), f=fill, ink=INK, sw=W),
    ]
    if highlight:
        out.append('{i}<path d="M{a},{b} H{c}" fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="7" '
                   'stroke-linecap="round"/>'.format(i=indent, a=n(x + r), b=n(y + 13), c=n(x + w - r * 1.4)))
    return "\n".join(out)


def play_icon(cx, cy, r, indent="  "):
    """A white disc with a green play triangle: the sign for "go" every child knows."""
    return ('{i}<circle cx="{cx}" cy="{cy}" r="{r}" fill="#FFFFFF" stroke="{ink}" stroke-width="{w}"/>\n'
            '{i}<path d="M{a},{b} L{c},{cy} L{a},{d} Z" fill="{g}" stroke="{ink}" stroke-width="{w}" '
            'stroke-linejoin="round"/>').format(i=indent, cx=n(cx), cy=n(cy), r=n(r), ink=INK, w=W,
                                                a=n(cx - r * 0.32), b=n(cy - r * 0.45), c=n(cx + r * 0.5),
                                                d=n(cy + r * 0.45), g=GREEN_SHADE)


def gear(cx, cy, r, fill, indent="  "):
    """A cog with eight teeth and a hole: the sign for settings."""
    pts = []
    teeth = 8
    for k in range(teeth * 4):
        a = math.pi * 2 * k / (teeth * 4)
        rr = r if (k % 4) in (1, 2) else r * 0.76
        pts.append("{},{}".format(n(cx + rr * math.sin(a)), n(cy - rr * math.cos(a))))
    return ('{i}<polygon points="{p}" fill="{f}" stroke="{ink}" stroke-width="{w}" stroke-linejoin="round"/>\n'
            '{i}<circle cx="{cx}" cy="{cy}" r="{h}" fill="{PURPLE}" stroke="{ink}" stroke-width="{w}"/>').format(
        i=indent, p=" ".join(pts), f=fill, ink=INK, w=W, cx=n(cx), cy=n(cy), h=n(r * 0.3), PURPLE=PURPLE)


# ---- the title screen ----

def title():
    frames = []
    for k, lang in enumerate(LANGUAGES):
        name, sub = TITLES[lang]
        name_font = UNICODE_FONT if lang in NEEDS_UNICODE_FACE and lang == "ar" else TITLE_FONT
        sub_font = UNICODE_FONT if lang in NEEDS_UNICODE_FACE else TITLE_FONT
        hidden = '' if k == 0 else ' display="none"'
        # The Arabic face sits lower on its baseline and reaches further down: a little smaller and higher.
        name_y, name_size, sub_y, sub_size = (-14, 84, 76, 34) if lang == "ar" else (4, 98, 86, 38)
        frames.append(
            '  <g data-frame="{f}" data-label="{l}" data-action="stop"{h}>\n'
            '    <text x="0" y="{ny}" font-family="{nf}" font-weight="bold" font-size="{ns}" fill="{ink}" '
            'text-anchor="middle">{name}</text>\n'
            '    <text x="0" y="{sy}" font-family="{sf}" font-weight="bold" font-size="{ss}" fill="#FFFFFF" '
            'text-anchor="middle">{sub}</text>\n'
            '  </g>'.format(f=k + 1, l=lang, h=hidden, nf=name_font, sf=sub_font, ink=INK, name=esc(name),
                            sub=esc(sub), ny=name_y, ns=name_size, sy=sub_y, ss=sub_size))
    board = "\n".join([
        '  <rect x="-440" y="-96" width="880" height="150" rx="52" fill="{s}" stroke="{ink}" stroke-width="{w}"/>'.format(
            s=YELLOW_SHADE, ink=INK, w=W),
        '  <rect x="-440" y="-104" width="880" height="150" rx="52" fill="{y}" stroke="{ink}" stroke-width="{w}"/>'.format(
            y=YELLOW, ink=INK, w=W),
        '  <path d="M-390,-84 H300" fill="none" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="8" stroke-linecap="round"/>',
        # the subtitle ribbon with its folded ends
        '  <path d="M-380,52 L-420,72 L-380,92 Z" fill="#B83E38" stroke="{ink}" stroke-width="{w}" stroke-linejoin="round"/>'.format(ink=INK, w=W),
        '  <path d="M380,52 L420,72 L380,92 Z" fill="#B83E38" stroke="{ink}" stroke-width="{w}" stroke-linejoin="round"/>'.format(ink=INK, w=W),
        '  <rect x="-360" y="40" width="720" height="66" rx="24" fill="{c}" stroke="{ink}" stroke-width="{w}"/>'.format(
            c=CORAL, ink=INK, w=W),
        # two little clocks on the board's corners: this app is about the clock
        small_clock(-408, -96, 34, 10, 10),
        small_clock(408, -96, 34, 3, 0),
    ])
    return svg("Title: the name and a subtitle on a sun-yellow board, one frame per language",
               "-470 -140 940 260", board + "\n" + "\n".join(frames))


def small_clock(cx, cy, r, hour, minute, indent="  "):
    ha = math.radians((hour % 12) * 30 + minute * 0.5)
    ma = math.radians(minute * 6)
    ticks = []
    for k in range(12):
        a = math.radians(k * 30)
        ticks.append('<line x1="{a}" y1="{b}" x2="{c}" y2="{d}" stroke="{ink}" stroke-width="3" stroke-linecap="round"/>'.format(
            a=n(cx + r * 0.72 * math.sin(a)), b=n(cy - r * 0.72 * math.cos(a)), c=n(cx + r * 0.84 * math.sin(a)),
            d=n(cy - r * 0.84 * math.cos(a)), ink=INK))
    return ('{i}<circle cx="{cx}" cy="{cy}" r="{r}" fill="{cream}" stroke="{ink}" stroke-width="{w}"/>\n{i}{t}\n'
            '{i}<line x1="{cx}" y1="{cy}" x2="{hx}" y2="{hy}" stroke="{coral}" stroke-width="6" stroke-linecap="round"/>\n'
            '{i}<line x1="{cx}" y1="{cy}" x2="{mx}" y2="{my}" stroke="#3D8BE0" stroke-width="4" stroke-linecap="round"/>\n'
            '{i}<circle cx="{cx}" cy="{cy}" r="4" fill="{ink}"/>').format(
        i=indent, cx=n(cx), cy=n(cy), r=n(r), cream=CREAM, ink=INK, w=W, t=("\n" + indent).join(ticks), coral=CORAL,
        hx=n(cx + r * 0.45 * math.sin(ha)), hy=n(cy - r * 0.45 * math.cos(ha)),
        mx=n(cx + r * 0.66 * math.sin(ma)), my=n(cy - r * 0.66 * math.cos(ma)))


def on_surface(radius, deg, inner, scale=1.0):
    """Something standing on the planet at `deg` degrees from the top, upright on its surface."""
    a = math.radians(deg)
    x, y = radius * math.sin(a), -radius * math.cos(a)
    return '  <g transform="translate({x},{y}) rotate({d}) scale({s})">\n{inner}\n  </g>'.format(
        x=n(x), y=n(y), d=n(deg), s=n(scale), inner=inner)


def tree():
    return "\n".join([
        '    <rect x="-9" y="-60" width="18" height="64" rx="6" fill="#9C6233" stroke="{ink}" stroke-width="{w}"/>'.format(ink=INK, w=W),
        '    <circle cx="0" cy="-92" r="46" fill="{g}" stroke="{ink}" stroke-width="{w}"/>'.format(g=GREEN, ink=INK, w=W),
        '    <circle cx="-16" cy="-104" r="10" fill="#FFFFFF" fill-opacity="0.45"/>',
        '    <circle cx="18" cy="-80" r="7" fill="{c}" stroke="{ink}" stroke-width="2"/>'.format(c=CORAL, ink=INK),
        '    <circle cx="-20" cy="-72" r="7" fill="{c}" stroke="{ink}" stroke-width="2"/>'.format(c=CORAL, ink=INK),
    ])


def house():
    return "\n".join([
        '    <rect x="-46" y="-74" width="92" height="78" rx="8" fill="{c}" stroke="{ink}" stroke-width="{w}"/>'.format(c=CREAM, ink=INK, w=W),
        '    <path d="M-60,-68 L0,-122 L60,-68 Z" fill="{c}" stroke="{ink}" stroke-width="{w}" stroke-linejoin="round"/>'.format(c=CORAL, ink=INK, w=W),
        '    <rect x="-14" y="-40" width="28" height="44" rx="6" fill="#9C6233" stroke="{ink}" stroke-width="{w}"/>'.format(ink=INK, w=W),
        '    <rect x="-38" y="-62" width="20" height="20" rx="4" fill="#BFE3F2" stroke="{ink}" stroke-width="3"/>'.format(ink=INK),
        '    <rect x="18" y="-62" width="20" height="20" rx="4" fill="#BFE3F2" stroke="{ink}" stroke-width="3"/>'.format(ink=INK),
    ])


def school():
    """A school house with a big clock in its gable."""
    return "\n".join([
        '    <rect x="-62" y="-96" width="124" height="100" rx="8" fill="#FFE2A8" stroke="{ink}" stroke-width="{w}"/>'.format(ink=INK, w=W),
        '    <path d="M-76,-90 L0,-160 L76,-90 Z" fill="#3D8BE0" stroke="{ink}" stroke-width="{w}" stroke-linejoin="round"/>'.format(ink=INK, w=W),
        small_clock(0, -112, 22, 8, 30, indent="    "),
        '    <rect x="-16" y="-48" width="32" height="52" rx="6" fill="#9C6233" stroke="{ink}" stroke-width="{w}"/>'.format(ink=INK, w=W),
        '    <rect x="-52" y="-78" width="24" height="22" rx="4" fill="#BFE3F2" stroke="{ink}" stroke-width="3"/>'.format(ink=INK),
        '    <rect x="28" y="-78" width="24" height="22" rx="4" fill="#BFE3F2" stroke="{ink}" stroke-width="3"/>'.format(ink=INK),
    ])


def bus():
    return "\n".join([
        '    <rect x="-70" y="-66" width="140" height="58" rx="14" fill="{y}" stroke="{ink}" stroke-width="{w}"/>'.format(y=YELLOW, ink=INK, w=W),
        '    <rect x="-58" y="-56" width="26" height="22" rx="4" fill="#BFE3F2" stroke="{ink}" stroke-width="3"/>'.format(ink=INK),
        '    <rect x="-24" y="-56" width="26" height="22" rx="4" fill="#BFE3F2" stroke="{ink}" stroke-width="3"/>'.format(ink=INK),
        '    <rect x="10" y="-56" width="26" height="22" rx="4" fill="#BFE3F2" stroke="{ink}" stroke-width="3"/>'.format(ink=INK),
        '    <rect x="44" y="-56" width="18" height="34" rx="4" fill="#BFE3F2" stroke="{ink}" stroke-width="3"/>'.format(ink=INK),
        '    <circle cx="-40" cy="-6" r="13" fill="{ink}"/>'.format(ink=INK),
        '    <circle cx="40" cy="-6" r="13" fill="{ink}"/>'.format(ink=INK),
        '    <circle cx="-40" cy="-6" r="5" fill="#FFFFFF"/>',
        '    <circle cx="40" cy="-6" r="5" fill="#FFFFFF"/>',
    ])


def swing():
    return "\n".join([
        '    <path d="M-44,4 L-30,-100 L30,-100 L44,4" fill="none" stroke="#9C6233" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>',
        '    <line x1="-10" y1="-98" x2="-10" y2="-38" stroke="{ink}" stroke-width="3"/>'.format(ink=INK),
        '    <line x1="10" y1="-98" x2="10" y2="-38" stroke="{ink}" stroke-width="3"/>'.format(ink=INK),
        '    <rect x="-18" y="-40" width="36" height="10" rx="4" fill="{c}" stroke="{ink}" stroke-width="3"/>'.format(c=CORAL, ink=INK),
    ])


def planet(radius):
    r = radius
    parts = [
        '  <circle cx="0" cy="0" r="{r}" fill="{g}" stroke="{ink}" stroke-width="{w}"/>'.format(r=r, g=GREEN, ink=INK, w=W),
        '  <circle cx="0" cy="0" r="{r}" fill="#8FD47A"/>'.format(r=r - 28),
        '  <circle cx="0" cy="0" r="{r}" fill="none" stroke="#D9A066" stroke-width="26"/>'.format(r=r - 70),
        '  <circle cx="0" cy="0" r="{r}" fill="none" stroke="#FFF6E0" stroke-width="3"/>'.format(r=r - 70),
        '  <circle cx="0" cy="0" r="{r}" fill="{g}"/>'.format(r=r - 100, g=GREEN),
    ]
    for deg, x in ((-30, 18), (-8, -12), (14, 20), (34, -16)):
        a = math.radians(deg)
        rr = r - 140
        parts.append('  <circle cx="{x}" cy="{y}" r="9" fill="#FFFFFF" stroke="{ink}" stroke-width="2"/>'.format(
            x=n(rr * math.sin(a) + x), y=n(-rr * math.cos(a)), ink=INK))
        parts.append('  <circle cx="{x}" cy="{y}" r="4" fill="{y2}"/>'.format(
            x=n(rr * math.sin(a) + x), y=n(-rr * math.cos(a)), y2=YELLOW))
    parts += [
        on_surface(r - 4, -44, school(), 1.25),
        on_surface(r - 4, -27, tree(), 1.2),
        on_surface(r - 4, 25, house(), 1.15),
        on_surface(r - 4, 43, bus(), 1.2),
        on_surface(r - 4, 58, swing(), 1.1),
    ]
    return "\n".join(parts)


def welcome_world():
    return svg("World picture: a small round world with a school, a tree, a house, a swing and a bus",
               "-460 -630 920 1090", planet(450))


def play_button():
    body = "\n".join([
        pill(-170, -60, 340, 120, GREEN, GREEN_SHADE),
        play_icon(-104, 0, 42),
        text_pair(42, 14, 200, 40, INK, plain_font=TITLE_FONT),
    ])
    return svg("Play button: a big green pill with a play sign", "-176 -66 352 140", body)


def personalize_button():
    body = "\n".join([
        pill(-140, -40, 280, 80, PURPLE, "#3B3270"),
        gear(-96, 0, 26, YELLOW),
        text_pair(28, 10, 190, 26, "#FFFFFF"),
    ])
    return svg("Personalize button: a settings-purple pill with a cog", "-146 -46 292 100", body)


def welcome_screen():
    body = "\n".join([
        '  <g id="world" data-symbol="AssetWelcomeWorld" transform="translate(682,1010)"/>',
        '  <g id="zibozabo" transform="translate(682,566)">',
        '    <g data-symbol="AssetZibo" transform="translate(-92,0)"/>',
        '    <g data-symbol="AssetZabo" transform="translate(100,2)"/>',
        '  </g>',
        '  <g id="txt" data-symbol="AssetWelcomeTitle" transform="translate(682,150)"/>',
        '  <g id="btnPersonalize" data-symbol="AssetButtonPersonalize" transform="translate(175,712)"/>',
        '  <g id="btnPlay" data-symbol="AssetButtonPlay" transform="translate(1120,440)"/>',
    ])
    return svg("Title screen: the title, Zibo and Zabo on their world, Play and Personalize", "0 0 1363 768", body)


# ---- the download screen ----

BAR_W = 700
BAR_H = 60
ERROR_FRAMES = [10, -10, 8, -8, 5, -5, 2, 0]


def download_bar():
    inner_w = BAR_W - 16
    track = "\n".join([
        '  <rect x="0" y="4" width="{w}" height="{h}" rx="{r}" fill="#3B3270" stroke="{ink}" stroke-width="{sw}"/>'.format(
            w=BAR_W, h=BAR_H, r=BAR_H / 2, ink=INK, sw=W),
        '  <rect x="0" y="0" width="{w}" height="{h}" rx="{r}" fill="{c}" stroke="{ink}" stroke-width="{sw}"/>'.format(
            w=BAR_W, h=BAR_H, r=n(BAR_H / 2), c=CREAM, ink=INK, sw=W),
    ])
    frames = []
    fill_h = BAR_H - 16
    for p in range(1, 101):
        w = max(inner_w * p / 100.0, 1)
        r = min(fill_h / 2, w / 2)
        hidden = '' if p == 1 else ' display="none"'
        label = ' data-label="progress"' if p == 1 else ''
        frames.append('  <g data-frame="{p}"{l} data-action="stop"{h}><rect x="8" y="8" width="{w}" height="{fh}" '
                      'rx="{r}" fill="{g}"/><rect x="{hx}" y="13" width="{hw}" height="7" rx="3.5" fill="#FFFFFF" '
                      'fill-opacity="0.5"/></g>'.format(p=p, l=label, h=hidden, w=n(w), fh=fill_h, r=n(r), g=GREEN,
                                                        hx=n(8 + min(r, 10)), hw=n(max(w - 2 * min(r, 10) - 10, 0))))
    first = 101
    for k, dx in enumerate(ERROR_FRAMES):
        f = first + k
        attrs = ' data-label="error"' if k == 0 else ''
        if k == len(ERROR_FRAMES) - 1:
            attrs += ' data-action="stop"'
        frames.append(
            '  <g data-frame="{f}"{a} display="none"><g transform="translate({dx},0)">'
            '<rect x="8" y="8" width="{w}" height="{fh}" rx="{r}" fill="{c}"/>'
            '<circle cx="{cx}" cy="{cy}" r="20" fill="#FFFFFF" stroke="{ink}" stroke-width="{sw}"/>'
            '<rect x="{bx}" y="{by}" width="6" height="18" rx="3" fill="{ink}"/>'
            '<circle cx="{cx}" cy="{dy}" r="3.5" fill="{ink}"/></g></g>'.format(
                f=f, a=attrs, dx=dx, w=inner_w, fh=fill_h, r=fill_h / 2, c=CORAL, cx=BAR_W / 2, cy=BAR_H / 2,
                ink=INK, sw=W, bx=n(BAR_W / 2 - 3), by=n(BAR_H / 2 - 14), dy=n(BAR_H / 2 + 10)))
    # the track shows on every frame, the fill on its own frame
    return svg("Download bar: frame n is filled n percent; \"error\" shakes it red", "-14 -4 728 72",
               track + "\n" + "\n".join(frames))


def language_button():
    frames = []
    for k, lang in enumerate(LANGUAGES):
        font = UNICODE_FONT if lang in NEEDS_UNICODE_FACE else PLAIN_FONT
        hidden = '' if k == 0 else ' display="none"'
        frames.append('  <g data-frame="{f}" data-label="{l}" data-action="stop"{h}>'
                      '<text x="30" y="11" font-family="{font}" font-weight="bold" font-size="26" fill="{ink}" '
                      'text-anchor="middle">{name}</text></g>'.format(f=k + 1, l=lang, h=hidden, font=font, ink=INK,
                                                                   name=esc(LANGUAGE_NAMES[lang])))
    bubble = "\n".join([
        pill(-114, -42, 228, 84, YELLOW, YELLOW_SHADE),
        # a speech bubble: what the download brings is the characters' voices; it keeps clear of the longest name
        '  <g transform="translate(-12,0)">',
        '  <path d="M-92,-18 Q-92,-28 -82,-28 H-54 Q-44,-28 -44,-18 V0 Q-44,10 -54,10 H-70 L-84,22 L-80,10 H-82 '
        'Q-92,10 -92,0 Z" fill="#FFFFFF" stroke="{ink}" stroke-width="3" stroke-linejoin="round"/>'.format(ink=INK),
        '  <circle cx="-78" cy="-9" r="3.5" fill="{ink}"/>'.format(ink=INK),
        '  <circle cx="-68" cy="-9" r="3.5" fill="{ink}"/>'.format(ink=INK),
        '  <circle cx="-58" cy="-9" r="3.5" fill="{ink}"/>'.format(ink=INK),
        '  </g>',
    ])
    return svg("Language button: a yellow pill with a speech bubble and the language's own name, one frame each",
               "-120 -48 240 104", bubble + "\n" + "\n".join(frames))


def start_button():
    body = "\n".join([
        pill(-150, -50, 300, 100, GREEN, GREEN_SHADE),
        play_icon(-108, 0, 28),
        text_pair(30, 11, 200, 30, INK, plain_font=TITLE_FONT),
    ])
    return svg("Start button: a green pill with a play sign", "-156 -56 312 118", body)


def skip_button():
    body = "\n".join([
        '  <circle cx="0" cy="5" r="40" fill="#B83E38" stroke="{ink}" stroke-width="{w}"/>'.format(ink=INK, w=W),
        '  <circle cx="0" cy="0" r="40" fill="{c}" stroke="{ink}" stroke-width="{w}"/>'.format(c=CORAL, ink=INK, w=W),
        '  <path d="M-26,-18 Q-14,-32 4,-34" fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="6" stroke-linecap="round"/>',
        '  <path d="M-15,-15 L15,15 M15,-15 L-15,15" fill="none" stroke="{ink}" stroke-width="16" stroke-linecap="round"/>'.format(ink=INK),
        '  <path d="M-15,-15 L15,15 M15,-15 L-15,15" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>',
    ])
    return svg("Skip button: a round coral button with a white cross", "-46 -46 92 98", body)


def settings_headline():
    body = text_pair(0, 0, 600, 56, "#FFFFFF", anchor="start", plain_font=TITLE_FONT)
    return svg("Headline of the settings screens: white text, left aligned; (0, 0) is the first baseline's start",
               "-10 -60 620 80", body)


def logo():
    body = "\n".join([
        '  <rect x="-230" y="-46" width="460" height="92" rx="34" fill="{s}" stroke="{ink}" stroke-width="{w}"/>'.format(
            s=YELLOW_SHADE, ink=INK, w=W),
        '  <rect x="-230" y="-52" width="460" height="92" rx="34" fill="{y}" stroke="{ink}" stroke-width="{w}"/>'.format(
            y=YELLOW, ink=INK, w=W),
        small_clock(-230, -40, 26, 10, 10),
        '  <text x="10" y="12" font-family="{f}" font-weight="bold" font-size="54" fill="{ink}" text-anchor="middle">'
        'Zibo &amp; Zabo</text>'.format(f=TITLE_FONT, ink=INK),
    ])
    return svg("Logo: the characters' names on a small yellow board", "-262 -72 500 124", body)


def cloud(x, y, s):
    return ('  <g transform="translate({x},{y}) scale({s})"><path d="M-90,30 Q-100,-10 -60,-14 Q-50,-54 -6,-46 '
            'Q20,-76 56,-50 Q100,-52 96,-10 Q124,4 104,30 Z" fill="#FFFFFF" fill-opacity="0.9" stroke="{ink}" '
            'stroke-width="4" stroke-linejoin="round"/></g>').format(x=x, y=y, s=s, ink=INK)


def download_screen():
    buttons = []
    for k, lang in enumerate(LANGUAGES):
        col, row = k % 5, k // 5
        buttons.append('  <g id="languageButton_{l}" data-symbol="AssetLanguageButton" transform="translate({x},{y})"/>'.format(
            l=lang, x=202 + col * 240, y=300 + row * 120))
    body = "\n".join([
        '  <defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="768" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="{sky}"/><stop offset="1" stop-color="#BFE6F0"/></linearGradient></defs>'.format(sky=SKY),
        # Below the decoration: a pale lavender page, what the videos download shows under its purple header.
        '  <rect x="0" y="-200" width="1363" height="1220" fill="#E9E5F8"/>',
        '  <g id="bg">',
        '    <rect x="0" y="-200" width="1363" height="1220" fill="url(#sky)"/>',
        '  ' + cloud(140, 170, 0.8),
        '  ' + cloud(1220, 150, 0.7),
        '  ' + cloud(1010, 60, 0.5),
        '  </g>',
        '  <g id="world">',
        '    <path d="M0,700 Q340,640 682,672 Q1020,704 1363,650 L1363,1020 L0,1020 Z" fill="{g}" stroke="{ink}" '
        'stroke-width="{w}" stroke-linejoin="round"/>'.format(g=GREEN, ink=INK, w=W),
        '    <path d="M0,760 Q400,720 800,748 Q1100,770 1363,740 L1363,1020 L0,1020 Z" fill="{g}"/>'.format(g=GREEN_SHADE),
        '    <g data-symbol="AssetZibo" transform="translate(150,712) scale(0.78)"/>',
        '    <g data-symbol="AssetZabo" transform="translate(1215,700) scale(0.78)"/>',
        '  </g>',
        '  <g id="logo" data-symbol="AssetLogo" transform="translate(682,100)"/>',
        "\n".join(buttons),
        text_pair(682, 262, 880, 32, INK),
        '  <g id="btnStart" data-symbol="AssetButtonStart" transform="translate(682,470)"/>',
        '  <g id="loaderbar" data-symbol="AssetDownloadBar" transform="translate(332,372)"/>',
        '  <text id="tf_progress" x="682" y="492" data-width="300" font-family="{f}" font-weight="bold" font-size="44" '
        'fill="{ink}" text-anchor="middle">0%</text>'.format(f=TITLE_FONT, ink=INK),
        '  <g id="cancelButton" data-symbol="AssetButtonSkipVideo" transform="translate(682,590)"/>',
    ])
    return svg("Download screen: language choice, info text, start, progress bar and cancel", "0 0 1363 768", body)


def main():
    files = {
        "AssetWelcomeTitle": title(),
        "AssetWelcomeWorld": welcome_world(),
        "AssetButtonPlay": play_button(),
        "AssetButtonPersonalize": personalize_button(),
        "AssetWelcomScreen": welcome_screen(),
        "AssetDownloadBar": download_bar(),
        "AssetLanguageButton": language_button(),
        "AssetButtonStart": start_button(),
        "AssetButtonSkipVideo": skip_button(),
        "AssetSettingsHeadline": settings_headline(),
        "AssetLogo": logo(),
        "AssetDownloadScreen": download_screen(),
    }
    write_files(files)


if __name__ == "__main__":
    sys.exit(main())
