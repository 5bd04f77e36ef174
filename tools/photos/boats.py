"""Boats of the photo kit: hulls lofted from sections (sheer, rocker, flare) with planked
sides, decks, wheelhouses, masts with shrouds and stays, gaff or triangular sails.

Runs inside Blender. A boat is built along +x (bow at x = length) and set into the scene
with `at` (the keel's midpoint at the water line) and `heading` (degrees).
"""
import math

import numpy as np

import materials as mt
import meshes
from meshes import MeshBuilder, matrix

HULL, DECK, CABIN, GLASS, MAST, SAIL, ROPE, TRIM, BOTTOM = range(9)


def boat_materials(hull, seed=0, tar=False, sail=(0.62, 0.58, 0.5), cabin=(0.6, 0.6, 0.58), bottom=(0.18, 0.04, 0.03)):
    trim = (0.03, 0.028, 0.025) if tar else (0.55, 0.55, 0.52)
    return [mt.wood(hull, 'hull_%d' % seed, seed, 0.16, 0.5, tar, tar_rough=0.62), mt.wood((0.16, 0.12, 0.08), 'deck', seed, 0.1),
            mt.weathered(cabin, 'cabin_%d' % seed, rough=0.5, scale=3, dirt=0.3, seed=seed, streaks=True),
            mt.glass_pane(), mt.wood((0.12, 0.08, 0.05), 'spar', seed, 5.0, 0.6),
            mt.cloth(sail, 'sail_%d' % seed), mt.plain((0.03, 0.028, 0.025), 0.8, 0.2, 'rope'),
            mt.plain(trim, 0.5, 0.3, 'boat_trim_%d' % seed),
            mt.weathered(bottom, 'antifoul_%d' % seed, rough=0.7, scale=4, dirt=0.2, streaks=False)]


def hull(b, length, beam, depth, sheer=0.3, rocker=0.15, transom=0.35, sections=16, sides=9, freeboard=0.5,
         open_boat=False):
    """A lofted hull: each cross-section a rounded V whose breadth follows a plan
    curve (a pointed bow, a transom stern of `transom` x beam) and whose top rises
    toward the ends by `sheer`. The waterline is z = 0; returns the deck's height
    function of x. An `open_boat` has no deck: its floorboards lie low inside and the
    planking shows within."""
    secs = []
    xs = np.linspace(0, length, sections)
    for x in xs:
        t = x / length
        # the plan: full amidships, narrowing to a transom aft and to a point at the stem
        if t > 0.45:
            half = 0.5 * beam * max(0.0, 1 - ((t - 0.45) / 0.55) ** 2) ** 0.6
        else:
            half = 0.5 * beam * (transom + (1 - transom) * (1 - ((0.45 - t) / 0.45) ** 2) ** 0.5)
        half = max(half, 0.02)
        top = freeboard + sheer * (2 * t - 1) ** 2 + (0.25 * sheer if t > 0.5 else 0) * (2 * t - 1) ** 2
        keel = -depth + rocker * (2 * t - 1) ** 2 * depth * 2
        pts = []
        for k in range(sides):
            a = math.pi * k / (sides - 1)          # 0 = starboard deck edge, pi = port
            s = math.sin(a)
            c = math.cos(a)
            y = half * c * (1 + 0.08 * s)
            z = top + (keel - top) * s ** 0.7
            pts.append((x, y, z))
        secs.append(pts)
    v, f = meshes.loft(secs)
    # the loft is open along the deck; leave it so and close it with the deck
    f = [q for q in f if not (q[0] % sides == sides - 1 and q[1] % sides == 0)]
    b.add(v, f, HULL)
    # the deck as a strip of quads from side to side (a long n-gon would shade badly)
    if open_boat:
        k = sides // 2
        port = [(s[k - 1][0], s[k - 1][1], s[k - 1][2] + 0.06) for s in secs]
        star = [(s[k + 1][0], s[k + 1][1], s[k + 1][2] + 0.06) for s in secs]
    else:
        port = [(s[0][0], s[0][1] - 0.06, s[0][2] - 0.08) for s in secs]
        star = [(s[-1][0], s[-1][1] + 0.06, s[-1][2] - 0.08) for s in secs]
    n = len(secs)
    b.add(port + star, [(i, i + 1, n + i + 1, n + i) for i in range(n - 1)], DECK)
    # a painted band and a row of ports along each side, just under the sheer
    for side in (0, sides - 1):
        path = np.array([s[side] for s in secs]) + (0, 0, -0.35)
        v, f = meshes.tube(path, 0.12, 4)
        b.add(v, f, TRIM)
    tr = secs[0]
    b.add(tr, [tuple(range(len(tr)))[::-1]], HULL)
    # the rubbing strake along the sheer
    for side in (0, sides - 1):
        path = np.array([s[side] for s in secs]) + (0, 0, -0.05)
        v, f = meshes.tube(path, 0.045, 4)
        b.add(v, f, TRIM)
    return lambda x: freeboard + sheer * (2 * x / length - 1) ** 2 - 0.08


def _sail(b, pts, belly=0.25, n=6):
    """A sail through three or four corner points, bellied out sideways."""
    pts = [np.asarray(p, float) for p in pts]
    if len(pts) == 3:
        pts = [pts[0], pts[1], pts[2], pts[2]]
    a, bb, c, d = pts
    verts = []
    for i in range(n + 1):
        for j in range(n + 1):
            u, v = i / n, j / n
            p = (1 - u) * (1 - v) * a + u * (1 - v) * bb + u * v * c + (1 - u) * v * d
            p = p + np.array([0, belly * math.sin(math.pi * u) * math.sin(math.pi * max(v, 0.05)), 0])
            verts.append(p)
    faces = [(i * (n + 1) + j, (i + 1) * (n + 1) + j, (i + 1) * (n + 1) + j + 1, i * (n + 1) + j + 1)
             for i in range(n) for j in range(n)]
    b.add(verts, faces, SAIL)


def _spar(b, p0, p1, r, furled=0.0):
    """A mast, boom, gaff or yard; `furled` (metres) wraps a stowed sail along it."""
    v, f = meshes.tube(np.array([p0, p1], float), [r, r * 0.7], 6)
    b.add(v, f, MAST)
    if furled:
        p0, p1 = np.asarray(p0, float), np.asarray(p1, float)
        t = np.linspace(0.08, 0.92, 9)[:, None]
        path = p0 + (p1 - p0) * t
        rad = furled * (0.6 + 0.4 * np.sin(np.pi * t[:, 0]))
        v, f = meshes.tube(path + (0, 0, furled * 0.6), rad, 7)
        b.add(v, f, SAIL)


def _ratlines(b, top, foot_a, foot_b, step=0.4):
    """The rope ladder between two shrouds: rungs every `step` metres."""
    top, foot_a, foot_b = (np.asarray(p, float) for p in (top, foot_a, foot_b))
    h = top[2] - foot_a[2]
    for z in np.arange(0.6, h * 0.85, step):
        t = z / h
        _rope(b, foot_a + (top - foot_a) * t, foot_b + (top - foot_b) * t, 0.008)


def _rope(b, p0, p1, r=0.012, sag=0.0):
    p0, p1 = np.asarray(p0, float), np.asarray(p1, float)
    t = np.linspace(0, 1, 6)[:, None]
    path = p0 + (p1 - p0) * t - np.array([0, 0, sag]) * 4 * t * (1 - t)
    v, f = meshes.tube(path, r, 3)
    b.add(v, f, ROPE)


def boat(scene, at, heading=0.0, kind='rowing', length=None, hull_colour=(0.3, 0.05, 0.03), seed=0,
         sails=True, tag='boats', heel=0.0, sail_colour=(0.62, 0.58, 0.5), name=None):
    """A boat of one kind: 'rowing' (a clinker dinghy with thwarts and oars), 'cutter'
    (a fishing cutter with a wheelhouse, a mast and a steadying sail), 'sloop' (a
    sailing boat with mainsail and jib), 'ship' (a two-masted schooner with gaff sails
    and topsails, stays and shrouds)."""
    rng = np.random.default_rng(seed)
    L = length or {'rowing': 4.2, 'cutter': 12.0, 'sloop': 8.0, 'ship': 30.0}[kind]
    B = {'rowing': 0.36, 'cutter': 0.32, 'sloop': 0.3, 'ship': 0.24}[kind] * L
    D = {'rowing': 0.25, 'cutter': 0.16, 'sloop': 0.18, 'ship': 0.13}[kind] * L
    fb = {'rowing': 0.35, 'cutter': 1.2, 'sloop': 0.7, 'ship': 3.0}[kind]
    mats = boat_materials(hull_colour, seed, tar=kind in ('cutter', 'rowing') and hull_colour[0] < 0.05,
                          sail=sail_colour)
    b = MeshBuilder()
    deck = hull(b, L, B, D * 0.6, sheer=0.08 * L ** 0.7, rocker=0.2, transom=0.45 if kind != 'sloop' else 0.5,
                freeboard=fb, open_boat=kind == 'rowing')
    if kind == 'rowing':
        for x in (0.3, 0.55, 0.8):
            b.box((L * x - 0.12, -B * 0.42, deck(L * x) - 0.25), (L * x + 0.12, B * 0.42, deck(L * x) - 0.2), DECK)
        for sgn in (-1, 1):
            _spar(b, (L * 0.5, sgn * B * 0.45, deck(L * 0.5)), (L * 0.2, sgn * B * 1.4, 0.05), 0.025)
    elif kind == 'cutter':
        x0 = L * 0.28
        z0 = deck(x0)
        b.box((x0, -B * 0.28, z0), (x0 + L * 0.16, B * 0.28, z0 + 1.9), CABIN)
        b.box((x0 - 0.1, -B * 0.32, z0 + 1.9), (x0 + L * 0.16 + 0.1, B * 0.32, z0 + 2.0), TRIM)
        for sgn in (-1, 1):
            b.add([(x0 + 0.2, sgn * B * 0.281, z0 + 1.1), (x0 + L * 0.16 - 0.2, sgn * B * 0.281, z0 + 1.1),
                   (x0 + L * 0.16 - 0.2, sgn * B * 0.281, z0 + 1.7), (x0 + 0.2, sgn * B * 0.281, z0 + 1.7)],
                  [(0, 1, 2, 3) if sgn < 0 else (3, 2, 1, 0)], GLASS)
        b.add([(x0 + L * 0.161, -B * 0.22, z0 + 1.1), (x0 + L * 0.161, B * 0.22, z0 + 1.1),
               (x0 + L * 0.161, B * 0.22, z0 + 1.7), (x0 + L * 0.161, -B * 0.22, z0 + 1.7)], [(0, 1, 2, 3)], GLASS)
        mx = L * 0.62
        top = deck(mx) + L * 0.75
        _spar(b, (mx, 0, deck(mx)), (mx, 0, top), 0.09)
        _spar(b, (mx, 0, deck(mx) + 1.5), (mx - L * 0.2, 0, deck(mx) + 3.0), 0.05)
        _rope(b, (mx, 0, top), (L, 0, deck(L)))
        _rope(b, (mx, 0, top), (L * 0.05, 0, deck(0) + 0.5))
        for sgn in (-1, 1):
            _rope(b, (mx, 0, top - 0.5), (mx - 0.3, sgn * B * 0.48, deck(mx)))
        _spar(b, (L * 0.1, 0, deck(L * 0.1)), (L * 0.1, 0, deck(L * 0.1) + L * 0.35), 0.05)
        if sails:
            _sail(b, [(L * 0.1, 0, deck(0) + 1.0), (L * 0.1, 0, deck(0) + L * 0.33), (L * 0.1 - 2.4, 0, deck(0) + 1.3)], 0.2)
        for k in range(3):
            b.box((L * (0.5 + 0.1 * k), -0.4, deck(L * 0.5)), (L * (0.5 + 0.1 * k) + 0.6, 0.4, deck(L * 0.5) + 0.45), TRIM)
    elif kind in ('sloop', 'ship'):
        masts = [0.55] if kind == 'sloop' else [0.62, 0.36]
        heights = [1.35 * L] if kind == 'sloop' else [1.05 * L, 1.0 * L]
        for mxf, mh in zip(masts, heights):
            mx = L * mxf
            z0 = deck(mx)
            _spar(b, (mx, 0, z0), (mx, 0, z0 + mh), 0.004 * L + 0.07)
            furl = 0.0 if sails else 0.12 + 0.006 * L
            for sgn in (-1, 1):
                feet = []
                for k in range(3 if kind == 'ship' else 1):
                    foot = (mx - 0.9 * k + 0.6, sgn * B * 0.5, z0 + 0.3)
                    feet.append(foot)
                    _rope(b, (mx, 0, z0 + mh * 0.8), foot, 0.015)
                if kind == 'ship':
                    _ratlines(b, (mx, 0, z0 + mh * 0.8), feet[0], feet[-1])
            boom = L * (0.32 if kind == 'sloop' else 0.24)
            _spar(b, (mx, 0, z0 + 1.2), (mx - boom, 0, z0 + 1.5), 0.05 + 0.002 * L, furl)
            if kind == 'ship':
                _spar(b, (mx, 0, z0 + mh * 0.62), (mx - boom * 0.9, 0, z0 + mh * 0.72), 0.04 + 0.002 * L)
                for yz, yw in ((0.72, 0.8), (0.84, 0.65), (0.94, 0.5)) if mxf == masts[0] else ():
                    _spar(b, (mx, -B * yw, z0 + mh * yz), (mx, B * yw, z0 + mh * yz), 0.04 + 0.0015 * L, furl * 0.8)
                    _rope(b, (mx, -B * yw, z0 + mh * yz), (mx - 0.5, -B * 0.5, z0 + 0.3), 0.01)
                    _rope(b, (mx, B * yw, z0 + mh * yz), (mx - 0.5, B * 0.5, z0 + 0.3), 0.01)
            if sails:
                if kind == 'sloop':
                    _sail(b, [(mx - 0.1, 0, z0 + 1.3), (mx - 0.1, 0, z0 + mh * 0.97), (mx - boom, 0, z0 + 1.55)], 0.06 * L * (1 + heel))
                else:
                    _sail(b, [(mx - 0.2, 0, z0 + 1.6), (mx - 0.2, 0, z0 + mh * 0.6), (mx - boom * 0.9, 0, z0 + mh * 0.7), (mx - boom, 0, z0 + 1.7)], 0.04 * L)
        mx = L * masts[0]
        z0 = deck(mx)
        _spar(b, (L, 0, deck(L)), (L + 0.25 * L, 0, deck(L) + 0.1 * L), 0.004 * L + 0.06)
        _rope(b, (mx, 0, z0 + heights[0] * 0.97), (L + 0.24 * L, 0, deck(L) + 0.1 * L), 0.02)
        if len(masts) > 1:
            _rope(b, (L * masts[1], 0, deck(L * masts[1]) + heights[1]), (mx, 0, z0 + heights[0] * 0.8), 0.015)
            _rope(b, (L * masts[1], 0, deck(L * masts[1]) + heights[1] * 0.95), (0.0, 0, deck(0) + 0.5), 0.015)
        if sails:
            _sail(b, [(L + 0.2 * L, 0, deck(L) + 0.08 * L), (mx + 0.2, 0, z0 + heights[0] * 0.93), (mx + 0.3, 0, z0 + 1.0)], 0.05 * L)
        b.box((L * 0.15, -B * 0.25, deck(L * 0.15)), (L * 0.28, B * 0.25, deck(L * 0.15) + 0.9), CABIN)
    ob = b.build(name or 'boat_%s_%d' % (kind, seed), mats, tag=scene.tag(tag))
    ob.location = at
    ob.rotation_euler = (math.radians(heel * 12), 0, math.radians(heading))
    return ob
