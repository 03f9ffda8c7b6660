#!/usr/bin/env python3
"""Writes the clips of the parents' settings screen and the certificate into files/library. The output is committed; run this again after changing a clip:

    python3 tools/art/make_settings.py

All clips have their registration point at the top left, except the certificate, whose artwork
covers the whole art area (1363 x 1020) and so begins 126 units above its origin: its origin is the
top left of the 768-unit design area inside it.
"""
import os
from xml.sax.saxutils import escape

INK = "#2B2140"
PURPLE = "#504697"
PURPLE_SHADE = "#3B3270"
LAVENDER = "#EDEAF8"
YELLOW = "#FFC93C"
YELLOW_SHADE = "#C98A12"
GREEN = "#6CC551"
CREAM = "#FFF6E0"
CORAL = "#F25C54"
BLUE = "#3D8BE0"
TANGERINE = "#FF9F43"
PINK = "#F78FB3"
GOLD = "#E8B23A"
GOLD_LIGHT = "#FFE08A"
GOLD_DARK = "#A8741A"
TITLE_FONT = "Mathlete Bulky, Comfortaa, sans-serif"
TEXT_FONT = "Signika_Regular, Lato, sans-serif"
SANS_FONT = "ArialUnicodeMS, Noto Sans, sans-serif"

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "files", "library")

BUTTON_W = 700   # the four main buttons; the pages are this wide + 20
ROW_W = 700      # rows of the language and video pages


def svg(name, title, box, body):
    x, y, w, h = box
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{x} {y} {w} {h}" width="{w}" height="{h}">\n'
            f'  <title>{escape(title)}</title>\n' + body + '</svg>\n')
    with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)


def label_pair(x, y, size, fill, width=None, anchor="start", tf_id="tf", sans_id="tf_sans", font=TEXT_FONT,
               bold=False):
    w = f' data-width="{width}"' if width else ""
    b = ' font-weight="bold"' if bold else ""
    return (f'  <text id="{tf_id}" x="{x}" y="{y}"{w} font-family="{font}" font-size="{size}"{b} fill="{fill}" '
            f'text-anchor="{anchor}"></text>\n'
            f'  <text id="{sans_id}" data-unicode="1" x="{x}" y="{y}"{w} font-family="{SANS_FONT}" '
            f'font-size="{size - 2}"{b} fill="{fill}" text-anchor="{anchor}"></text>\n')


# ---- the headline and the main buttons ----

ICONS = {
    # a globe
    "Language": (f'  <circle cx="0" cy="0" r="26" fill="{BLUE}" stroke="{INK}" stroke-width="4"/>\n'
                 f'  <ellipse cx="0" cy="0" rx="11" ry="26" fill="none" stroke="{INK}" stroke-width="3"/>\n'
                 f'  <path d="M-26,0 H26 M-22,-13 H22 M-22,13 H22" fill="none" stroke="{INK}" stroke-width="3"/>\n'),
    # a small clock
    "Personalize": (f'  <circle cx="0" cy="0" r="26" fill="{CREAM}" stroke="{INK}" stroke-width="4"/>\n'
                    f'  <path d="M0,0 V-17" stroke="{BLUE}" stroke-width="5" stroke-linecap="round"/>\n'
                    f'  <path d="M0,0 L11,6" stroke="{CORAL}" stroke-width="6" stroke-linecap="round"/>\n'
                    f'  <circle cx="0" cy="0" r="4" fill="{INK}"/>\n'),
    # a film frame with a play triangle
    "Video": (f'  <rect x="-28" y="-20" width="56" height="40" rx="8" fill="{CORAL}" stroke="{INK}" stroke-width="4"/>\n'
              f'  <path d="M-8,-10 L12,0 L-8,10 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="3" '
              f'stroke-linejoin="round"/>\n'),
    # an "i" in a circle
    "Imprint": (f'  <circle cx="0" cy="0" r="26" fill="{GREEN}" stroke="{INK}" stroke-width="4"/>\n'
                f'  <circle cx="0" cy="-12" r="4.5" fill="{INK}"/>\n'
                f'  <rect x="-4" y="-3" width="8" height="20" rx="4" fill="{INK}"/>\n'),
}


def main_button(kind):
    h = 96
    body = (f'  <rect x="0" y="6" width="{BUTTON_W}" height="{h - 8}" rx="30" fill="{PURPLE_SHADE}" '
            f'stroke="{INK}" stroke-width="4"/>\n'
            f'  <rect x="0" y="0" width="{BUTTON_W}" height="{h - 8}" rx="30" fill="{PURPLE}" stroke="{INK}" '
            f'stroke-width="4"/>\n'
            f'  <circle cx="52" cy="44" r="34" fill="#FFFFFF" stroke="{INK}" stroke-width="4"/>\n'
            f'  <g transform="translate(52,44)">\n' + ICONS[kind].replace("  <", "    <") + '  </g>\n'
            f'  <path d="M{BUTTON_W - 54},28 L{BUTTON_W - 38},44 L{BUTTON_W - 54},60" fill="none" stroke="#FFFFFF" '
            f'stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>\n'
            + label_pair(110, 56, 38, "#FFFFFF", bold=True))
    svg("AssetSettingsButton" + kind, f"Settings main button: {kind.lower()}, a purple bar with an icon",
        (-4, -4, BUTTON_W + 8, h + 8), body)


def scroll_indicator():
    body = (f'  <circle cx="36" cy="40" r="32" fill="{PURPLE_SHADE}" stroke="{INK}" stroke-width="4"/>\n'
            f'  <circle cx="36" cy="36" r="32" fill="{YELLOW}" stroke="{INK}" stroke-width="4"/>\n'
            f'  <path d="M20,26 L36,42 L52,26" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round" '
            f'stroke-linejoin="round"/>\n'
            f'  <path d="M20,40 L36,56 L52,40" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round" '
            f'stroke-linejoin="round"/>\n')
    svg("AssetSettingsScrollIndicator", "Scroll indicator: a yellow disc with two arrows pointing down",
        (-2, -2, 76, 80), body)


# ---- rows ----

def btn_off():
    body = f'  <circle cx="0" cy="0" r="24" fill="#FFFFFF" stroke="{INK}" stroke-width="4"/>\n'
    svg("AssetBtnOff", "Off mark: an empty round box", (-28, -28, 56, 56), body)


def checkbox_row(name, title, fill):
    h = 84
    body = (f'  <rect x="0" y="0" width="{ROW_W}" height="{h}" fill="#FFFFFF" fill-opacity="0"/>\n'
            f'  <rect x="2" y="6" width="{ROW_W - 4}" height="{h - 12}" rx="24" fill="{fill}" stroke="{INK}" '
            f'stroke-width="4"/>\n'
            f'  <g id="btnOff" data-symbol="AssetBtnOff" transform="translate(48,42)"/>\n'
            f'  <g id="btnOn" transform="translate(48,42)" display="none">\n'
            f'    <circle cx="0" cy="0" r="24" fill="{GREEN}" stroke="{INK}" stroke-width="4"/>\n'
            f'    <path d="M-12,0 L-3,10 L13,-9" fill="none" stroke="#FFFFFF" stroke-width="7" '
            f'stroke-linecap="round" stroke-linejoin="round"/>\n'
            f'  </g>\n'
            + label_pair(96, 54, 34, INK))
    svg(name, title, (-4, -4, ROW_W + 8, h + 8), body)


def block_button():
    h = 84
    body = (f'  <rect x="2" y="10" width="{ROW_W - 4}" height="{h - 12}" rx="24" fill="{YELLOW_SHADE}" stroke="{INK}" '
            f'stroke-width="4"/>\n'
            f'  <rect x="2" y="6" width="{ROW_W - 4}" height="{h - 12}" rx="24" fill="{YELLOW}" stroke="{INK}" '
            f'stroke-width="4"/>\n'
            f'  <path d="M28,20 H{ROW_W - 28}" fill="none" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="6" '
            f'stroke-linecap="round"/>\n'
            + label_pair(32, 54, 32, INK))
    svg("AssetSettingsVideoBlockButton", "Video page button: a yellow bar with a label", (-4, -4, ROW_W + 8, h + 8),
        body)


def personalize_intro():
    body = label_pair(0, 30, 30, INK, width=540)
    svg("AssetSettingsPersonalizeIntro", "Intro text of a settings page", (0, 0, 540, 120), body)


def personalize_item():
    body = (f'  <path d="M0,2 H{ROW_W}" fill="none" stroke="{LAVENDER}" stroke-width="4" stroke-linecap="round"/>\n'
            + label_pair(20, 46, 34, INK)
            + f'  <g id="tfborder" transform="translate(390,12)">\n'
              f'    <rect x="0" y="0" width="150" height="64" rx="18" fill="{CREAM}" stroke="{INK}" stroke-width="4"/>\n'
              f'  </g>\n'
              f'  <text id="tfTime" x="465" y="58" data-width="140" font-family="{TITLE_FONT}" font-size="40" '
              f'fill="{INK}" text-anchor="middle">07:00</text>\n'
              f'  <g id="btnUp" transform="translate(566,12)">\n'
              f'    <circle cx="32" cy="36" r="30" fill="{YELLOW_SHADE}" stroke="{INK}" stroke-width="4"/>\n'
              f'    <circle cx="32" cy="32" r="30" fill="{YELLOW}" stroke="{INK}" stroke-width="4"/>\n'
              f'    <path d="M18,38 L32,22 L46,38" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round" '
              f'stroke-linejoin="round"/>\n'
              f'  </g>\n'
              f'  <g id="btnDown" transform="translate(636,12)">\n'
              f'    <circle cx="32" cy="36" r="30" fill="{YELLOW_SHADE}" stroke="{INK}" stroke-width="4"/>\n'
              f'    <circle cx="32" cy="32" r="30" fill="{YELLOW}" stroke="{INK}" stroke-width="4"/>\n'
              f'    <path d="M18,26 L32,42 L46,26" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round" '
              f'stroke-linejoin="round"/>\n'
              f'  </g>\n')
    svg("AssetSettingsPersonalizeItem", "Game time row: the game's name, its time and buttons up and down",
        (-4, -4, ROW_W + 12, 96), body)


# ---- the certificate ----

LANGS = ["en", "de", "fr", "it", "zh", "ar", "nl", "es", "ru", "ja"]
TITLES = {
    "en": ("Certificate", "can read the clock!"),
    "de": ("Urkunde", "kann die Uhr lesen!"),
    "fr": ("Diplôme", "sait lire l'heure !"),
    "it": ("Diploma", "sa leggere l'orologio!"),
    "zh": ("奖状", "会看钟表了！"),
    "ar": ("شهادة", "يستطيع قراءة الساعة!"),
    "nl": ("Oorkonde", "kan klokkijken!"),
    "es": ("Diploma", "¡sabe leer la hora!"),
    "ru": ("Грамота", "умеет узнавать время!"),
    "ja": ("しょうじょう", "とけいが よめるよ！"),
}
UNICODE_LANGS = {"zh", "ar", "ru", "ja"}


def star(cx, cy, r, fill, rot=0):
    import math
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = math.radians(rot + i * 36)
        pts.append(f"{cx + rr * math.sin(a):.1f},{cy - rr * math.cos(a):.1f}")
    return (f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{INK}" stroke-width="4" '
            f'stroke-linejoin="round"/>')


def certificate_clock(cx, cy, r):
    import math
    s = [f'<circle cx="{cx}" cy="{cy + 6}" r="{r}" fill="#C2453E" stroke="{INK}" stroke-width="4"/>',
         f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{CORAL}" stroke="{INK}" stroke-width="4"/>',
         f'<circle cx="{cx}" cy="{cy}" r="{r - 18}" fill="{CREAM}" stroke="{INK}" stroke-width="4"/>']
    for h in range(1, 13):
        a = math.radians(h * 30)
        x = cx + (r - 40) * math.sin(a)
        y = cy - (r - 40) * math.cos(a) + 9
        s.append(f'<text x="{x:.1f}" y="{y:.1f}" font-family="{TITLE_FONT}" font-size="26" font-weight="bold" '
                 f'fill="{INK}" text-anchor="middle">{h}</text>')
    # ten past ten, the friendly face of a clock
    s.append(f'<path d="M{cx},{cy} L{cx + (r - 66) * math.sin(math.radians(305)):.1f},'
             f'{cy - (r - 66) * math.cos(math.radians(305)):.1f}" stroke="{CORAL}" stroke-width="12" '
             f'stroke-linecap="round"/>')
    s.append(f'<path d="M{cx},{cy} L{cx + (r - 46) * math.sin(math.radians(60)):.1f},'
             f'{cy - (r - 46) * math.cos(math.radians(60)):.1f}" stroke="{BLUE}" stroke-width="8" '
             f'stroke-linecap="round"/>')
    s.append(f'<circle cx="{cx}" cy="{cy}" r="9" fill="{INK}"/>')
    return "".join("  " + x + "\n" for x in s)


def rosette(cx, cy):
    return (f'  <path d="M{cx - 34},{cy + 30} L{cx - 50},{cy + 120} L{cx - 22},{cy + 104} L{cx - 8},{cy + 130} '
            f'L{cx + 4},{cy + 40} Z" fill="{BLUE}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <path d="M{cx + 34},{cy + 30} L{cx + 50},{cy + 120} L{cx + 22},{cy + 104} L{cx + 8},{cy + 130} '
            f'L{cx - 4},{cy + 40} Z" fill="{CORAL}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <circle cx="{cx}" cy="{cy}" r="58" fill="{YELLOW}" stroke="{INK}" stroke-width="4"/>\n'
            f'  <circle cx="{cx}" cy="{cy}" r="42" fill="{TANGERINE}" stroke="{INK}" stroke-width="4"/>\n'
            f'  {star(cx, cy, 30, YELLOW)}\n')


def certificate():
    top, w, h = -126, 1363, 1020
    parts = []
    # paper across the whole art area
    parts.append(f'  <rect x="0" y="{top}" width="{w}" height="{h}" fill="#FFFFFF"/>\n')
    # plain frame: a playful coloured border
    plain = [f'    <rect x="70" y="34" width="{w - 140}" height="700" rx="40" fill="{CREAM}" stroke="{INK}" '
             f'stroke-width="4"/>',
             f'    <rect x="92" y="56" width="{w - 184}" height="656" rx="28" fill="none" stroke="{BLUE}" '
             f'stroke-width="10"/>']
    for i, c in enumerate([CORAL, YELLOW, GREEN, BLUE, PINK, TANGERINE]):
        plain.append(f'    <circle cx="{140 + i * 36}" cy="690" r="10" fill="{c}" stroke="{INK}" stroke-width="3"/>')
    parts.append('  <g data-frame="1-10">\n' + "\n".join(plain) + '\n  </g>\n')
    gold = [f'    <rect x="60" y="24" width="{w - 120}" height="720" rx="44" fill="{GOLD}" stroke="{INK}" '
            f'stroke-width="4"/>',
            f'    <rect x="80" y="44" width="{w - 160}" height="680" rx="32" fill="{GOLD_LIGHT}" stroke="{GOLD_DARK}" '
            f'stroke-width="4"/>',
            f'    <rect x="100" y="64" width="{w - 200}" height="640" rx="24" fill="{CREAM}" stroke="{INK}" '
            f'stroke-width="4"/>']
    for (x, y) in [(80, 44), (w - 80, 44), (80, 724), (w - 80, 724)]:
        gold.append("    " + star(x, y, 34, YELLOW))
    parts.append('  <g data-frame="11-20" display="none">\n' + "\n".join(gold) + '\n  </g>\n')
    # the big clock and the rosette are on every frame
    parts.append(certificate_clock(300, 330, 170))
    parts.append(rosette(1080, 270))
    # titles, one frame per language and again with the gold frame
    for i, lang in enumerate(LANGS):
        title, line = TITLES[lang]
        font = SANS_FONT if lang in UNICODE_LANGS else TITLE_FONT
        for frame in (i + 1, i + 11):
            hidden = "" if frame == 1 else ' display="none"'
            parts.append(
                f'  <g data-frame="{frame}" data-action="stop"{hidden}>\n'
                f'    <text x="700" y="196" font-family="{font}" font-size="96" font-weight="bold" fill="{PURPLE}" '
                f'text-anchor="middle">{escape(title)}</text>\n'
                f'    <text x="700" y="580" font-family="{font}" font-size="48" fill="{INK}" '
                f'text-anchor="middle">{escape(line)}</text>\n'
                f'  </g>\n')
    # the name line
    parts.append(f'  <path d="M500,484 H1000" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>\n')
    # a name may come in any script: a Unicode field
    parts.append(f'  <text id="inputName" data-unicode="1" x="750" y="450" data-width="560" font-family="{SANS_FONT}" '
                 f'font-size="60" font-weight="bold" fill="{BLUE}" text-anchor="middle"></text>\n')
    # the save button
    parts.append(
        f'  <g id="btnSave" transform="translate(880,612)">\n'
        f'    <rect x="0" y="6" width="340" height="76" rx="30" fill="{YELLOW_SHADE}" stroke="{INK}" stroke-width="4"/>\n'
        f'    <rect x="0" y="0" width="340" height="76" rx="30" fill="{YELLOW}" stroke="{INK}" stroke-width="4"/>\n'
        f'    <rect x="22" y="22" width="48" height="34" rx="8" fill="{BLUE}" stroke="{INK}" stroke-width="4"/>\n'
        f'    <circle cx="46" cy="39" r="10" fill="#FFFFFF" stroke="{INK}" stroke-width="3"/>\n'
        f'    <rect x="34" y="15" width="18" height="9" rx="3" fill="{INK}"/>\n'
        f'    <text id="tf" x="84" y="50" data-width="240" font-family="{TEXT_FONT}" font-size="26" '
        f'font-weight="bold" fill="{INK}" text-anchor="start"></text>\n'
        f'  </g>\n')
    svg("AssetCertificate", "Certificate: a big clock, a rosette, the child's name; a gold frame on frames 11-20",
        (0, top, w, h), "".join(parts))


if __name__ == "__main__":
    for kind in ("Language", "Personalize", "Video", "Imprint"):
        main_button(kind)
    scroll_indicator()
    btn_off()
    checkbox_row("AssetSettingsLanguageButton", "Language row: a round mark and the language's name", LAVENDER)
    checkbox_row("AssetSettingsVideoButton", "Video choice row: a round mark and a label", LAVENDER)
    block_button()
    personalize_intro()
    personalize_item()
    certificate()
