"""Churches of the photo kit beyond buildings.church: a whitewashed fortified church
(a massive west tower with slit windows and stepped gables, the nave, a lower chancel
and a round apse, buttresses), a round medieval church (a round nave under a
conical roof with sloping buttresses, a chancel and apse to the east, a porch), and a
church tower standing alone (its nave gone or never built) with belfry openings, a
saddle roof between stepped gables or a spire, and a gilded ship for a weathervane.

Runs inside Blender. Built in their own frame (the nave along +x from the west end at
x = 0, its south wall at y = 0, z up) and set in place with `at` and `facing` as
buildings.py does.
"""
import math

import numpy as np

import buildings as bd
import materials as mt
import meshes
from buildings import PLINTH, ROOF, WALL
from meshes import MeshBuilder, matrix


def church_materials(wall, roof, seed, roof_colour=None):
    """House materials with a lime-washed wall that weathers grey and green low down."""
    mats = bd.house_materials(wall, roof, (0.45, 0.45, 0.42), seed=seed, roof_colour=roof_colour, moss=0.4)
    mats[WALL] = mt.weathered(wall, 'limewash_%d' % seed, rough=0.92, scale=0.8, dirt=0.5, seed=seed, moss=0.6)
    return mats


def _box_walls(b, x0, y0, length, width, height, openings_s=(), openings_n=(), gable_t=None, east=(), west=()):
    """Four walls of a box from (x0, y0): south (-y) and north faces along x, the ends
    cut under a gable of slope `gable_t` when given."""
    top = (lambda y, W=width: height + (W / 2 - abs(y - W / 2)) * gable_t) if gable_t else None
    for ops, m in ((openings_s, matrix((x0, y0, 0))), (openings_n, matrix((x0 + length, y0 + width, 0), math.pi))):
        s0 = b.count
        bd.wall(b, length, height, ops, depth=0.6)
        b.transformed(m, s0)
    for ops, m in ((east, matrix((x0 + length, y0, 0), math.pi / 2)), (west, matrix((x0, y0 + width, 0), -math.pi / 2))):
        s0 = b.count
        bd.wall(b, width, height, ops, top=top, depth=0.6)
        b.transformed(m, s0)


def _gable_roof_at(b, x0, y0, length, width, eave, pitch, overhang=0.35):
    s0 = b.count
    rz = bd.gable_roof(b, length, width, eave, pitch, overhang, 0.2, ridge_along='x')
    b.transformed(matrix((x0, y0, 0)), s0)
    return rz


def _apse(b, cx, cy, radius, height, roof_h):
    """A half-round apse on the east end at (cx, cy) with a half-cone roof."""
    ang = np.linspace(-math.pi / 2, math.pi / 2, 13)
    ring = lambda r, z: [(cx + r * math.cos(a), cy + r * math.sin(a), z) for a in ang]
    v, f = meshes.loft([np.array(ring(radius, 0.0)), np.array(ring(radius, height))])
    f = [q for q in f if q[0] % 13 != 12]
    b.add(v, [q[::-1] for q in f], WALL)
    v, f = meshes.loft([np.array(ring(radius + 0.3, height - 0.1)), np.array(ring(0.05, height + roof_h))])
    f = [q for q in f if q[0] % 13 != 12]
    b.add(v, [q[::-1] for q in f], ROOF)


def _buttress(b, x, y, yaw, height, depth=1.2, width=0.9):
    """A sloping buttress against a wall at (x, y), its face turned out by yaw."""
    s0 = b.count
    b.add([(-width / 2, 0, 0), (width / 2, 0, 0), (width / 2, -depth, 0), (-width / 2, -depth, 0),
           (-width / 2, 0, height), (width / 2, 0, height), (width / 2, -0.15, height * 0.92),
           (-width / 2, -0.15, height * 0.92)],
          [(3, 2, 1, 0), (2, 3, 7, 6), (1, 2, 6, 5), (3, 0, 4, 7), (7, 4, 5, 6)], WALL)
    b.transformed(matrix((x, y, 0), yaw), s0)


def _slits(h0, h1, w):
    """Narrow slit windows up the middle of a tower face."""
    return [(w / 2 - 0.15, z, 0.3, 1.1, 'hole') for z in np.arange(h0, h1, 3.2)]


def _stepped_top(w, base, rise, steps=5):
    """The top line of a stepped gable w wide over `base`, `rise` high, and its lines."""
    def top(x):
        k = min(steps - 1, int(min(x, w - x) / (w / 2) * steps))
        return base + rise * (k + 1) / steps
    xl = [w / 2 * j / steps for j in range(1, steps)] + [w - w / 2 * j / steps for j in range(1, steps)]
    zl = [base + rise * (j + 1) / steps for j in range(steps)]
    return top, xl, zl


def _fort_tower(b, tw, tower_h, ty):
    """The massive west tower: four walls with slits and belfry openings, stepped gables
    east and west, the saddle roof between them, corner buttresses."""
    rise = tw / 2 * 1.25
    for k, (px, py, yaw) in enumerate(((0, ty, 0), (tw, ty + tw, math.pi), (0, ty + tw, -math.pi / 2),
                                       (tw, ty, math.pi / 2))):
        ops = _slits(3.0, tower_h - 5, tw)
        ops += [(tw / 2 - 1.0, tower_h - 3.2, 0.7, 1.5, 'hole'), (tw / 2 + 0.3, tower_h - 3.2, 0.7, 1.5, 'hole')]
        if k == 2:
            ops.append((tw / 2 - 0.8, 0.0, 1.6, 2.8, 'door'))
        s0 = b.count
        if k >= 2:
            top, xl, zl = _stepped_top(tw, tower_h, rise)
            bd.wall(b, tw, tower_h, ops, top=top, depth=0.9, x_lines=xl, z_lines=zl)
        else:
            bd.wall(b, tw, tower_h, ops, depth=0.9)
        b.transformed(matrix((px, py, 0), yaw), s0)
    bd._slab(b, (0.1, ty - 0.1, tower_h), (tw - 0.1, ty - 0.1, tower_h), (0.1, ty + tw / 2, tower_h + rise * 0.93), 0.12, ROOF)
    bd._slab(b, (tw - 0.1, ty + tw + 0.1, tower_h), (0.1, ty + tw + 0.1, tower_h), (tw - 0.1, ty + tw / 2, tower_h + rise * 0.93), 0.12, ROOF)
    for cx, cy, yaw in ((0, ty, -math.pi / 4), (0, ty + tw, -3 * math.pi / 4)):
        _buttress(b, cx, cy, yaw, tower_h * 0.45, 1.6, 1.1)


def fortified_church(scene, at, facing=0.0, length=20.0, width=9.5, wall_h=7.5, tower_h=24.0, tower_w=8.5,
                     chancel=8.0, wall_colour=(0.7, 0.69, 0.65), roof='tiles', roof_colour=None, seed=0,
                     tag='church'):
    """A whitewashed fortified Romanesque church: a massive west tower with slit windows,
    belfry openings and stepped gables; a tall nave with small windows and buttresses;
    a lower chancel and a round apse to the east; a plinth all round."""
    mats = church_materials(wall_colour, roof, seed, roof_colour)
    b = MeshBuilder()
    x0 = tower_w
    t = math.tan(math.radians(50))
    wins = [(x0 * 0 + 2.5 + i * (length - 5) / 3, wall_h * 0.55, 0.9, 1.8, 'window', (1, 2)) for i in range(4)]
    door = [(length * 0.3, 0.0, 1.4, 2.6, 'door')]
    _box_walls(b, x0, 0, length, width, wall_h, wins + door, wins, t)
    _gable_roof_at(b, x0, 0, length, width, wall_h, 50, 0.4)
    cw, ch = width - 2.4, wall_h - 1.5
    cwin = [(chancel / 2 - 0.4, ch * 0.5, 0.8, 1.5, 'window', (1, 2))]
    _box_walls(b, x0 + length, 1.2, chancel, cw, ch, cwin, cwin, t)
    _gable_roof_at(b, x0 + length, 1.2, chancel, cw, ch, 50, 0.3)
    _apse(b, x0 + length + chancel, 1.2 + cw / 2, cw / 2 - 0.5, ch - 0.8, 2.6)
    _fort_tower(b, tower_w, tower_h, (width - tower_w) / 2)
    for i in range(5):
        x = x0 + 0.6 + i * (length - 1.2) / 4
        _buttress(b, x, 0, 0, wall_h * 0.7)
        _buttress(b, x, width, math.pi, wall_h * 0.7)
    b.box((-0.3, (width - tower_w) / 2 - 0.3, -0.8), (tower_w + 0.3, (width + tower_w) / 2 + 0.3, 0.7), PLINTH, skip=('-z',))
    b.box((x0, -0.15, -0.8), (x0 + length + chancel, width + 0.15, 0.5), PLINTH, skip=('-z',))
    return bd.finish_object(b, 'fortified_church_%d' % seed, mats, scene, tag, at, facing)


def round_church(scene, at, facing=0.0, radius=7.0, wall_h=9.5, roof_h=8.5, chancel=7.0, seed=0,
                 wall_colour=(0.7, 0.69, 0.65), roof='slate', roof_colour=(0.035, 0.035, 0.04), tag='church'):
    """A round medieval church: a round whitewashed nave (its centre at x = radius) with
    small round-headed windows and sloping buttresses under a tall conical roof with a
    lantern finial, a chancel and a half-round apse to the east, a porch on the south."""
    mats = church_materials(wall_colour, roof, seed, roof_colour)
    b = MeshBuilder()
    wins = [(-math.pi / 2 + a, z, 0.6, 1.3) for a, z in ((-1.1, 4.6), (-0.3, 6.2), (0.6, 4.6), (1.5, 6.2),
                                                          (2.4, 4.6), (3.3, 6.2), (4.2, 4.6))]
    s0 = b.count
    bd._round_tower(b, radius, wall_h, WALL, radius - 0.15, 40, wins, 0.5)
    bd.cone_roof(b, radius - 0.15, wall_h, roof_h, ROOF, 40, 0.45)
    v, f = meshes.lathe([(0.5, wall_h + roof_h - 0.9), (0.45, wall_h + roof_h + 0.4), (0.02, wall_h + roof_h + 1.4)], 12)
    b.add(v, [q[::-1] for q in f], ROOF)
    for k in range(7):
        a = -math.pi / 2 + (k - 3) * 0.62
        _buttress(b, radius * math.cos(a), radius * math.sin(a), a + math.pi / 2, wall_h * 0.6, 2.6, 1.9)
    b.transformed(matrix((radius, 0, 0)), s0)
    cw, ch = 6.0, wall_h - 3.0
    t = math.tan(math.radians(45))
    cwin = [(chancel / 2 - 0.35, ch * 0.45, 0.7, 1.3, 'window', (1, 2))]
    _box_walls(b, 2 * radius - 1.0, -cw / 2, chancel, cw, ch, cwin, cwin, t)
    _gable_roof_at(b, 2 * radius - 1.0, -cw / 2, chancel, cw, ch, 45, 0.3)
    _apse(b, 2 * radius - 1.0 + chancel, 0.0, cw / 2 - 0.4, ch - 0.6, 2.4)
    # the porch on the south side, its gable facing south
    s0 = b.count
    pw, pd, ph = 3.6, 3.2, 3.0
    bd.wall(b, pw, ph, [(pw / 2 - 0.6, 0.0, 1.2, 2.2, 'door')],
            top=lambda x, W=pw: ph + (W / 2 - abs(x - W / 2)) * 1.0)
    for side in ('left', 'right'):
        bd._side(b, pw, pd, ph, [], side)
    bd.gable_roof(b, pw, pd, ph, 45, 0.25, 0.15, ridge_along='y')
    b.transformed(matrix((radius - pw / 2, -radius - pd + 0.6, 0)), s0)
    v, f = meshes.lathe([(radius + 0.35, -0.8), (radius + 0.35, 0.6), (radius - 0.1, 0.7)], 40)
    b.add(v + (radius, 0, 0), [q[::-1] for q in f], PLINTH)
    return bd.finish_object(b, 'round_church_%d' % seed, mats, scene, tag, at, facing)


def _tower_walls(b, W, H, stepped, belfry, door, windows):
    """The four walls: the two gable walls (front and back) stepped above H when
    `stepped`, belfry openings near the top, slit windows lower down, a door."""
    rise = W / 2 * 1.2
    for k, (px, py, yaw) in enumerate(((0, 0, 0), (W, W, math.pi), (0, W, -math.pi / 2), (W, 0, math.pi / 2))):
        ops = []
        for j in range(belfry):
            bw = 0.7 if belfry == 1 else 0.55
            x = W * (j + 1) / (belfry + 1) - bw / 2
            ops.append((x, H - 3.2, bw, 1.8, 'hole'))
        for z in windows:
            ops.append((W / 2 - 0.22, z, 0.44, 0.9, 'window', (1, 1)))
        if k == 0 and door:
            ops.append((W / 2 - 0.65, 0.0, 1.3, 2.5, 'door'))
        s0 = b.count
        if k < 2 and stepped:
            top, xl, zl = _stepped_top(W, H, rise, 5)
            bd.wall(b, W, H, ops, top=top, depth=0.7, x_lines=xl, z_lines=zl)
            for j in range(5):
                for xx in (W / 2 * j / 5, W - W / 2 * (j + 1) / 5):
                    z0 = H + rise * (j + 1) / 5
                    b.box((xx - 0.02, -0.06, z0), (xx + W / 10 + 0.02, 0.5, z0 + 0.1), bd.TRIM)
        else:
            bd.wall(b, W, H, ops, depth=0.7)
        b.transformed(matrix((px, py, 0), yaw), s0)
    return rise


def tower(scene, at, facing=0.0, width=6.0, height=16.0, stepped=True, spire=0.0, colour=(0.68, 0.67, 0.63),
          roof='tiles', roof_colour=None, brick=False, seed=0, tag='tower', belfry=2, door=True,
          windows=(5.0, 9.0), vane=None, moss=0.3, plinth=0.8):
    """A church tower, square in plan, `width` wide and `height` to its eaves: belfry
    openings (`belfry` per side) under the top, small windows at the heights `windows`,
    a door in front; a saddle roof between stepped gables (`stepped`), or a spire
    `spire` metres high (a slender eight-sided cone, tiles, slate or copper); `vane`
    'ship' sets a gilded ship on the top as its weathervane."""
    mats = bd.house_materials(colour, roof, (0.5, 0.5, 0.48), seed=seed, brick=brick, roof_colour=roof_colour,
                              moss=moss)
    mats[bd.METAL] = mt.plain((0.6, 0.42, 0.12), 0.3, 0.6, 'gilt', metallic=1.0)
    b = MeshBuilder()
    W, H = width, height
    rise = _tower_walls(b, W, H, stepped and not spire, belfry, door, windows)
    if spire:
        b.box((-0.1, -0.1, H - 0.3), (W + 0.1, W + 0.1, H), bd.TRIM)
        v, f = meshes.lathe([(W * 0.72, H), (W * 0.55, H + 0.8), (0.06, H + spire)], 8)
        v = v @ matrix(yaw=math.pi / 8)[:3, :3].T + (W / 2, W / 2, 0)
        b.add(v, [q[::-1] for q in f], bd.ROOF)
        apex = H + spire
    elif stepped:
        t2 = 1.2
        # the ridge runs front to back between the two stepped gables
        bd._slab(b, (-0.12, 0.05, H - 0.1), (-0.12, W - 0.05, H - 0.1), (W / 2, 0.05, H + W / 2 * t2), 0.1, bd.ROOF)
        bd._slab(b, (W + 0.12, W - 0.05, H - 0.1), (W + 0.12, 0.05, H - 0.1), (W / 2, W - 0.05, H + W / 2 * t2), 0.1,
                 bd.ROOF)
        apex = H + rise
    else:
        bd.hip_roof(b, W, W, H, 55, 0.3)
        apex = H + W / 2 * math.tan(math.radians(55))
    if plinth:
        b.box((-0.12, -0.12, -1.0), (W + 0.12, W + 0.12, plinth), bd.PLINTH, skip=('-z',))
    if vane:
        top = np.array([W / 2, W / 2 if spire else W / 2, apex])
        v, f = meshes.tube(np.array([top, top + (0, 0, 1.6)]), 0.035, 5)
        b.add(v, f, bd.METAL)
        if vane == 'ship':
            ship_vane(b, top + (0, 0, 1.7), 1.1, bd.METAL)
    return bd.finish_object(b, 'tower_%d' % seed, mats, scene, tag, at, facing)


def ship_vane(b, at, length, mat):
    """A small gilded sailing ship in profile (a weathervane) on a rod at `at`."""
    at = np.asarray(at, float)
    L = length
    hull = [(-0.5 * L, 0.0), (-0.42 * L, -0.12 * L), (0.35 * L, -0.12 * L), (0.55 * L, 0.04 * L), (-0.5 * L, 0.04 * L)]
    def plate(pts, z0=0.0):
        n = len(pts)
        v = [at + (x, -0.01, z + z0) for x, z in pts] + [at + (x, 0.01, z + z0) for x, z in pts]
        f = [tuple(range(n))[::-1], tuple(range(n, 2 * n))] + [(i, (i + 1) % n, n + (i + 1) % n, n + i) for i in range(n)]
        b.add(v, f, mat)
    plate(hull)
    for mx, mh in ((-0.1 * L, 0.75 * L), (0.2 * L, 0.65 * L)):
        v, f = meshes.tube(np.array([at + (mx, 0, 0.03 * L), at + (mx, 0, mh)]), 0.008 * L, 4)
        b.add(v, f, mat)
        for k in range(3):
            z = 0.15 * L + k * 0.18 * L
            w = 0.22 * L * (1 - 0.2 * k)
            plate([(mx - w, z), (mx + w, z), (mx + w * 0.9, z + 0.15 * L), (mx - w * 0.9, z + 0.15 * L)])
    plate([(0.35 * L, 0.04 * L), (0.75 * L, 0.2 * L), (0.3 * L, 0.5 * L)])


def vane(scene, at, kind='ship', length=1.4, tag='vane', seed=0):
    """A gilded weathervane on its rod standing at `at` (the top of a spire): a ship
    in full sail, `length` metres from stem to stern (a big one reads from the town)."""
    b = MeshBuilder()
    top = np.asarray(at, float)
    v, f = meshes.tube(np.array([top, top + (0, 0, 1.4)]), 0.04, 5)
    b.add(v, f, bd.METAL)
    v, f = meshes.icosphere(0.12, 1)
    b.add(v + top + (0, 0, 0.5), f, bd.METAL)
    if kind == 'ship':
        ship_vane(b, top + (0, 0, 1.45), length, bd.METAL)
    mats = bd.house_materials((0.5, 0.5, 0.5), 'tiles', seed=seed)
    mats[bd.METAL] = mt.plain((0.65, 0.45, 0.12), 0.28, 0.6, 'gilt', metallic=1.0)
    return bd.finish_object(b, 'vane_%d' % seed, mats, scene, tag, (0, 0, 0), 0.0)
