"""Scene kinds: each function lays out one kind of sight in a Scene from a recipe.

Common recipe keys: seed, season, weather, sun (elevation, azimuth relative to
the view), view (a small integer choosing among camera set-ups of the kind).
"""
import math

import numpy as np

KINDS = {}


def kind(f):
    KINDS[f.__name__] = f
    return f


def ground_tex(sc, base='T_Grass', beach='T_Sand', rock='T_Rock', beach_h=1.6, steep=0.80, snow_h=None):
    """Ground by altitude (beach near the water) and by slope (bare rock on steep parts)."""
    t = sc.terrain
    span = t.hi - t.lo
    b0 = (0.0 - t.lo) / span
    b1 = (beach_h - t.lo) / span
    if sc.snow > 0:
        main = 'slope { <0,1,0> } texture_map { [0 %s] [%.2f %s] [%.2f T_Snow] [1 T_Snow] }' % (rock, steep + 0.06, rock, steep + 0.12)
    else:
        main = 'slope { <0,1,0> } texture_map { [0 %s] [%.2f %s] [%.2f %s] [1 %s] }' % (rock, steep, rock, steep + 0.1, base, base)
    sc.add_early('#declare T_GroundMain = texture { %s }' % main)
    if snow_h is not None:
        sc.add_early('#declare T_GroundLow = texture { T_GroundMain }')
        sn = (snow_h - t.lo) / span
        # the outer altitude map already scales this one to the terrain's height range
        sc.add_early('#declare T_GroundMain = texture { gradient y texture_map { [0 T_GroundLow] [%.4f T_GroundLow] [%.4f T_Snow] [1 T_Snow] } '
                     'warp { turbulence 0.01 } }' % (sn, sn + 20 / span))
    return ('gradient y texture_map { [0 T_WetSand] [%.5f T_WetSand] [%.5f %s] [%.5f %s] [%.5f T_GroundMain] [1 T_GroundMain] } '
            'scale %.3f translate <0, %.3f, 0>'
            % (b0, b0 + 0.25 / span, beach, b1, beach, b1 + 0.8 / span, span, t.lo))


def forest(sc, n, region, heights=(18, 28), kinds_=('broad',), avoid=(), min_h=1.0, name_prefix='TreeV'):
    """Scatter n trees over region (x0, x1, z0, z1) on land above min_h, skipping the avoid discs."""
    rng = sc.rng
    x0, x1, z0, z1 = region
    placed = 0
    tries = 0
    while placed < n and tries < n * 6:
        tries += 1
        x = rng.uniform(x0, x1)
        z = rng.uniform(z0, z1)
        if any((x - ax) ** 2 + (z - az) ** 2 < ar ** 2 for ax, az, ar in avoid):
            continue
        if sc.h(x, z) < min_h:
            continue
        var = int(rng.integers(0, 6))
        k = kinds_[int(rng.integers(0, len(kinds_)))]
        hgt = rng.uniform(*heights) / 20.0
        sc.put('%s_%s%d' % (name_prefix, k, var), x, z, rot=rng.uniform(0, 360), scale=hgt, dy=-0.3)
        placed += 1


def declare_trees(sc, name_prefix='TreeV'):
    """Six variants of each tree kind, 20 m high, instanced by forest()."""
    bare = 1 if sc.season == 'winter' else 0
    for i in range(6):
        sc.add('#declare %s_broad%d = Tree_Broad(20, C_Leaf1, C_Leaf2, %d);' % (name_prefix, i, bare))
        sc.add('#declare %s_conifer%d = Tree_Conifer(20, srgb <0.16,0.26,0.14>);' % (name_prefix, i))
        sc.add('#declare %s_bush%d = Bush(%.1f, C_Leaf1, C_Leaf2);' % (name_prefix, i, 5 + i))


def frame(sc, target, dist, az, eye=1.7, angle=50.0, look_up=0.0):
    """Camera `dist` metres from target at azimuth az (0 = south of it, looking north)."""
    a = math.radians(az)
    x = target[0] - dist * math.sin(a)
    z = target[2] - dist * math.cos(a)
    y = max(sc.h(x, z), 0.3) + eye
    sc.camera((x, y, z), (target[0], target[1] + look_up, target[2]), angle)


def scatter(sc, obj, n, region, size=(0.7, 1.3), min_h=0.5, avoid=()):
    rng = sc.rng
    x0, x1, z0, z1 = region
    k = 0
    for _ in range(n * 4):
        if k >= n:
            break
        x, z = rng.uniform(x0, x1), rng.uniform(z0, z1)
        if sc.h(x, z) < min_h or any((x - a) ** 2 + (z - b) ** 2 < c ** 2 for a, b, c in avoid):
            continue
        sc.put(obj, x, z, rot=rng.uniform(0, 360), scale=rng.uniform(*size), dy=-0.05)
        k += 1


def town_row(sc, x0, z0, n, rot=0.0, floors=(2, 4), gable=True, colours=None, depth=10.0, gap=None):
    """A row of town houses along +x from (x0, z0), fronts to -z (before rotation about x0, z0)."""
    rng = sc.rng
    cols = colours or ['C_Ochre', 'C_Falu', 'C_White', 'C_Pink', 'C_Cream', 'C_BlueH', 'C_Green']
    x = 0.0
    ca, sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    for i in range(n):
        w = rng.uniform(5.5, 8.5)
        f = int(rng.integers(floors[0], floors[1] + 1))
        c = cols[int(rng.integers(0, len(cols)))]
        roof = ['T_RoofTileVar', 'T_RoofTile', 'T_Slate'][int(rng.integers(0, 3))]
        cx = x + w / 2
        if gap and gap[0] < x0 + cx < gap[1]:
            x += w
            continue
        px = x0 + cx * ca
        pz = z0 - cx * sa
        if gable:
            obj = 'Gable_House(%.2f, %.1f, %d, T_Plaster(%s), %s)' % (w - 0.05, depth, f, c, roof)
        else:
            obj = 'House(%.2f, %.1f, %d, 4.5, T_Plaster(%s), %s)' % (w - 0.05, depth, f, c, roof)
        sc.put(obj, px, pz, rot=rot)
        x += w


# ---------------------------------------------------------------------------
# shared pieces

def setup(sc, r, terrain, base='T_Grass', beach='T_Sand', rock='T_Rock', steep=0.8, beach_h=1.6, **kw):
    sc.ground(terrain, **kw)
    snow_h = r.get('snow_h')
    if 'snow_above' in r:
        snow_h = sc.h(0, 80) + r['snow_above']
    sc.ground_texture = ground_tex(sc, base=base, beach=beach, rock=rock, steep=steep, beach_h=beach_h, snow_h=snow_h)
    declare_trees(sc)
    sc.add('#declare Marram = Tuft(1.0, srgb <0.58,0.60,0.36>);')
    sc.add('#declare Reed = Tuft(2.2, srgb <0.55,0.50,0.30>);')
    sc.add('#declare GrassTuft = Tuft(0.5, C_Grass2);')


def objs(sc, items, fx=0.0, fz=0.0):
    """Place (pov, dx, dz, rot[, dy]) items relative to the focus point."""
    for it in items:
        pov, dx, dz = it[0], it[1], it[2]
        rot = it[3] if len(it) > 3 else 0.0
        dy = it[4] if len(it) > 4 else 0.0
        sc.put(pov, fx + dx, fz + dz, rot=rot, dy=dy)


def finish_scene(sc, r, target, dist, az, eye=1.7, angle=50.0, look_up=0.0):
    frame(sc, target, r.get('dist', dist), r.get('az', az), eye=r.get('eye', eye),
          angle=r.get('angle', angle), look_up=r.get('look_up', look_up))
    sc.sun(*r['sun'])


def trees_around(sc, r, fx, fz, clear=60, n=300, far=900, heights=(15, 25), kinds_=('broad',)):
    forest(sc, n, (fx - far, fx + far, fz - far * 0.3, fz + far), heights=heights, kinds_=kinds_,
           avoid=[(fx, fz, clear)] + r.get('avoid', []), min_h=r.get('tree_min_h', 1.0))


# ---------------------------------------------------------------------------
# the general sight in a landscape: most places are this with their own parts

@kind
def sight(sc, r):
    """A landscape with the sight's objects at the focus (0, 80).

    keys: terrain (kind), tkw (terrain keywords), base/beach/rock ground,
    parts [(pov, dx, dz, rot, dy)], trees (count), tree_kinds, clear (radius
    kept open around the focus), tufts (obj, n, radius), cam (dist, az, eye,
    angle, look_up), target_h.
    """
    fx, fz = 0.0, 80.0
    tkw = dict(r.get('tkw', {}))
    pad = r.get('pad', 30)
    if pad:
        tkw.setdefault('pads', [(fx, fz, pad, r.get('pad_h'))])
    setup(sc, r, r.get('terrain', 'hills'), base=r.get('base', 'T_Grass'), beach=r.get('beach', 'T_Sand'),
          rock=r.get('rock', 'T_Rock'), steep=r.get('steep', 0.8), beach_h=r.get('beach_h', 1.6), **tkw)
    for decl in r.get('decl', []):
        sc.add(decl)
    # the camera first, so that trees and tufts can keep clear of it
    if 'loc' in r:
        lx, lz = r['loc']
        if r.get('edge_cam'):
            # walk seaward to the brink of the cliff, then step back a little
            top = sc.h(lx, lz)
            while sc.h(lx, lz + 2) > top - 4 and lz < 400:
                lz += 2.0
                top = max(top, sc.h(lx, lz))
            lz -= r.get('back', 6)
        if r.get('beach_cam'):
            # walk seaward from the given point until the ground is low beach
            while sc.h(lx, lz) > 0.9 and lz < 400:
                lz += 1.0
        sc.camera((lx, max(sc.h(lx, lz), 0.3) + r.get('eye', 1.7), lz), r['look'], r.get('angle', 55))
    else:
        d, az, eye, angle, lu = r.get('cam', (80, 0, 1.7, 50, 0))
        th = sc.h(fx, fz) + r.get('target_h', 8)
        frame(sc, (fx, th, fz), d, az, eye=eye, angle=angle, look_up=lu)
    cam_clear = (sc.cam_loc[0], sc.cam_loc[2], r.get('cam_clear', 18))
    r.setdefault('avoid', [])
    r['avoid'] = list(r['avoid']) + [cam_clear]
    objs(sc, r.get('parts', []), fx, fz)
    if r.get('trees', 250):
        trees_around(sc, r, fx, fz, clear=r.get('clear', 60), n=r.get('trees', 250), far=r.get('far', 900),
                     heights=r.get('tree_h', (15, 25)), kinds_=r.get('tree_kinds', ('broad',)))
    for obj, n, rad, size in r.get('tufts', []):
        scatter(sc, obj, n, (fx - rad, fx + rad, fz - rad * 1.3, fz + rad * 0.6), size=size, min_h=r.get('tuft_min_h', 0.6),
                avoid=[(fx, fz, r.get('tuft_clear', 8)), (cam_clear[0], cam_clear[1], max(4, cam_clear[2] * 0.5))])
    for fn in r.get('extra', []):
        fn(sc, r, fx, fz)
    foreground(sc, r)
    sc.sun(*r['sun'])


def foreground(sc, r):
    """Grass tufts and small stones in front of the camera, so the near ground has texture."""
    n = r.get('fg', 2500)
    base = r.get('base', 'T_Grass')
    if not n or base not in ('T_Grass', 'T_Fields', 'T_Heath', 'T_Moss', 'T_Rapeseed', 'T_Bog', 'T_Litter'):
        return
    # heather grows in low rounded cushions, purple in flower with greener ones between
    obj = {'T_Heath': 'object { Bush(0.45, srgb <0.33,0.19,0.29>, srgb <0.50,0.32,0.44>) scale <1, 0.6, 1> }', 'T_Rapeseed': 'Tuft(1.0, srgb <0.9,0.8,0.15>)',
           'T_Fields': 'Tuft(0.6, C_Grass2)', 'T_Litter': 'Tuft(0.35, srgb <0.50,0.38,0.22>)'}.get(base, 'GrassTuft')
    if sc.snow > 0:
        return
    sc.add('#declare FgTuft = %s' % obj)
    second = 'FgTuft'
    if base == 'T_Heath':
        sc.add('#declare FgTuft2 = object { Bush(0.42, srgb <0.24,0.25,0.13>, srgb <0.36,0.33,0.18>) scale <1, 0.55, 1> }')
        second = 'FgTuft2'
    cx, cz = sc.cam_loc[0], sc.cam_loc[2]
    d = sc.cam_look - sc.cam_loc
    a = math.atan2(d[0], d[2])
    rng = sc.rng
    for i in range(n):
        # fan out ahead of the camera, denser close by
        dist = 2.0 + 45.0 * rng.uniform() ** 1.6
        ang = a + rng.uniform(-0.75, 0.75)
        x, z = cx + dist * math.sin(ang), cz + dist * math.cos(ang)
        if sc.h(x, z) < 0.6:
            continue
        sc.put('FgTuft' if i % 3 else second, x, z, rot=rng.uniform(0, 360), scale=rng.uniform(0.6, 1.3), dy=-0.05)


# ---------------------------------------------------------------------------
# harbours, quays and canals

@kind
def harbour(sc, r):
    sc.r.setdefault('wave', 0.12)
    top = 1.6
    far_z = r.get('width', 24) / 2
    sc.add('box { <-400, -3, %.1f>, <400, %.2f, 80> texture { T_Cobble } }' % (far_z, top))
    sc.add('object { Quay(-400, 400, %.2f, 1) rotate <0, 180, 0> translate <0, 0, %.1f> }' % (top, far_z))
    if r.get('near_quay', True):
        sc.add('box { <-400, -3, -300>, <400, %.2f, %.1f> texture { T_Cobble } }' % (top, -far_z))
        sc.add('object { Quay(-400, 400, %.2f, 1) translate <0, 0, %.1f> }' % (top, -far_z))
    rng = sc.rng
    sc.add('union {')
    town_row(sc, -160, far_z + 10, 40, floors=r.get('floors', (3, 5)), gable=r.get('gable', True),
             colours=r.get('colours'), depth=r.get('depth', 10.0), gap=r.get('gap'))
    sc.add('translate <0, %.2f, 0> }' % top)
    hulls = ['<0.1,0.25,0.5>', '<0.7,0.1,0.08>', '<0.1,0.4,0.3>', '<0.9,0.9,0.85>', '<0.15,0.15,0.18>', '<0.85,0.6,0.1>']
    kinds_ = r.get('boat_kinds', [0, 1, 0, 2, 1])
    n = r.get('boats', 14)
    for i in range(n):
        k = kinds_[i % len(kinds_)]
        L = rng.uniform(*r.get('boat_len', (8, 14)))
        hull = hulls[int(rng.integers(0, len(hulls)))]
        obj = 'Tall_Ship(%.1f, srgb %s)' % (L, hull) if k == 3 else 'Boat(%.1f, srgb %s, %d)' % (L, hull, k)
        side = far_z - 4 if i % 2 else -far_z + 4
        if not r.get('near_quay', True):
            side = far_z - 4 - 10 * (i % 3)
        sc.add('object { %s rotate <0, %.1f, 0> translate <%.1f, -0.35, %.1f> }'
               % (obj, 90 + rng.normal(0, 4), -80 + i * (160.0 / n) + rng.normal(0, 1.5), side))
    for fn in r.get('extra', []):
        fn(sc, r, 0, far_z)
    sc.terrain = None
    loc = r.get('loc', (-70, top + 2.5, -far_z + 2))
    look = r.get('look', (0, 8, far_z))
    sc.camera(loc, look, r.get('angle', 55))
    sc.sun(*r['sun'])


# ---------------------------------------------------------------------------
# a square surrounded by houses, seen from one corner

@kind
def square(sc, r):
    sc.r['sea'] = False
    size = r.get('size', 60)
    sc.add('plane { y, 0 texture { T_Cobble } }')
    rng = sc.rng
    for side, (x0, z0, rot) in enumerate([(-size / 2, size / 2, 0), (size / 2, size / 2, -90), (-size / 2, -size / 2, 90)]):
        sc.add('union {')
        town_row(sc, 0, 0, int(size / 6.5) + 1, floors=r.get('floors', (2, 4)), colours=r.get('colours'))
        sc.add('rotate <0, %d, 0> translate <%.1f, 0, %.1f> }' % (-rot, x0, z0))
    for fn in r.get('extra', []):
        fn(sc, r, 0, 0)
    sc.camera(r.get('loc', (-size * 0.35, 1.7, -size * 0.45)), r.get('look', (size * 0.1, 6, size * 0.3)), r.get('angle', 60))
    sc.sun(*r['sun'])


# ---------------------------------------------------------------------------
# inside a forest, on a path

@kind
def woods(sc, r):
    """A path into a forest. keys: tree (0 beech, 1 oak, 2 spruce), n, height,
    ground texture, extras placed relative to (0, 40)."""
    setup(sc, r, 'hills', base=r.get('base', 'T_Litter'), relief=r.get('relief', 4),
          pads=[(0, 50, r['clearing'], None)] if r.get('clearing') else [])
    sc.r['sea'] = False
    bare = 1 if sc.season == 'winter' else 0
    kind_ = r.get('tree', 0)
    ht = r.get('height', 30)
    for i in range(6):
        sc.add('#declare FT%d = Forest_Tree(%d, %d, C_Leaf1, C_Leaf2, %d)' % (i, ht, kind_ if kind_ != 3 else i % 2 * 2, bare))
    rng = sc.rng
    n = r.get('n', 420)
    k = 0
    path = lambda z: 4.0 * math.sin(z / 25.0)
    while k < n:
        x, z = rng.uniform(-140, 140), rng.uniform(-20, 260)
        if abs(x - path(z)) < 4.5 or (x * x + (z + 5) ** 2) < 100:
            continue
        cl = r.get('clearing', 0)
        if cl and x * x + (z - 50) ** 2 < cl * cl:
            continue
        sc.put('FT%d' % int(rng.integers(0, 6)), x, z, rot=rng.uniform(0, 360), scale=rng.uniform(0.75, 1.2), dy=-0.2)
        k += 1
    # the path: a winding strip of trodden soil
    pts = ', '.join('<%.2f, %.2f>' % (path(z), z) for z in range(-20, 262, 6))
    for z in range(-20, 256, 6):
        x0, x1 = path(z), path(z + 6)
        y0, y1 = sc.h(x0, z), sc.h(x1, z + 6)
        sc.add('triangle { <%.2f, %.2f, %d>, <%.2f, %.2f, %d>, <%.2f, %.2f, %d> texture { T_Path } }'
               % (x0 - 1.3, y0 + 0.05, z, x0 + 1.3, y0 + 0.05, z, x1 + 1.3, y1 + 0.05, z + 6))
        sc.add('triangle { <%.2f, %.2f, %d>, <%.2f, %.2f, %d>, <%.2f, %.2f, %d> texture { T_Path } }'
               % (x0 - 1.3, y0 + 0.05, z, x1 + 1.3, y1 + 0.05, z + 6, x1 - 1.3, y1 + 0.05, z + 6))
    sc.add_early('#declare T_Path = texture { pigment { granite scale 0.4 color_map { [0 srgb <0.38,0.30,0.22>] [1 srgb <0.55,0.45,0.33>] } } normal { granite 0.6 scale 0.1 } finish { F_Matte } }')
    for obj, cnt, rad, size in r.get('tufts', []):
        scatter(sc, obj, cnt, (-rad, rad, -5, rad * 1.5), size=size, min_h=-50, avoid=[(0, -5, 3)])
    for fn in r.get('extra', []):
        fn(sc, r, 0, 40)
    y = sc.h(0, -5)
    sc.camera((0, y + 1.6, -5), (path(40) * 0.5, y + r.get('look_h', 5), 40), r.get('angle', 60))
    r.setdefault('base', 'T_Litter')
    r.setdefault('fg', 1500)
    foreground(sc, r)
    sc.sun(*r['sun'])
