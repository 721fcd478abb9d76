#!/usr/bin/env python3
"""Writes the pond's dog, cat, bowl, gauge and effect pictures (SVG) into assets/art/dog/.

Run it again after changing a pose; the SVGs are committed, so the build does not need Python.
Pictures face left (the game mirrors them to face right), like the davorevo; the dog's barks
up at the cat and the cat's walk along the bottom face right, as the game's facing rules expect.
"""
import math
import os
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art", "dog")
LINE = "#8a5a2e"
FUR = "#f3c27a"
FUR_DARK = "#d99a4e"
CREAM = "#fff3dc"
NOSE = "#4a3020"
TONGUE = "#f08a8a"
COLLAR = "#e0524a"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + body + "\n</svg>\n")


def mirrored(w, body):
    return f'<g transform="translate({w} 0) scale(-1 1)">{body}</g>'


def write(name, w, h, body, mirror=False):
    if mirror:
        body = mirrored(w, body)
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(svg(w, h, body))


def shadow(cx=50, cy=74, rx=30, ry=4):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#2d5a2a" fill-opacity="0.22"/>'


def leg(x, y, length=14, angle=0, w=8):
    a = math.radians(angle)
    x2, y2 = x + math.sin(a) * length, y + math.cos(a) * length
    return (f'<line x1="{x:.1f}" y1="{y:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{LINE}" stroke-width="{w + 3}" stroke-linecap="round"/>'
            f'<line x1="{x:.1f}" y1="{y:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{FUR}" stroke-width="{w}" stroke-linecap="round"/>'
            f'<circle cx="{x2:.1f}" cy="{y2:.1f}" r="{w / 2 - 0.5:.1f}" fill="{CREAM}"/>')


def tail(x, y, angle):
    a = math.radians(angle)
    x2, y2 = x + math.cos(a) * 16, y - math.sin(a) * 16
    cx, cy = x + math.cos(a + 0.7) * 12, y - math.sin(a + 0.7) * 12
    return (f'<path d="M{x} {y} Q{cx:.1f} {cy:.1f} {x2:.1f} {y2:.1f}" fill="none" stroke="{LINE}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M{x} {y} Q{cx:.1f} {cy:.1f} {x2:.1f} {y2:.1f}" fill="none" stroke="{FUR_DARK}" stroke-width="7" stroke-linecap="round"/>')


def eye(x, y, kind):
    if kind == "open":
        return f'<circle cx="{x}" cy="{y}" r="3" fill="{NOSE}"/><circle cx="{x - 1}" cy="{y - 1}" r="1" fill="#fff"/>'
    if kind == "closed":
        return f'<path d="M{x - 3} {y} q3 3 6 0" fill="none" stroke="{NOSE}" stroke-width="1.8" stroke-linecap="round"/>'
    if kind == "happy":
        return f'<path d="M{x - 3} {y + 1} q3 -4 6 0" fill="none" stroke="{NOSE}" stroke-width="1.8" stroke-linecap="round"/>'
    if kind == "angry":
        return (f'<circle cx="{x}" cy="{y + 1}" r="2.6" fill="{NOSE}"/>'
                f'<path d="M{x - 4} {y - 4} l7 2" stroke="{NOSE}" stroke-width="1.6" stroke-linecap="round"/>')
    if kind == "sulk":
        return f'<path d="M{x - 3} {y} h6" stroke="{NOSE}" stroke-width="2" stroke-linecap="round"/>'
    return ""


def mouth(x, y, kind):
    if kind == "smile":
        return f'<path d="M{x} {y} q3 3 6 0" fill="none" stroke="{NOSE}" stroke-width="1.4" stroke-linecap="round"/>'
    if kind == "open":
        return f'<path d="M{x} {y} q4 7 8 0 z" fill="#b0443c" stroke="{NOSE}" stroke-width="1.2"/>'
    if kind == "bark":
        return (f'<path d="M{x - 1} {y - 1} q5 10 10 0 z" fill="#b0443c" stroke="{NOSE}" stroke-width="1.2"/>'
                f'<ellipse cx="{x + 4}" cy="{y + 3}" rx="2.5" ry="1.5" fill="{TONGUE}"/>')
    if kind == "tongue":
        return (f'<path d="M{x} {y} q3 3 6 0" fill="none" stroke="{NOSE}" stroke-width="1.4"/>'
                f'<path d="M{x + 1} {y + 1} q2 7 4 0 z" fill="{TONGUE}" stroke="#c45a5a" stroke-width="0.8"/>')
    if kind == "yawn":
        return f'<ellipse cx="{x + 3}" cy="{y + 3}" rx="4" ry="5" fill="#b0443c" stroke="{NOSE}" stroke-width="1.2"/>'
    if kind == "flat":
        return f'<path d="M{x} {y + 1} h6" stroke="{NOSE}" stroke-width="1.4" stroke-linecap="round"/>'
    return ""


def head(x, y, tilt=0, eyes="open", mouth_kind="smile", ears="up", back=False):
    """A round shiba head facing left, centred at (x, y)."""
    g = [f'<g transform="rotate({tilt} {x} {y})">']
    if ears == "up":
        g.append(f'<path d="M{x - 13} {y - 8} l2 -15 l10 9 z M{x + 4} {y - 12} l9 -11 l3 15 z" fill="{FUR_DARK}" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>')
    else:
        g.append(f'<path d="M{x - 14} {y - 6} l-6 10 l10 -2 z M{x + 10} {y - 8} l10 8 l-9 3 z" fill="{FUR_DARK}" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>')
    g.append(f'<ellipse cx="{x}" cy="{y}" rx="17" ry="15" fill="{FUR}" stroke="{LINE}" stroke-width="2"/>')
    if back:
        g.append(f'<path d="M{x - 9} {y + 9} q9 5 18 0" fill="none" stroke="{FUR_DARK}" stroke-width="3" stroke-linecap="round"/>')
        g.append("</g>")
        return "".join(g)
    g.append(f'<ellipse cx="{x - 7}" cy="{y + 6}" rx="10" ry="7" fill="{CREAM}"/>')
    g.append(f'<ellipse cx="{x - 15}" cy="{y + 2}" rx="3.2" ry="2.6" fill="{NOSE}"/>')
    g.append(eye(x - 8, y - 3, eyes))
    if eyes != "wink":
        g.append(eye(x + 4, y - 3, eyes))
    else:
        g.append(eye(x - 8, y - 3, "open"))
        g.append(eye(x + 4, y - 3, "happy"))
    g.append(f'<ellipse cx="{x + 6}" cy="{y + 5}" rx="3" ry="2" fill="#ff9a9a" fill-opacity="0.7"/>')
    g.append(mouth(x - 14, y + 7, mouth_kind))
    g.append("</g>")
    return "".join(g)


def body(cx=54, cy=46, rx=24, ry=15, tilt=0):
    return (f'<g transform="rotate({tilt} {cx} {cy})"><ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{FUR}" stroke="{LINE}" stroke-width="2"/>'
            f'<ellipse cx="{cx - 6}" cy="{cy + 6}" rx="{rx - 10}" ry="{ry - 8}" fill="{CREAM}"/></g>')


def collar(x, y, tilt=0):
    return f'<path d="M{x - 9} {y - 4} q9 8 18 0" fill="none" stroke="{COLLAR}" stroke-width="3.5" stroke-linecap="round" transform="rotate({tilt} {x} {y})"/>'


def standing(phase=0, head_dy=0, eyes="open", mouth_kind="smile", tail_a=60, tilt=0, ears="up", head_dx=0, body_dy=0):
    """The dog standing or walking: phase swings the legs."""
    s = 18 * phase
    parts = [shadow(52, 74, 30, 4)]
    parts.append(leg(66, 50 + body_dy, 18, -s))
    parts.append(leg(40, 50 + body_dy, 18, s))
    parts.append(tail(76, 40 + body_dy, tail_a))
    parts.append(body(54, 46 + body_dy))
    parts.append(leg(70, 52 + body_dy, 17, s))
    parts.append(leg(44, 52 + body_dy, 17, -s))
    parts.append(head(28 + head_dx, 32 + head_dy + body_dy, tilt, eyes, mouth_kind, ears))
    parts.append(collar(33 + head_dx, 44 + head_dy + body_dy))
    return "".join(parts)


def sitting(eyes="open", mouth_kind="smile", tail_a=20, tilt=0, paw=False, extra=""):
    parts = [shadow(50, 74, 26, 4)]
    parts.append(tail(66, 64, tail_a))
    parts.append(f'<path d="M38 68 Q36 38 50 34 Q66 36 66 68 Z" fill="{FUR}" stroke="{LINE}" stroke-width="2"/>')
    parts.append(f'<ellipse cx="46" cy="52" rx="8" ry="11" fill="{CREAM}"/>')
    parts.append(f'<ellipse cx="62" cy="68" rx="10" ry="5" fill="{FUR}" stroke="{LINE}" stroke-width="2"/>')
    if paw:
        parts.append(leg(40, 50, 14, -120, 7))
    else:
        parts.append(leg(42, 54, 14, 0, 7))
    parts.append(leg(52, 54, 14, 0, 7))
    parts.append(head(42, 28, tilt, eyes, mouth_kind))
    parts.append(collar(46, 40))
    parts.append(extra)
    return "".join(parts)


def lying(eyes="closed", mouth_kind="flat", tail_a=-10, extra="", head_y=50):
    parts = [shadow(50, 73, 34, 4)]
    parts.append(tail(78, 62, tail_a))
    parts.append(f'<ellipse cx="56" cy="60" rx="27" ry="12" fill="{FUR}" stroke="{LINE}" stroke-width="2"/>')
    parts.append(f'<ellipse cx="50" cy="66" rx="16" ry="5" fill="{CREAM}"/>')
    parts.append(f'<ellipse cx="20" cy="69" rx="10" ry="4" fill="{FUR}" stroke="{LINE}" stroke-width="2"/>')
    parts.append(head(28, head_y, 0, eyes, mouth_kind, "side"))
    parts.append(extra)
    return "".join(parts)


def zzz(x=70, y=18, big=1.0):
    return (f'<g fill="none" stroke="#5a7ac8" stroke-width="2" stroke-linejoin="round" stroke-linecap="round">'
            f'<path d="M{x} {y} h{7 * big:.1f} l-{7 * big:.1f} {7 * big:.1f} h{7 * big:.1f}"/>'
            f'<path d="M{x + 10} {y - 10} h5 l-5 5 h5"/></g>')


def sweat(x, y):
    return f'<path d="M{x} {y} q-4 7 0 9 q4 -2 0 -9 z" fill="#8fd3f5" stroke="#4a90c8" stroke-width="1"/>'


def lines(x, y):
    return (f'<g stroke="#ffffff" stroke-width="2.5" stroke-linecap="round" opacity="0.9">'
            f'<path d="M{x} {y} h12"/><path d="M{x + 4} {y + 8} h12"/><path d="M{x} {y + 16} h10"/></g>')


def bark_marks(x, y, up=True):
    d = -1 if up else 1
    return (f'<g stroke="#e05a3a" stroke-width="2.5" stroke-linecap="round">'
            f'<path d="M{x} {y} l-6 {d * 6}"/><path d="M{x + 6} {y - 2 * d} l-2 {d * 8}"/><path d="M{x - 4} {y + 6 * d} l-8 {d * 2}"/></g>')


def heart(x, y, s=1.0, fill="#ff6f91"):
    return (f'<path transform="translate({x} {y}) scale({s})" d="M0 4 C0 -2 8 -2 8 4 C8 -2 16 -2 16 4 C16 10 8 14 8 16 C8 14 0 10 0 4 Z" '
            f'fill="{fill}" stroke="#c8406a" stroke-width="1.2"/>')


def hand(x, y):
    return f'<circle cx="{x}" cy="{y}" r="5" fill="{CREAM}" stroke="{LINE}" stroke-width="1.6"/>'


DW, DH = 96, 80


def dog_runs():
    write("dog_stop_1", DW, DH, standing(0, tail_a=70))
    write("dog_stop_2", DW, DH, standing(0, eyes="closed", tail_a=55))
    write("dog_walk_1", DW, DH, standing(1, tail_a=70))
    write("dog_walk_2", DW, DH, standing(-1, head_dy=1, tail_a=50))
    # The head turn: the same dog looking back over its shoulder (mirrored by the game for the other side).
    write("dog_turn_1", DW, DH, standing(0, tilt=-12, head_dx=2, tail_a=65))
    write("dog_dash_1", DW, DH, standing(1.6, head_dy=2, eyes="happy", mouth_kind="open", tail_a=10, ears="side") + lines(78, 22))
    write("dog_dash_2", DW, DH, standing(-1.6, head_dy=-1, eyes="happy", mouth_kind="open", tail_a=20, ears="side") + lines(80, 26))
    write("dog_stroke_1", DW, DH, sitting(eyes="happy", mouth_kind="tongue", tail_a=50) + heart(66, 6, 0.9))
    write("dog_stroke_2", DW, DH, sitting(eyes="happy", mouth_kind="smile", tail_a=80, tilt=8) + heart(72, 2, 0.7))
    write("dog_eat_1", DW, DH, standing(0, head_dy=14, eyes="closed", mouth_kind="open", tail_a=80))
    write("dog_eat_2", DW, DH, standing(0, head_dy=17, eyes="happy", mouth_kind="smile", tail_a=60))
    # Barks at a cat at the top face right: the game mirrors them to face a cat on the left.
    write("dog_barkstepup_1", DW, DH, standing(1, head_dy=-4, tilt=-20, eyes="angry", mouth_kind="bark", tail_a=80) + bark_marks(10, 12), mirror=True)
    write("dog_barkstepup_2", DW, DH, standing(-1, head_dy=-5, tilt=-20, eyes="angry", mouth_kind="bark", tail_a=70), mirror=True)
    write("dog_barkstepdown_1", DW, DH, standing(1, head_dy=3, tilt=10, eyes="angry", mouth_kind="bark", tail_a=80) + bark_marks(8, 46, False))
    write("dog_barkstepdown_2", DW, DH, standing(-1, head_dy=3, tilt=10, eyes="angry", mouth_kind="bark", tail_a=70))
    write("dog_barkup_1", DW, DH, standing(0, head_dy=-6, tilt=-25, eyes="angry", mouth_kind="bark", tail_a=85) + bark_marks(10, 10), mirror=True)
    write("dog_barkup_2", DW, DH, standing(0, head_dy=-4, tilt=-18, eyes="angry", mouth_kind="flat", tail_a=75), mirror=True)
    write("dog_barkdown_1", DW, DH, standing(0, head_dy=5, tilt=15, eyes="angry", mouth_kind="bark", tail_a=85) + bark_marks(8, 50, False))
    write("dog_barkdown_2", DW, DH, standing(0, head_dy=4, tilt=12, eyes="angry", mouth_kind="flat", tail_a=75))
    write("dog_sit_1", DW, DH, sitting(tail_a=30))
    write("dog_sit_2", DW, DH, sitting(eyes="closed", tail_a=60))


def dog_learned():
    poses = {
        10: lying(extra=zzz()),                                                     # sleep
        24: standing(0, tilt=-22, eyes="closed", mouth_kind="flat", tail_a=60)
            + '<g stroke="#8a5a2e" stroke-width="1.6" fill="none"><path d="M6 22 q-4 8 0 16"/><path d="M50 18 q4 8 0 16"/></g>',  # shake head
        27: lying(eyes="open", mouth_kind="smile", tail_a=10, head_y=52),          # turn down
        29: sitting(paw=True, eyes="open", mouth_kind="smile", tail_a=60) + hand(20, 40),  # hand
        31: (shadow(50, 74, 26, 4) + tail(50, 40, 90)
             + f'<ellipse cx="50" cy="52" rx="20" ry="18" fill="{FUR}" stroke="{LINE}" stroke-width="2"/>'
             + leg(40, 62, 10, 0, 8) + leg(60, 62, 10, 0, 8) + head(50, 28, 0, back=True)),  # rear view
        32: (shadow(50, 74, 32, 4) + f'<ellipse cx="54" cy="56" rx="26" ry="13" fill="{CREAM}" stroke="{LINE}" stroke-width="2"/>'
             + leg(44, 46, 12, 160, 7) + leg(62, 46, 12, 200, 7) + leg(70, 50, 12, 150, 7) + leg(38, 50, 12, 210, 7)
             + head(26, 56, 20, "happy", "tongue")),                               # lie about
        34: standing(0, head_dy=12, eyes="open", mouth_kind="flat", tail_a=80)
            + '<g fill="#8a6a40"><circle cx="12" cy="70" r="4"/><circle cx="6" cy="62" r="3"/><circle cx="18" cy="60" r="2.5"/><ellipse cx="22" cy="74" rx="12" ry="3"/></g>',  # dig a hole
        37: sitting(eyes="closed", mouth_kind="yawn", tail_a=10),                 # yawn
        39: lying(eyes="sulk", mouth_kind="flat", tail_a=-20, head_y=54)
            + '<path d="M8 34 q6 -6 12 0" fill="none" stroke="#5a7ac8" stroke-width="1.6"/>',  # sulk
        41: sitting(eyes="wink", mouth_kind="smile", tail_a=70) + heart(8, 8, 0.6, "#ffd35a"),  # wink
        43: (shadow(50, 74, 36, 4) + tail(80, 48, 80) + body(56, 56, 26, 12, -12)
             + leg(30, 62, 12, 60, 7) + leg(36, 64, 10, 50, 7) + leg(74, 50, 20, 0, 8)
             + head(22, 54, 8, "closed", "yawn")),                                 # stretching
        44: sitting(eyes="closed", mouth_kind="tongue", tail_a=40, tilt=30),     # grooming
        47: sitting(eyes="happy", mouth_kind="smile", tail_a=80, tilt=-12) + heart(64, 4, 0.8) + heart(78, 16, 0.5),  # lick (fawn)
        48: (f'<ellipse cx="50" cy="76" rx="20" ry="3" fill="#2d5a2a" fill-opacity="0.18"/>'
             + f'<g transform="translate(0 -8)">{standing(1.2, eyes="happy", mouth_kind="open", tail_a=90)}</g>'),  # bouncing
        50: sitting(eyes="happy", mouth_kind="tongue", tail_a=50, paw=True) + hand(22, 38),  # licking
        53: sitting(eyes="sulk", mouth_kind="flat", tail_a=0, tilt=14) + zzz(66, 14, 0.7),  # sleepy
        54: lying(eyes="closed", mouth_kind="smile", extra=zzz(72, 20, 1.2) + heart(60, 30, 0.5, "#9ad0ff")),  # sleep 2
        56: standing(0, eyes="closed", mouth_kind="open", tail_a=20) + sweat(50, 12) + sweat(8, 20),  # sweat
    }
    for n, body_svg in poses.items():
        write(f"dog1_{n}", DW, DH, body_svg)


CAT = "#9aa0b8"
CAT_DARK = "#6c7290"
CAT_LINE = "#4a4e66"
CW, CH = 84, 66


def cat_body(phase=0, crouch=0, eyes="open", tail_a=70, mouth="smirk", lean=0, legs_out=False):
    s = 20 * phase
    out = [f'<ellipse cx="42" cy="61" rx="26" ry="3.5" fill="#2d5a2a" fill-opacity="0.22"/>']

    def cleg(x, y, ang, ln=15):
        a = math.radians(ang)
        x2, y2 = x + math.sin(a) * ln, y + math.cos(a) * ln
        return (f'<line x1="{x}" y1="{y}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{CAT_LINE}" stroke-width="9" stroke-linecap="round"/>'
                f'<line x1="{x}" y1="{y}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{CAT}" stroke-width="6" stroke-linecap="round"/>')
    by = 38 + crouch
    a = math.radians(tail_a)
    tx, ty = 66 + math.cos(a) * 20, by - 4 - math.sin(a) * 20
    out.append(f'<path d="M64 {by - 2} Q{76} {by - 14} {tx:.1f} {ty:.1f}" fill="none" stroke="{CAT_LINE}" stroke-width="8" stroke-linecap="round"/>')
    out.append(f'<path d="M64 {by - 2} Q{76} {by - 14} {tx:.1f} {ty:.1f}" fill="none" stroke="{CAT}" stroke-width="5" stroke-linecap="round"/>')
    sp = 35 if legs_out else 0
    out.append(cleg(58, by + 4, -s - sp, 15 - crouch * 0.5))
    out.append(cleg(30, by + 4, s + sp, 15 - crouch * 0.5))
    out.append(f'<g transform="rotate({lean} 44 {by})"><ellipse cx="44" cy="{by}" rx="22" ry="11" fill="{CAT}" stroke="{CAT_LINE}" stroke-width="2"/>'
               f'<path d="M40 {by - 10} q3 6 0 10 M50 {by - 10} q3 6 0 10" stroke="{CAT_DARK}" stroke-width="2.5" fill="none"/></g>')
    out.append(cleg(62, by + 5, s + sp, 14 - crouch * 0.5))
    out.append(cleg(34, by + 5, -s - sp, 14 - crouch * 0.5))
    hx, hy = 20, by - 12 + crouch * 0.3
    out.append(f'<path d="M{hx - 12} {hy - 5} l1 -13 l9 7 z M{hx + 4} {hy - 9} l8 -9 l2 13 z" fill="{CAT}" stroke="{CAT_LINE}" stroke-width="2" stroke-linejoin="round"/>')
    out.append(f'<ellipse cx="{hx}" cy="{hy}" rx="14" ry="12" fill="{CAT}" stroke="{CAT_LINE}" stroke-width="2"/>')
    if eyes == "open":
        out.append(f'<ellipse cx="{hx - 6}" cy="{hy - 1}" rx="2.8" ry="3.4" fill="#f2d45a"/><ellipse cx="{hx + 5}" cy="{hy - 1}" rx="2.8" ry="3.4" fill="#f2d45a"/>'
                   f'<path d="M{hx - 6} {hy - 3.5} v5 M{hx + 5} {hy - 3.5} v5" stroke="#222" stroke-width="1.4"/>')
    elif eyes == "sly":
        out.append(f'<path d="M{hx - 9} {hy - 1} q3 -3 6 0 M{hx + 2} {hy - 1} q3 -3 6 0" stroke="#222" stroke-width="1.8" fill="#f2d45a"/>')
    elif eyes == "fright":
        out.append(f'<circle cx="{hx - 6}" cy="{hy - 1}" r="3.5" fill="#fff" stroke="#222" stroke-width="1"/><circle cx="{hx + 5}" cy="{hy - 1}" r="3.5" fill="#fff" stroke="#222" stroke-width="1"/>'
                   f'<circle cx="{hx - 6}" cy="{hy - 1}" r="1.2" fill="#222"/><circle cx="{hx + 5}" cy="{hy - 1}" r="1.2" fill="#222"/>')
    out.append(f'<path d="M{hx - 1} {hy + 4} l-2 2 l-2 -2 z" fill="#e88aa0"/>')
    if mouth == "smirk":
        out.append(f'<path d="M{hx - 7} {hy + 7} q3 2 4 -1 q1 3 4 1" fill="none" stroke="#222" stroke-width="1.2"/>')
    elif mouth == "hiss":
        out.append(f'<path d="M{hx - 8} {hy + 6} q5 7 10 0 z" fill="#b0443c" stroke="#222" stroke-width="1"/>'
                   f'<path d="M{hx - 6} {hy + 6} l1 2 M{hx} {hy + 6} l-1 2" stroke="#fff" stroke-width="1"/>')
    out.append(f'<g stroke="{CAT_LINE}" stroke-width="1" opacity="0.8"><path d="M{hx - 12} {hy + 4} h-8 M{hx - 12} {hy + 6} l-7 3"/></g>')
    return "".join(out)


def cat_runs():
    write("cat_walkup_1", CW, CH, cat_body(1))
    write("cat_walkup_2", CW, CH, cat_body(-1, tail_a=80))
    # Along the bottom the pictures face right: the game mirrors them when the cat walks left.
    write("cat_walkdown_1", CW, CH, cat_body(1, tail_a=60, eyes="sly"), mirror=True)
    write("cat_walkdown_2", CW, CH, cat_body(-1, tail_a=75, eyes="sly"), mirror=True)
    write("cat_stareup_1", CW, CH, cat_body(0, crouch=6, eyes="open", tail_a=40))
    write("cat_stareup_2", CW, CH, cat_body(0, crouch=6, eyes="sly", tail_a=55))
    write("cat_staredown_1", CW, CH, cat_body(0, crouch=6, eyes="open", tail_a=40, lean=6), mirror=True)
    write("cat_staredown_2", CW, CH, cat_body(0, crouch=6, eyes="sly", tail_a=55, lean=6), mirror=True)
    speed = '<g stroke="#ffffff" stroke-width="2.5" stroke-linecap="round" opacity="0.9"><path d="M70 20 h10"/><path d="M72 30 h10"/><path d="M70 40 h8"/></g>'
    write("cat_escape_1", CW, CH, cat_body(1.5, eyes="fright", tail_a=10, mouth="none", legs_out=True) + speed
          + sweat(34, 8))
    write("cat_escape_2", CW, CH, cat_body(-1.5, eyes="fright", tail_a=20, mouth="none") + speed)
    write("cat_attackstep_1", CW, CH, cat_body(1.5, eyes="sly", tail_a=30, legs_out=True) + speed)
    write("cat_attackstep_2", CW, CH, cat_body(-1.5, eyes="sly", tail_a=40) + speed)
    claws = '<g stroke="#e05a3a" stroke-width="2" stroke-linecap="round"><path d="M2 30 l8 -6 M2 38 l9 -3 M3 46 l8 0"/></g>'
    write("cat_attack_1", CW, CH, cat_body(1.8, crouch=-2, eyes="open", tail_a=85, mouth="hiss", legs_out=True, lean=-8) + claws)
    write("cat_attack_2", CW, CH, cat_body(-1.8, crouch=-2, eyes="open", tail_a=95, mouth="hiss", lean=-8) + claws)


def props():
    bowl = ('<ellipse cx="28" cy="30" rx="24" ry="3.5" fill="#2d5a2a" fill-opacity="0.22"/>'
            '<path d="M4 14 h48 l-6 16 h-36 z" fill="#4a90d9" stroke="#2e5f9a" stroke-width="2" stroke-linejoin="round"/>'
            '<ellipse cx="28" cy="14" rx="24" ry="5" fill="#6cb0f0" stroke="#2e5f9a" stroke-width="2"/>'
            '<path d="M18 22 l3 3 l3 -3 l3 3 l3 -3 l3 3 l3 -3" fill="none" stroke="#ffffff" stroke-width="1.5" opacity="0.8"/>')
    kibble = "#b86a2e"

    def heap(n):
        pts = [(18, 11), (26, 9), (34, 11), (22, 7), (30, 6)] if n == 1 else \
              [(14, 11), (20, 8), (26, 6), (32, 8), (38, 11), (22, 3), (30, 2), (26, -1), (17, 5), (35, 5)]
        mound = ('<ellipse cx="28" cy="12" rx="18" ry="4" fill="#d8904a"/>' if n == 1 else
                 '<path d="M10 13 q18 -20 36 0 z" fill="#d8904a"/>')
        return mound + "".join(f'<circle cx="{x}" cy="{y + 2}" r="3.2" fill="{kibble}" stroke="#7a4220" stroke-width="1"/>' for x, y in pts)
    write("dog_bowl", 56, 34, f'<g transform="translate(0 2)">{bowl}</g>')
    write("dog_food_1", 56, 34, f'<g transform="translate(0 2)">{bowl}{heap(1)}</g>')
    write("dog_food_2", 56, 34, f'<g transform="translate(0 2)">{bowl}{heap(2)}</g>')
    write("dog_bone", 26, 14, '<path d="M6 4 a3.2 3.2 0 1 1 1 -0 h12 a3.2 3.2 0 1 1 1 0 a3.2 3.2 0 1 1 -1 6 h-12 a3.2 3.2 0 1 1 -1 -6 z" '
                              'transform="translate(0 1)" fill="#fff6e6" stroke="#b88a4a" stroke-width="1.6" stroke-linejoin="round"/>')
    write("dog_love_gauge_frame", 74, 14, '<rect x="1" y="1" width="72" height="12" rx="6" fill="#5a3a20" fill-opacity="0.35" stroke="#7a5230" stroke-width="2"/>')
    write("dog_love_gauge_fill", 68, 8, '<rect width="68" height="8" rx="4" fill="#ff7aa2"/><rect x="3" y="1" width="62" height="3" rx="1.5" fill="#fff" fill-opacity="0.5"/>')
    write("dog_bone_gauge_frame", 74, 10, '<rect x="1" y="1" width="72" height="8" rx="4" fill="#5a3a20" fill-opacity="0.35" stroke="#7a5230" stroke-width="1.6"/>')
    write("dog_bone_gauge_fill", 68, 6, '<rect width="68" height="6" rx="3" fill="#f5c542"/><rect x="3" y="1" width="62" height="2" rx="1" fill="#fff" fill-opacity="0.55"/>')
    write("effect_heart", 18, 16, heart(1, 0, 1.0))
    write("effect_stroke", 48, 44,
          heart(8, 8, 2.0) + '<g fill="#fff6a0"><path d="M40 4 q0 5 5 5 q-5 0 -5 5 q0 -5 -5 -5 q5 0 5 -5z"/>'
          '<path d="M6 30 q0 4 4 4 q-4 0 -4 4 q0 -4 -4 -4 q4 0 4 -4z"/></g>')
    write("effect_spray", 90, 70,
          '<g fill="#e8f7ff" stroke="#6ab8e8" stroke-width="2">'
          '<path d="M45 60 q-18 -10 -10 -34 q6 14 10 8 q2 -18 12 -26 q-2 20 4 24 q8 -10 14 -6 q-8 10 -6 20 q-10 12 -24 14 z"/></g>'
          '<g fill="#8fd3f5"><circle cx="14" cy="30" r="5"/><circle cx="78" cy="22" r="4"/><circle cx="22" cy="12" r="3"/>'
          '<circle cx="68" cy="50" r="3.5"/><circle cx="8" cy="52" r="3"/></g>'
          '<g stroke="#e05a3a" stroke-width="3" stroke-linecap="round"><path d="M30 38 l10 -8 M34 46 l12 -6 M38 54 l12 -4"/></g>')


def main():
    os.makedirs(OUT, exist_ok=True)
    dog_runs()
    dog_learned()
    cat_runs()
    props()


if __name__ == "__main__":
    main()
