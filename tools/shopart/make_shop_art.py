#!/usr/bin/env python3
"""Writes the shop's SVG art into assets/art/shop/ (run from the repository root).

The row pictures follow the master lists: one picture per item, the later (dearer) items of a
list richer in colour and detail. The aquarium decorations reuse the tank's own decoration art.
"""
import colorsys
import os
import sys

OUT = os.path.join("assets", "art", "shop")
INK = "#6b4426"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{body}\n</svg>\n')


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)


def hsl(h, s, l):
    r, g, b = colorsys.hls_to_rgb((h % 360) / 360.0, l, s)
    return "#%02x%02x%02x" % (int(r * 255), int(g * 255), int(b * 255))


def stars(n, y=14, size=5, colour="#f7c948"):
    out = []
    x0 = 50 - (n - 1) * 7
    for i in range(n):
        cx = x0 + i * 14
        pts = []
        import math
        for k in range(10):
            r = size if k % 2 == 0 else size * 0.45
            a = math.pi / 2 + k * math.pi / 5
            pts.append("%.1f,%.1f" % (cx + r * math.cos(a), y - r * math.sin(a)))
        out.append(f'<polygon points="{" ".join(pts)}" fill="{colour}" stroke="{INK}" stroke-width="1"/>')
    return "".join(out)


def tier(k, n):
    """0..3 by position in a list of n."""
    return min(3, k * 4 // n)


# ---- frames, tabs, buttons ----

def ui():
    write("shop_frame", svg(440, 790,
        '<rect x="6" y="12" width="428" height="772" rx="34" fill="#4a2c14" fill-opacity="0.35"/>'
        '<rect x="6" y="6" width="428" height="770" rx="34" fill="#fff4dc" stroke="#7a5230" stroke-width="6"/>'
        '<rect x="18" y="18" width="404" height="100" rx="24" fill="#ffd59e"/>'
        '<path d="M18 100 Q220 130 422 100 L422 118 L18 118 Z" fill="#ffc77a"/>'
        '<rect x="18" y="124" width="404" height="582" rx="18" fill="#f6e3bf"/>'
        '<g fill="#ffffff" fill-opacity="0.7"><circle cx="40" cy="740" r="6"/><circle cx="400" cy="740" r="6"/>'
        '<circle cx="220" cy="748" r="4"/></g>'))
    write("shop_dialog", svg(380, 340,
        '<rect x="5" y="10" width="370" height="326" rx="28" fill="#4a2c14" fill-opacity="0.3"/>'
        '<rect x="5" y="5" width="370" height="326" rx="28" fill="#fff6e0" stroke="#7a5230" stroke-width="5"/>'
        '<rect x="18" y="16" width="344" height="52" rx="18" fill="#ffd9a6"/>'))
    write("shop_message", svg(340, 90,
        '<rect x="4" y="8" width="332" height="78" rx="26" fill="#4a2c14" fill-opacity="0.3"/>'
        '<rect x="4" y="4" width="332" height="78" rx="26" fill="#fffaf0" stroke="#e07a2f" stroke-width="4"/>'))
    write("shop_button_close", svg(56, 56,
        '<circle cx="28" cy="30" r="24" fill="#4a2c14" fill-opacity="0.3"/>'
        '<circle cx="28" cy="27" r="24" fill="#e8584a" stroke="#7a3020" stroke-width="3"/>'
        '<path d="M19 18 L37 36 M37 18 L19 36" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>'))
    for name, fill, edge in [("shop_tab_on", "#ffb347", "#a35a12"), ("shop_tab_off", "#f3dcb4", "#b08a5a")]:
        write(name, svg(104, 40,
            f'<rect x="2" y="2" width="100" height="38" rx="12" fill="{fill}" stroke="{edge}" stroke-width="3"/>'
            '<rect x="10" y="6" width="84" height="8" rx="4" fill="#ffffff" fill-opacity="0.35"/>'))
    # Sub-tabs: tab_1 selected, tab_2 not selected, tab_3 the Ex tab selected.
    for name, fill, edge in [("tab_1", "#ffb347", "#a35a12"), ("tab_2", "#efe0c6", "#b08a5a"),
                             ("tab_3", "#b98cf0", "#5d3a99")]:
        write(name, svg(180, 46,
            f'<rect x="2" y="2" width="176" height="42" rx="14" fill="{fill}" stroke="{edge}" stroke-width="3"/>'
            '<rect x="12" y="6" width="156" height="9" rx="4" fill="#ffffff" fill-opacity="0.35"/>'))
    write("shop_balance", svg(120, 34,
        '<rect x="2" y="2" width="116" height="30" rx="15" fill="#ffffff" fill-opacity="0.85" stroke="#c9a36e" stroke-width="2"/>'))
    for name, fill, edge in [("shop_button_buy", "#4caf50", "#2e6b30"), ("shop_button_set", "#3d8fd6", "#1f4f7a"),
                             ("shop_button_remove", "#e0764a", "#84391c")]:
        write(name, svg(112, 52,
            f'<rect x="2" y="6" width="108" height="44" rx="16" fill="{edge}"/>'
            f'<rect x="2" y="2" width="108" height="44" rx="16" fill="{fill}" stroke="{edge}" stroke-width="3"/>'
            '<rect x="12" y="6" width="88" height="10" rx="5" fill="#ffffff" fill-opacity="0.35"/>'))
    write("shop_row", svg(410, 120,
        '<rect x="3" y="7" width="404" height="110" rx="20" fill="#a5794a" fill-opacity="0.35"/>'
        '<rect x="3" y="3" width="404" height="110" rx="20" fill="#fffdf6" stroke="#d3ad77" stroke-width="3"/>'
        '<rect x="12" y="10" width="100" height="96" rx="16" fill="#e8f4fb"/>'))
    write("shop_tile", svg(204, 160,
        '<rect x="3" y="7" width="198" height="150" rx="20" fill="#a5794a" fill-opacity="0.35"/>'
        '<rect x="3" y="3" width="198" height="150" rx="20" fill="#fffdf6" stroke="#d3ad77" stroke-width="3"/>'
        '<ellipse cx="102" cy="56" rx="60" ry="46" fill="#dff0fa"/>'))
    write("shop_pack_card", svg(196, 168,
        '<rect x="3" y="7" width="190" height="158" rx="22" fill="#a5794a" fill-opacity="0.35"/>'
        '<rect x="3" y="3" width="190" height="158" rx="22" fill="#fffdf6" stroke="#d3ad77" stroke-width="3"/>'
        '<circle cx="98" cy="52" r="46" fill="#fff0c8"/>'))
    write("shop_price_band", svg(150, 30,
        '<rect x="2" y="2" width="146" height="26" rx="13" fill="#8a5cd6" stroke="#55348f" stroke-width="2"/>'))
    write("shop_price_band_yen", svg(150, 30,
        '<rect x="2" y="2" width="146" height="26" rx="13" fill="#e0533f" stroke="#8e2a1c" stroke-width="2"/>'))
    write("shop_in_use", svg(40, 40,
        '<circle cx="20" cy="20" r="17" fill="#4caf50" stroke="#ffffff" stroke-width="3"/>'
        '<path d="M11 20 L18 27 L30 13" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'))
    write("shop_lock", svg(44, 44,
        '<path d="M13 20 V14 a9 9 0 0 1 18 0 V20" fill="none" stroke="#f2e2c4" stroke-width="5"/>'
        '<rect x="8" y="19" width="28" height="22" rx="5" fill="#f2c230" stroke="#7a5230" stroke-width="2.5"/>'
        '<circle cx="22" cy="29" r="3.5" fill="#7a5230"/><rect x="20.5" y="29" width="3" height="7" fill="#7a5230"/>'))
    write("shop_lock_veil", svg(410, 120,
        '<rect x="3" y="3" width="404" height="110" rx="20" fill="#3a2a1a" fill-opacity="0.55"/>'))
    write("shop_arrow", svg(46, 36,
        '<path d="M4 12 H26 V4 L42 18 L26 32 V24 H4 Z" fill="#ffb347" stroke="#a35a12" stroke-width="3" stroke-linejoin="round"/>'))
    write("shop_sparkle", svg(120, 70, stars(5, 35, 12)))
    write("shop_icon_drop", svg(40, 40, drop_shape(20, 21, 15)))
    write("shop_button_hud", svg(76, 76,
        '<circle cx="38" cy="41" r="34" fill="#1d2a44" fill-opacity="0.35"/>'
        '<circle cx="38" cy="37" r="34" fill="#ffb347" stroke="#8a4a10" stroke-width="4"/>'
        '<path d="M20 30 h36 l-3 20 h-30z" fill="#fff6e0" stroke="#8a4a10" stroke-width="3" stroke-linejoin="round"/>'
        '<path d="M18 30 l5 -9 h30 l5 9z" fill="#e8463c" stroke="#8a4a10" stroke-width="3" stroke-linejoin="round"/>'))


def drop_shape(cx, cy, r, stroke=True):
    grad = ('<defs><linearGradient id="rb" x1="0" y1="0" x2="1" y2="1">'
            '<stop offset="0" stop-color="#ff7a8a"/><stop offset="0.35" stop-color="#ffd36e"/>'
            '<stop offset="0.65" stop-color="#7fe0a0"/><stop offset="1" stop-color="#6aa8ff"/></linearGradient></defs>')
    edge = f' stroke="{INK}" stroke-width="2"' if stroke else ""
    return (grad + f'<path d="M{cx} {cy - r * 1.25} C{cx + r * 0.6} {cy - r * 0.4} {cx + r} {cy + r * 0.1} {cx + r} {cy + r * 0.45} '
            f'A{r} {r} 0 0 1 {cx - r} {cy + r * 0.45} C{cx - r} {cy + r * 0.1} {cx - r * 0.6} {cy - r * 0.4} {cx} {cy - r * 1.25}Z" '
            f'fill="url(#rb)"{edge}/>'
            f'<ellipse cx="{cx - r * 0.4}" cy="{cy + r * 0.1}" rx="{r * 0.18}" ry="{r * 0.32}" fill="#ffffff" fill-opacity="0.7"/>')


# ---- the placement lists ----

def house(k, n):
    h = (k * 37) % 360
    wall = hsl(30 + k * 9, 0.45 + 0.02 * (k % 5), 0.55 + 0.01 * (k % 3)) if k < n - 3 else hsl(45, 0.8, 0.6)
    roof = hsl(h, 0.6, 0.45)
    # The kennels named for their roofs get those roofs.
    if k == 3:
        roof = "#d8403a"
    elif k == 4:
        roof = "#3d7fd6"
    t = tier(k, n)
    body = (f'<ellipse cx="50" cy="90" rx="40" ry="6" fill="#000000" fill-opacity="0.15"/>'
            f'<rect x="20" y="46" width="60" height="42" rx="4" fill="{wall}" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M12 50 L50 20 L88 50 Z" fill="{roof}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M40 88 V68 a10 10 0 0 1 20 0 V88 Z" fill="#3b2a1c"/>')
    if k >= 3:
        body += f'<rect x="64" y="56" width="10" height="10" fill="#bfe6ff" stroke="{INK}" stroke-width="2"/>'
    if k >= 6:
        body += f'<rect x="26" y="56" width="10" height="10" fill="#bfe6ff" stroke="{INK}" stroke-width="2"/>'
    if t >= 2:
        body += f'<rect x="66" y="24" width="8" height="16" fill="{hsl(h + 40, 0.4, 0.4)}" stroke="{INK}" stroke-width="2"/>'
    if t >= 3:
        body += (f'<path d="M50 20 V6" stroke="{INK}" stroke-width="2"/>'
                 f'<path d="M50 6 L62 10 L50 14 Z" fill="#e8463c"/>')
    body += stars(t, 96 - 82, 4) if t else ""
    return svg(100, 100, body)


def filter_(k, n):
    c = hsl(190 + k * 6, 0.55, 0.55)
    t = tier(k, n)
    body = (f'<ellipse cx="50" cy="90" rx="36" ry="6" fill="#000000" fill-opacity="0.15"/>'
            f'<rect x="24" y="30" width="52" height="56" rx="8" fill="{c}" stroke="{INK}" stroke-width="3"/>'
            f'<rect x="30" y="38" width="40" height="{12 + k}" rx="4" fill="#ffffff" fill-opacity="0.55"/>'
            f'<path d="M76 44 h10 v22" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M86 70 q-3 6 0 10 q3 -4 0 -10" fill="#7fd0ff"/>')
    for i in range(1 + k % 4):
        body += f'<circle cx="{36 + i * 9}" cy="{74 - (i % 2) * 5}" r="3" fill="#ffffff" fill-opacity="0.8"/>'
    body += stars(t, 16, 5) if t else ""
    return svg(100, 100, body)


def pump(k, n):
    c = hsl(k * 14, 0.55, 0.5)
    t = tier(k, n)
    body = (f'<ellipse cx="50" cy="90" rx="36" ry="6" fill="#000000" fill-opacity="0.15"/>'
            f'<rect x="34" y="36" width="32" height="50" rx="10" fill="{c}" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M66 50 h14 v-8" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M50 36 V24 h18" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
            f'<circle cx="50" cy="60" r="8" fill="#ffffff" fill-opacity="0.6"/>')
    for i in range(min(4, 1 + k // 6)):
        body += f'<circle cx="{80 + (i % 2) * 4}" cy="{34 - i * 7}" r="{3 + i}" fill="#bfe9ff" stroke="#5aa9d6" stroke-width="1"/>'
    body += stars(t, 16, 5) if t else ""
    return svg(100, 100, body)


DECOR = [
    '<ellipse cx="35" cy="70" rx="16" ry="11" fill="#a9a9b3" stroke="{i}" stroke-width="3"/><ellipse cx="62" cy="74" rx="13" ry="9" fill="#c7c2b8" stroke="{i}" stroke-width="3"/><ellipse cx="52" cy="58" rx="10" ry="7" fill="#8f8f99" stroke="{i}" stroke-width="3"/>',
    '<path d="M40 86 C30 60 46 40 38 18 M52 86 C56 60 48 44 58 22 M64 86 C70 66 62 52 72 36" fill="none" stroke="#3f9b4a" stroke-width="7" stroke-linecap="round"/>',
    '<ellipse cx="50" cy="76" rx="34" ry="10" fill="#5fbf6a" stroke="{i}" stroke-width="3"/><path d="M50 70 C38 60 36 44 50 32 C64 44 62 60 50 70Z M50 70 C34 66 26 54 30 44 C44 48 50 58 50 70Z M50 70 C66 66 74 54 70 44 C56 48 50 58 50 70Z" fill="#f7a8c8" stroke="{i}" stroke-width="2.5"/>',
    '<rect x="40" y="70" width="20" height="16" fill="#b9b4a8" stroke="{i}" stroke-width="3"/><rect x="34" y="48" width="32" height="22" rx="3" fill="#d8d2c4" stroke="{i}" stroke-width="3"/><rect x="44" y="54" width="12" height="10" fill="#ffd36e"/><path d="M28 48 L50 30 L72 48Z" fill="#a8a296" stroke="{i}" stroke-width="3" stroke-linejoin="round"/>',
    '<path d="M10 74 Q50 30 90 74" fill="none" stroke="#e0443a" stroke-width="10"/><path d="M22 60 V84 M50 46 V84 M78 60 V84" stroke="#b33228" stroke-width="5"/>',
    '<ellipse cx="50" cy="66" rx="26" ry="20" fill="#6cc46a" stroke="{i}" stroke-width="3"/><circle cx="38" cy="46" r="9" fill="#6cc46a" stroke="{i}" stroke-width="3"/><circle cx="62" cy="46" r="9" fill="#6cc46a" stroke="{i}" stroke-width="3"/><circle cx="38" cy="46" r="4" fill="#222"/><circle cx="62" cy="46" r="4" fill="#222"/><path d="M40 70 Q50 78 60 70" fill="none" stroke="{i}" stroke-width="3"/>',
    '<path d="M24 40 L70 30" stroke="#7cb342" stroke-width="9" stroke-linecap="round"/><rect x="62" y="40" width="14" height="44" rx="3" fill="#9ccc65" stroke="{i}" stroke-width="3"/><ellipse cx="40" cy="80" rx="26" ry="8" fill="#8fd3ff" stroke="{i}" stroke-width="3"/><path d="M28 42 q-2 14 6 30" fill="none" stroke="#8fd3ff" stroke-width="4"/>',
    '<rect x="30" y="50" width="40" height="34" fill="#d9534f" stroke="{i}" stroke-width="3"/><path d="M20 52 L50 28 L80 52Z" fill="#5d4037" stroke="{i}" stroke-width="3" stroke-linejoin="round"/><rect x="44" y="62" width="12" height="22" fill="#ffd36e"/>',
    '<path d="M16 30 H84 M22 42 H78" stroke="#e0443a" stroke-width="9" stroke-linecap="round"/><path d="M30 30 V86 M70 30 V86" stroke="#e0443a" stroke-width="9"/>',
    '<path d="M16 84 C14 56 30 30 52 28 C76 26 88 56 84 84Z" fill="#8d8d95" stroke="{i}" stroke-width="3"/><path d="M34 50 q10 -8 22 -2" fill="none" stroke="#b9b9c2" stroke-width="4"/>',
    '<path d="M50 86 V30 M30 30 H70" stroke="#8d6e63" stroke-width="5"/><path d="M36 30 v18 M50 30 v24 M64 30 v16" stroke="#888" stroke-width="1.5"/><path d="M30 48 a6 8 0 0 0 12 0Z M44 54 a6 8 0 0 0 12 0Z M58 46 a6 8 0 0 0 12 0Z" fill="#8fd3ff" stroke="{i}" stroke-width="2"/>',
    '<path d="M30 86 L40 30 H60 L70 86Z" fill="#ffcc80" stroke="{i}" stroke-width="3"/><path d="M26 40 H74 M28 56 H72 M32 72 H68" stroke="#e0443a" stroke-width="5"/><circle cx="50" cy="22" r="8" fill="#e0443a" stroke="{i}" stroke-width="2"/>',
]

EX = [
    '<ellipse cx="50" cy="80" rx="32" ry="9" fill="#8fd3ff" stroke="{i}" stroke-width="3"/><rect x="44" y="46" width="12" height="34" fill="#b0bec5" stroke="{i}" stroke-width="3"/><circle cx="40" cy="30" r="8" fill="#e1f5fe" stroke="#4fc3f7" stroke-width="2"/><circle cx="58" cy="22" r="10" fill="#e1f5fe" stroke="#4fc3f7" stroke-width="2"/><circle cx="62" cy="42" r="6" fill="#e1f5fe" stroke="#4fc3f7" stroke-width="2"/>',
    '<path d="M14 84 A36 36 0 0 1 86 84Z" fill="#ffffff" stroke="{i}" stroke-width="3"/><path d="M40 84 A10 12 0 0 1 60 84Z" fill="#5c6bc0"/><path d="M24 64 H76 M18 76 H82" stroke="#cfd8dc" stroke-width="2"/>',
    '<rect x="36" y="40" width="28" height="46" fill="#8d6e63" stroke="{i}" stroke-width="3"/><path d="M28 40 L50 18 L72 40Z" fill="#5d4037" stroke="{i}" stroke-width="3"/><ellipse cx="30" cy="56" rx="8" ry="11" fill="#ff7043" stroke="{i}" stroke-width="2"/><ellipse cx="70" cy="56" rx="8" ry="11" fill="#ff7043" stroke="{i}" stroke-width="2"/>',
    '<circle cx="50" cy="50" r="28" fill="#ffd54f" stroke="{i}" stroke-width="3"/><circle cx="42" cy="42" r="8" fill="#ffffff" fill-opacity="0.7"/><path d="M20 76 C30 90 70 90 80 76" fill="none" stroke="#43a047" stroke-width="6" stroke-linecap="round"/>',
    '<path d="M18 80 C20 60 34 54 46 58 C52 40 66 30 80 34" fill="none" stroke="#efebe9" stroke-width="9" stroke-linecap="round"/><path d="M26 68 v10 M36 62 v12 M46 60 v12" stroke="#bcaaa4" stroke-width="4"/><circle cx="80" cy="34" r="9" fill="#efebe9" stroke="{i}" stroke-width="2"/>',
]


def decoration(k, shapes, halo):
    body = (f'<ellipse cx="50" cy="90" rx="38" ry="6" fill="#000000" fill-opacity="0.15"/>'
            + (f'<circle cx="50" cy="52" r="44" fill="{halo}" fill-opacity="0.35"/>' if halo else "")
            + shapes[k].replace("{i}", INK))
    return svg(100, 100, body)


# ---- packs ----

def coin_stack(n):
    out = ""
    for i in range(n):
        x = 30 + (i % 3) * 20
        y = 70 - (i // 3) * 12 - (i % 3) * 2
        out += (f'<ellipse cx="{x}" cy="{y + 4}" rx="16" ry="7" fill="#c8961e"/>'
                f'<ellipse cx="{x}" cy="{y}" rx="16" ry="7" fill="#f7c948" stroke="{INK}" stroke-width="2"/>')
    return out


def bottle(colour, x=50, y=52, s=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})">'
            f'<rect x="-8" y="-34" width="16" height="12" rx="3" fill="#8d6e63" stroke="{INK}" stroke-width="2"/>'
            f'<path d="M-6 -22 h12 v8 C18 -8 20 6 18 18 C16 30 -16 30 -18 18 C-20 6 -18 -8 -6 -14Z" fill="{colour}" stroke="{INK}" stroke-width="3"/>'
            f'<ellipse cx="-7" cy="4" rx="4" ry="8" fill="#ffffff" fill-opacity="0.6"/></g>')


def golden_fish(n):
    out = ""
    for i in range(n):
        x = 26 + (i % 3) * 24
        y = 34 + (i // 3) * 22
        out += (f'<path d="M{x - 14} {y} C{x - 6} {y - 10} {x + 8} {y - 10} {x + 12} {y} C{x + 8} {y + 10} {x - 6} {y + 10} {x - 14} {y}Z" '
                f'fill="#f7c948" stroke="{INK}" stroke-width="2"/>'
                f'<path d="M{x + 12} {y} l8 -6 v12z" fill="#f0a020" stroke="{INK}" stroke-width="2"/>'
                f'<circle cx="{x - 7}" cy="{y - 2}" r="1.8" fill="#222"/>')
    return out


def packs():
    for k in range(6):
        write(f"shop_pack_coins_lv{k + 1}", svg(100, 100, coin_stack(k + 3) + stars(min(3, k // 2), 14, 5)))
    agents = {1: "#ff8a65", 2: "#64b5f6", 3: "#ba68c8", 6: "#f06292", 7: "#4db6ac"}
    for lv, c in agents.items():
        extra = stars(1, 16, 6) if lv >= 6 else ""
        write(f"shop_pack_medicine_lv{lv}", svg(100, 100, bottle(c) + extra))
    write("shop_pack_medicine_lv4", svg(100, 100, bottle("#ff8a65", 28, 58, 0.7) + bottle("#64b5f6", 50, 50, 0.7)
                                          + bottle("#ba68c8", 72, 58, 0.7)))
    write("shop_pack_medicine_lv5", svg(100, 100,
        f'<g transform="rotate(-30 50 50)"><rect x="26" y="44" width="48" height="12" rx="6" fill="#fff8e1" stroke="{INK}" stroke-width="3"/>'
        f'<circle cx="24" cy="44" r="8" fill="#fff8e1" stroke="{INK}" stroke-width="3"/><circle cx="24" cy="56" r="8" fill="#fff8e1" stroke="{INK}" stroke-width="3"/>'
        f'<circle cx="76" cy="44" r="8" fill="#fff8e1" stroke="{INK}" stroke-width="3"/><circle cx="76" cy="56" r="8" fill="#fff8e1" stroke="{INK}" stroke-width="3"/></g>'))
    write("shop_pack_sheep_3", svg(100, 100,
        f'<ellipse cx="50" cy="60" rx="40" ry="26" fill="#8fd3ff" stroke="{INK}" stroke-width="3"/>'
        + "".join(f'<ellipse cx="{30 + i * 20}" cy="{58 + (i % 2) * 6}" rx="9" ry="11" fill="#fff8e1" stroke="{INK}" stroke-width="2"/>' for i in range(3))
        + f'<circle cx="78" cy="24" r="15" fill="#4caf50" stroke="{INK}" stroke-width="2"/>'
          f'<path d="M78 16 v16 M70 24 h16" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'))
    counts = [1, 2, 3, 4, 5, 6]
    for k in range(6):
        write(f"shop_pack_goldenfish_{k + 1}", svg(100, 100, golden_fish(counts[k]) + (stars(min(3, k // 2), 88, 5) if k >= 2 else "")))
    for k in range(6):
        body = drop_shape(50, 52, 20 + k * 2)
        for i in range(k):
            body += f'<circle cx="{18 + i * 16}" cy="{86 - (i % 2) * 6}" r="4" fill="#ffffff" stroke="#6aa8ff" stroke-width="1.5"/>'
        write(f"shop_drop_pack_{k + 1}", svg(100, 100, body))
    for k in range(6):
        body = (f'<circle cx="30" cy="50" r="{14 + k}" fill="#f7c948" stroke="{INK}" stroke-width="2"/>'
                f'<path d="M48 50 h12 l-4 -5 M60 50 l-4 5" stroke="{INK}" stroke-width="3" fill="none"/>'
                f'<circle cx="76" cy="50" r="{14 + k * 1.5}" fill="#cfd8dc" stroke="{INK}" stroke-width="2"/>')
        write(f"shop_exchange_{k + 1}", svg(100, 100, body))


def dog_motions():
    import math
    for k in range(18):
        a = k * 20
        tilt = -20 + (k % 5) * 10
        ear = 10 + (k % 3) * 6
        body = (f'<circle cx="90" cy="90" r="84" fill="{hsl(a, 0.6, 0.88)}"/>'
                f'<g transform="rotate({tilt} 90 100)">'
                f'<ellipse cx="90" cy="130" rx="46" ry="30" fill="#e0b07a" stroke="{INK}" stroke-width="4"/>'
                f'<circle cx="90" cy="80" r="36" fill="#f0c896" stroke="{INK}" stroke-width="4"/>'
                f'<ellipse cx="58" cy="{62 - ear / 3}" rx="12" ry="{ear + 8}" fill="#8d5a32" stroke="{INK}" stroke-width="3"/>'
                f'<ellipse cx="122" cy="{62 - ear / 3}" rx="12" ry="{ear + 8}" fill="#8d5a32" stroke="{INK}" stroke-width="3"/>'
                f'<circle cx="78" cy="78" r="5" fill="#222"/><circle cx="102" cy="78" r="5" fill="#222"/>'
                f'<ellipse cx="90" cy="94" rx="8" ry="6" fill="#222"/>'
                f'<path d="M{130 + (k % 4) * 4} 128 q{14 + k % 3 * 4} -{10 + k} {6} -{26 + k % 5 * 3}" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
                f'</g>'
                + f'<text x="150" y="40" font-family="sans-serif" font-size="26" font-weight="bold" fill="{INK}">{k + 1}</text>')
        for i in range(1 + k % 3):
            ang = math.radians(200 + i * 40 + k * 7)
            body += f'<circle cx="{90 + 70 * math.cos(ang):.1f}" cy="{90 + 70 * math.sin(ang):.1f}" r="5" fill="#ffffff"/>'
        write(f"shop_dog_motion_{k + 1}", svg(180, 180, body))


def main():
    os.makedirs(OUT, exist_ok=True)
    ui()
    n = 20
    for k in range(n):
        write(f"shop_house_{k + 1}", house(k, n))
    for k in range(21):
        write(f"shop_grass_{k + 1}", filter_(k, 21))
    for k in range(25):
        write(f"shop_fence_{k + 1}", pump(k, 25))
    for k in range(12):
        write(f"shop_decoration_{k + 1}", decoration(k, DECOR, None))
    for k in range(5):
        write(f"shop_decoration_ex_{k + 1}", decoration(k, EX, "#d1b3ff"))
    tank = os.path.join("assets", "art", "aquarium")
    for k in range(12):
        with open(os.path.join(tank, f"aquarium_decoration_{k + 1}.svg"), encoding="utf-8") as f:
            write(f"shop_decoration_aquarium_{k + 1}", f.read())
    packs()
    dog_motions()
    print("shop art written to", OUT)


if __name__ == "__main__":
    sys.exit(main())
