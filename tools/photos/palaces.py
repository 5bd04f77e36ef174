"""Palaces, manors and great public buildings of the photo kit: long ranges of tall
many-paned windows with stone surrounds, pilasters, cornices and a plinth; a central
risalit with a pediment; mansard or hipped roofs of copper, slate or tiles with dormers
and chimneys; porticoes of columns under a pediment, grand stairs, domes on drums with a
lantern; sentry boxes, statues on plinths, urns and balustrades.

Runs inside Blender. Like buildings.py, every part is built in its own frame (x along
the front, y into the building, z up, the front's lower left corner at the origin) and
set into the scene with `at` and `facing` (degrees the front is turned from facing -y).
"""
import math

import numpy as np

import buildings as bd
import materials as mt
import meshes
from buildings import DARK, DOOR, FRAME, GLASS, LAMP, METAL, PLINTH, ROOF, TIMBER, TRIM, WALL
from meshes import MeshBuilder, matrix

# TIMBER holds the second roof material (copper domes and lanterns over a tiled roof),
# LAMP the statues' bronze or stone.


def palace_materials(wall, trim=(0.62, 0.6, 0.55), roof='copper', roof_colour=None, seed=0, stone=(0.5, 0.48, 0.43),
                     statue=None, moss=0.15):
    """The material slots of a great building: rendered walls, stone dressings (sills,
    surrounds, cornices, columns), the roof, copper, and the statues' material."""
    mats = bd.house_materials(wall, 'tiles' if roof == 'tiles' else roof, (0.6, 0.6, 0.57), trim, seed,
                              roof_colour=roof_colour, moss=moss)
    mats[WALL] = mt.weathered(wall, 'palace_wall_%d' % seed, rough=0.85, scale=1.0, dirt=0.45, seed=seed, moss=moss)
    mats[TRIM] = mt.stone(stone, 'dressing_%d' % seed, 1.5, seed, lichen=0.15, rough=0.75, streaks=0.6)
    mats[PLINTH] = mt.stone(tuple(c * 0.7 for c in stone), 'palace_plinth_%d' % seed, 1.2, seed + 1, lichen=0.2,
                            cracks=0.3, streaks=0.5)
    mats[TIMBER] = mt.copper('palace_copper_%d' % seed, seed)
    mats[LAMP] = statue or mt.stone((0.45, 0.44, 0.4), 'statue_stone_%d' % seed, 3.0, seed + 2, lichen=0.3,
                                    streaks=0.8)
    mats[DOOR] = mt.wood((0.05, 0.06, 0.045), 'palace_door_%d' % seed, seed, 0.12, 0.5)
    return mats


# ---------------------------------------------------------------- facades

def facade_openings(width, floors, floor_h, bays, plinth, win=(1.3, 2.4), door_bay=None, door=(1.8, 3.2),
                    attic=None):
    """Tall windows in `bays` bays on each floor (the top floor lower), a door in the
    `door_bay`; returns the openings and the window rectangles (for their surrounds)."""
    ops, wins = [], []
    bay = width / bays
    for f in range(floors):
        h = win[1] * (0.75 if (f == floors - 1 and floors > 2) else 1.0) * (attic if attic and f == floors - 1 else 1.0)
        z = plinth + 0.9 + f * floor_h if f else plinth + 0.8
        for i in range(bays):
            x = bay * (i + 0.5) - win[0] / 2
            if f == 0 and door_bay is not None and i == door_bay:
                ops.append((bay * (i + 0.5) - door[0] / 2, plinth, door[0], door[1], 'door'))
                wins.append((bay * (i + 0.5) - door[0] / 2, plinth, door[0], door[1], 'door'))
                continue
            ops.append((x, z, win[0], h, 'window', (2, 3)))
            wins.append((x, z, win[0], h, 'window'))
    return ops, wins


def dressings(b, wins, width, height, floors, floor_h, plinth, bays, pilasters=True, rusticate=True, depth=0.12):
    """The stone and stucco on a front: window surrounds with a cornice or pediment
    over the first-floor windows, keystones, pilasters between the bays, a band at each
    floor, the main cornice and the plinth; rusticated quoins at the corners."""
    for x, z, w, h, kind in wins:
        fw = 0.16
        b.box((x - fw, -depth * 0.6, z), (x, 0.0, z + h + fw), TRIM)
        b.box((x + w, -depth * 0.6, z), (x + w + fw, 0.0, z + h + fw), TRIM)
        b.box((x - fw, -depth * 0.6, z + h), (x + w + fw, 0.0, z + h + fw), TRIM)
        b.box((x + w / 2 - 0.13, -depth, z + h - 0.05), (x + w / 2 + 0.13, 0.0, z + h + fw + 0.08), TRIM)
        if kind == 'door' or abs(z - plinth - 0.9 - floor_h) < 0.3:
            # a cornice on consoles over the door and the piano nobile's windows
            b.box((x - fw - 0.12, -depth * 2.2, z + h + fw + 0.05), (x + w + fw + 0.12, 0.0, z + h + fw + 0.22), TRIM)
    bay = width / bays
    if pilasters:
        for i in range(bays + 1):
            xc = bay * i
            b.box((xc - 0.3, -depth, plinth), (xc + 0.3, 0.0, height - 0.5), TRIM)
            b.box((xc - 0.38, -depth * 1.6, height - 0.8), (xc + 0.38, 0.0, height - 0.5), TRIM)
    elif rusticate:
        for xc in (0.0, width):
            for k in range(int((height - plinth) / 0.6)):
                wq = 0.9 if k % 2 else 0.6
                x0 = xc - (0.02 if xc == 0 else wq)
                b.box((x0, -depth * 0.7, plinth + k * 0.6 + 0.03), (x0 + wq + 0.02, 0.0, plinth + (k + 1) * 0.6 - 0.03), TRIM)
    for f in range(1, floors):
        z = plinth + f * floor_h + 0.25
        b.box((0, -depth * 0.8, z), (width, 0.0, z + 0.22), TRIM)
    b.box((-0.15, -depth * 3.2, height - 0.5), (width + 0.15, 0.0, height), TRIM)
    b.box((-0.25, -depth * 4.5, height - 0.12), (width + 0.25, 0.0, height + 0.08), TRIM)
    b.box((-0.1, -depth * 1.2, 0.0), (width + 0.1, 0.0, plinth), PLINTH)
    b.box((-0.15, -depth * 1.8, plinth - 0.12), (width + 0.15, 0.0, plinth + 0.04), PLINTH)


def front_wall(b, width, height, floors, floor_h, bays, plinth, win, door_bay=None, door=(1.8, 3.2),
               pilasters=True, rusticate=True, top=None, x_lines=(), z_lines=()):
    """A whole front: the wall with its openings and all its dressings."""
    ops, wins = facade_openings(width, floors, floor_h, bays, plinth, win, door_bay, door)
    bd.wall(b, width, height, ops, top=top, depth=0.35, x_lines=x_lines, z_lines=z_lines)
    dressings(b, wins, width, height, floors, floor_h, plinth, bays, pilasters, rusticate)


# ---------------------------------------------------------------- roofs

def _quad(b, p, mat):
    b.add([tuple(q) for q in p], [(0, 1, 2, 3)], mat)


def mansard(b, width, depth, eave, lower=3.2, upper=2.0, inset=1.3, mat=ROOF, top_mat=None, overhang=0.3):
    """A mansard roof over a box: a steep lower slope `lower` metres high set in by
    `inset`, a low hipped upper roof `upper` metres high; returns the ridge height."""
    e = overhang
    c0 = np.array([[-e, -e], [width + e, -e], [width + e, depth + e], [-e, depth + e]])
    c1 = np.array([[inset, inset], [width - inset, inset], [width - inset, depth - inset], [inset, depth - inset]])
    z0, z1 = eave, eave + lower
    for i in range(4):
        j = (i + 1) % 4
        _quad(b, [(*c0[i], z0), (*c0[j], z0), (*c1[j], z1), (*c1[i], z1)], mat)
    b.box((c0[0][0] - 0.05, c0[0][1] - 0.05, z0 - 0.15), (c0[2][0] + 0.05, c0[2][1] + 0.05, z0), TRIM)
    w2, d2 = width - 2 * inset, depth - 2 * inset
    s0 = b.count
    h = min(w2, d2) / 2
    pitch = math.degrees(math.atan2(upper, h))
    bd.hip_roof(b, w2, d2, 0.0, pitch, overhang=0.05, mat=top_mat if top_mat is not None else mat)
    b.transformed(matrix((inset, inset, z1)), s0)
    return z1 + upper


def hipped(b, width, depth, eave, pitch=40, mat=ROOF, overhang=0.45):
    """A plain hipped roof with a stone eaves cornice under it; returns the ridge height."""
    rz = bd.hip_roof(b, width, depth, eave, pitch, overhang=overhang, mat=mat)
    return rz


def dormers(b, width, z, slope_y, count, w=1.1, h=1.5, roof=ROOF, pitch=60, skip=()):
    """Dormer windows standing on the roof's lower slope: a framed window, cheeks and a
    small pitched or curved roof of their own."""
    gap = width / count
    for k in range(count):
        if k in skip:
            continue
        x = gap * (k + 0.5) - w / 2
        s0 = b.count
        bd.wall(b, w + 0.3, h, [(0.15, 0.2, w, h - 0.45, 'window', (2, 2))], depth=0.12)
        b.box((0.0, 0.0, 0), (0.08, 1.2, h), TRIM)
        b.box((w + 0.22, 0.0, 0), (w + 0.3, 1.2, h), TRIM)
        bd.gable_roof(b, w + 0.3, 1.3, h, 45, 0.15, 0.1, 0.08, roof, ridge_along='y')
        b.transformed(matrix((x - 0.15, slope_y, z)), s0)


def chimneys(b, points, z0, z1, mat=WALL):
    for x, y in points:
        bd.chimney(b, x, y, z0, z1, 0.9, mat)


# ---------------------------------------------------------------- classical pieces

def column(b, x, y, z0, height, radius, mat=TRIM, sides=20, flutes=True):
    """A column: a moulded base, a shaft with entasis (fluted by facets), a capital
    with its abacus."""
    r = radius
    prof = [(r * 1.35, z0), (r * 1.35, z0 + r * 0.25), (r * 1.2, z0 + r * 0.35), (r * 1.08, z0 + r * 0.5)]
    for t in np.linspace(0, 1, 7):
        prof.append((r * (1.0 - 0.16 * t ** 1.5), z0 + r * 0.55 + (height - r * 1.9) * t))
    zc = z0 + height - r * 1.35
    prof += [(r * 0.88, zc), (r * 0.95, zc + r * 0.2), (r * 1.2, zc + r * 0.6), (r * 1.35, zc + r * 0.75)]
    v, f = meshes.lathe(prof, sides)
    b.add(v + (x, y, 0), [q[::-1] for q in f], mat)
    b.box((x - r * 1.45, y - r * 1.45, z0 + height - r * 0.6), (x + r * 1.45, y + r * 1.45, z0 + height), mat)
    b.box((x - r * 1.45, y - r * 1.45, z0 - r * 0.3), (x + r * 1.45, y + r * 1.45, z0), mat)


def pediment(b, x0, x1, z, rise, depth, mat=TRIM, roof=None):
    """A triangular pediment from x0 to x1 over z, `rise` high, its tympanum set back
    inside raking cornices, the roof behind it sloping away `depth` metres."""
    xm = (x0 + x1) / 2
    b.add([(x0, 0.0, z), (x1, 0.0, z), (xm, 0.0, z + rise)], [(0, 1, 2)], WALL)
    for a, c in (((x0 - 0.2, z - 0.05), (xm, z + rise + 0.15)), ((xm, z + rise + 0.15), (x1 + 0.2, z - 0.05))):
        d = np.array([c[0] - a[0], c[1] - a[1]])
        ln = np.hypot(*d)
        n = np.array([-d[1], d[0]]) / ln * 0.35
        b.add([(a[0], -0.45, a[1]), (c[0], -0.45, c[1]), (c[0] + n[0], -0.45, c[1] + n[1]), (a[0] + n[0], -0.45, a[1] + n[1]),
               (a[0], 0.05, a[1]), (c[0], 0.05, c[1]), (c[0] + n[0], 0.05, c[1] + n[1]), (a[0] + n[0], 0.05, a[1] + n[1])],
              [(0, 1, 2, 3), (7, 6, 5, 4), (0, 4, 5, 1), (3, 2, 6, 7)], mat)
    b.box((x0 - 0.25, -0.5, z - 0.35), (x1 + 0.25, 0.05, z), mat)
    if roof is not None:
        for sgn in (-1, 1):
            xe = x0 - 0.25 if sgn < 0 else x1 + 0.25
            b.add([(xm, 0.0, z + rise + 0.2), (xe, 0.0, z), (xe, depth, z), (xm, depth, z + rise + 0.2)],
                  [(0, 1, 2, 3) if sgn < 0 else (3, 2, 1, 0)], roof)


def portico(b, x0, width, height, columns, depth=3.5, radius=0.45, z0=0.0, rise=None, roof=ROOF, steps=0,
            step_h=0.17, step_d=0.35):
    """A temple front standing before a wall: `columns` columns across `width` on a
    stylobate at z0, an entablature, a pediment with its roof back to the wall, and
    `steps` steps of a stair up to it in front."""
    xs = np.linspace(x0 + radius * 1.6, x0 + width - radius * 1.6, columns)
    for x in xs:
        column(b, x, -depth + radius * 1.5, z0, height, radius)
    b.box((x0, -depth, z0 - 0.05), (x0 + width, 0.0, z0), PLINTH)
    top = z0 + height
    b.box((x0 - 0.1, -depth - 0.1, top), (x0 + width + 0.1, 0.0, top + 0.7), TRIM)
    b.box((x0 - 0.25, -depth - 0.3, top + 0.7), (x0 + width + 0.25, 0.0, top + 1.05), TRIM)
    s0 = b.count
    pediment(b, x0, x0 + width, top + 1.05, rise or width * 0.2, depth + 0.3, TRIM, roof)
    b.transformed(matrix((0, -depth, 0)), s0)
    for k in range(steps):
        zz = z0 - (k + 1) * step_h
        b.box((x0 - 0.4 - k * 0.1, -depth - (k + 1) * step_d, zz), (x0 + width + 0.4 + k * 0.1, -depth + 0.0, zz + step_h), PLINTH)


def dome(b, cx, cy, z0, radius, drum_h, windows=12, mat=TIMBER, lantern=True, ribs=16, columns=True):
    """A dome on a drum: the drum with round-headed windows between pilasters or
    columns, a cornice, the dome (a little taller than a half sphere) with ribs, and a
    lantern with its own small cupola and a cross or finial."""
    v, f = meshes.lathe([(radius, z0), (radius, z0 + drum_h)], 48)
    b.add(v + (cx, cy, 0), [q[::-1] for q in f], WALL)
    for k in range(windows):
        a = 2 * math.pi * (k + 0.5) / windows
        s0 = b.count
        b.box((-0.5, -0.06, z0 + drum_h * 0.25), (0.5, 0.2, z0 + drum_h * 0.8), DARK)
        b.box((-0.65, -0.12, z0 + drum_h * 0.2), (0.65, 0.02, z0 + drum_h * 0.25), TRIM)
        b.box((-0.65, -0.12, z0 + drum_h * 0.8), (0.65, 0.02, z0 + drum_h * 0.86), TRIM)
        b.transformed(matrix((cx + radius * math.cos(a), cy + radius * math.sin(a), 0), a + math.pi / 2), s0)
        if columns:
            a2 = 2 * math.pi * k / windows
            column(b, cx + (radius + 0.45) * math.cos(a2), cy + (radius + 0.45) * math.sin(a2), z0, drum_h, 0.28, TRIM, 12)
    v, f = meshes.lathe([(radius + 0.8, z0 + drum_h), (radius + 0.8, z0 + drum_h + 0.5), (radius + 0.2, z0 + drum_h + 0.7)], 48)
    b.add(v + (cx, cy, 0), [q[::-1] for q in f], TRIM)
    prof = []
    for t in np.linspace(0, 1, 14):
        a = t * math.pi / 2
        prof.append((radius * math.cos(a) * (1 - 0.12 * t) + 0.05, z0 + drum_h + 0.7 + radius * 1.12 * math.sin(a)))
    ltop = z0 + drum_h + 0.7 + radius * 1.12
    prof[-1] = (radius * 0.18, prof[-1][1])
    v, f = meshes.lathe(prof, 48)
    b.add(v + (cx, cy, 0), [q[::-1] for q in f], mat)
    for k in range(ribs):
        a = 2 * math.pi * k / ribs
        path = np.array([(cx + (r + 0.06) * math.cos(a), cy + (r + 0.06) * math.sin(a), z) for r, z in prof[:-1]])
        vv, ff = meshes.tube(path, 0.09, 4)
        b.add(vv, ff, mat)
    if lantern:
        lr = radius * 0.18
        v, f = meshes.lathe([(lr, ltop - 0.1), (lr, ltop + 2.2)], 16)
        b.add(v + (cx, cy, 0), [q[::-1] for q in f], WALL)
        for k in range(8):
            a = 2 * math.pi * k / 8
            s0 = b.count
            b.box((-0.18, -0.04, ltop + 0.4), (0.18, 0.1, ltop + 1.8), DARK)
            b.transformed(matrix((cx + lr * math.cos(a), cy + lr * math.sin(a), 0), a + math.pi / 2), s0)
        v, f = meshes.lathe([(lr + 0.25, ltop + 2.2), (lr + 0.25, ltop + 2.45), (lr * 0.8, ltop + 2.9), (0.12, ltop + 3.8),
                             (0.18, ltop + 4.1), (0.0, ltop + 4.5)], 16)
        b.add(v + (cx, cy, 0), [q[::-1] for q in f], mat)
        v, f = meshes.tube(np.array([[cx, cy, ltop + 4.4], [cx, cy, ltop + 6.0]]), 0.05, 4)
        b.add(v, f, METAL)
        b.box((cx - 0.45, cy - 0.04, ltop + 5.3), (cx + 0.45, cy + 0.04, ltop + 5.4), METAL)
        return ltop + 6.0
    return ltop


def balustrade(b, x0, x1, z, height=0.95, y=0.0, depth=0.35, spacing=0.28, mat=TRIM):
    """A stone balustrade: plinth, turned balusters, a rail, piers every few metres."""
    b.box((x0, y - depth / 2, z), (x1, y + depth / 2, z + 0.15), mat)
    b.box((x0, y - depth / 2 - 0.03, z + height - 0.14), (x1, y + depth / 2 + 0.03, z + height), mat)
    prof = [(0.08, 0.0), (0.06, 0.08), (0.1, 0.28), (0.05, 0.5), (0.045, 0.6), (0.07, 0.65)]
    v, f = meshes.lathe([(r, z + 0.15 + t * (height - 0.3) / 0.65) for r, t in prof], 8)
    for x in np.arange(x0 + spacing / 2, x1, spacing):
        b.add(v + (x, y, 0), [q[::-1] for q in f], mat)
    for x in np.arange(x0, x1 + 0.01, 3.0):
        b.box((x - 0.22, y - depth / 2 - 0.05, z), (x + 0.22, y + depth / 2 + 0.05, z + height + 0.05), mat)


# ---------------------------------------------------------------- whole buildings

def range_block(b, width, depth, floors, floor_h, bays, plinth=1.0, win=(1.3, 2.4), door_bay=None,
                pilasters=False, back=True, ends=True):
    """The box of one range: front, back and end walls with their windows and
    dressings; returns the eaves height."""
    H = plinth + floors * floor_h + 0.6
    front_wall(b, width, H, floors, floor_h, bays, plinth, win, door_bay, pilasters=pilasters)
    for which, w, n in (('back', width, bays), ('left', depth, max(1, int(depth / 4.5))), ('right', depth, max(1, int(depth / 4.5)))):
        if (which == 'back' and not back) or (which != 'back' and not ends):
            continue
        s0 = b.count
        front_wall(b, w, H, floors, floor_h, n, plinth, win, pilasters=False)
        m = {'back': matrix((width, depth, 0), math.pi), 'left': matrix((0, depth, 0), -math.pi / 2),
             'right': matrix((width, 0, 0), math.pi / 2)}[which]
        b.transformed(m, s0)
    return H


def palace(scene, at, facing=0.0, width=60.0, depth=16.0, floors=3, floor_h=4.4, bays=17, plinth=1.2,
           wall_colour=(0.55, 0.45, 0.3), stone=(0.5, 0.48, 0.43), roof='mansard', roof_mat='copper', roof_colour=None,
           risalit=None, win=(1.4, 2.6), dormer_count=None, seed=0, tag='palace', chimney_pts=None, pilasters=False,
           statue_mat=None, cupola=False):
    """A palace or manor range: a long front of tall windows in bays, dressings, a
    central risalit (dict width, proj, pediment rise, pilasters, balcony) breaking
    forward under a pediment, a mansard or hipped roof with dormers and chimneys."""
    mats = palace_materials(wall_colour, (0.62, 0.6, 0.55), 'copper' if roof_mat == 'copper' else roof_mat,
                            roof_colour, seed, stone, statue_mat)
    b = MeshBuilder()
    H = range_block(b, width, depth, floors, floor_h, bays, plinth, win, None if risalit else bays // 2, pilasters)
    top_mat = ROOF
    if roof == 'mansard':
        rz = mansard(b, width, depth, H, floor_h * 0.8, floor_h * 0.45, floor_h * 0.32, ROOF, top_mat)
        dormers(b, width, H + 0.45, 0.05, dormer_count or bays, skip=(bays // 2,) if risalit else ())
    else:
        rz = hipped(b, width, depth, H, 38, ROOF)
        if dormer_count:
            dormers(b, width, H + 0.55, 0.3, dormer_count, skip=(dormer_count // 2,) if risalit else ())
    if risalit:
        _risalit(b, width, floors, floor_h, plinth, H, win, risalit)
    for x, y in chimney_pts or [(width * 0.2, depth * 0.5), (width * 0.8, depth * 0.5), (width * 0.5, depth * 0.62)]:
        bd.chimney(b, x, y, H, rz + 0.8, 0.9, WALL)
    if cupola:
        dome(b, width / 2, depth / 2, rz - 0.5, 2.2, 2.0, 8, TIMBER, True, 8, False)
    return bd.finish_object(b, 'palace_%d' % seed, mats, scene, tag, at, facing)


def _risalit(b, width, floors, floor_h, plinth, H, win, r):
    """The centre breaking forward `proj` metres: its own front with pilasters and a
    door, sides, a pediment (or an attic with a balustrade) and a roof back to the range."""
    rw, proj = r.get('width', 14.0), r.get('proj', 1.5)
    x0 = (width - rw) / 2
    bays = r.get('bays', 5)
    s0 = b.count
    Hr = H + r.get('extra', 0.0)
    front_wall(b, rw, Hr, floors, floor_h, bays, plinth, win, bays // 2, door=r.get('door', (2.0, 3.6)),
               pilasters=r.get('pilasters', True))
    for sx, yaw in ((0.0, -math.pi / 2), (rw, math.pi / 2)):
        s1 = b.count
        bd.wall(b, proj, Hr, [], depth=0.2)
        b.transformed(matrix((sx, proj if sx == 0 else 0, 0), yaw), s1)
    if r.get('pediment', 0):
        pediment(b, 0, rw, Hr, r['pediment'], proj + 2.0, TRIM, ROOF)
    if r.get('balcony'):
        b.box((rw * 0.3, -1.2, plinth + floor_h + 0.6), (rw * 0.7, 0.0, plinth + floor_h + 0.8), TRIM)
        balustrade(b, rw * 0.3, rw * 0.7, plinth + floor_h + 0.8, 0.9, -1.05, 0.2, 0.25)
    if r.get('statues'):
        for x in np.linspace(0, rw, r['statues']):
            statue(b, x, -0.3, Hr + 0.1, 2.2)
    b.transformed(matrix((x0, -proj, 0)), s0)


def statue(b, x, y, z, h=2.0, mat=LAMP, plinth=True, seed=0):
    """A standing figure in stone or bronze on a pedestal: a robed body, arms, a head,
    a little contrapposto; roughly carved, it reads at the distance statues are seen."""
    rng = np.random.default_rng(seed + int(abs(x) * 13 + abs(y) * 7))
    if plinth:
        b.box((x - 0.45, y - 0.45, z), (x + 0.45, y + 0.45, z + h * 0.45), TRIM)
        b.box((x - 0.55, y - 0.55, z + h * 0.45), (x + 0.55, y + 0.55, z + h * 0.5), TRIM)
        z = z + h * 0.5
    s = h * 0.5 / 1.8 * 1.8
    robe = [(0.28 * s, 0), (0.3 * s, 0.1 * s), (0.22 * s, 0.8 * s), (0.2 * s, 1.3 * s), (0.24 * s, 1.45 * s), (0.1 * s, 1.55 * s)]
    v, f = meshes.lathe([(r_, zz) for r_, zz in robe], 12)
    v = v * (1, 0.75, 1)
    v[:, 0] += 0.05 * s * np.sin(v[:, 2] / s * 2)
    b.add(v + (x, y, z), [q[::-1] for q in f], mat)
    for sgn in (-1, 1):
        lift = rng.uniform(-0.2, 0.9) if sgn > 0 else rng.uniform(-0.2, 0.2)
        sh = np.array([x + sgn * 0.22 * s, y, z + 1.42 * s])
        el = sh + (sgn * 0.08 * s, -0.1 * s, -0.3 * s + lift * 0.3 * s)
        hd = el + (sgn * 0.02 * s, -0.15 * s, -0.2 * s + lift * 0.5 * s)
        vv, ff = meshes.tube(np.array([sh, el, hd]), [0.07 * s, 0.06 * s, 0.05 * s], 6)
        b.add(vv, ff, mat)
    vh, fh = meshes.icosphere(1.0, 2)
    b.add(vh * (0.11 * s, 0.12 * s, 0.14 * s) + (x, y, z + 1.7 * s), fh, mat)


def sentry_box(scene, at, facing=0.0, seed=0, tag='guards', stripes=((0.5, 0.05, 0.04), (0.62, 0.6, 0.55))):
    """A royal sentry box: a narrow wooden hut painted in red and white chevrons with a
    pitched roof, open at the front."""
    b = MeshBuilder()
    w, d, h = 1.1, 1.0, 2.5
    b.box((-w / 2, 0, 0), (-w / 2 + 0.06, d, h), WALL)
    b.box((w / 2 - 0.06, 0, 0), (w / 2, d, h), WALL)
    b.box((-w / 2, d - 0.06, 0), (w / 2, d, h), WALL)
    b.box((-w / 2, 0, 0), (w / 2, d, 0.05), DOOR)
    s0 = b.count
    bd.gable_roof(b, w, d, h, 40, 0.12, 0.1, 0.06, ROOF, ridge_along='y')
    b.transformed(matrix((-w / 2, 0, 0)), s0)
    mats = bd.house_materials((0.5, 0.05, 0.04), 'slate', seed=seed)
    mats[WALL] = _chevrons(stripes, 'sentry_paint_%d' % seed)
    mats[ROOF] = mt.copper('sentry_copper_%d' % seed, seed)
    return bd.finish_object(b, 'sentry_%d' % seed, mats, scene, tag, at, facing)


def _chevrons(cols, name):
    def make():
        m, g = mt.new_material(name)
        co = g.coords('Object')
        sep = g.node('ShaderNodeSeparateXYZ', co)
        u = g.math('ADD', sep.outputs['Z'], g.math('ABSOLUTE', g.math('ADD', sep.outputs['X'], sep.outputs['Y'])))
        band = g.math('GREATER_THAN', g.math('FRACT', g.math('DIVIDE', u, 0.5)), 0.5)
        c = g.mix(band, cols[0], cols[1])
        n = g.noise(co, 6.0, 4, 0.6)
        c = g.mix(0.3, c, g.ramp(g.out(n), [(0.3, (0.8, 0.8, 0.8)), (0.7, (1.05, 1.05, 1.05))]), 'MULTIPLY')
        g.output(g.bsdf(c, 0.45, 0.4))
        return m
    return mt.cached(('chevrons', name, cols), make)


def domed_church(scene, at, facing=0.0, width=30.0, depth=46.0, height=17.0, bays=5, columns=6, portico_w=22.0,
                 col_h=13.0, radius=11.0, drum_h=7.0, steps=7, wall_colour=(0.66, 0.65, 0.61), stone=(0.6, 0.58, 0.53),
                 seed=0, tag='church', dome_on=True, win=(1.6, 3.4), step_d=0.35):
    """A neoclassical domed church: a tall rendered body with few round-headed windows
    and pilasters on a high plinth, a low hipped roof, a temple front of `columns`
    columns under a pediment up a broad flight of `steps`, and a copper dome on a
    colonnaded drum over the crossing, with its lantern and cross. Without the dome
    (`dome_on` False) it is a temple-fronted public building: a museum, a library."""
    mats = palace_materials(wall_colour, (0.62, 0.6, 0.55), 'slate', (0.16, 0.17, 0.17), seed, stone, moss=0.1)
    b = MeshBuilder()
    plinth = steps * 0.17 + 0.3
    floor_h = (height - plinth - 0.6) / 2
    H = range_block(b, width, depth, 2, floor_h, bays, plinth, win, None, pilasters=True)
    rz = hipped(b, width, depth, H, 22, ROOF)
    portico(b, (width - portico_w) / 2, portico_w, col_h, columns, depth=5.0, radius=0.75, z0=plinth, steps=steps,
            step_d=step_d)
    if not dome_on:
        return bd.finish_object(b, 'domed_church_%d' % seed, mats, scene, tag, at, facing)
    cy = depth * 0.55
    base = rz - 0.4
    v, f = meshes.lathe([(radius + 1.6, base), (radius + 1.6, base + 2.2)], 48)     # the drum's square-ish podium
    b.add(v + (width / 2, cy, 0), [q[::-1] for q in f], WALL)
    dome(b, width / 2, cy, base + 2.2, radius, drum_h, 16, TIMBER, True, 24, True)
    return bd.finish_object(b, 'domed_church_%d' % seed, mats, scene, tag, at, facing)


def statues(scene, points, heights=2.2, seed=0, tag='sculptures', colour=(0.5, 0.48, 0.44), bronze=False):
    """Free-standing statues on pedestals at `points` (N x 3 on the ground), each its
    own pose; weathered stone or, with `bronze`, dark green-brown bronze on a stone
    pedestal."""
    b = MeshBuilder()
    hs = np.broadcast_to(np.asarray(heights, float), (len(points),))
    for (x, y, z), h in zip(points, hs):
        statue(b, x, y, z, h, LAMP, True, seed)
    mats = palace_materials((0.6, 0.6, 0.58), seed=seed)
    if bronze:
        mats[LAMP] = mt.plain((0.05, 0.06, 0.04), 0.45, 0.5, 'bronze_%d' % seed, metallic=0.7)
    else:
        mats[LAMP] = mt.stone(colour, 'sculpture_stone_%d' % seed, 3.0, seed, lichen=0.25, streaks=0.8)
    return bd.finish_object(b, 'statues_%d' % seed, mats, scene, tag, (0.0, 0.0, 0.0), 0.0)
