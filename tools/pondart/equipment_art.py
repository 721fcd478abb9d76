#!/usr/bin/env python3
"""Writes the pond's equipment, decoration, item and fever pictures as SVG into assets/art/pond/.

The families (dog houses, water filters, pumps) are drawn from the small tables below, one row
per master row, over a shared outline; the decorations and items are drawn one by one. Run it
again after changing a table and commit the pictures:

    python3 tools/pondart/equipment_art.py assets/art/pond
"""
import math
import os
import sys

INK = "#6b4426"


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (w, h, w, h, body))


def shadow(cx, cy, rx, ry):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#3a2a10" fill-opacity="0.22"/>' % (cx, cy, rx, ry)


def star(cx, cy, r, fill, stroke="none"):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append("%.1f,%.1f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return '<polygon points="%s" fill="%s" stroke="%s" stroke-width="1.5"/>' % (" ".join(pts), fill, stroke)


def sparkle(cx, cy, r, fill="#fffbe0"):
    return ('<path d="M%g %g q0 %g %g %g q-%g 0 -%g %g q0 -%g -%g -%g q%g 0 %g -%g z" fill="%s"/>'
            % (cx, cy - r, r, r, r, r, r, r, r, r, r, r, r, r, fill))


# ---- dog houses: name, wall, roof, wall pattern, roof shape, extras
HOUSES = [
    ("cardboard", "#d8b07a", "#c49a62", "tape", "flat", ""),
    ("straw", "#f0d77a", "#d9b64a", "straw", "gable", ""),
    ("wood", "#c98d52", "#8f5a2e", "planks", "gable", ""),
    ("red roof", "#f3e3c3", "#d9453a", "planks", "gable", ""),
    ("blue roof", "#f3e3c3", "#3f78c9", "planks", "gable", ""),
    ("log", "#b07840", "#7a4d26", "logs", "gable", ""),
    ("brick", "#c8553d", "#6b4a3a", "bricks", "gable", ""),
    ("tent", "#8fcf7a", "#5aa64a", "none", "tent", "flag"),
    ("thatched", "#d7b98a", "#b8903e", "planks", "thatch", ""),
    ("windowed", "#f6e7c8", "#4aa37a", "planks", "gable", "window"),
    ("two storey", "#fbe3b0", "#c9643a", "planks", "gable", "storey"),
    ("veranda", "#e9cf9e", "#9a6a3a", "planks", "gable", "veranda"),
    ("stone", "#a9a9a0", "#6e6e68", "stones", "gable", ""),
    ("tree house", "#b98a55", "#4f9a3e", "planks", "tree", ""),
    ("japanese", "#f4ecd8", "#3b3b46", "shoji", "curved", ""),
    ("mansion", "#f1e9f4", "#6a5aa0", "none", "gable", "window storey"),
    ("glass", "#bfe9f7", "#7cc7e6", "glass", "gable", ""),
    ("gilded", "#f7d34a", "#d9a21a", "planks", "gable", "shine"),
    ("castle", "#d9d2c0", "#8a8070", "stones", "crenel", "flag"),
    ("palace", "#fff3d6", "#e2b23a", "none", "dome", "shine window"),
]


def house(row):
    name, wall, roof, pattern, shape, extra = row
    w, h = 96, 88
    out = [shadow(48, 82, 40, 5)]
    top = 40 if "storey" not in extra else 28
    if shape == "tree":
        out.append('<rect x="42" y="52" width="12" height="30" fill="#8a5a2e" stroke="%s" stroke-width="2"/>' % INK)
        out.append('<circle cx="48" cy="20" r="19" fill="#5fb04a" stroke="%s" stroke-width="2"/>' % INK)
        out.append('<circle cx="30" cy="28" r="12" fill="#6cc155" stroke="%s" stroke-width="2"/>' % INK)
        out.append('<circle cx="66" cy="28" r="12" fill="#6cc155" stroke="%s" stroke-width="2"/>' % INK)
        top = 36
    body_y = top
    if shape != "tent":
        out.append('<rect x="16" y="%d" width="64" height="%d" rx="3" fill="%s" stroke="%s" stroke-width="2.5"/>'
                   % (body_y, 80 - body_y, wall, INK))
    # wall pattern
    if pattern == "planks":
        for x in range(26, 80, 10):
            out.append('<line x1="%d" y1="%d" x2="%d" y2="79" stroke="%s" stroke-opacity="0.25" stroke-width="2"/>'
                       % (x, body_y + 2, x, INK))
    elif pattern == "logs":
        for y in range(body_y + 7, 80, 8):
            out.append('<line x1="17" y1="%d" x2="79" y2="%d" stroke="%s" stroke-opacity="0.35" stroke-width="2.5"/>'
                       % (y, y, INK))
    elif pattern == "bricks":
        for i, y in enumerate(range(body_y + 6, 80, 7)):
            out.append('<line x1="17" y1="%d" x2="79" y2="%d" stroke="#f1d2b8" stroke-width="1.5"/>' % (y, y))
            for x in range(22 + (i % 2) * 6, 80, 12):
                out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#f1d2b8" stroke-width="1.5"/>'
                           % (x, y - 7, x, y))
    elif pattern == "stones":
        for i, y in enumerate(range(body_y + 6, 78, 10)):
            for x in range(22 + (i % 2) * 8, 76, 16):
                out.append('<ellipse cx="%d" cy="%d" rx="6" ry="4" fill="#ffffff" fill-opacity="0.3"/>' % (x, y))
    elif pattern == "straw":
        for x in range(20, 78, 5):
            out.append('<line x1="%d" y1="%d" x2="%d" y2="79" stroke="#b8902e" stroke-width="1.2"/>'
                       % (x, body_y + 2, x + 2))
    elif pattern == "tape":
        out.append('<rect x="44" y="%d" width="8" height="%d" fill="#e9d3a0" fill-opacity="0.9"/>'
                   % (body_y, 80 - body_y))
    elif pattern == "glass":
        out.append('<path d="M22 %d l10 -8 M24 %d l16 -14" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>'
                   % (body_y + 24, body_y + 34))
    elif pattern == "shoji":
        for x in (28, 68):
            out.append('<rect x="%d" y="%d" width="10" height="22" fill="#fffdf4" stroke="%s" stroke-width="1.5"/>'
                       % (x - 5, body_y + 8, INK))
    if "storey" in extra:
        out.append('<line x1="16" y1="50" x2="80" y2="50" stroke="%s" stroke-width="2.5"/>' % INK)
        out.append('<rect x="40" y="34" width="16" height="11" rx="2" fill="#bfe9f7" stroke="%s" stroke-width="2"/>'
                   % INK)
    # door
    out.append('<path d="M36 80 v-16 a12 12 0 0 1 24 0 v16 z" fill="#4a2f1a" stroke="%s" stroke-width="2"/>' % INK)
    if "window" in extra:
        for x in (20, 64):
            out.append('<rect x="%d" y="58" width="12" height="10" rx="2" fill="#fff3a0" stroke="%s" stroke-width="2"/>'
                       % (x, INK))
    if "veranda" in extra:
        out.append('<rect x="8" y="76" width="80" height="6" rx="2" fill="#b07a46" stroke="%s" stroke-width="2"/>' % INK)
    # roof
    y = body_y
    if shape == "gable" or shape == "tree":
        out.append('<path d="M8 %d L48 %d L88 %d Z" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
                   % (y + 2, y - 26, y + 2, roof, INK))
        out.append('<path d="M20 %d L48 %d" stroke="#ffffff" stroke-opacity="0.4" stroke-width="3"/>' % (y - 4, y - 22))
    elif shape == "flat":
        out.append('<path d="M10 %d l8 -12 h60 l8 12 z" fill="%s" stroke="%s" stroke-width="2.5"/>' % (y + 2, roof, INK))
    elif shape == "tent":
        out.append('<path d="M6 82 L48 %d L90 82 Z" fill="%s" stroke="%s" stroke-width="2.5"/>' % (y - 30, wall, INK))
        out.append('<path d="M48 %d L36 82 H60 Z" fill="%s" stroke="%s" stroke-width="2"/>' % (y - 30, roof, INK))
    elif shape == "thatch":
        out.append('<path d="M4 %d Q48 %d 92 %d Q70 %d 48 %d Q26 %d 4 %d Z" fill="%s" stroke="%s" stroke-width="2.5"/>'
                   % (y + 6, y - 44, y + 6, y - 2, y - 6, y - 2, y + 6, roof, INK))
    elif shape == "curved":
        out.append('<path d="M2 %d Q18 %d 30 %d L48 %d L66 %d Q78 %d 94 %d Q70 %d 48 %d Q26 %d 2 %d Z" fill="%s" '
                   'stroke="%s" stroke-width="2.5"/>'
                   % (y - 2, y + 2, y - 12, y - 24, y - 12, y + 2, y - 2, y + 4, y + 2, y + 4, y - 2, roof, INK))
    elif shape == "crenel":
        out.append('<path d="M12 %d v-14 h10 v6 h8 v-6 h10 v6 h8 v-6 h10 v6 h8 v-6 h10 v14 z" fill="%s" stroke="%s" '
                   'stroke-width="2.5"/>' % (y + 2, roof, INK))
    elif shape == "dome":
        out.append('<path d="M14 %d a34 30 0 0 1 68 0 z" fill="%s" stroke="%s" stroke-width="2.5"/>'
                   % (y + 2, roof, INK))
        out.append('<circle cx="48" cy="%d" r="4" fill="#fff3a0" stroke="%s" stroke-width="1.5"/>' % (y - 30, INK))
    if "flag" in extra:
        fy = y - 40 if shape != "crenel" else y - 28
        out.append('<line x1="48" y1="%d" x2="48" y2="%d" stroke="%s" stroke-width="2"/>' % (fy, fy + 14, INK))
        out.append('<path d="M48 %d l14 4 l-14 4 z" fill="#e8463a"/>' % fy)
    if "shine" in extra:
        out.append(sparkle(82, 18, 7))
        out.append(sparkle(14, 30, 5))
    # name plate for the little bone over the door
    out.append('<rect x="42" y="%d" width="12" height="5" rx="2.5" fill="#fffdf4" stroke="%s" stroke-width="1"/>'
               % (max(body_y + 3, 56), INK))
    return svg(w, h, "\n".join(out))


# ---- water filters: body, accent, shape, extra; item numbers 10 and 15 (rows 11 and 16) are
# tall ones, drawn in front of the fish
FILTERS = [
    ("#9fd3e6", "#5aa9c9", "box", ""), ("#f2d16b", "#d9a93a", "sponge", ""), ("#a5d6a0", "#5aa65a", "hang", ""),
    ("#c9b79a", "#8f7a5a", "flat", ""), ("#f3e0b0", "#d2b070", "box", "sand"), ("#5a5a60", "#2f2f36", "box", "coal"),
    ("#9fd3e6", "#5aa9c9", "stack2", ""), ("#a5d6a0", "#4f9a3e", "box", "leaf"), ("#b8b8b0", "#7a7a72", "rock", ""),
    ("#4f7fc9", "#2f5a9a", "canister", ""), ("#7fc9b8", "#3f9a86", "big", ""), ("#f2b38a", "#c9764a", "stack3", ""),
    ("#bfe9f7", "#6ab7d9", "rock", "spring"), ("#6a8a4a", "#3f5a2a", "box", "bamboo"), ("#f4f1ea", "#c9b79a", "canister", "dots"),
    ("#cde7ff", "#6a9ad9", "big", "drop"), ("#e6d0f0", "#a07ac0", "box", "mineral"), ("#e8f7ff", "#9ad0ef", "crystal", ""),
    ("#a9e3f0", "#3fa0c9", "big", "stream"), ("#f0f7e0", "#b0c98a", "box", "halo"), ("#2b2f5a", "#1a1d3a", "big", "stars"),
]


def water_filter(row):
    body, accent, shape, extra = row
    w, h = 64, 72
    out = [shadow(32, 68, 24, 4)]
    if shape in ("canister", "big"):
        top = 8 if shape == "canister" else 14
        out.append('<rect x="16" y="%d" width="32" height="%d" rx="10" fill="%s" stroke="%s" stroke-width="2.5"/>'
                   % (top, 66 - top, body, INK))
        out.append('<rect x="12" y="%d" width="40" height="9" rx="4" fill="%s" stroke="%s" stroke-width="2"/>'
                   % (top - 2, accent, INK))
        out.append('<rect x="22" y="%d" width="6" height="%d" rx="3" fill="#ffffff" fill-opacity="0.45"/>'
                   % (top + 12, 40 - top))
    elif shape in ("stack2", "stack3"):
        n = 2 if shape == "stack2" else 3
        hh = 54 // n
        for i in range(n):
            y = 12 + i * hh
            out.append('<rect x="12" y="%d" width="40" height="%d" rx="6" fill="%s" stroke="%s" stroke-width="2.5"/>'
                       % (y, hh - 2, body if i % 2 == 0 else accent, INK))
    elif shape == "rock":
        out.append('<path d="M8 66 Q4 40 20 30 Q32 18 46 28 Q62 40 56 66 Z" fill="%s" stroke="%s" stroke-width="2.5"/>'
                   % (body, INK))
        out.append('<ellipse cx="26" cy="40" rx="7" ry="4" fill="#ffffff" fill-opacity="0.35"/>')
    elif shape == "crystal":
        out.append('<path d="M32 4 L50 26 L42 66 H22 L14 26 Z" fill="%s" stroke="%s" stroke-width="2.5"/>' % (body, INK))
        out.append('<path d="M32 4 L32 66 M14 26 H50" stroke="%s" stroke-width="1.5" stroke-opacity="0.6"/>' % accent)
    elif shape == "flat":
        out.append('<rect x="6" y="40" width="52" height="26" rx="6" fill="%s" stroke="%s" stroke-width="2.5"/>'
                   % (body, INK))
        for x in range(14, 54, 8):
            out.append('<circle cx="%d" cy="52" r="2.5" fill="%s"/>' % (x, accent))
    elif shape == "sponge":
        out.append('<rect x="14" y="22" width="36" height="44" rx="8" fill="%s" stroke="%s" stroke-width="2.5"/>'
                   % (body, INK))
        for (x, y) in ((22, 32), (38, 40), (26, 52), (40, 58), (30, 42)):
            out.append('<circle cx="%d" cy="%d" r="3" fill="%s"/>' % (x, y, accent))
    elif shape == "hang":
        out.append('<rect x="10" y="18" width="44" height="30" rx="6" fill="%s" stroke="%s" stroke-width="2.5"/>'
                   % (body, INK))
        out.append('<path d="M54 26 h4 v36" stroke="%s" stroke-width="3" fill="none"/>' % INK)
        out.append('<path d="M14 48 q0 12 8 18" stroke="%s" stroke-width="3" fill="none"/>' % accent)
    else:  # box and big default
        out.append('<rect x="10" y="20" width="44" height="46" rx="7" fill="%s" stroke="%s" stroke-width="2.5"/>'
                   % (body, INK))
        out.append('<rect x="8" y="16" width="48" height="10" rx="4" fill="%s" stroke="%s" stroke-width="2"/>'
                   % (accent, INK))
        out.append('<rect x="16" y="32" width="6" height="26" rx="3" fill="#ffffff" fill-opacity="0.4"/>')
    # the outlet and its bubbles (every filter)
    if shape not in ("hang",):
        out.append('<path d="M48 %d h8 v8" stroke="%s" stroke-width="3" fill="none"/>' % (30 if shape != "flat" else 44, INK))
    for (x, y, r) in ((56, 14, 3), (60, 6, 2), (52, 4, 1.6)):
        out.append('<circle cx="%g" cy="%g" r="%g" fill="#dff6ff" stroke="#6ab7d9" stroke-width="1"/>' % (x, y, r))
    if extra == "sand":
        out.append('<path d="M12 56 q20 -6 40 0 v8 h-40 z" fill="#e0c080"/>')
    elif extra == "coal":
        for x in (20, 30, 40):
            out.append('<circle cx="%d" cy="56" r="4" fill="#1a1a1e"/>' % x)
    elif extra == "leaf":
        out.append('<path d="M32 30 q12 4 8 20 q-12 -4 -8 -20 z" fill="#7fd36a" stroke="%s" stroke-width="1.5"/>' % INK)
    elif extra == "spring":
        out.append('<path d="M22 46 q10 -10 20 0" stroke="#ffffff" stroke-width="3" fill="none"/>')
    elif extra == "bamboo":
        for x in (20, 32, 44):
            out.append('<rect x="%d" y="30" width="5" height="30" rx="2" fill="#9ad06a"/>' % (x - 2))
    elif extra == "dots":
        for y in (26, 38, 50):
            out.append('<circle cx="32" cy="%d" r="3" fill="#c9764a"/>' % y)
    elif extra == "drop":
        out.append('<path d="M32 32 q8 10 0 16 q-8 -6 0 -16 z" fill="#ffffff" fill-opacity="0.8"/>')
    elif extra == "mineral":
        out.append(star(32, 44, 8, "#fff3a0", INK))
    elif extra == "stream":
        out.append('<path d="M18 40 q7 -5 14 0 t14 0" stroke="#ffffff" stroke-width="3" fill="none"/>')
    elif extra == "halo":
        out.append('<ellipse cx="32" cy="12" rx="12" ry="4" fill="none" stroke="#f7d34a" stroke-width="2.5"/>')
    elif extra == "stars":
        for (x, y, r) in ((26, 34, 4), (40, 46, 3), (28, 56, 2.5), (38, 28, 2)):
            out.append(star(x, y, r, "#fff3a0"))
    return svg(w, h, "\n".join(out))


# ---- pumps: body, accent, attachment
PUMPS = [
    ("#9a9aa6", "#6a6a76", "handle"), ("#7fb0e0", "#4a7ab0", "box"), ("#9fd3e6", "#5aa9c9", "bubbles"),
    ("#f2b38a", "#c9764a", "twin"), ("#c9e0c0", "#8ab07a", "quiet"), ("#c98d52", "#8f5a2e", "wheel"),
    ("#f7d34a", "#5a7ab0", "solar"), ("#e8463a", "#9a2a22", "box"), ("#9fd3e6", "#3f78c9", "shower"),
    ("#f4f1ea", "#5aa9c9", "fountain"), ("#7fc9b8", "#3f9a86", "twin"), ("#f3e3c3", "#c9643a", "windmill"),
    ("#5a5a60", "#e8863c", "turbo"), ("#4f7fc9", "#bfe9f7", "whirl"), ("#6a8a4a", "#3f5a2a", "big"),
    ("#a07ac0", "#fff3a0", "turbo"), ("#f2d16b", "#c9764a", "triple"), ("#6ab7d9", "#ffffff", "falls"),
    ("#d9d2c0", "#e8463a", "jet"), ("#ffffff", "#e8463a", "jet2"), ("#c9b79a", "#6ab7d9", "geyser"),
    ("#b8c0d0", "#6a7a9a", "tornado"), ("#2b2f5a", "#f7d34a", "bolt"), ("#1a1d3a", "#fff3a0", "meteor"),
    ("#f7d34a", "#d9453a", "legend"),
]


def pump(row):
    body, accent, kind = row
    w, h = 64, 80
    out = [shadow(32, 76, 24, 4)]
    big = kind in ("big", "legend", "triple")
    bx, bw = (8, 48) if big else (14, 36)
    out.append('<rect x="%d" y="38" width="%d" height="36" rx="8" fill="%s" stroke="%s" stroke-width="2.5"/>'
               % (bx, bw, body, INK))
    out.append('<rect x="%d" y="44" width="6" height="22" rx="3" fill="#ffffff" fill-opacity="0.4"/>' % (bx + 5))
    # the pipe up and its spout
    out.append('<path d="M32 38 V18 H48 V24" stroke="%s" stroke-width="7" fill="none" stroke-linejoin="round"/>' % INK)
    out.append('<path d="M32 38 V18 H48 V24" stroke="%s" stroke-width="4" fill="none" stroke-linejoin="round"/>' % accent)
    out.append('<circle cx="48" cy="30" r="2.5" fill="#dff6ff" stroke="#6ab7d9"/>')
    out.append('<circle cx="52" cy="36" r="1.8" fill="#dff6ff" stroke="#6ab7d9"/>')
    if kind == "handle":
        out.append('<path d="M22 40 L10 22" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % INK)
        out.append('<circle cx="10" cy="22" r="4" fill="%s" stroke="%s" stroke-width="2"/>' % (accent, INK))
    elif kind in ("box", "quiet", "big"):
        out.append('<circle cx="32" cy="56" r="8" fill="%s" stroke="%s" stroke-width="2"/>' % (accent, INK))
        if kind == "quiet":
            out.append('<path d="M28 56 h8" stroke="#ffffff" stroke-width="2"/>')
    elif kind == "bubbles":
        for (x, y, r) in ((20, 12, 4), (14, 24, 3), (26, 6, 2.5)):
            out.append('<circle cx="%g" cy="%g" r="%g" fill="#dff6ff" stroke="#6ab7d9" stroke-width="1.2"/>' % (x, y, r))
    elif kind in ("twin", "triple"):
        n = 2 if kind == "twin" else 3
        for i in range(n):
            x = 20 + i * (24 // max(1, n - 1)) if n > 1 else 32
            out.append('<circle cx="%d" cy="58" r="5" fill="%s" stroke="%s" stroke-width="2"/>' % (x, accent, INK))
    elif kind == "wheel":
        out.append('<circle cx="16" cy="40" r="13" fill="none" stroke="%s" stroke-width="3"/>' % accent)
        for a in range(0, 360, 45):
            r = math.radians(a)
            out.append('<line x1="16" y1="40" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="2"/>'
                       % (16 + 13 * math.cos(r), 40 + 13 * math.sin(r), INK))
    elif kind == "solar":
        out.append('<path d="M6 34 L26 26 L26 36 L6 44 Z" fill="#3f5a9a" stroke="%s" stroke-width="2"/>' % INK)
        out.append('<path d="M12 32 L12 42 M18 30 L18 40" stroke="#bfe9f7" stroke-width="1"/>')
        out.append('<circle cx="12" cy="10" r="6" fill="#f7d34a"/>')
    elif kind == "shower":
        for x in (42, 48, 54):
            out.append('<line x1="%d" y1="30" x2="%d" y2="40" stroke="#6ab7d9" stroke-width="2" stroke-linecap="round"/>'
                       % (x, x + 1))
    elif kind == "fountain":
        out.append('<path d="M48 22 q-8 -16 -18 -6 M48 22 q8 -16 14 -4" stroke="#6ab7d9" stroke-width="2.5" fill="none"/>')
    elif kind == "windmill":
        for a in (0, 90, 180, 270):
            r = math.radians(a + 20)
            out.append('<path d="M16 30 L%.1f %.1f L%.1f %.1f Z" fill="%s" stroke="%s" stroke-width="1.5"/>'
                       % (16 + 14 * math.cos(r), 30 + 14 * math.sin(r), 16 + 14 * math.cos(r + 0.5),
                          30 + 14 * math.sin(r + 0.5), accent, INK))
    elif kind in ("turbo", "jet", "jet2"):
        out.append('<path d="M14 74 l-6 6 M50 74 l6 6" stroke="%s" stroke-width="3"/>' % INK)
        out.append('<path d="M24 50 l8 -6 l8 6 l-8 14 z" fill="%s" stroke="%s" stroke-width="2"/>' % (accent, INK))
        if kind == "jet2":
            out.append(star(32, 8, 6, "#fff3a0", INK))
    elif kind == "whirl":
        out.append('<path d="M32 56 m-8 0 a8 8 0 1 1 8 8 a5 5 0 1 1 -5 -5" stroke="%s" stroke-width="2.5" fill="none"/>'
                   % accent)
    elif kind == "falls":
        out.append('<path d="M48 24 v26" stroke="#bfe9f7" stroke-width="6" stroke-linecap="round"/>')
    elif kind == "geyser":
        out.append('<path d="M48 24 q-4 -12 0 -22 q4 10 0 22" fill="#bfe9f7" stroke="#6ab7d9" stroke-width="1.5"/>')
    elif kind == "tornado":
        out.append('<path d="M6 8 h20 M9 14 h14 M12 20 h8 M14 26 h4" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
                   % accent)
    elif kind == "bolt":
        out.append('<path d="M34 44 l-8 14 h8 l-4 12 l12 -16 h-8 l4 -10 z" fill="%s" stroke="%s" stroke-width="1.5"/>'
                   % (accent, INK))
    elif kind == "meteor":
        out.append(star(32, 56, 9, accent, INK))
        out.append('<path d="M8 6 l12 12 M4 16 l8 8" stroke="%s" stroke-width="2" stroke-linecap="round"/>' % accent)
    if kind == "legend":
        out.append('<path d="M20 38 l4 -10 l8 6 l8 -6 l4 10 z" fill="#f7d34a" stroke="%s" stroke-width="2"/>' % INK)
        out.append('<circle cx="32" cy="56" r="7" fill="%s" stroke="%s" stroke-width="2"/>' % (accent, INK))
        out.append(sparkle(56, 50, 6))
    return svg(w, h, "\n".join(out))


# ---- decorations, one by one (the master rows in order)
def decorations():
    d = {}
    d["decoration_1"] = svg(70, 44, "\n".join([
        shadow(35, 38, 30, 5),
        '<ellipse cx="18" cy="30" rx="13" ry="9" fill="#b9b4a8" stroke="%s" stroke-width="2"/>' % INK,
        '<ellipse cx="42" cy="26" rx="15" ry="11" fill="#d3cfc4" stroke="%s" stroke-width="2"/>' % INK,
        '<ellipse cx="58" cy="34" rx="9" ry="6" fill="#a39e92" stroke="%s" stroke-width="2"/>' % INK,
        '<ellipse cx="38" cy="21" rx="6" ry="3" fill="#ffffff" fill-opacity="0.5"/>']))
    weed = []
    for (x, hgt, c) in ((18, 50, "#4f9a3e"), (30, 62, "#5fb04a"), (42, 54, "#6cc155"), (52, 44, "#4f9a3e")):
        weed.append('<path d="M%d 70 q-8 -%d 0 -%d q8 %d 0 %d" fill="%s" stroke="%s" stroke-width="2"/>'
                    % (x, hgt // 2, hgt, hgt // 2, hgt, c, INK))
    d["decoration_2"] = svg(70, 76, shadow(35, 70, 26, 4) + "\n" + "\n".join(weed))
    petals = []
    for a in range(-150, -20, 26):
        r = math.radians(a)
        petals.append('<ellipse cx="%.1f" cy="%.1f" rx="6" ry="14" fill="#f7a8c8" stroke="%s" stroke-width="1.8" '
                      'transform="rotate(%d %.1f %.1f)"/>' % (36 + 12 * math.cos(r), 34 + 12 * math.sin(r), INK, a + 90,
                                                                 36 + 12 * math.cos(r), 34 + 12 * math.sin(r)))
    d["decoration_3"] = svg(72, 56, "\n".join([
        '<ellipse cx="36" cy="44" rx="32" ry="10" fill="#5fb04a" stroke="%s" stroke-width="2"/>' % INK,
        '<path d="M36 44 L52 38" stroke="%s" stroke-width="1.5"/>' % INK] + petals + [
        '<circle cx="36" cy="34" r="5" fill="#f7d34a" stroke="%s" stroke-width="1.5"/>' % INK]))
    d["decoration_4"] = svg(56, 90, "\n".join([
        shadow(28, 86, 22, 4),
        '<rect x="16" y="64" width="24" height="20" rx="2" fill="#b9b4a8" stroke="%s" stroke-width="2"/>' % INK,
        '<rect x="10" y="56" width="36" height="9" rx="2" fill="#a39e92" stroke="%s" stroke-width="2"/>' % INK,
        '<rect x="14" y="32" width="28" height="24" rx="2" fill="#d3cfc4" stroke="%s" stroke-width="2"/>' % INK,
        '<rect x="21" y="38" width="14" height="12" fill="#fff3a0" stroke="%s" stroke-width="1.5"/>' % INK,
        '<path d="M4 34 L28 16 L52 34 Z" fill="#a39e92" stroke="%s" stroke-width="2"/>' % INK,
        '<circle cx="28" cy="12" r="4" fill="#b9b4a8" stroke="%s" stroke-width="2"/>' % INK]))
    d["decoration_5"] = svg(110, 60, "\n".join([
        '<path d="M6 50 Q55 0 104 50" fill="none" stroke="%s" stroke-width="12" stroke-linecap="round"/>' % INK,
        '<path d="M6 50 Q55 0 104 50" fill="none" stroke="#e04a3a" stroke-width="8" stroke-linecap="round"/>',
        '<path d="M10 34 Q55 -10 100 34" fill="none" stroke="#e04a3a" stroke-width="4"/>'] +
        ['<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#e04a3a" stroke-width="3"/>'
         % (x, 44 - int(30 * math.sin(math.pi * (x - 6) / 98)), x, 28 - int(26 * math.sin(math.pi * (x - 6) / 98)) + 8)
         for x in (22, 40, 70, 88)]))
    d["decoration_6"] = svg(60, 52, "\n".join([
        shadow(30, 48, 24, 4),
        '<ellipse cx="30" cy="34" rx="24" ry="15" fill="#6cc155" stroke="%s" stroke-width="2.5"/>' % INK,
        '<circle cx="18" cy="20" r="8" fill="#6cc155" stroke="%s" stroke-width="2.5"/>' % INK,
        '<circle cx="42" cy="20" r="8" fill="#6cc155" stroke="%s" stroke-width="2.5"/>' % INK,
        '<circle cx="18" cy="19" r="4" fill="#ffffff"/><circle cx="19" cy="19" r="2" fill="#222"/>',
        '<circle cx="42" cy="19" r="4" fill="#ffffff"/><circle cx="41" cy="19" r="2" fill="#222"/>',
        '<path d="M22 36 q8 6 16 0" stroke="%s" stroke-width="2" fill="none"/>' % INK,
        '<circle cx="14" cy="34" r="3" fill="#f7a8c8" fill-opacity="0.8"/><circle cx="46" cy="34" r="3" fill="#f7a8c8" fill-opacity="0.8"/>']))
    d["decoration_7"] = svg(80, 70, "\n".join([
        shadow(40, 64, 30, 4),
        '<ellipse cx="56" cy="58" rx="16" ry="6" fill="#8fd6f5" stroke="%s" stroke-width="2"/>' % INK,
        '<line x1="30" y1="40" x2="30" y2="62" stroke="#8a6a3a" stroke-width="4"/>',
        '<line x1="24" y1="62" x2="36" y2="62" stroke="%s" stroke-width="3"/>' % INK,
        '<path d="M8 22 L58 46" stroke="%s" stroke-width="11" stroke-linecap="round"/>' % INK,
        '<path d="M8 22 L58 46" stroke="#9ad06a" stroke-width="7" stroke-linecap="round"/>',
        '<line x1="28" y1="31" x2="30" y2="36" stroke="#5aa64a" stroke-width="2"/>',
        '<path d="M6 14 v-10" stroke="#9ad06a" stroke-width="6" stroke-linecap="round"/>',
        '<path d="M6 14 q0 6 4 8" stroke="#6ab7d9" stroke-width="3" fill="none"/>']))
    d["decoration_8"] = svg(64, 74, "\n".join([
        shadow(32, 70, 26, 4),
        '<rect x="12" y="62" width="40" height="8" fill="#a39e92" stroke="%s" stroke-width="2"/>' % INK,
        '<rect x="16" y="34" width="32" height="28" fill="#c98d52" stroke="%s" stroke-width="2"/>' % INK,
        '<rect x="26" y="42" width="12" height="20" fill="#4a2f1a"/>',
        '<path d="M4 36 Q32 10 60 36 Z" fill="#3b3b46" stroke="%s" stroke-width="2"/>' % INK,
        '<path d="M24 46 h16" stroke="#f7d34a" stroke-width="2"/>',
        '<circle cx="32" cy="20" r="3" fill="#f7d34a"/>']))
    d["decoration_9"] = svg(80, 80, "\n".join([
        shadow(40, 76, 34, 4),
        '<rect x="16" y="20" width="8" height="56" fill="#e04a3a" stroke="%s" stroke-width="2"/>' % INK,
        '<rect x="56" y="20" width="8" height="56" fill="#e04a3a" stroke="%s" stroke-width="2"/>' % INK,
        '<rect x="12" y="28" width="56" height="6" fill="#e04a3a" stroke="%s" stroke-width="2"/>' % INK,
        '<path d="M2 10 Q40 20 78 10 L76 20 Q40 28 4 20 Z" fill="#2f2f36" stroke="%s" stroke-width="2"/>' % INK,
        '<rect x="36" y="20" width="8" height="10" fill="#e04a3a" stroke="%s" stroke-width="1.5"/>' % INK]))
    d["decoration_10"] = svg(96, 70, "\n".join([
        shadow(48, 64, 42, 6),
        '<path d="M6 62 Q2 34 26 22 Q44 6 66 16 Q92 26 90 62 Z" fill="#9a958a" stroke="%s" stroke-width="2.5"/>' % INK,
        '<path d="M26 30 Q40 20 52 24" stroke="#ffffff" stroke-opacity="0.45" stroke-width="5" fill="none" stroke-linecap="round"/>',
        '<path d="M60 40 q10 4 14 14" stroke="%s" stroke-opacity="0.4" stroke-width="2" fill="none"/>' % INK,
        '<path d="M14 62 q6 -8 14 -2 q6 -8 12 0" fill="#6cc155"/>']))
    chimes = []
    for i, c in enumerate(("#8fd6f5", "#f7a8c8", "#f7d34a")):
        x = 18 + i * 16
        chimes.append('<line x1="%d" y1="20" x2="%d" y2="30" stroke="%s" stroke-width="1.5"/>' % (x, x, INK))
        chimes.append('<path d="M%d 30 a7 7 0 0 1 14 0 v4 h-14 z" fill="%s" stroke="%s" stroke-width="1.5"/>'
                      % (x - 7, c, INK))
        chimes.append('<rect x="%d" y="36" width="5" height="10" fill="#fffdf4" stroke="%s" stroke-width="1"/>'
                      % (x - 2, INK))
    d["decoration_11"] = svg(68, 84, "\n".join([
        shadow(34, 80, 28, 4),
        '<rect x="6" y="12" width="5" height="68" fill="#8a6a3a" stroke="%s" stroke-width="1.5"/>' % INK,
        '<rect x="57" y="12" width="5" height="68" fill="#8a6a3a" stroke="%s" stroke-width="1.5"/>' % INK,
        '<rect x="4" y="14" width="60" height="6" fill="#b07a46" stroke="%s" stroke-width="1.5"/>' % INK] + chimes))
    d["decoration_12"] = svg(80, 100, "\n".join([
        shadow(40, 96, 34, 4),
        '<path d="M14 96 L22 40 M66 96 L58 40 M18 70 H62 M16 84 H64" stroke="#8a5a2e" stroke-width="5"/>',
        '<rect x="16" y="30" width="48" height="14" fill="#e04a3a" stroke="%s" stroke-width="2"/>' % INK,
        '<path d="M8 32 L40 8 L72 32 Z" fill="#c98d52" stroke="%s" stroke-width="2"/>' % INK] +
        ['<circle cx="%d" cy="50" r="5" fill="#fff3a0" stroke="#e04a3a" stroke-width="2"/>' % x for x in (26, 40, 54)]))
    # Ex decorations
    d["decoration_ex_1"] = svg(80, 88, "\n".join([
        shadow(40, 84, 34, 4),
        '<ellipse cx="40" cy="72" rx="34" ry="12" fill="#d3cfc4" stroke="%s" stroke-width="2.5"/>' % INK,
        '<ellipse cx="40" cy="70" rx="26" ry="7" fill="#8fd6f5"/>',
        '<rect x="34" y="36" width="12" height="34" fill="#d3cfc4" stroke="%s" stroke-width="2"/>' % INK,
        '<path d="M40 36 q-18 -6 -22 24 M40 36 q18 -6 22 24" stroke="#6ab7d9" stroke-width="3" fill="none"/>'] +
        ['<circle cx="%d" cy="%d" r="%g" fill="#dff6ff" stroke="#6ab7d9" stroke-width="1.5"/>' % (x, y, r)
         for (x, y, r) in ((40, 24, 7), (28, 12, 5), (52, 10, 5), (40, 4, 3), (60, 26, 3.5), (20, 28, 3.5))]))
    d["decoration_ex_2"] = svg(84, 68, "\n".join([
        shadow(42, 64, 38, 4),
        '<path d="M4 62 a38 44 0 0 1 76 0 z" fill="#f4fbff" stroke="#7aaed0" stroke-width="2.5"/>',
        '<path d="M28 62 a14 16 0 0 1 28 0 z" fill="#2f4a6a"/>',
        '<path d="M14 36 q28 -10 56 0 M8 50 q34 -8 68 0" stroke="#cfe6f5" stroke-width="2" fill="none"/>',
        '<path d="M36 60 q6 -6 12 0" stroke="#f7a84a" stroke-width="2" fill="none"/>']))
    d["decoration_ex_3"] = svg(80, 104, "\n".join([
        shadow(40, 100, 34, 4),
        '<path d="M16 100 L24 46 M64 100 L56 46 M20 76 H60" stroke="#8a5a2e" stroke-width="5"/>',
        '<path d="M10 46 L40 20 L70 46 Z" fill="#c98d52" stroke="%s" stroke-width="2"/>' % INK,
        '<line x1="40" y1="20" x2="40" y2="4" stroke="%s" stroke-width="1.5"/>' % INK] +
        ['<line x1="40" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="1"/>' % (6, x, 30, INK) for x in (6, 74)] +
        ['<ellipse cx="%d" cy="%d" rx="6" ry="8" fill="#e8463a" stroke="%s" stroke-width="1.5"/>' % (x, y, INK)
         for (x, y) in ((12, 30), (26, 16), (54, 16), (68, 30))] +
        ['<ellipse cx="40" cy="60" rx="9" ry="12" fill="#e8463a" stroke="%s" stroke-width="2"/>' % INK,
         '<path d="M33 56 h14 M33 64 h14" stroke="#fff3a0" stroke-width="1.5"/>']))
    d["decoration_ex_4"] = svg(76, 76, "\n".join([
        shadow(38, 72, 30, 4),
        '<path d="M10 66 q8 -10 28 -10 q20 0 28 10 z" fill="#4f9a7a" stroke="%s" stroke-width="2"/>' % INK,
        '<path d="M14 62 q-10 -30 10 -46 M62 62 q10 -30 -10 -46" stroke="#3f8a5a" stroke-width="5" fill="none" stroke-linecap="round"/>',
        '<circle cx="38" cy="36" r="20" fill="#bfe9f7" stroke="#3f78c9" stroke-width="2.5"/>',
        '<circle cx="38" cy="36" r="12" fill="#8fd6f5" fill-opacity="0.8"/>',
        '<ellipse cx="31" cy="28" rx="6" ry="4" fill="#ffffff" fill-opacity="0.8"/>',
        sparkle(62, 14, 6)]))
    d["decoration_ex_5"] = svg(104, 64, "\n".join([
        shadow(52, 58, 48, 5),
        '<path d="M8 54 q40 -16 88 0" fill="#e6d3a8" stroke="%s" stroke-width="2"/>' % INK,
        '<path d="M20 44 Q52 14 84 40" stroke="#fffdf4" stroke-width="6" fill="none" stroke-linecap="round"/>',
        '<path d="M20 44 Q52 14 84 40" stroke="%s" stroke-width="1.5" fill="none"/>' % INK] +
        ['<path d="M%d %d v12" stroke="#fffdf4" stroke-width="4" stroke-linecap="round"/>' % (x, y)
         for (x, y) in ((32, 34), (42, 28), (52, 26), (62, 28), (72, 33))] +
        ['<ellipse cx="90" cy="38" rx="10" ry="7" fill="#fffdf4" stroke="%s" stroke-width="1.5"/>' % INK,
         '<circle cx="92" cy="37" r="2" fill="%s"/>' % INK,
         '<path d="M20 44 q-10 2 -14 -6" stroke="#fffdf4" stroke-width="4" fill="none" stroke-linecap="round"/>']))
    return d


# ---- items: bottles of agents, the dog gum
def bottle(liquid, mark, glow=None):
    out = []
    if glow:
        out.append('<circle cx="32" cy="34" r="30" fill="%s" fill-opacity="0.35"/>' % glow)
    out.append(shadow(32, 60, 18, 3))
    out.append('<path d="M26 6 h12 v10 q16 8 16 24 q0 18 -22 18 q-22 0 -22 -18 q0 -16 16 -24 z" fill="#eefaff" '
               'stroke="%s" stroke-width="2.5"/>' % INK)
    out.append('<path d="M13 38 q0 -2 1 -4 q18 6 36 0 q1 2 1 4 q0 16 -19 16 q-19 0 -19 -16 z" fill="%s"/>' % liquid)
    out.append('<rect x="24" y="2" width="16" height="8" rx="3" fill="#c98d52" stroke="%s" stroke-width="2"/>' % INK)
    out.append('<path d="M20 28 q-4 6 -3 12" stroke="#ffffff" stroke-width="3" fill="none" stroke-linecap="round"/>')
    out.append(mark)
    return svg(64, 64, "\n".join(out))


def items():
    d = {}
    bolt = '<path d="M34 30 l-8 12 h6 l-3 10 l10 -14 h-6 l3 -8 z" fill="#fff3a0" stroke="%s" stroke-width="1.5"/>' % INK
    d["item_1"] = bottle("#6cc155", bolt)
    d["item_2"] = bottle("#a070d0", star(32, 42, 9, "#fff3a0", INK))
    flame = ('<path d="M32 30 q10 8 6 16 q-2 6 -6 6 q-4 0 -6 -6 q-4 -8 6 -16 z" fill="#fff3a0" stroke="%s" '
             'stroke-width="1.5"/>' % INK)
    d["item_3"] = bottle("#f08a2e", flame)
    d["item_4"] = svg(64, 64, "\n".join([
        shadow(32, 56, 24, 4),
        '<g transform="rotate(-25 32 32)">'
        '<rect x="14" y="26" width="36" height="12" rx="5" fill="#fff4dc" stroke="%s" stroke-width="2.5"/>' % INK +
        ''.join('<circle cx="%d" cy="%d" r="7" fill="#fff4dc" stroke="%s" stroke-width="2.5"/>' % (x, y, INK)
                for (x, y) in ((12, 26), (12, 38), (52, 26), (52, 38))) +
        '<rect x="12" y="27" width="40" height="10" fill="#fff4dc"/>'
        '<path d="M20 30 h18" stroke="#f7a8c8" stroke-width="3" stroke-linecap="round"/></g>',
        '<path d="M48 8 q4 -4 8 0 q4 4 -8 12 q-12 -8 -8 -12 q4 -4 8 0 z" fill="#f06a8a" stroke="%s" stroke-width="1.5"/>' % INK]))
    rainbow = ''.join('<path d="M18 %d q14 -8 28 0" stroke="%s" stroke-width="3" fill="none"/>' % (y, c)
                      for (y, c) in ((44, "#e8463a"), (48, "#f7d34a"), (52, "#5aa9c9")))
    d["item_5"] = bottle("#f7a8c8", rainbow + sparkle(32, 34, 5, "#ffffff"), glow="#f7a8c8")
    crown = '<path d="M22 48 l-2 -12 l7 6 l5 -9 l5 9 l7 -6 l-2 12 z" fill="#f7d34a" stroke="%s" stroke-width="1.5"/>' % INK
    d["item_6"] = bottle("#f2c84a", crown, glow="#fff3a0")
    d["item_badge"] = svg(30, 24, '<rect x="1" y="1" width="28" height="22" rx="11" fill="#e8463a" stroke="#ffffff" '
                                  'stroke-width="2"/>')
    d["item_row"] = svg(380, 80, "\n".join([
        '<rect x="3" y="6" width="374" height="72" rx="20" fill="#7a5230" fill-opacity="0.25"/>',
        '<rect x="3" y="3" width="374" height="70" rx="20" fill="#ffffff" stroke="#e0b27a" stroke-width="3"/>',
        '<circle cx="44" cy="38" r="32" fill="#fff1c2"/>']))
    d["btn_item"] = svg(60, 60, "\n".join([
        '<circle cx="30" cy="33" r="27" fill="#7a5230" fill-opacity="0.35"/>',
        '<circle cx="30" cy="30" r="27" fill="#b98ae0" stroke="#7a5230" stroke-width="3"/>',
        '<ellipse cx="25" cy="15" rx="14" ry="6" fill="#ffffff" fill-opacity="0.35"/>',
        '<g transform="translate(13 10) scale(0.55)">'
        '<path d="M26 6 h12 v10 q16 8 16 24 q0 18 -22 18 q-22 0 -22 -18 q0 -16 16 -24 z" fill="#eefaff" '
        'stroke="%s" stroke-width="4"/>' % INK +
        '<path d="M13 38 q18 6 38 0 q0 16 -19 16 q-19 0 -19 -16 z" fill="#6cc155"/>'
        '<rect x="24" y="2" width="16" height="8" rx="3" fill="#c98d52" stroke="%s" stroke-width="3"/></g>' % INK]))
    return d


def burst(c1, c2, word_mark):
    rays = []
    for i in range(16):
        a = i * math.pi / 8
        x1, y1 = 150 + 40 * math.cos(a), 150 + 40 * math.sin(a)
        x2, y2 = 150 + 140 * math.cos(a + 0.1), 150 + 140 * math.sin(a + 0.1)
        x3, y3 = 150 + 140 * math.cos(a - 0.1), 150 + 140 * math.sin(a - 0.1)
        rays.append('<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="%s" fill-opacity="0.55"/>'
                    % (x1, y1, x2, y2, x3, y3, c2 if i % 2 else c1))
    return svg(300, 300, "\n".join(rays + [
        '<circle cx="150" cy="150" r="70" fill="%s" fill-opacity="0.5"/>' % c1,
        '<circle cx="150" cy="150" r="46" fill="#ffffff" fill-opacity="0.7"/>',
        word_mark,
        sparkle(60, 70, 14), sparkle(240, 90, 12), sparkle(230, 230, 16), sparkle(70, 220, 10)]))


def effects():
    d = {}
    d["effect_item_haste"] = burst("#b6f29a", "#fff3a0", star(150, 150, 30, "#6cc155", INK))
    d["effect_item_super"] = burst("#d9b8ff", "#fff3a0", star(150, 150, 34, "#a070d0", INK))
    d["effect_item_high_quality"] = burst("#fff3a0", "#ffd27a",
                                          '<path d="M120 166 l-6 -36 l20 16 l16 -26 l16 26 l20 -16 l-6 36 z" '
                                          'fill="#f7d34a" stroke="%s" stroke-width="3"/>' % INK)

    def ring(c1, c2, extra):
        dots = []
        for i in range(18):
            a = i * 2 * math.pi / 18
            dots.append(sparkle(225 + 200 * math.cos(a), 210 + 185 * math.sin(a), 9 if i % 2 else 6,
                                c2 if i % 3 else "#ffffff"))
        return svg(450, 420, "\n".join([
            '<ellipse cx="225" cy="210" rx="212" ry="198" fill="none" stroke="%s" stroke-width="18" '
            'stroke-opacity="0.7"/>' % c1,
            '<ellipse cx="225" cy="210" rx="199" ry="185" fill="none" stroke="%s" stroke-width="6" '
            'stroke-opacity="0.9"/>' % c2] + dots + extra))
    d["effect_fever"] = ring("#ff9a3a", "#fff3a0", [])
    d["effect_rare_fever"] = ring("#f78ac8", "#bfe9f7", [star(60, 40, 14, "#fff3a0"), star(390, 380, 14, "#fff3a0")])
    d["fever_gauge_frame"] = svg(250, 34, '<rect x="2" y="2" width="246" height="30" rx="15" fill="#5a3a20" '
                                          'fill-opacity="0.55" stroke="#ffffff" stroke-width="3"/>')
    d["fever_gauge_fill"] = svg(200, 20, '<rect x="0" y="0" width="200" height="20" rx="10" fill="#ff8a2e"/>'
                                         '<rect x="4" y="3" width="192" height="6" rx="3" fill="#ffd27a"/>')
    d["rare_fever_gauge_fill"] = svg(200, 20, '<rect x="0" y="0" width="200" height="20" rx="10" fill="#e860b0"/>'
                                              '<rect x="4" y="3" width="192" height="6" rx="3" fill="#ffc2e6"/>')
    return d


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "assets/art/pond"
    files = {}
    for i, row in enumerate(HOUSES, 1):
        files["house_%d" % i] = house(row)
    for i, row in enumerate(FILTERS, 1):
        files["clean_water_%d" % i] = water_filter(row)
    for i, row in enumerate(PUMPS, 1):
        files["pump_%d" % i] = pump(row)
    files.update(decorations())
    files.update(items())
    files.update(effects())
    for name, text in files.items():
        with open(os.path.join(out, name + ".svg"), "w") as f:
            f.write(text)
    print("%d pictures written to %s" % (len(files), out))


if __name__ == "__main__":
    main()
