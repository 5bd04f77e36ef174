#!/usr/bin/python3
"""Draws Vok, the game's mascot, and everything made from him.

Writes (paths relative to the repository root):
  assets/images/sprites.png     2048 x 1152 sprite sheet: eleven 384 x 384 poses
                                and the 64 x 64 white glow dot
  assets/images/mascot.png      242 x 300 welcoming Vok for the title screen
  assets/images/title_logo.png  857 x 360 Danish title lettering with Vok
  assets/icon/vok-mirdal.png    256 x 256 desktop icon (and a 48 x 48 one)

Run:  /usr/bin/python3 tools/vok/make_vok.py [--only sprites|mascot|logo|icon]
Needs Debian's python3-cairo, python3-pil and python3-numpy and the font
NotoSans-Black.ttf from fonts-noto-extra. The output is the same bytes on every run.

Vok is drawn in a 384 x 384 cell with the ground line at GROUND and his middle
at CX. Every part is a closed path; the whole figure gets a cream sticker rim and
a thick dark outline, then each part is filled in z-order with a thin inner line,
a soft gradient, a shaded crescent on its lower right and a highlight.
"""

import argparse
import math
import os
import struct
import sys
import time
import zlib

import cairo
import numpy as np
from PIL import Image, ImageDraw, ImageFont, ImageFilter

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

CELL = 384
CX = 192.0
GROUND = 360.0          # his ankles in every standing and walking frame
SOLE = 367.0            # the lowest point of his grounded boots (fill, not outline)

OUTLINE_W = 9.0         # outer dark outline, beyond the fill
RIM_W = 5.0             # cream rim beyond the outline
INNER_W = 3.2           # line between overlapping parts (half of it shows)

# Palette (r, g, b in 0..1)
def rgb(h):
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0)

INK = rgb("2b1633")        # outline: deep plum
RIM = rgb("fff3d6")        # sticker rim: warm cream
RED = rgb("e5392b")        # cap and tunic
RED_DARK = rgb("b8262a")   # far sleeve
GOLD = rgb("ffc531")       # cap band, pompom, emblem, hair
BLUE = rgb("2f5fb3")       # trousers
BOOT = rgb("5a3320")       # boots
SKIN = rgb("ffd1a6")
SKIN_DARK = rgb("f0b083")
CHEEK = rgb("ff7e7e")
MOUTH = rgb("7a1f2e")
TONGUE = rgb("ff7f86")
WHITE = (1.0, 1.0, 1.0)


def mix(a, b, t):
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(3))


def lighter(c, t):
    return mix(c, (1.0, 1.0, 0.94), t)


def darker(c, t):
    return mix(c, (0.10, 0.02, 0.12), t)


# ---------------------------------------------------------------- path helpers

def path_ellipse(ctx, cx, cy, rx, ry, rot=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(rot))
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.close_path()
    ctx.restore()


def path_capsule(ctx, p1, p2, r1, r2=None):
    """A rounded limb segment from p1 (radius r1) to p2 (radius r2)."""
    if r2 is None:
        r2 = r1
    dx, dy = p2[0] - p1[0], p2[1] - p1[1]
    d = math.hypot(dx, dy)
    if d < 0.01:
        ctx.new_sub_path()
        ctx.arc(p1[0], p1[1], max(r1, r2), 0, 2 * math.pi)
        ctx.close_path()
        return
    a = math.atan2(dy, dx)
    # tangent correction for unequal radii
    s = max(-0.99, min(0.99, (r1 - r2) / d))
    b = math.acos(s)
    ctx.new_sub_path()
    ctx.arc(p2[0], p2[1], r2, a - b, a + b)
    ctx.arc(p1[0], p1[1], r1, a + b, a - b + 2 * math.pi)
    ctx.close_path()


def path_poly_smooth(ctx, pts, tension=0.5):
    """Closed Catmull-Rom curve through pts."""
    n = len(pts)
    ctx.new_sub_path()
    ctx.move_to(*pts[0])
    for i in range(n):
        p0 = pts[(i - 1) % n]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()


def polar(origin, length, angle_deg):
    """Point at `length` from origin; angle 0 points down, positive turns to +x."""
    a = math.radians(angle_deg)
    return (origin[0] + length * math.sin(a), origin[1] + length * math.cos(a))


# ---------------------------------------------------------------- parts

class Part:
    def __init__(self, path, colour, shade=True, deco=None, inner=True, crescent=(7, -9),
                 highlight=None):
        self.path = path          # fn(ctx) that adds the closed path
        self.colour = colour
        self.shade = shade
        self.deco = deco          # fn(ctx) drawn after the fill, clipped to nothing
        self.inner = inner
        self.crescent = crescent  # offset of the lit shape; the rest gets shaded
        self.highlight = highlight  # fn(ctx) path of a soft highlight


def render_parts(ctx, parts):
    """The whole figure: its sticker rim and outline, then every part in z-order."""
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    # sticker rim and outer outline: the union of every part, grown
    for colour, w in ((RIM, OUTLINE_W + RIM_W), (INK, OUTLINE_W)):
        ctx.set_source_rgb(*colour)
        for p in parts:
            ctx.new_path()
            p.path(ctx)
            ctx.set_line_width(2 * w)
            ctx.stroke_preserve()
            ctx.fill()
    for p in parts:
        render_part(ctx, p)


def render_part(ctx, p):
    """One part: inner line, gradient fill, shaded crescent, highlight, decoration."""
    if p.inner:
        ctx.new_path()
        p.path(ctx)
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(2 * INNER_W)
        ctx.stroke()
    ctx.new_path()
    p.path(ctx)
    x0, y0, x1, y1 = ctx.fill_extents()
    if p.shade:
        w, h = x1 - x0, y1 - y0
        g = cairo.RadialGradient(x0 + 0.32 * w, y0 + 0.28 * h, 0,
                                 x0 + 0.32 * w, y0 + 0.28 * h, 0.95 * max(w, h))
        g.add_color_stop_rgb(0.0, *lighter(p.colour, 0.22))
        g.add_color_stop_rgb(0.55, *p.colour)
        g.add_color_stop_rgb(1.0, *darker(p.colour, 0.12))
        ctx.set_source(g)
    else:
        ctx.set_source_rgb(*p.colour)
    ctx.fill()
    if p.shade and p.crescent:
        render_crescent(ctx, p)
    if p.highlight:
        ctx.save()
        ctx.new_path()
        p.path(ctx)
        ctx.clip()
        ctx.new_path()
        p.highlight(ctx)
        ctx.set_source_rgba(1, 1, 0.96, 0.42)
        ctx.fill()
        ctx.restore()
    if p.deco:
        ctx.save()
        p.deco(ctx)
        ctx.restore()


def render_crescent(ctx, p):
    """Shades the part, then wipes the shade off where the part, moved towards the light,
    still covers it: a crescent on the side away from the light."""
    ctx.save()
    ctx.push_group()
    ctx.new_path()
    p.path(ctx)
    ctx.set_source_rgba(*darker(p.colour, 0.55), 0.26)
    ctx.fill()
    ctx.translate(-p.crescent[0], p.crescent[1])
    p.path(ctx)
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint()
    ctx.restore()


# ---------------------------------------------------------------- face

def draw_eye(ctx, x, y, state, sx=1.0, look=(0.0, 0.0)):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    if state == "open":
        path_ellipse(ctx, x, y, 11.5 * sx, 17)
        ctx.set_source_rgb(*INK)
        ctx.fill()
        path_ellipse(ctx, x - 3.5 * sx + look[0], y - 6 + look[1], 5.0 * sx, 5.5)
        ctx.set_source_rgb(*WHITE)
        ctx.fill()
        path_ellipse(ctx, x + 4 * sx + look[0], y + 7 + look[1], 2.2 * sx, 2.4)
        ctx.fill()
    elif state == "blink":       # closed, lids down: a soft downward curve
        ctx.new_path()
        ctx.move_to(x - 12 * sx, y + 1)
        ctx.curve_to(x - 6 * sx, y + 8, x + 6 * sx, y + 8, x + 12 * sx, y + 1)
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(6.5)
        ctx.stroke()
    elif state == "happy":       # shut tight with joy: an upward arch
        ctx.new_path()
        ctx.move_to(x - 13 * sx, y + 5)
        ctx.curve_to(x - 7 * sx, y - 10, x + 7 * sx, y - 10, x + 13 * sx, y + 5)
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(7)
        ctx.stroke()


def draw_mouth(ctx, x, y, kind, w=1.0):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    if kind == "smile":
        ctx.new_path()
        ctx.move_to(x - 14 * w, y - 3)
        ctx.curve_to(x - 7 * w, y + 8, x + 7 * w, y + 8, x + 14 * w, y - 3)
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(5.5)
        ctx.stroke()
    elif kind in ("open", "wide"):
        big = 1.25 if kind == "wide" else 1.0
        ctx.new_path()
        ctx.move_to(x - 17 * w * big, y - 5)
        ctx.curve_to(x - 12 * w * big, y + 20 * big, x + 12 * w * big, y + 20 * big,
                     x + 17 * w * big, y - 5)
        ctx.close_path()
        ctx.set_source_rgb(*MOUTH)
        ctx.fill_preserve()
        ctx.save()
        ctx.clip_preserve()
        ctx.new_path()
        path_ellipse(ctx, x + 1 * w, y + 15 * big, 11 * w * big, 8 * big)
        ctx.set_source_rgb(*TONGUE)
        ctx.fill()
        ctx.restore()
        ctx.new_path()
        ctx.move_to(x - 17 * w * big, y - 5)
        ctx.curve_to(x - 12 * w * big, y + 20 * big, x + 12 * w * big, y + 20 * big,
                     x + 17 * w * big, y - 5)
        ctx.close_path()
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(4.5)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()


def draw_cheeks(ctx, pts):
    for (x, y, sx) in pts:
        g = cairo.RadialGradient(x, y, 0, x, y, 13)
        g.add_color_stop_rgba(0, *CHEEK, 0.75)
        g.add_color_stop_rgba(1, *CHEEK, 0.0)
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(sx, 0.75)
        ctx.translate(-x, -y)
        ctx.set_source(g)
        ctx.arc(x, y, 13, 0, 2 * math.pi)
        ctx.fill()
        ctx.restore()


# ---------------------------------------------------------------- front view

def front_parts(pose):
    """Vok facing the viewer. pose keys (all optional):
    arms: (left_deg, right_deg) angle of each upper arm from hanging down,
          positive outwards; elbows: (left_deg, right_deg) extra bend of the forearm
    legs: (left_deg, right_deg) spread of each leg, positive outwards
    lift: how far his boots are above the ground (mid-jump)
    squash: 0 normal, 1 deep crouch
    eyes: open / blink / happy; mouth: smile / open / wide
    tip: lean of the cap's tip in degrees (positive to his left, screen right)
    """
    arms = pose.get("arms", (10, 10))
    lift = pose.get("lift", 0.0)
    squash = pose.get("squash", 0.0)
    stretch = pose.get("stretch", 0.0)

    leg_len = 50 * (1 - 0.45 * squash) + 6 * stretch
    foot_y = GROUND - 13 - lift
    hip_y = foot_y - leg_len
    body_h = 92 * (1 - 0.10 * squash) + 6 * stretch
    neck_y = hip_y - body_h + 10
    hx, hy = (CX, neck_y - 60 + 6 * squash)
    hr = 71.0

    parts = front_legs(hip_y, leg_len, lift, pose.get("legs", (4, 4)), pose.get("knees", (0, 0)))
    arm_parts = front_arms(neck_y, arms, pose.get("elbows", (0, 0)), pose.get("open", ()))
    # hanging arms lie over the tunic's sides; raised arms are thrown up beside the
    # head, in front of it, so the hands stay visible
    raised = [a > 70 for a in arms]
    parts.append(front_tunic(neck_y, hip_y + 4, squash))
    parts.extend(arm_parts[0:2] if not raised[0] else [])
    parts.extend(arm_parts[2:4] if not raised[1] else [])
    parts.extend(front_head(hx, hy, hr, pose.get("eyes", "open"), pose.get("mouth", "smile")))
    parts.extend(cap_front(hx, hy, hr, pose.get("tip", 14)))
    parts.extend(arm_parts[0:2] if raised[0] else [])
    parts.extend(arm_parts[2:4] if raised[1] else [])
    return parts


def front_legs(hip_y, leg_len, lift, legs, knees):
    """Both legs, spread outwards under the tunic, then both boots."""
    legs_pts = []
    for side, ang, knee in ((-1, legs[0], knees[0]), (1, legs[1], knees[1])):
        hip = (CX + side * 23, hip_y - 6)
        if knee:
            k = polar(hip, leg_len * 0.55, side * (ang + knee))
            f = polar(k, leg_len * 0.55, side * (ang - knee * 0.6))
        else:
            k = None
            f = polar(hip, leg_len, side * ang)
        legs_pts.append((side, hip, k, f))

    def leg_path(hip, k, f):
        def fn(ctx):
            if k:
                path_capsule(ctx, hip, k, 15, 14)
                path_capsule(ctx, k, f, 14, 13)
            else:
                path_capsule(ctx, hip, f, 15, 13)
        return fn

    parts = []
    for side, hip, k, f in legs_pts:
        parts.append(Part(leg_path(hip, k, f), BLUE, crescent=(5, -4)))
    for side, hip, k, f in legs_pts:
        bx = f[0] + side * 7
        by = SOLE - lift - boot_half_height(27, 16, side * 6)
        parts.append(Part((lambda bx, by, side: lambda ctx: path_ellipse(
            ctx, bx, by, 27, 16, side * 6))(bx, by, side), BOOT, crescent=(4, -6),
            highlight=(lambda bx, by: lambda ctx: path_ellipse(ctx, bx - 8, by - 7, 11, 5))(bx, by)))
    return parts


def front_arms(neck_y, arms, elbows, open_hands):
    """Sleeve and hand of his right arm, then of his left. open_hands holds the sides
    (-1 his right, 1 his left) whose hands are open."""
    arm_parts = []
    for side, ang, elb in ((-1, arms[0], elbows[0]), (1, arms[1], elbows[1])):
        sh = (CX + side * 38, neck_y + 20)
        e = polar(sh, 37, side * ang)
        h = polar(e, 34, side * (ang + elb))

        def sleeve(ctx, sh=sh, e=e, h=h):
            path_capsule(ctx, sh, e, 15, 13.5)
            path_capsule(ctx, e, h, 13.5, 12)

        is_open = side in open_hands
        arm_parts.append(Part(sleeve, RED, crescent=(4, -4)))
        arm_parts.append(Part((lambda h, e, o: lambda ctx: path_hand(ctx, e, h, o))(h, e, is_open),
                              SKIN, crescent=(3, -4),
                              deco=(lambda h, e: lambda ctx: hand_fingers(ctx, e, h))(h, e)
                              if is_open else None))
    return arm_parts


def front_tunic(neck_y, hem_y, squash):
    """A bell from the neck to the hem, with a gold puzzle-piece emblem."""
    top_w = 40
    hem_w = 66 + 6 * squash
    tunic_pts = [
        (CX - top_w, neck_y + 8), (CX, neck_y - 2), (CX + top_w, neck_y + 8),
        (CX + hem_w - 6, hem_y - 30), (CX + hem_w, hem_y - 2),
        (CX + hem_w * 0.45, hem_y + 5), (CX, hem_y + 2), (CX - hem_w * 0.45, hem_y + 5),
        (CX - hem_w, hem_y - 2), (CX - hem_w + 6, hem_y - 30),
    ]

    def tunic(ctx):
        path_poly_smooth(ctx, tunic_pts, 0.55)

    def emblem(ctx):
        ey = neck_y + (hem_y - neck_y) * 0.52
        puzzle_piece(ctx, CX, ey, 17)

    return Part(tunic, RED, deco=emblem, crescent=(9, -8),
                highlight=lambda ctx: path_ellipse(ctx, CX - 30, neck_y + 34, 14, 22, 20))


def front_head(hx, hy, hr, eyes, mouth):
    """Ears, the head with its face, and the golden tufts of hair at the temples."""
    def head_path(ctx):
        path_ellipse(ctx, hx, hy, hr, hr * 0.93)

    def face(ctx):
        ey = hy + 6
        draw_cheeks(ctx, [(hx - 44, hy + 28, 1.1), (hx + 44, hy + 28, 1.1)])
        draw_eye(ctx, hx - 26, ey, eyes)
        draw_eye(ctx, hx + 26, ey, eyes)
        draw_mouth(ctx, hx, hy + 38, mouth)
        # nose
        path_ellipse(ctx, hx, hy + 25, 9, 7)
        ctx.set_source_rgb(*SKIN_DARK)
        ctx.fill_preserve()
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(2.6)
        ctx.stroke()
        path_ellipse(ctx, hx - 3, hy + 22, 3, 2)
        ctx.set_source_rgba(1, 1, 1, 0.8)
        ctx.fill()

    parts = []
    for side in (-1, 1):
        parts.append(Part((lambda s: lambda ctx: path_ellipse(
            ctx, hx + s * (hr - 4), hy + 14, 15, 19, s * 10))(side), SKIN, crescent=(3, -3)))
    parts.append(Part(head_path, SKIN, deco=face, crescent=(8, -9),
                      highlight=lambda ctx: path_ellipse(ctx, hx - 34, hy - 6, 14, 10, -25)))
    for side in (-1, 1):
        parts.append(Part((lambda s: lambda ctx: hair_tuft(ctx, hx + s * 52, hy - 30, s))(side),
                          GOLD, crescent=(3, -3)))
    return parts


def path_hand(ctx, e, h, is_open):
    """A fist, or an open mitten with its thumb turned towards his head."""
    dx, dy = h[0] - e[0], h[1] - e[1]
    d = math.hypot(dx, dy) or 1
    ux, uy = dx / d, dy / d
    if not is_open:
        path_ellipse(ctx, h[0] + ux * 8, h[1] + uy * 8, 15, 15)
        return
    rot = math.degrees(math.atan2(uy, ux))
    c = (h[0] + ux * 12, h[1] + uy * 12)
    path_ellipse(ctx, c[0], c[1], 19, 15, rot)
    # the thumb sticks out on the side nearer the body's middle line
    px, py = -uy, ux
    if (c[0] + px * 10 - CX) ** 2 > (c[0] - px * 10 - CX) ** 2:
        px, py = -px, -py
    t = (c[0] + px * 13 - ux * 3, c[1] + py * 13 - uy * 3)
    path_ellipse(ctx, t[0], t[1], 10, 6.5, rot - 40 * (1 if px * uy - py * ux > 0 else -1))


def hand_fingers(ctx, e, h):
    dx, dy = h[0] - e[0], h[1] - e[1]
    d = math.hypot(dx, dy) or 1
    ux, uy = dx / d, dy / d
    px, py = -uy, ux
    c = (h[0] + ux * 12, h[1] + uy * 12)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(2.6)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for k in (-5, 4):
        a = (c[0] + ux * 17 + px * k, c[1] + uy * 17 + py * k)
        b = (c[0] + ux * 8 + px * k, c[1] + uy * 8 + py * k)
        ctx.new_path()
        ctx.move_to(*a)
        ctx.line_to(*b)
        ctx.stroke()


def boot_half_height(rx, ry, rot_deg):
    """Half the vertical extent of a boot ellipse turned by rot_deg."""
    a = math.radians(rot_deg)
    return math.sqrt((rx * math.sin(a)) ** 2 + (ry * math.cos(a)) ** 2)


def hair_tuft(ctx, x, y, side):
    pts = [(x - side * 14, y - 10), (x + side * 10, y - 12), (x + side * 20, y + 10),
           (x + side * 8, y + 26), (x + side * 4, y + 10), (x - side * 8, y + 18)]
    path_poly_smooth(ctx, pts, 0.45)


def puzzle_piece(ctx, x, y, s):
    """A small jigsaw piece: a square with a knob on top and on the right."""
    def piece(ctx):
        ctx.new_path()
        ctx.move_to(x - s, y - s)
        ctx.line_to(x - 0.35 * s, y - s)
        ctx.arc(x, y - s - 0.12 * s, 0.45 * s, math.radians(160), math.radians(380))
        ctx.line_to(x + s, y - s)
        ctx.line_to(x + s, y - 0.35 * s)
        ctx.arc(x + s + 0.12 * s, y, 0.45 * s, math.radians(250), math.radians(470))
        ctx.line_to(x + s, y + s)
        ctx.line_to(x - s, y + s)
        ctx.close_path()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    piece(ctx)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(6)
    ctx.stroke()
    piece(ctx)
    ctx.set_source_rgb(*GOLD)
    ctx.fill()
    path_ellipse(ctx, x - 0.45 * s, y - 0.45 * s, 0.28 * s, 0.2 * s, -30)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.fill()


def cap_front(hx, hy, hr, tip):
    """Pointed red cap with a gold band and a pompom; the tip flops to one side."""
    base_y = hy - 32
    band_h = 20
    t = math.radians(tip)
    top = (hx + math.sin(t) * 70, base_y - 86 - math.cos(t) * 8)
    flop = (top[0] + math.sin(t) * 40 + 8, top[1] + 26)

    def cap(ctx):
        ctx.new_sub_path()
        ctx.move_to(hx - hr - 3, base_y + 4)
        ctx.curve_to(hx - hr + 6, base_y - 60, top[0] - 40, top[1] + 10, top[0], top[1])
        ctx.curve_to(top[0] + 28, top[1] - 6, flop[0] + 6, flop[1] - 14, flop[0], flop[1])
        ctx.curve_to(flop[0] - 12, flop[1] - 6, top[0] + 14, top[1] + 20, top[0] + 22, top[1] + 34)
        ctx.curve_to(hx + hr - 18, base_y - 50, hx + hr + 4, base_y - 30, hx + hr + 3, base_y + 4)
        ctx.close_path()

    def band(ctx):
        ctx.new_sub_path()
        ctx.move_to(hx - hr - 8, base_y - 2)
        ctx.curve_to(hx - 40, base_y - 18, hx + 40, base_y - 18, hx + hr + 8, base_y - 2)
        ctx.curve_to(hx + hr + 12, base_y + band_h * 0.5, hx + hr + 6, base_y + band_h,
                     hx + hr + 2, base_y + band_h)
        ctx.curve_to(hx + 40, base_y + band_h - 14, hx - 40, base_y + band_h - 14,
                     hx - hr - 2, base_y + band_h)
        ctx.curve_to(hx - hr - 6, base_y + band_h, hx - hr - 12, base_y + band_h * 0.5,
                     hx - hr - 8, base_y - 2)
        ctx.close_path()

    def pompom(ctx):
        path_ellipse(ctx, flop[0], flop[1] + 6, 17, 17)

    return [
        Part(cap, RED, crescent=(9, -8),
             highlight=lambda ctx: path_ellipse(ctx, hx - 30, base_y - 42, 10, 22, 25)),
        Part(band, GOLD, crescent=(5, -5)),
        Part(pompom, GOLD, crescent=(5, -5),
             highlight=lambda ctx: path_ellipse(ctx, flop[0] - 6, flop[1], 6, 4, -30)),
    ]


# ---------------------------------------------------------------- side view (walking right)

SIDE_LEG_LEN = 57.0
SIDE_SPREAD = 31.0                      # leg angle at the contacts
SIDE_BOOT_RX, SIDE_BOOT_RY = 28.0, 15.0

# (angle, lifted?) of the near and the far leg in each phase; angle positive = forwards
SIDE_STRIDES = [((SIDE_SPREAD, False), (-SIDE_SPREAD, False)),
                ((3, False), (0, True)),
                ((-SIDE_SPREAD, False), (SIDE_SPREAD, False)),
                ((0, True), (3, False))]


def side_parts(phase):
    """Vok walking to the right. phase 0..3: 0 near leg ahead (contact), 1 passing
    (near leg carries him, far leg swings through), 2 far leg ahead (contact),
    3 passing (far leg carries him). The grounded boots always rest on SOLE; he dips
    a little at the contacts, where his legs are slanted, as a walker does."""
    near, far = SIDE_STRIDES[phase]
    support = near if not near[1] else far
    # the carrying knee gives a little while the other leg passes, which halves the dip
    reach = math.cos(math.radians(support[0])) if support[0] > 5 or support[0] < -5 else 0.93
    hip_y = side_ground_ankle_y(side_boot_rot(support[0])) - SIDE_LEG_LEN * reach
    neck_y = hip_y - 80
    hx, hy = CX + 10, neck_y - 58
    hr = 69.0
    hip = (CX - 2, hip_y - 4)
    # arms swing against the legs: the near arm goes back while the near leg is ahead
    arm_sw = [-34, 0, 34, 0][phase]
    sh = (CX + 2, neck_y + 22)

    parts = []
    parts += side_arm(sh, -arm_sw, False)
    parts += side_leg((hip[0] - 5, hip[1]), far[0], far[1], False)
    parts += side_leg((hip[0] + 5, hip[1]), near[0], near[1], True)
    parts.append(side_tunic(neck_y, hip_y - 2))
    parts.extend(side_head(hx, hy, hr))
    parts.extend(cap_side(hx, hy, hr, phase))
    parts += side_arm(sh, arm_sw, True)
    return parts


def side_ground_ankle_y(rot):
    """Ankle height of a grounded boot turned by rot degrees."""
    return SOLE - boot_half_height(SIDE_BOOT_RX, SIDE_BOOT_RY, rot) - 4


def side_boot_rot(ang):
    """The boot's tilt for a leg angle: toes up ahead, heel up behind."""
    return -10.0 if ang > 5 else (14.0 if ang < -5 else 0.0)


def side_leg(hip, ang, lifted, near_leg):
    """Leg and boot; the far one darker."""
    if lifted:
        # swinging through: knee forwards, foot tucked up under him
        k = (hip[0] + 17, hip[1] + 28)
        f = (hip[0] - 6, side_ground_ankle_y(20) - 19)
        rot = 20.0
    else:
        a = math.radians(ang)
        rot = side_boot_rot(ang)
        f = (hip[0] + math.sin(a) * SIDE_LEG_LEN, side_ground_ankle_y(rot))
        # the hip sits a touch lower than the exact length asks: bend the knee a bit
        mid = (0.5 * (hip[0] + f[0]), 0.5 * (hip[1] + f[1]))
        d = math.hypot(f[0] - hip[0], f[1] - hip[1])
        bend = math.sqrt(max(0.0, (SIDE_LEG_LEN / 2) ** 2 - (d / 2) ** 2))
        k = (mid[0] + bend, mid[1])
    colour = BLUE if near_leg else darker(BLUE, 0.25)
    boot_c = BOOT if near_leg else darker(BOOT, 0.3)

    def lp(ctx):
        path_capsule(ctx, hip, k, 15, 14)
        path_capsule(ctx, k, f, 14, 13)

    def bp(ctx):
        path_ellipse(ctx, f[0] + 11, f[1] + 4, SIDE_BOOT_RX, SIDE_BOOT_RY, rot)

    return [Part(lp, colour, crescent=(4, -4)),
            Part(bp, boot_c, crescent=(4, -6),
                 highlight=lambda ctx: path_ellipse(ctx, f[0] + 4, f[1] - 4, 11, 4.5, rot))]


def side_arm(sh, ang, near_arm):
    """Sleeve and fist from the shoulder sh; the far one darker."""
    e = polar(sh, 35, ang)
    h = polar(e, 31, ang + (22 if ang > 0 else 8))
    c = RED if near_arm else RED_DARK

    def sp(ctx):
        path_capsule(ctx, sh, e, 14.5, 13)
        path_capsule(ctx, e, h, 13, 11.5)

    def hp(ctx):
        dx, dy = h[0] - e[0], h[1] - e[1]
        d = math.hypot(dx, dy) or 1
        path_ellipse(ctx, h[0] + dx / d * 7, h[1] + dy / d * 7, 14, 14)

    return [Part(sp, c, crescent=(4, -4)),
            Part(hp, SKIN if near_arm else SKIN_DARK, crescent=(3, -4))]


def side_tunic(neck_y, hem_y):
    """The tunic in profile, its emblem towards the front."""
    tunic_pts = [
        (CX - 30, neck_y + 6), (CX + 4, neck_y - 4), (CX + 34, neck_y + 8),
        (CX + 50, hem_y - 26), (CX + 55, hem_y - 2), (CX + 20, hem_y + 5),
        (CX - 20, hem_y + 4), (CX - 51, hem_y - 3), (CX - 46, hem_y - 30),
    ]

    def tunic(ctx):
        path_poly_smooth(ctx, tunic_pts, 0.55)

    def emblem(ctx):
        puzzle_piece(ctx, CX + 26, neck_y + (hem_y - neck_y) * 0.5, 13)

    return Part(tunic, RED, deco=emblem, crescent=(9, -8),
                highlight=lambda ctx: path_ellipse(ctx, CX - 22, neck_y + 32, 11, 20, 20))


def side_head(hx, hy, hr):
    """The head in profile: face, the hair over the back of it, nose and ear."""
    def head_path(ctx):
        path_ellipse(ctx, hx, hy, hr, hr * 0.93)

    def face(ctx):
        ey = hy + 6
        draw_cheeks(ctx, [(hx + 8, hy + 30, 1.0)])
        draw_eye(ctx, hx + 20, ey, "open", 0.92, (1.5, 0))
        draw_eye(ctx, hx + 54, ey, "open", 0.6, (1.0, 0))
        # a smile in profile, under the nose
        ctx.new_path()
        ctx.move_to(hx + 30, hy + 42)
        ctx.curve_to(hx + 38, hy + 50, hx + 50, hy + 49, hx + 57, hy + 41)
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(5.5)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()

    def nose(ctx):
        path_ellipse(ctx, hx + hr - 3, hy + 24, 10, 8.5)

    def ear(ctx):
        path_ellipse(ctx, hx - 22, hy + 14, 10, 13, -8)

    def back_hair(ctx):
        # golden hair over the back of his head, under the cap
        ctx.new_sub_path()
        ctx.move_to(hx - 12, hy - 40)
        ctx.curve_to(hx - 40, hy - 30, hx - 46, hy - 4, hx - 40, hy + 30)
        ctx.curve_to(hx - 48, hy + 24, hx - 60, hy + 26, hx - 64, hy + 22)
        ctx.curve_to(hx - 74, hy + 4, hx - 72, hy - 28, hx - 60, hy - 44)
        ctx.close_path()

    return [Part(head_path, SKIN, deco=face, crescent=(8, -9),
                 highlight=lambda ctx: path_ellipse(ctx, hx - 20, hy - 10, 12, 8, -25)),
            Part(back_hair, GOLD, crescent=(4, -4)),
            Part(nose, SKIN, crescent=(3, -4)),
            Part(ear, SKIN, crescent=(3, -3),
                 deco=lambda ctx: ear_inner(ctx, hx - 22, hy + 14))]


def ear_inner(ctx, x, y):
    ctx.new_path()
    ctx.arc(x + 2, y + 1, 6, math.radians(110), math.radians(250))
    ctx.set_source_rgb(*SKIN_DARK)
    ctx.set_line_width(3.5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def cap_side(hx, hy, hr, phase):
    """The cap seen from the side: its tip trails behind him and sways with his steps."""
    base_y = hy - 30
    sway = [0, 4, 0, -3][phase]
    top = (hx - 36, base_y - 82 + sway)
    flop = (top[0] - 44, top[1] + 30 + sway)

    def cap(ctx):
        ctx.new_sub_path()
        ctx.move_to(hx - hr - 4, base_y + 6)
        ctx.curve_to(hx - hr - 2, base_y - 30, top[0] - 22, top[1] + 26, top[0], top[1])
        ctx.curve_to(top[0] - 20, top[1] - 10, flop[0] + 8, flop[1] - 20, flop[0], flop[1])
        ctx.curve_to(flop[0] + 20, flop[1] - 4, top[0] + 6, top[1] + 10, top[0] + 30, top[1] + 8)
        ctx.curve_to(hx + 30, base_y - 64, hx + hr, base_y - 34, hx + hr + 4, base_y + 6)
        ctx.close_path()

    def band(ctx):
        ctx.new_sub_path()
        ctx.move_to(hx - hr - 8, base_y + 2)
        ctx.curve_to(hx - 40, base_y - 16, hx + 40, base_y - 18, hx + hr + 8, base_y - 2)
        ctx.curve_to(hx + hr + 12, base_y + 8, hx + hr + 6, base_y + 18, hx + hr + 2, base_y + 18)
        ctx.curve_to(hx + 40, base_y + 4, hx - 40, base_y + 6, hx - hr - 2, base_y + 22)
        ctx.curve_to(hx - hr - 8, base_y + 22, hx - hr - 12, base_y + 12, hx - hr - 8, base_y + 2)
        ctx.close_path()

    def pompom(ctx):
        path_ellipse(ctx, flop[0] - 4, flop[1] + 4, 17, 17)

    return [
        Part(cap, RED, crescent=(9, -8),
             highlight=lambda ctx: path_ellipse(ctx, hx - 20, base_y - 44, 10, 20, 30)),
        Part(band, GOLD, crescent=(5, -5)),
        Part(pompom, GOLD, crescent=(5, -5),
             highlight=lambda ctx: path_ellipse(ctx, flop[0] - 10, flop[1] - 2, 6, 4, -30)),
    ]


# ---------------------------------------------------------------- poses

POSES = [
    ("front", dict()),                                                      # 0 standing
    ("front", dict(eyes="blink")),                                          # 1 blink
    ("front", dict(arms=(112, 112), elbows=(58, 58), eyes="happy", mouth="open",
                   legs=(6, 6), tip=-10)),                                  # 2 cheer 1
    ("front", dict(arms=(128, 128), elbows=(6, 6), eyes="open", mouth="wide", open=(-1, 1),
                   legs=(12, 12), tip=22)),                                 # 3 cheer 2
    ("front", dict(arms=(12, 100), elbows=(0, 60), mouth="open", tip=-16, open=(1,))),  # 4 wave
    ("side", 0), ("side", 1), ("side", 2), ("side", 3),                     # 5..8 walk
    ("front", dict(arms=(88, 88), elbows=(-12, -12), legs=(30, 30), knees=(28, 28), open=(-1, 1),
                   squash=1.0, mouth="open", tip=8)),                       # 9 crouch
    ("front", dict(arms=(146, 146), elbows=(14, 14), legs=(40, 40), knees=(-26, -26), lift=10,
                   eyes="happy", mouth="wide", tip=-24, open=(-1, 1))),     # 10 mid-jump
]

SPRITE_RECTS = [(0, 0), (384, 0), (768, 0), (1152, 0), (1536, 0),
                (0, 384), (384, 384), (768, 384), (1152, 384), (1536, 384),
                (0, 768)]
GLOW_RECT = (384, 768, 64, 64)


def pose_parts(kind, arg):
    return front_parts(arg) if kind == "front" else side_parts(arg)


def figure_extents(parts):
    """Bounding box of the figure including outline and rim, in cell coordinates."""
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, CELL, CELL)
    ctx = cairo.Context(surf)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ext = None
    for p in parts:
        ctx.new_path()
        p.path(ctx)
        ctx.set_line_width(2 * (OUTLINE_W + RIM_W))
        e = ctx.stroke_extents()
        ext = e if ext is None else (min(ext[0], e[0]), min(ext[1], e[1]),
                                     max(ext[2], e[2]), max(ext[3], e[3]))
    return ext


def walk_shift():
    """One sideways shift for all four walking frames, so that the walk cycle is
    centred in its cells without sliding from frame to frame."""
    x0, x1 = 1e9, -1e9
    for phase in range(4):
        e = figure_extents(side_parts(phase))
        x0, x1 = min(x0, e[0]), max(x1, e[2])
    return round(CX - 0.5 * (x0 + x1))


def draw_pose(ctx, kind, arg, cell=True):
    """Draws one pose into a 384 x 384 cell at the context's origin, feet on GROUND.
    Facing poses keep the body on the cell's middle line (so he does not shift when
    the frames change); walking frames share one shift that centres the cycle."""
    parts = pose_parts(kind, arg)
    dx = walk_shift() if kind == "side" else 0.0
    if cell:
        x0, y0, x1, y1 = figure_extents(parts)
        assert x0 + dx >= 1 and x1 + dx <= CELL - 1 and y0 >= 1 and y1 <= CELL - 1, \
            ("pose leaves its cell", kind, arg, (x0 + dx, y0, x1 + dx, y1))
    ctx.save()
    ctx.translate(dx, 0)
    render_parts(ctx, parts)
    ctx.restore()
    return dx


# ---------------------------------------------------------------- pixel helpers

def surface_to_rgba(surf):
    """Cairo's premultiplied BGRA to straight RGBA (numpy uint8, h x w x 4)."""
    w, h = surf.get_width(), surf.get_height()
    stride = surf.get_stride()
    buf = np.frombuffer(surf.get_data(), dtype=np.uint8).reshape(h, stride)[:, :w * 4]
    buf = buf.reshape(h, w, 4).astype(np.float64)
    b, g, r, a = buf[..., 0], buf[..., 1], buf[..., 2], buf[..., 3]
    out = np.zeros((h, w, 4), dtype=np.uint8)
    nz = a > 0
    for i, ch in enumerate((r, g, b)):
        v = np.zeros_like(ch)
        v[nz] = np.clip(np.round(ch[nz] * 255.0 / a[nz]), 0, 255)
        out[..., i] = v.astype(np.uint8)
    out[..., 3] = a.astype(np.uint8)
    return out


def bleed_colour(rgba, rounds=4):
    """Gives fully transparent pixels the colour of their opaque neighbours, so that
    linear filtering at the figure's edge does not pull in black."""
    img = rgba.copy()
    known = img[..., 3] > 0
    col = img[..., :3].astype(np.float64)
    for _ in range(rounds):
        acc = np.zeros_like(col)
        cnt = np.zeros(known.shape, dtype=np.float64)
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                if dx == 0 and dy == 0:
                    continue
                k = np.roll(np.roll(known, dy, 0), dx, 1)
                c = np.roll(np.roll(col, dy, 0), dx, 1)
                acc += c * k[..., None]
                cnt += k
        grow = (~known) & (cnt > 0)
        col[grow] = acc[grow] / cnt[grow][:, None]
        known = known | grow
    out = img.copy()
    trans = img[..., 3] == 0
    out[..., :3][trans] = np.round(col[trans]).astype(np.uint8)
    return out


def save_png(rgba, path):
    """8-bit RGBA PNG with every row unfiltered (filter type 0) in one zlib stream at level 9.

    The game decodes the sprite sheet twice at start-up; unfiltered rows decode in well under
    half the time of adaptively filtered ones, and on these drawings they also compress smaller."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    rgba = np.ascontiguousarray(rgba, dtype=np.uint8)
    h, w = rgba.shape[:2]
    rows = np.zeros((h, 1 + 4 * w), np.uint8)
    rows[:, 1:] = rgba.reshape(h, 4 * w)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows.tobytes(), 9)))
        f.write(chunk(b"IEND", b""))


def glow_dot():
    """64 x 64: white everywhere, alpha a smooth bell that reaches 0 before the edge."""
    n = 64
    yy, xx = np.mgrid[0:n, 0:n]
    d = np.hypot(xx + 0.5 - n / 2, yy + 0.5 - n / 2) / (n / 2 - 1)
    a = np.clip(1 - d * d, 0, 1) ** 2.2
    out = np.full((n, n, 4), 255, dtype=np.uint8)
    out[..., 3] = np.round(a * 255).astype(np.uint8)
    return out


# ---------------------------------------------------------------- outputs

def make_sheet():
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, 2048, 1152)
    ctx = cairo.Context(surf)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    for (kind, arg), (x, y) in zip(POSES, SPRITE_RECTS):
        ctx.save()
        ctx.rectangle(x, y, CELL, CELL)
        ctx.clip()
        ctx.translate(x, y)
        draw_pose(ctx, kind, arg)
        ctx.restore()
    surf.flush()
    rgba = bleed_colour(surface_to_rgba(surf))
    gx, gy, gw, gh = GLOW_RECT
    rgba[gy:gy + gh, gx:gx + gw] = glow_dot()
    return rgba


def render_figure(kind, arg, scale, width, height, ox, oy):
    """Renders one pose at `scale` into a width x height picture, cell origin at (ox, oy)."""
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(surf)
    ctx.translate(ox, oy)
    ctx.scale(scale, scale)
    draw_pose(ctx, kind, arg, cell=False)
    surf.flush()
    return surface_to_rgba(surf)


WELCOME = ("front", dict(arms=(14, 100), elbows=(0, 60), mouth="open", tip=-16, open=(1,)))


def make_mascot():
    # the welcoming wave, filling the 242 x 300 picture with a little margin
    parts = pose_parts(*WELCOME)
    x0, y0, x1, y1 = figure_extents(parts)
    s = min(236 / (x1 - x0), 294 / (y1 - y0))
    ox = 121 - s * 0.5 * (x0 + x1)
    oy = 297 - s * y1
    return bleed_colour(render_figure(*WELCOME, s, 242, 300, ox, oy))


FONT = "/usr/share/fonts/truetype/noto/NotoSans-Black.ttf"
FONT_PACKAGE = "fonts-noto-extra"
TITLE_LINES = ("Voks puslespil", "fra Varnheim")
LETTER_TOP = (255, 236, 140)      # fill gradient, top
LETTER_BOTTOM = (255, 158, 38)    # fill gradient, bottom
LETTER_OUTLINE = (74, 28, 44)     # outline
SHADOW_COLOUR = (44, 17, 26)      # the outline colour x 0.6
SHADOW_ALPHA = 0.75
SHADOW_BLUR = 1.5                 # Gaussian radius, logo pixels
CAP_OF_SIZE = 0.714               # capital height / font size (Noto Sans)
GLOSS_AT, GLOSS_HALF, GLOSS_MIX = 0.26, 0.13, 0.45   # gloss band: centre, half width
                                                     # (of the capital height), white mix
OUTLINE_OF_SIZE = 0.087           # outline width / font size
SHADOW_OF_SIZE = (0.048, 0.067)   # shadow offset right and down / font size
SS = 2                            # lettering is drawn at twice the size and reduced


def letter_block(text, size, out_w, shadow):
    """Festive lettering at SS x scale: a warm vertical gradient with a gloss band,
    a thick plum outline and a soft offset shadow. The gradient spans the capital
    height, from the baseline up 0.714 of the font size (Noto Sans' capitals), the
    same on every line. Returns (RGBA Pillow image, baseline row)."""
    font = ImageFont.truetype(FONT, size * SS)
    pad = (out_w + max(shadow) + 8) * SS
    l, t, r, b = font.getbbox(text)
    w, h = r - l + 2 * pad, b - t + 2 * pad
    org = (pad - l, pad - t)
    baseline = org[1] + font.getmetrics()[0]
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).text(org, text, font=font, fill=255)
    outl = Image.new("L", (w, h), 0)
    ImageDraw.Draw(outl).text(org, text, font=font, fill=255, stroke_width=out_w * SS,
                              stroke_fill=255)
    cap_h = CAP_OF_SIZE * size * SS
    top, bot = baseline - cap_h, baseline
    ys = np.arange(h, dtype=np.float64)
    k = np.clip((ys - top) / (bot - top), 0, 1)[:, None, None]
    fill = np.array(LETTER_TOP, dtype=np.float64) * (1 - k) + np.array(LETTER_BOTTOM) * k
    gloss = np.clip(1 - np.abs(ys - (top + GLOSS_AT * cap_h)) / (GLOSS_HALF * cap_h), 0, 1)
    fill = fill + (255 - fill) * (GLOSS_MIX * gloss)[:, None, None]
    fill = np.broadcast_to(fill, (h, w, 3))

    sh = np.array(outl.filter(ImageFilter.GaussianBlur(SHADOW_BLUR * SS)), dtype=np.float64)
    sh = np.roll(np.roll(sh / 255, shadow[1] * SS, 0), shadow[0] * SS, 1) * SHADOW_ALPHA
    layers = [(np.array(SHADOW_COLOUR, dtype=np.float64), sh),
              (np.array(LETTER_OUTLINE, dtype=np.float64), np.array(outl, np.float64) / 255),
              (fill, np.array(mask, dtype=np.float64) / 255)]
    pm = np.zeros((h, w, 3))
    alpha = np.zeros((h, w))
    for colour, a in layers:          # premultiplied "over", bottom layer first
        pm = colour * a[..., None] + pm * (1 - a[..., None])
        alpha = a + alpha * (1 - a)
    rgba = np.zeros((h, w, 4), dtype=np.uint8)
    safe = np.maximum(alpha, 1e-9)[..., None]
    rgba[..., :3] = np.clip(np.round(np.where(alpha[..., None] > 0, pm / safe, 0)), 0, 255)
    rgba[..., 3] = np.clip(np.round(alpha * 255), 0, 255)
    return Image.fromarray(rgba, "RGBA"), baseline


def paste_over(dst, src, x, y):
    """Alpha-composites the RGBA Pillow image src onto dst at (x, y)."""
    dst.alpha_composite(src, (int(x), int(y)))


def arch(img, rise):
    """Bends a line of lettering into a gentle arch: each pixel column is lifted by
    rise x (1 - u^2), u = -1 at the left edge to 1 at the right. Works on any script,
    since whole columns move and the letters stay upright."""
    arr = np.array(img)
    h, w = arr.shape[:2]
    pad = int(math.ceil(rise))
    out = np.zeros((h + pad, w, 4), dtype=np.uint8)
    xs = np.arange(w)
    u = (xs + 0.5) / w * 2 - 1
    lift = rise * (1 - u * u)
    for x in xs:
        k = lift[x]
        i = int(math.floor(k))
        f = k - i
        col = arr[:, x].astype(np.float64)
        # premultiplied linear interpolation between the two whole-pixel shifts
        pm = col.copy()
        pm[:, :3] *= pm[:, 3:4] / 255.0
        acc = np.zeros((h + pad, 4))
        acc[pad - i:pad - i + h] += pm * (1 - f)
        if f > 0:
            acc[pad - i - 1:pad - i - 1 + h] += pm * f
        a_ = acc[:, 3:4]
        rgb_ = np.where(a_ > 0, acc[:, :3] * 255.0 / np.maximum(a_, 1e-9), 0)
        out[:, x, :3] = np.clip(np.round(rgb_), 0, 255).astype(np.uint8)
        out[:, x, 3] = np.clip(np.round(a_[:, 0]), 0, 255).astype(np.uint8)
    return Image.fromarray(out, "RGBA")


def path_sparkle(ctx, x, y, r):
    """A four-pointed twinkle."""
    ctx.new_sub_path()
    ctx.move_to(x, y - r)
    for k in range(4):
        a0 = math.radians(90 * k - 90)
        a1 = math.radians(90 * k)
        tip = (x + r * math.cos(a1), y + r * math.sin(a1))
        c = (x + 0.16 * r * math.cos(a0 + math.radians(45)),
             y + 0.16 * r * math.sin(a0 + math.radians(45)))
        ctx.curve_to(c[0], c[1], c[0], c[1], tip[0], tip[1])
    ctx.close_path()


def sparkles_layer(width, height, stars, scale):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(surf)
    ctx.scale(scale, scale)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    for (x, y, r) in stars:
        path_sparkle(ctx, x, y, r)
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(max(3.0, r * 0.22))
        ctx.stroke_preserve()
        g = cairo.RadialGradient(x, y, 0, x, y, r)
        g.add_color_stop_rgb(0, 1, 1, 0.9)
        g.add_color_stop_rgb(0.5, *GOLD)
        g.add_color_stop_rgb(1, *GOLD)
        ctx.set_source(g)
        ctx.fill()
    surf.flush()
    return Image.fromarray(surface_to_rgba(surf), "RGBA")


LOGO_TEXT_LEFT = 236      # the lettering's column starts here, right of Vok
LOGO_ARCH = 9             # how far the middle of each line rises, logo pixels
LINE_PITCH = 1.04         # baseline to baseline / font size


def make_title_logo():
    W, H = 857, 360
    canvas = Image.new("RGBA", (W * SS, H * SS), (0, 0, 0, 0))
    # Vok on the left, welcoming the player
    parts = pose_parts(*WELCOME)
    x0, y0, x1, y1 = figure_extents(parts)
    s = 344 / (y1 - y0)
    fig = render_figure(*WELCOME, s * SS, 260 * SS, H * SS, (-s * x0 + 2) * SS,
                        (-s * y0 + 8) * SS)
    # two lines of lettering, as large as the column allows
    maxw = W - LOGO_TEXT_LEFT - 6
    size = 130
    while True:
        out_w = round(size * OUTLINE_OF_SIZE)
        shadow = (round(size * SHADOW_OF_SIZE[0]), round(size * SHADOW_OF_SIZE[1]))
        font = ImageFont.truetype(FONT, size)
        widest = max(font.getbbox(t)[2] - font.getbbox(t)[0] for t in TITLE_LINES)
        if widest + 2 * out_w + shadow[0] <= maxw:
            break
        size -= 1
    pitch = round(size * LINE_PITCH) * SS                # baseline to baseline
    cap_h = CAP_OF_SIZE * size * SS
    # centre the two lines' capital bands in the picture
    first_baseline = round((H * SS - pitch + cap_h) / 2)
    cx = (LOGO_TEXT_LEFT + W) * SS // 2
    for i, t in enumerate(TITLE_LINES):
        im, base = letter_block(t, size, out_w, shadow)
        im = arch(im, LOGO_ARCH * SS)
        base += int(math.ceil(LOGO_ARCH * SS))
        paste_over(canvas, im, cx - im.width // 2, first_baseline + i * pitch - base)
    paste_over(canvas, sparkles_layer(W * SS, H * SS, LOGO_SPARKLES, SS), 0, 0)
    paste_over(canvas, Image.fromarray(fig, "RGBA"), 0, 0)
    canvas = canvas.resize((W, H), Image.LANCZOS)
    return bleed_colour(np.array(canvas)), size


LOGO_SPARKLES = [(258, 64, 16), (828, 64, 13), (846, 304, 15), (560, 338, 10), (250, 312, 10)]


ICON_POSE = ("front", dict(mouth="open", arms=(16, 16)))


def make_icon(n):
    """Vok's head and shoulders on a round blue badge with a gold ring; his cap
    rises out of the badge at the top."""
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, n, n)
    ctx = cairo.Context(surf)
    ctx.scale(n / 256.0, n / 256.0)
    bx, by, br = 128.0, 140.0, 110.0
    ctx.arc(bx, by, br + 9, 0, 2 * math.pi)
    ctx.set_source_rgb(*INK)
    ctx.fill()
    ctx.arc(bx, by, br + 4, 0, 2 * math.pi)
    ctx.set_source_rgb(*GOLD)
    ctx.fill()
    ctx.arc(bx, by, br - 3, 0, 2 * math.pi)
    ctx.set_source_rgb(*INK)
    ctx.fill()
    g = cairo.RadialGradient(bx - 30, by - 40, 10, bx, by, br)
    g.add_color_stop_rgb(0, *lighter(BLUE, 0.35))
    g.add_color_stop_rgb(0.6, *BLUE)
    g.add_color_stop_rgb(1, *darker(BLUE, 0.25))
    ctx.arc(bx, by, br - 6, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    # the figure: cap top to mid-chest, clipped to the badge below its middle
    parts = pose_parts(*ICON_POSE)
    x0, y0, x1, y1 = figure_extents(parts)
    s = 0.86
    ctx.save()
    ctx.new_path()
    ctx.rectangle(0, 0, 256, by)
    ctx.arc(bx, by, br - 6, 0, 2 * math.pi)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    ctx.clip()
    ctx.translate(bx - s * CX, 2 - s * y0)
    ctx.scale(s, s)
    draw_pose(ctx, *ICON_POSE, cell=False)
    ctx.restore()
    surf.flush()
    return bleed_colour(surface_to_rgba(surf))


def make_outputs():
    """What the tool writes: a name for --only, and the pictures with their paths."""
    return [
        ("sprites", lambda: [(make_sheet(), ("assets", "images", "sprites.png"))]),
        ("mascot", lambda: [(make_mascot(), ("assets", "images", "mascot.png"))]),
        ("logo", lambda: [(make_title_logo()[0], ("assets", "images", "title_logo.png"))]),
        ("icon", lambda: [(make_icon(256), ("assets", "icon", "vok-mirdal.png")),
                          (make_icon(48), ("assets", "icon", "vok-mirdal-48.png"))]),
    ]


def main(argv):
    outputs = make_outputs()
    names = [name for name, _ in outputs]
    parser = argparse.ArgumentParser(description="Draws Vok and the pictures made from him.")
    parser.add_argument("--only", choices=names, help="remake only this output")
    args = parser.parse_args(argv)
    if not os.path.isfile(FONT):
        # checked first, so a missing font does not stop the run halfway with a traceback
        raise SystemExit("make_vok: font not installed: %s (Debian package %s)\n"
                         "install with: apt-get install %s" % (FONT, FONT_PACKAGE, FONT_PACKAGE))
    start = time.time()
    for name, make in outputs:
        if args.only and name != args.only:
            continue
        for rgba, parts in make():
            path = os.path.join(ROOT, *parts)
            save_png(rgba, path)
            print("vok: %s, %d x %d, %d bytes" % (os.path.join(*parts), rgba.shape[1], rgba.shape[0],
                                                   os.path.getsize(path)))
    print("vok: %.1f s" % (time.time() - start))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
