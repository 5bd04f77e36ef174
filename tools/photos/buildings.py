"""Buildings of the photo kit, made from parameters: walls with recessed windows (frames,
glazing bars, sills, dark glass), doors, cornices and plinths; gabled, stepped-gable and
hipped roofs of tiles or thatch with chimneys; town houses and rows of them, churches,
thatched and half-timbered farms, windmills, lighthouses and castles with round towers.

Runs inside Blender. Every part is built in its own frame (x along the front, y into
the building, z up, the front's lower left corner at the origin) and set into the scene
with `at` (x, y, z) and `facing` (degrees: the direction the front looks, 0 = -y
turned by that many degrees anticlockwise).
"""
import math

import numpy as np

import materials as mt
import meshes
from meshes import MeshBuilder, matrix

# material slots of a building
WALL, TRIM, FRAME, GLASS, ROOF, DOOR, PLINTH, TIMBER, DARK, METAL, LAMP = range(11)


def house_materials(wall, roof='tiles', frame=(0.6, 0.6, 0.58), trim=(0.62, 0.6, 0.56), seed=0,
                    door=(0.08, 0.12, 0.06), brick=False, roof_colour=None, moss=0.2, lit=False):
    """The eleven material slots of a building. `wall` is a colour (plaster) or, with
    brick=True, the brick colour; `roof` is 'tiles', 'slate', 'thatch', 'copper' or 'grass'."""
    if brick:
        w = mt.brick(wall, name='brick_%d' % seed, seed=seed, moss=moss * 0.5)
    else:
        w = mt.weathered(wall, 'plaster_%d' % seed, dirt=0.35, seed=seed, moss=moss * 0.3)
    if roof == 'tiles':
        r = mt.roof_tiles(roof_colour or (0.2, 0.065, 0.035), 'tiles_%d' % seed, seed, moss)
    elif roof == 'slate':
        r = mt.roof_tiles(roof_colour or (0.05, 0.055, 0.06), 'slate_%d' % seed, seed, moss * 0.5, 'slate')
    elif roof == 'thatch':
        r = mt.thatch(roof_colour or (0.16, 0.12, 0.07), 'thatch_%d' % seed, seed)
    elif roof == 'copper':
        r = mt.copper('copper_%d' % seed, seed)
    else:
        r = mt.weathered(roof_colour or (0.06, 0.08, 0.03), 'turf_%d' % seed, rough=0.95, scale=3, dirt=0.1)
    lamp = mt.emission((1.0, 0.62, 0.3), 6.0, 'window_lamp') if lit else mt.glass_pane()
    return [w, mt.weathered(trim, 'trim_%d' % seed, rough=0.6, scale=3, dirt=0.25, seed=seed + 1),
            mt.plain(frame, 0.45, 0.4, 'frame_%d' % seed), mt.glass_pane(),
            r, mt.wood(door, 'door_%d' % seed, seed, 0.12, 0.5),
            mt.stone((0.25, 0.24, 0.22), 'plinth', 2.0, seed, lichen=0.1),
            mt.wood((0.04, 0.03, 0.022), 'timber', seed, 3.0, 0.7),
            mt.plain((0.015, 0.015, 0.015), 0.8, 0.2, 'dark'),
            mt.plain((0.05, 0.05, 0.05), 0.4, 0.5, 'metal', metallic=0.8), lamp]


# ---------------------------------------------------------------- walls with openings

def _clip(poly, top):
    """Clips a polygon (list of (x, z)) to below the roof line z <= top(x) where top is
    piecewise linear with at most one corner inside the polygon's span."""
    out = []
    n = len(poly)
    for i in range(n):
        a, b = poly[i], poly[(i + 1) % n]
        ia, ib = a[1] <= top(a[0]) + 1e-9, b[1] <= top(b[0]) + 1e-9
        if ia:
            out.append(a)
        if ia != ib:
            lo, hi = 0.0, 1.0
            for _ in range(40):
                m = (lo + hi) / 2
                p = (a[0] + (b[0] - a[0]) * m, a[1] + (b[1] - a[1]) * m)
                if (p[1] <= top(p[0])) == ia:
                    lo = m
                else:
                    hi = m
            out.append((a[0] + (b[0] - a[0]) * lo, a[1] + (b[1] - a[1]) * lo))
    return out


def wall(b, width, height, openings=(), top=None, depth=0.22, frame_w=0.07, bars=(1, 2), mat=WALL,
         x_lines=(), z_lines=()):
    """A wall in the x-z plane facing -y, with rectangular openings (x, z, w, h, kind)
    recessed `depth` deep: kind 'window' (frame, glazing bars cols x rows, glass, sill),
    'door' (a panelled leaf) or 'hole' (left open: a ruin, a belfry). `top(x)` cuts the
    wall under a gable line."""
    xs = sorted(set([0.0, width] + [o[0] for o in openings] + [o[0] + o[2] for o in openings] + list(x_lines)))
    zmax = height if top is None else max(top(x) for x in np.linspace(0, width, 41))
    zs = sorted(set([0.0, zmax] + [o[1] for o in openings] + [o[1] + o[3] for o in openings] + list(z_lines)))
    verts, faces = [], []
    for i in range(len(xs) - 1):
        for j in range(len(zs) - 1):
            cx, cz = (xs[i] + xs[i + 1]) / 2, (zs[j] + zs[j + 1]) / 2
            if any(o[0] < cx < o[0] + o[2] and o[1] < cz < o[1] + o[3] for o in openings):
                continue
            poly = [(xs[i], zs[j]), (xs[i + 1], zs[j]), (xs[i + 1], zs[j + 1]), (xs[i], zs[j + 1])]
            if top is not None:
                poly = _clip(poly, top)
                if len(poly) < 3:
                    continue
            k = len(verts)
            verts += [(x, 0.0, z) for x, z in poly]
            faces.append(tuple(range(k, k + len(poly)))[::-1])
    if verts:
        b.add(verts, [f[::-1] for f in faces], mat)
    for o in openings:
        _opening(b, o, depth, frame_w, bars)


def _opening(b, o, depth, fw, bars):
    x, z, w, h, kind = o[:5]
    d = depth
    # the reveal: four faces from the wall face to the frame
    rv = [(x, 0, z), (x + w, 0, z), (x + w, d, z), (x, d, z),
          (x, 0, z + h), (x + w, 0, z + h), (x + w, d, z + h), (x, d, z + h)]
    b.add(rv, [(0, 3, 2, 1), (4, 5, 6, 7), (0, 4, 7, 3), (1, 2, 6, 5)], WALL if kind != 'window' else TRIM)
    if kind == 'hole':
        b.add([(x, d, z), (x + w, d, z), (x + w, d, z + h), (x, d, z + h)], [(0, 1, 2, 3)], DARK)
        return
    f0 = d * 0.55
    if kind == 'door':
        b.box((x, f0, z), (x + w, f0 + 0.06, z + h), DOOR)
        for i in range(2):
            for j in range(3):
                px = x + 0.08 + i * (w - 0.16) / 2
                pz = z + 0.12 + j * (h - 0.24) / 3
                b.box((px + 0.03, f0 - 0.015, pz + 0.03), (px + (w - 0.16) / 2 - 0.03, f0, pz + (h - 0.24) / 3 - 0.03), DOOR)
        b.box((x - 0.05, -0.03, z + h), (x + w + 0.05, 0.04, z + h + 0.12), TRIM)
        return
    # frame, glazing bars and glass
    b.box((x, f0, z), (x + fw, f0 + 0.06, z + h), FRAME)
    b.box((x + w - fw, f0, z), (x + w, f0 + 0.06, z + h), FRAME)
    b.box((x, f0, z), (x + w, f0 + 0.06, z + fw), FRAME)
    b.box((x, f0, z + h - fw), (x + w, f0 + 0.06, z + h), FRAME)
    cols, rows = bars if len(o) < 6 else o[5]
    for i in range(1, cols):
        cx = x + w * i / cols
        b.box((cx - fw * 0.45, f0 + 0.005, z), (cx + fw * 0.45, f0 + 0.05, z + h), FRAME)
    for j in range(1, rows + 1):
        cz = z + h * j / (rows + 1)
        b.box((x, f0 + 0.01, cz - 0.018), (x + w, f0 + 0.045, cz + 0.018), FRAME)
    b.add([(x, f0 + 0.04, z), (x + w, f0 + 0.04, z), (x + w, f0 + 0.04, z + h), (x, f0 + 0.04, z + h)],
          [(0, 1, 2, 3)], GLASS)
    # the sill sheds rain off the wall
    b.box((x - 0.06, -0.07, z - 0.06), (x + w + 0.06, f0, z), TRIM)


def window_grid(width, floors, per_floor, ground=0.6, floor_h=3.0, win_w=1.0, win_h=1.6, door=None,
                rng=None, skip=()):
    """Openings for a regular facade: `per_floor` windows on each of `floors` floors,
    the first sill `ground` + 0.8 m up; `door` = x of a door on the ground floor."""
    out = []
    gap = width / per_floor
    for f in range(floors):
        for i in range(per_floor):
            x = gap * (i + 0.5) - win_w / 2
            if (f, i) in skip:
                continue
            if f == 0 and door is not None and abs(x + win_w / 2 - door) < gap / 2:
                out.append((door - 0.6, 0.0 + ground * 0.3, 1.2, 2.3, 'door'))
                continue
            out.append((x, ground + 0.8 + f * floor_h, win_w, win_h * (0.85 if f == floors - 1 and floors > 2 else 1.0), 'window'))
    return out


# ---------------------------------------------------------------- roofs

def _slab(b, p0, p1, p2, thick, mat, uv=True):
    """A roof slab over the parallelogram p0 (eave start), p1 (eave end), p2 (ridge
    above p0), `thick` metres thick, its upper face's uv in metres (x along the eave,
    y up the slope)."""
    p0, p1, p2 = map(np.asarray, (p0, p1, p2))
    u, v = p1 - p0, p2 - p0
    n = np.cross(u, v)
    n = n / np.linalg.norm(n) * thick
    if n[2] < 0:
        n = -n
    top = [p0 + n, p1 + n, p1 + v + n, p0 + v + n]
    bot = [p0, p1, p1 + v, p0 + v]
    start = b.count
    b.add(top + bot, [(0, 1, 2, 3), (7, 6, 5, 4), (0, 4, 5, 1), (1, 5, 6, 2), (2, 6, 7, 3), (3, 7, 4, 0)], mat)
    lu, lv = np.linalg.norm(u), np.linalg.norm(v)
    b.uvs = getattr(b, 'uvs', {})
    b.uvs[start] = [(0, 0), (lu, 0), (lu, lv), (0, lv)] * 2
    return start


def gable_roof(b, width, depth, eave, pitch, overhang=0.35, verge=0.25, thick=0.12, mat=ROOF, ridge_along='x'):
    """A pitched roof over a box width x depth from height `eave`, `pitch` degrees:
    ridge along x (eaves to the front) or along y (the gable faces the front).
    Returns the ridge height."""
    t = math.tan(math.radians(pitch))
    if ridge_along == 'x':
        half = depth / 2
        rz = eave + half * t
        x0, x1 = -verge, width + verge
        e = overhang
        _slab(b, (x0, -e, eave - e * t), (x1, -e, eave - e * t), (x0, half, rz), thick, mat)
        _slab(b, (x1, depth + e, eave - e * t), (x0, depth + e, eave - e * t), (x1, half, rz), thick, mat)
        ridge = [(x0, half, rz + thick * 0.7), (x1, half, rz + thick * 0.7)]
    else:
        half = width / 2
        rz = eave + half * t
        y0, y1 = -verge, depth + verge
        e = overhang
        _slab(b, (width + e, y0, eave - e * t), (width + e, y1, eave - e * t), (half, y0, rz), thick, mat)
        _slab(b, (-e, y1, eave - e * t), (-e, y0, eave - e * t), (half, y1, rz), thick, mat)
        ridge = [(half, y0, rz + thick * 0.7), (half, y1, rz + thick * 0.7)]
    v, f = meshes.tube(np.array(ridge), 0.09, 6)
    b.add(v, f, mat)
    return rz


def hip_roof(b, width, depth, eave, pitch, overhang=0.35, mat=ROOF, thick=0.12):
    """A hipped roof (four slopes) over a box; returns the ridge height."""
    t = math.tan(math.radians(pitch))
    e = overhang
    x0, y0, x1, y1 = -e, -e, width + e, depth + e
    z0 = eave - e * t
    h = min(x1 - x0, y1 - y0) / 2
    rz = z0 + h * t
    if (x1 - x0) >= (y1 - y0):
        r0, r1 = (x0 + h, (y0 + y1) / 2, rz), (x1 - h, (y0 + y1) / 2, rz)
    else:
        r0, r1 = ((x0 + x1) / 2, y0 + h, rz), ((x0 + x1) / 2, y1 - h, rz)
    c = [(x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0)]
    start = b.count
    b.add(c + [r0, r1], [(0, 1, 5, 4), (1, 2, 5), (2, 3, 4, 5), (3, 0, 4)] if (x1 - x0) >= (y1 - y0)
          else [(0, 1, 4), (1, 2, 5, 4), (2, 3, 5), (3, 0, 4, 5)], mat)
    b.uvs = getattr(b, 'uvs', {})
    b.uvs[start] = 'planar'
    return rz


def chimney(b, x, y, z0, z1, w=0.55, mat=WALL):
    b.box((x - w / 2, y - w / 2, z0), (x + w / 2, y + w / 2, z1), mat)
    b.box((x - w / 2 - 0.06, y - w / 2 - 0.06, z1), (x + w / 2 + 0.06, y + w / 2 + 0.06, z1 + 0.12), TRIM)
    b.box((x - w / 4, y - w / 4, z1 + 0.12), (x + w / 4, y + w / 4, z1 + 0.3), DARK)


def finish_object(b, name, mats, scene, tag, at, facing):
    """Sets the roof uv for every slab, builds the object and places it."""
    ob = b.build(name, mats, tag=scene.tag(tag))
    _roof_uv(ob, b)
    ob.location = at
    ob.rotation_euler = (0, 0, math.radians(facing))
    return ob


def _roof_uv(ob, b):
    """Every face gets uv in metres: roof slabs along their slope, the rest by a box
    projection (walls by x or y and z, tops by x and y)."""
    me = ob.data
    layer = me.uv_layers.new(name='UVMap')
    co = np.zeros(len(me.vertices) * 3, np.float32)
    me.vertices.foreach_get('co', co)
    co = co.reshape(-1, 3)
    li = np.zeros(len(me.loops), np.int32)
    me.loops.foreach_get('vertex_index', li)
    nrm = np.zeros(len(me.polygons) * 3, np.float32)
    me.polygons.foreach_get('normal', nrm)
    nrm = nrm.reshape(-1, 3)
    ls = np.zeros(len(me.polygons), np.int32)
    lt = np.zeros(len(me.polygons), np.int32)
    me.polygons.foreach_get('loop_start', ls)
    me.polygons.foreach_get('loop_total', lt)
    poly_of_loop = np.repeat(np.arange(len(me.polygons)), lt)
    p = co[li]
    n = np.abs(nrm[poly_of_loop])
    uv = np.where((n[:, 2] > n[:, 0]) & (n[:, 2] > n[:, 1]), 0, 1)
    out = np.where(uv[:, None] == 0, p[:, [0, 1]], np.where((n[:, 0] > n[:, 1])[:, None], p[:, [1, 2]], p[:, [0, 2]]))
    # roof slabs: along the eave and up the slope
    for start, pts in getattr(b, 'uvs', {}).items():
        if pts == 'planar':
            continue
        vi = np.arange(start, start + 8)
        sel = np.isin(li, vi)
        v0 = co[start]
        eu = co[start + 1] - v0
        ev = co[start + 3] - v0
        eu /= np.linalg.norm(eu)
        ev /= np.linalg.norm(ev)
        out[sel] = np.stack([(p[sel] - v0) @ eu, (p[sel] - v0) @ ev], 1)
    layer.data.foreach_set('uv', out.astype(np.float32).ravel())


# ---------------------------------------------------------------- houses

def house(scene, at, facing=0.0, width=7.0, depth=9.0, floors=2, floor_h=2.9, wall_colour=(0.55, 0.45, 0.3),
          roof='tiles', pitch=50, gable='side', stepped=False, per_floor=None, brick=False, seed=0,
          frame=(0.62, 0.62, 0.6), door=(0.1, 0.13, 0.07), chimneys=1, tag='houses', lit=False,
          roof_colour=None, plinth=0.5, cornice=True, dormer=False, win=(1.0, 1.55), name=None,
          timber=False, moss=0.2, mats=None):
    """A house: `gable` 'side' (eaves to the street) or 'front' (the gable faces the
    street, stepped when `stepped`); windows in a grid on the front and back, fewer on
    the ends; a plinth, a cornice under the eaves, chimneys, weathering."""
    rng = np.random.default_rng(seed)
    mats = mats or house_materials(wall_colour, roof, frame, seed=seed, door=door, brick=brick,
                                   roof_colour=roof_colour, moss=moss, lit=lit)
    b = MeshBuilder()
    H = floors * floor_h + plinth
    per_floor = per_floor or max(1, int(width / 2.3))
    t = math.tan(math.radians(pitch))
    front = window_grid(width, floors, per_floor, plinth, floor_h, win[0], win[1], door=width * rng.uniform(0.3, 0.7))
    if gable == 'front':
        apex = H + width / 2 * t
        if stepped:
            steps = 5
            def top(x, W=width, A=apex):
                k = min(steps - 1, int(min(x, W - x) / (W / 2) * steps))
                return H + (A - H) * (k + 1) / steps
            xl = [width / 2 * k / steps for k in range(1, steps)] + [width - width / 2 * k / steps for k in range(1, steps)]
            zl = [H + (apex - H) * (k + 1) / steps for k in range(steps)]
        else:
            top = lambda x, W=width: H + (W / 2 - abs(x - W / 2)) * t
            xl, zl = [], []
        loft = [(width / 2 - win[0] * 0.45, H + 0.7, win[0] * 0.9, win[1] * 0.8, 'window')]
        if apex - H > 4.5:
            loft += [(width / 2 - win[0] * 0.35, H + 3.4, win[0] * 0.7, win[1] * 0.6, 'window')]
        wall(b, width, H, front + loft, top=top, x_lines=xl, z_lines=zl)
        back = window_grid(width, floors, per_floor, plinth, floor_h, win[0], win[1])
        _side(b, width, depth, H, back, 'back', top)
        _side(b, width, depth, H, [], 'left')
        _side(b, width, depth, H, [], 'right')
        rz = gable_roof(b, width, depth, H, pitch, 0.25, -0.02 if stepped else 0.2, ridge_along='y')
        if stepped:
            for k in range(steps):
                for xx in (width / 2 * k / steps, width - width / 2 * (k + 1) / steps):
                    z0 = H + (apex - H) * (k + 1) / steps
                    b.box((xx - 0.02, -0.06, z0), (xx + width / 2 / steps + 0.02, 0.4, z0 + 0.12), TRIM)
    else:
        wall(b, width, H, front)
        _side(b, width, depth, H, window_grid(width, floors, per_floor, plinth, floor_h, win[0], win[1]), 'back')
        top = lambda y, D=depth: H + (D / 2 - abs(y - D / 2)) * t
        ends = [(depth / 2 - 0.45, plinth + 0.8 + f * floor_h, 0.9, win[1], 'window') for f in range(floors)]
        ends.append((depth / 2 - 0.4, H + 0.6, 0.8, 1.1, 'window'))
        _side(b, width, depth, H, ends, 'left', top)
        _side(b, width, depth, H, ends, 'right', top)
        rz = gable_roof(b, width, depth, H, pitch, 0.5 if roof == 'thatch' else 0.4, 0.3 if roof == 'thatch' else 0.25,
                        thick=0.4 if roof == 'thatch' else 0.12, ridge_along='x')
    if plinth > 0:
        b.box((-0.04, -0.05, 0), (width + 0.04, depth + 0.05, plinth), PLINTH, skip=('-z', '+z'))
    if cornice:
        b.box((-0.05, -0.14, H - 0.22), (width + 0.05, 0.0, H - 0.04), TRIM, skip=('-z',))
    if timber:
        _timbering(b, width, H, plinth, floors, floor_h, front)
    for c in range(chimneys):
        cx = width * (0.3 + 0.4 * c / max(1, chimneys - 1)) if chimneys > 1 else width * rng.uniform(0.3, 0.7)
        if gable == 'front':
            chimney(b, width / 2 + 0.6, depth * (0.35 + 0.3 * c), rz - 1.0, rz + 0.9)
        else:
            chimney(b, cx, depth * 0.5 + 0.7, rz - 1.0, rz + 0.8)
    return finish_object(b, name or 'house_%d' % seed, mats, scene, tag, at, facing)


def _side(b, width, depth, H, openings, which, top=None):
    """A wall of the box other than the front: built as a front and turned into place."""
    start = b.count
    if which == 'back':
        wall(b, width, H, openings, top=top)
        m = matrix((width, depth, 0), math.pi)
    elif which == 'left':
        wall(b, depth, H, openings, top=top)
        m = matrix((0, depth, 0), -math.pi / 2)
    else:
        wall(b, depth, H, openings, top=top)
        m = matrix((width, 0, 0), math.pi / 2)
    _transform_since(b, start, m)


def _transform_since(b, start, m):
    b.transformed(m, start)


def _timbering(b, width, H, plinth, floors, floor_h, openings):
    """Half-timbering on the front: sill beam, posts, rails and braces standing
    3 cm proud of the infill."""
    y0, y1 = -0.04, 0.0
    for f in range(floors):
        z = plinth + f * floor_h
        b.box((0, y0, z), (width, y1, z + 0.18), TIMBER)
        b.box((0, y0, z + floor_h - 0.18), (width, y1, z + floor_h), TIMBER)
        n = max(2, int(width / 1.2))
        for i in range(n + 1):
            x = min(width - 0.16, i * width / n)
            b.box((x, y0, z), (x + 0.16, y1, z + floor_h), TIMBER)
        b.box((0, y0, z + floor_h * 0.45), (width, y1, z + floor_h * 0.45 + 0.14), TIMBER)


def row(scene, start, direction, houses, gap=0.0, tag='houses'):
    """A row of houses along a street from `start` in `direction` (degrees, the way the
    row runs; fronts face to its right): each entry a dict of house() arguments.
    Returns the x positions reached."""
    a = math.radians(direction)
    ux, uy = math.cos(a), math.sin(a)
    s = 0.0
    obs = []
    for i, h in enumerate(houses):
        h = dict(h)
        x, y = start[0] + ux * s, start[1] + uy * s
        z = h.pop('z', scene.z(x, y) if hasattr(scene, 'z') else 0.0)
        obs.append(house(scene, (x, y, z), direction, tag=tag, **h))
        s += h.get('width', 7.0) + gap
    return obs


# ---------------------------------------------------------------- round things

def _round_tower(b, radius, height, mat, top_r=None, sides=32, windows=(), depth=0.3):
    """A round tower's wall (a lathe) with small dark window recesses set in (as
    shallow boxes on the face)."""
    top_r = radius if top_r is None else top_r
    v, f = meshes.lathe([(radius, 0), (top_r, height)], sides)
    b.add(v, [q[::-1] for q in f], mat)
    for ang, z, w, h in windows:
        r = radius + (top_r - radius) * z / height
        m = matrix((r * math.cos(ang), r * math.sin(ang), 0), ang + math.pi / 2)
        s0 = b.count
        b.box((-w / 2, -0.05, z), (w / 2, depth, z + h), DARK)
        b.box((-w / 2 - 0.08, -0.08, z - 0.1), (w / 2 + 0.08, 0.02, z), TRIM)
        b.transformed(m, s0)


def cone_roof(b, radius, z, height, mat=ROOF, sides=32, overhang=0.3):
    v, f = meshes.lathe([(radius + overhang, z - 0.1), (radius + overhang * 0.7, z + 0.05), (0.02, z + height)], sides)
    b.add(v, [q[::-1] for q in f], mat)
    b.uvs = getattr(b, 'uvs', {})


def lighthouse(scene, at, height=22.0, radius=2.6, top_radius=1.8, bands=((0.55, 0.06, 0.04), 3),
               colour=(0.72, 0.72, 0.7), lamp_on=False, tag='lighthouse', seed=0, square=False):
    """A tapered round (or square) lighthouse tower with painted bands, a gallery with
    railing, a glazed lantern and a dome, and a door at the foot."""
    b = MeshBuilder()
    band_col, n_bands = bands
    mats = house_materials(colour, 'copper', seed=seed)
    mats[TIMBER] = mt.weathered(band_col, 'lh_band_%d' % seed, rough=0.6, dirt=0.3, seed=seed)
    mats[LAMP] = mt.emission((1.0, 0.85, 0.6), 40.0 if lamp_on else 0.8, 'lantern')
    seg = height / (2 * n_bands + 1) if n_bands else height
    sides = 4 if square else 40
    for k in range(2 * n_bands + 1 if n_bands else 1):
        z0, z1 = k * seg, (k + 1) * seg
        r0 = radius + (top_radius - radius) * z0 / height
        r1 = radius + (top_radius - radius) * z1 / height
        v, f = meshes.lathe([(r0, z0), (r1, z1)], sides)
        if square:
            v = v @ matrix(yaw=math.pi / 4)[:3, :3].T * 1.414
        b.add(v, [q[::-1] for q in f], TIMBER if k % 2 == 1 else WALL)
    _windows_on_tower(b, radius, top_radius, height, sides)
    # gallery, railing, lantern, dome
    gz = height
    v, f = meshes.lathe([(top_radius + 0.7, gz), (top_radius + 0.7, gz + 0.25), (0.0, gz + 0.25)], 40)
    b.add(v, [q[::-1] for q in f], TRIM)
    for k in range(36):
        a = 2 * math.pi * k / 36
        p = (math.cos(a) * (top_radius + 0.62), math.sin(a) * (top_radius + 0.62))
        b.box((p[0] - 0.025, p[1] - 0.025, gz + 0.25), (p[0] + 0.025, p[1] + 0.025, gz + 1.2), METAL)
    v, f = meshes.tube(np.array([[math.cos(a) * (top_radius + 0.62), math.sin(a) * (top_radius + 0.62), gz + 1.2]
                                 for a in np.linspace(0, 2 * math.pi, 37)]), 0.035, 4)
    b.add(v, f, METAL)
    lr = top_radius * 0.75
    v, f = meshes.lathe([(lr, gz + 0.25), (lr, gz + 0.9)], 16)
    b.add(v, [q[::-1] for q in f], WALL)
    v, f = meshes.lathe([(lr, gz + 0.9), (lr, gz + 2.6)], 16)
    b.add(v, [q[::-1] for q in f], LAMP if lamp_on else GLASS)
    for k in range(8):
        a = 2 * math.pi * k / 8
        b.box((math.cos(a) * lr - 0.04, math.sin(a) * lr - 0.04, gz + 0.9), (math.cos(a) * lr + 0.04, math.sin(a) * lr + 0.04, gz + 2.6), DARK)
    v, f = meshes.lathe([(lr + 0.15, gz + 2.6), (lr * 0.8, gz + 3.1), (0.3, gz + 3.5), (0.05, gz + 3.9)], 24)
    b.add(v, [q[::-1] for q in f], ROOF)
    v, f = meshes.tube(np.array([[0, 0, gz + 3.8], [0, 0, gz + 4.6]]), 0.03, 4)
    b.add(v, f, METAL)
    m0 = b.count
    b.box((-0.55, -0.15, 0.0), (0.55, 0.1, 2.3), DOOR)
    b.transformed(matrix((0, -radius - 0.02, 0)), m0)
    ob = finish_object(b, 'lighthouse', mats, scene, tag, at, 0.0)
    return ob


def _windows_on_tower(b, r0, r1, height, sides):
    for k, z in enumerate(np.arange(3.5, height - 2, 4.2)):
        a = -math.pi / 2 + (0.4 if k % 2 else -0.4)
        r = r0 + (r1 - r0) * z / height
        s0 = b.count
        b.box((-0.3, -0.06, z), (0.3, 0.15, z + 0.9), DARK)
        b.box((-0.38, -0.1, z - 0.1), (0.38, 0.05, z), TRIM)
        b.transformed(matrix((r * math.cos(a), r * math.sin(a), 0), a + math.pi / 2), s0)


def round_tower(scene, at, radius=3.0, height=14.0, roof_h=7.0, mats=None, tag='tower', seed=0,
                windows=3, crenel=False, b=None):
    """A castle's or town wall's round tower with a conical roof (or battlements)."""
    own = b is None
    b = b or MeshBuilder()
    wins = [(-math.pi / 2 + 0.3 * ((k % 3) - 1), 2.5 + k * (height - 4) / max(1, windows), 0.55, 1.1)
            for k in range(windows)]
    s0 = b.count
    _round_tower(b, radius, height, WALL, radius * 0.97, 32, wins)
    if crenel:
        for k in range(16):
            a = 2 * math.pi * k / 16
            b.box((math.cos(a) * radius - 0.4, math.sin(a) * radius - 0.4, height), (math.cos(a) * radius + 0.4, math.sin(a) * radius + 0.4, height + 0.9), WALL)
    else:
        cone_roof(b, radius, height, roof_h)
    if not own:
        b.transformed(matrix(at), s0)
        return None
    mats = mats or house_materials((0.2, 0.07, 0.045), 'copper', brick=True, seed=seed)
    return finish_object(b, 'round_tower_%d' % seed, mats, scene, tag, at, 0.0)


# ---------------------------------------------------------------- churches

def church(scene, at, facing=0.0, length=18.0, width=8.0, wall_h=6.0, tower_h=14.0, tower_w=5.5,
           wall_colour=(0.68, 0.66, 0.62), roof='tiles', stepped=True, spire=0.0, brick=False, seed=0,
           tag='church', roof_colour=None, moss=0.3):
    """A village church: a nave with tall windows and a porch, a west tower with a
    stepped-gable saddle roof (or a spire `spire` metres high), whitewashed or brick."""
    mats = house_materials(wall_colour, roof, (0.5, 0.5, 0.48), seed=seed, brick=brick, roof_colour=roof_colour, moss=moss)
    b = MeshBuilder()
    # the nave runs along x from the tower (x = 0) east
    x0 = tower_w
    wins = [(2 + i * (length - 4) / 4, 1.8, 1.0, 2.6, 'window', (2, 3)) for i in range(4)]
    wins.append((length * 0.55, 0.0, 1.3, 2.5, 'door'))
    s0 = b.count
    wall(b, length, wall_h, wins, depth=0.5)
    b.transformed(matrix((x0, 0, 0)), s0)
    s0 = b.count
    wall(b, length, wall_h, wins[:4], depth=0.5)
    b.transformed(matrix((x0 + length, width, 0), math.pi), s0)
    # shift the first wall to start at the tower
    t = math.tan(math.radians(48))
    top = lambda y, W=width: wall_h + (W / 2 - abs(y - W / 2)) * t
    s0 = b.count
    wall(b, width, wall_h, [(width / 2 - 0.6, 2.0, 1.2, 2.4, 'window', (2, 3))], top=top)
    b.transformed(matrix((x0 + length, 0, 0), math.pi / 2), s0)
    # the nave's west gable, showing either side of the tower when the nave is wider
    s0 = b.count
    wall(b, width, wall_h, [], top=top)
    b.transformed(matrix((x0, width, 0), -math.pi / 2), s0)
    s1 = b.count
    b_rz = _church_roof(b, x0, length, width, wall_h, t)
    # the tower: four walls, belfry openings, the saddle roof between stepped gables
    tw = tower_w
    ty = (width - tw) / 2
    for k, (px, py, yaw, holes) in enumerate((
            (0, ty, 0, True), (tw, ty + tw, math.pi, True), (0, ty + tw, -math.pi / 2, True), (tw, ty, math.pi / 2, True))):
        ops = [(tw / 2 - 0.35, tower_h - 3.0, 0.7, 1.6, 'hole'), (tw / 2 - 0.4, tower_h * 0.45, 0.5, 0.9, 'window', (1, 1))]
        if k == 0:
            ops.append((tw / 2 - 0.7, 0.0, 1.4, 2.6, 'door'))
        s0 = b.count
        if k < 2:
            topf = lambda x, W=tw: tower_h + (W / 2 - abs(x - W / 2)) * 1.1 if stepped else tower_h
            steps = 4
            topf = (lambda x, W=tw: tower_h + (min(steps - 1, int(min(x, W - x) / (W / 2) * steps)) + 1) / steps * (W / 2) * 1.2) if stepped else None
            xl = [tw / 2 * j / steps for j in range(1, steps)] + [tw - tw / 2 * j / steps for j in range(1, steps)]
            zl = [tower_h + (j + 1) / steps * tw / 2 * 1.2 for j in range(steps)]
            wall(b, tw, tower_h, ops, top=topf, depth=0.6, x_lines=xl, z_lines=zl)
        else:
            wall(b, tw, tower_h, ops, depth=0.6)
        b.transformed(matrix((px, py, 0), yaw), s0)
    if spire > 0:
        v, f = meshes.lathe([(tw * 0.75, tower_h), (0.05, tower_h + spire)], 8)
        v = v + (tw / 2, ty + tw / 2, 0)
        b.add(v, [q[::-1] for q in f], ROOF)
    else:
        t2 = 1.2
        _slab(b, (0.05, ty - 0.05, tower_h), (0.05, ty + tw / 2, tower_h + tw / 2 * t2), (tw - 0.05, ty - 0.05, tower_h), 0.1, ROOF)
        _slab(b, (tw - 0.05, ty + tw + 0.05, tower_h), (tw - 0.05, ty + tw / 2, tower_h + tw / 2 * t2), (0.05, ty + tw + 0.05, tower_h), 0.1, ROOF)
    b.box((-0.1, ty - 0.1, 0), (tw + 0.1, ty + tw + 0.1, 0.6), PLINTH, skip=('-z',))
    b.box((x0, -0.08, 0), (x0 + length, width + 0.08, 0.5), PLINTH, skip=('-z',))
    del s1, b_rz
    return finish_object(b, 'church_%d' % seed, mats, scene, tag, at, facing)


def _church_roof(b, x0, length, width, wall_h, t):
    e = 0.4
    rz = wall_h + width / 2 * t
    _slab(b, (x0, -e, wall_h - e * t), (x0 + length + 0.3, -e, wall_h - e * t), (x0, width / 2, rz), 0.14, ROOF)
    _slab(b, (x0 + length + 0.3, width + e, wall_h - e * t), (x0, width + e, wall_h - e * t), (x0 + length + 0.3, width / 2, rz), 0.14, ROOF)
    return rz


# ---------------------------------------------------------------- windmills

def _mill_sails(b, hub, radius, yaw=0.0, angle=0.3, cloth=0.0, width=2.0):
    """Four lattice sails on a stock from the hub: whips, cross bars every 0.45 m and,
    with `cloth` (0-1), canvas spread over that share of each sail."""
    s0 = b.count
    for k in range(4):
        a = angle + k * math.pi / 2
        d = np.array([0, math.cos(a), math.sin(a)])
        side = np.array([0, -math.sin(a), math.cos(a)])
        p0 = np.array([0, 0, 0]) + d * 0.4
        p1 = d * radius
        v, f = meshes.tube(np.array([p0, p1]), [0.12, 0.07], 5)
        b.add(v, f, TIMBER)
        e0 = d * radius * 0.2 + side * width
        v, f = meshes.tube(np.array([e0, d * radius + side * width]), 0.035, 4)
        b.add(v, f, TIMBER)
        for t in np.arange(0.2, 1.0001, 0.45 / radius):
            q = d * radius * t
            v, f = meshes.tube(np.array([q, q + side * width]), 0.025, 3)
            b.add(v, f, TIMBER)
        if cloth > 0:
            c0 = d * radius * (1 - 0.8 * cloth)
            b.add([c0 + (0.05, 0, 0), d * radius + (0.05, 0, 0), d * radius + side * width + (0.05, 0, 0),
                   c0 + side * width + (0.05, 0, 0)], [(0, 1, 2, 3)], TRIM)
    b.transformed(matrix(hub, yaw, -0.08), s0)


def post_mill(scene, at, facing=0.0, body_w=4.0, body_d=5.0, body_h=6.0, sail_r=10.5, seed=0,
              sail_angle=0.35, tag='windmill', colour=(0.1, 0.075, 0.05), cloth=0.3):
    """A wooden post mill: a trestle of cross trees and quarter bars under the post, the
    weatherboarded body with its pitched roof on top, the sails on the windshaft in
    front, the ladder and tail pole behind."""
    mats = house_materials(colour, 'tiles', seed=seed)
    mats[WALL] = mt.wood(colour, 'mill_boards', seed, 0.2, 0.75)
    mats[ROOF] = mt.wood(tuple(c * 0.8 for c in colour), 'mill_roof', seed, 0.2, 0.8)
    mats[TRIM] = mt.cloth((0.5, 0.47, 0.4), 'mill_canvas')
    b = MeshBuilder()
    for a in (0, math.pi / 2):
        b.box((-3.2 * math.cos(a) - 0.2, -3.2 * math.sin(a) - 0.2, 0.3), (3.2 * math.cos(a) + 0.2, 3.2 * math.sin(a) + 0.2, 0.6), TIMBER)
    for k in range(4):
        a = k * math.pi / 2 + math.pi / 4 * 0
        v, f = meshes.tube(np.array([[3.0 * math.cos(a), 3.0 * math.sin(a), 0.5], [0.3 * math.cos(a), 0.3 * math.sin(a), 3.0]]), 0.12, 5)
        b.add(v, f, TIMBER)
    for x, y in ((3.2, 0), (-3.2, 0), (0, 3.2), (0, -3.2)):
        b.box((x - 0.5, y - 0.5, 0), (x + 0.5, y + 0.5, 0.35), PLINTH)
    v, f = meshes.tube(np.array([[0, 0, 0.4], [0, 0, 4.2]]), 0.3, 8)
    b.add(v, f, TIMBER)
    z0 = 4.0
    s0 = b.count
    wall(b, body_w, body_h, [(body_w / 2 - 0.3, 2.8, 0.6, 0.6, 'window', (1, 1))], depth=0.05)
    b.transformed(matrix((-body_w / 2, -body_d / 2, z0)), s0)
    for which in ('back', 'left', 'right'):
        s0 = b.count
        _side(b, body_w, body_d, body_h, [(body_d / 2 - 0.5, 0.4, 1.0, 1.9, 'door')] if which == 'back' else [], which)
        b.transformed(matrix((-body_w / 2, -body_d / 2, z0)), s0)
    b.box((-body_w / 2, -body_d / 2, z0 - 0.05), (body_w / 2, body_d / 2, z0 + 0.05), TIMBER)
    s0 = b.count
    gable_roof(b, body_w, body_d, body_h, 40, 0.15, 0.15, ridge_along='y')
    b.transformed(matrix((-body_w / 2, -body_d / 2, z0)), s0)
    # ladder and tail pole down to the ground behind
    v, f = meshes.tube(np.array([[0, body_d / 2, z0 + 0.6], [0, body_d / 2 + 4.5, 0.2]]), 0.12, 5)
    b.add(v, f, TIMBER)
    for sgn in (-1, 1):
        v, f = meshes.tube(np.array([[sgn * 0.45, body_d / 2, z0], [sgn * 0.45, body_d / 2 + 3.2, 0.0]]), 0.07, 4)
        b.add(v, f, TIMBER)
    for t in np.linspace(0.1, 0.9, 9):
        p = np.array([0, body_d / 2 + 3.2 * t, z0 * (1 - t)])
        b.box(p + (-0.45, -0.05, 0), p + (0.45, 0.15, 0.05), TIMBER)
    hub = (0, -body_d / 2 - 0.6, z0 + body_h * 0.8)
    v, f = meshes.tube(np.array([[0, -body_d / 2 + 0.5, hub[2] + 0.1], hub]), 0.22, 8)
    b.add(v, f, TIMBER)
    s0 = b.count
    _mill_sails(b, (0, 0, 0), sail_r, 0, sail_angle, cloth, 2.0)
    b.transformed(matrix(hub, -math.pi / 2), s0)
    return finish_object(b, 'post_mill_%d' % seed, mats, scene, tag, at, facing)


def tower_mill(scene, at, facing=0.0, radius=4.2, top_radius=2.8, height=14.0, sail_r=11.0, seed=0,
               colour=(0.62, 0.6, 0.56), gallery=5.0, sail_angle=0.5, tag='windmill', brick=False, cloth=0.0):
    """A smock or tower mill: an eight-sided tapering tower (white-painted or brick) with
    a gallery round it, a boat-shaped cap with the sails, small windows and a door."""
    mats = house_materials(colour, 'thatch' if not brick else 'tiles', seed=seed, brick=brick)
    mats[ROOF] = mt.wood((0.06, 0.05, 0.04), 'mill_cap', seed, 0.15, 0.6)
    mats[TRIM] = mt.cloth((0.5, 0.47, 0.4), 'mill_canvas')
    b = MeshBuilder()
    wins = [(-math.pi / 2 + 0.6 * (k % 2 - 0.5), 2.0 + k * 3.0, 0.5, 0.8) for k in range(int(height / 3))]
    _round_tower(b, radius, height, WALL, top_radius, 8, wins)
    s0 = b.count
    b.box((-0.6, -0.2, 0), (0.6, 0.3, 2.2), DOOR)
    b.transformed(matrix((0, -radius + 0.1, 0)), s0)
    if gallery:
        gr = radius + (top_radius - radius) * gallery / height + 1.3
        v, f = meshes.lathe([(gr, gallery), (gr, gallery + 0.2), (0.5, gallery + 0.2)], 8)
        b.add(v, [q[::-1] for q in f], TIMBER)
        for k in range(32):
            a = 2 * math.pi * k / 32
            b.box((gr * math.cos(a) - 0.04, gr * math.sin(a) - 0.04, gallery), (gr * math.cos(a) + 0.04, gr * math.sin(a) + 0.04, gallery + 1.1), TIMBER)
        v, f = meshes.tube(np.array([[gr * math.cos(a), gr * math.sin(a), gallery + 1.1] for a in np.linspace(0, 2 * math.pi, 33)]), 0.04, 4)
        b.add(v, f, TIMBER)
    v, f = meshes.lathe([(top_radius + 0.3, height), (top_radius + 0.2, height + 1.3), (top_radius * 0.6, height + 2.6), (0.1, height + 3.2)], 16)
    v = v * (1, 1.2, 1)
    b.add(v, [q[::-1] for q in f], ROOF)
    hub = (0, -top_radius - 1.0, height + 1.3)
    v, f = meshes.tube(np.array([[0, 0, height + 1.3], hub]), 0.3, 8)
    b.add(v, f, TIMBER)
    s0 = b.count
    _mill_sails(b, (0, 0, 0), sail_r, 0, sail_angle, cloth, 2.2)
    b.transformed(matrix(hub, -math.pi / 2), s0)
    return finish_object(b, 'tower_mill_%d' % seed, mats, scene, tag, at, facing)


# ---------------------------------------------------------------- castles

def curtain_wall(b, p0, p1, height, thick=2.0, merlons=True, windows=0, mat=WALL):
    """A castle wall from p0 to p1 (plan points) with battlements and optional windows."""
    p0, p1 = np.asarray(p0, float), np.asarray(p1, float)
    L = float(np.linalg.norm(p1 - p0))
    yaw = math.atan2(p1[1] - p0[1], p1[0] - p0[0])
    s0 = b.count
    ops = [(L * (k + 0.5) / windows - 0.5, height * 0.5, 1.0, 1.6, 'window', (2, 2)) for k in range(windows)]
    wall(b, L, height, ops, depth=0.5)
    b.box((0, 0.3, 0), (L, thick, height), mat, skip=('-y', '-x', '+x'))
    if merlons:
        n = int(L / 1.6)
        for k in range(n):
            x = k * L / n
            b.box((x, -0.1, height), (x + L / n * 0.55, 0.6, height + 1.0), mat)
    b.box((0, -0.3, 0), (L, 0.0, 0.9), PLINTH, skip=('-z',))
    b.transformed(matrix((p0[0], p0[1], 0), yaw), s0)


def castle(scene, at, facing=0.0, width=40.0, depth=22.0, wing_h=14.0, tower_r=3.6, tower_h=22.0,
           brick=True, colour=(0.24, 0.075, 0.045), roof='tiles', roof_colour=(0.05, 0.06, 0.065), seed=0,
           tag='castle', towers=('front_left', 'front_right', 'back_left', 'back_right'), gables=3,
           spire=True):
    """A renaissance castle: a main range with rows of windows, a steep roof with stepped
    dormer gables, round corner towers with tall copper or slate spires, a gatehouse
    door in the middle of the front."""
    mats = house_materials(colour, roof, (0.55, 0.55, 0.5), seed=seed, brick=brick, roof_colour=roof_colour)
    mats[TIMBER] = mt.copper('castle_copper_%d' % seed, seed)
    b = MeshBuilder()
    floors = int(wing_h / 3.6)
    per = int(width / 3.3)
    front = window_grid(width, floors, per, 0.8, 3.6, 1.2, 1.9, door=width / 2)
    wall(b, width, wing_h, front, depth=0.6)
    _side(b, width, depth, wing_h, window_grid(width, floors, per, 0.8, 3.6, 1.2, 1.9), 'back')
    ends = window_grid(depth, floors, max(1, int(depth / 4)), 0.8, 3.6, 1.2, 1.9)
    t = math.tan(math.radians(55))
    top = lambda y, D=depth: wing_h + (D / 2 - abs(y - D / 2)) * t
    _side(b, width, depth, wing_h, ends, 'left', top)
    _side(b, width, depth, wing_h, ends, 'right', top)
    rz = gable_roof(b, width, depth, wing_h, 55, 0.4, 0.2, ridge_along='x')
    b.box((-0.1, -0.1, wing_h - 0.5), (width + 0.1, 0.0, wing_h - 0.1), TRIM, skip=('-z',))
    # stepped dormer gables breaking the front eave
    for k in range(gables):
        gw = 5.0
        gx = width * (k + 1) / (gables + 1) - gw / 2
        s0 = b.count
        steps = 4
        gh = 5.0
        topf = lambda x, W=gw: wing_h + gh * (min(steps - 1, int(min(x, W - x) / (W / 2) * steps)) + 1) / steps
        xl = [gw / 2 * j / steps for j in range(1, steps)] + [gw - gw / 2 * j / steps for j in range(1, steps)]
        zl = [wing_h + gh * (j + 1) / steps for j in range(steps)]
        wall(b, gw, wing_h + gh, [(gw / 2 - 0.6, wing_h + 0.6, 1.2, 1.8, 'window', (2, 2))], top=topf, depth=0.4,
             x_lines=xl, z_lines=zl)
        b.box((0, 0.01, wing_h - 0.3), (gw, 4.0, wing_h + gh * 0.9), WALL, skip=('-y',))
        b.transformed(matrix((gx, -0.3, 0)), s0)
    corners = {'front_left': (0, 0), 'front_right': (width, 0), 'back_left': (0, depth), 'back_right': (width, depth)}
    for name in towers:
        cx, cy = corners[name]
        s0 = b.count
        wins = [(-math.pi / 2 + 0.5 * ((k % 3) - 1), 2.5 + k * 3.6, 0.8, 1.4) for k in range(int(tower_h / 3.6) - 1)]
        _round_tower(b, tower_r, tower_h, WALL, tower_r, 32, wins, 0.4)
        b.box((-tower_r - 0.25, -tower_r - 0.25, tower_h - 0.6), (tower_r + 0.25, tower_r + 0.25, tower_h - 0.2), TRIM) if False else None
        v, f = meshes.lathe([(tower_r + 0.25, tower_h - 0.5), (tower_r + 0.25, tower_h - 0.1), (tower_r, tower_h)], 32)
        b.add(v, [q[::-1] for q in f], TRIM)
        if spire:
            v, f = meshes.lathe([(tower_r + 0.3, tower_h), (tower_r * 0.85, tower_h + 2.5), (tower_r * 0.5, tower_h + 4.0),
                                 (tower_r * 0.55, tower_h + 4.8), (0.4, tower_h + 7.0), (0.3, tower_h + 7.5),
                                 (0.05, tower_h + 11.0)], 32)
            b.add(v, [q[::-1] for q in f], TIMBER)
            v, f = meshes.tube(np.array([[0, 0, tower_h + 10.8], [0, 0, tower_h + 12.5]]), 0.05, 4)
            b.add(v, f, METAL)
        else:
            cone_roof(b, tower_r, tower_h, tower_r * 2.2)
        b.transformed(matrix((cx, cy, 0)), s0)
    b.box((-0.5, -0.5, -1.5), (width + 0.5, depth + 0.5, 0.9), PLINTH, skip=('+z',))
    del rz
    return finish_object(b, 'castle_%d' % seed, mats, scene, tag, at, facing)


# ---------------------------------------------------------------- quays and street things

def quay(scene, p0, p1, top=1.8, bottom=-3.0, seed=0, tag='quay', bollards=12.0, ladder=True):
    """A harbour or canal quay wall from p0 to p1 (the water on the right of the walk):
    courses of granite blocks, a coping of long slabs, weed and wet stone low down,
    cast-iron bollards every `bollards` metres and an iron ladder."""
    mats = house_materials((0.3, 0.29, 0.27), 'slate', seed=seed)
    mats[WALL] = mt.stone((0.2, 0.19, 0.18), 'quay_granite', 1.2, seed, lichen=0.05, wet=0.4)
    mats[TRIM] = mt.weathered((0.3, 0.29, 0.27), 'quay_coping', rough=0.75, scale=2.5, dirt=0.4, seed=seed + 1, streaks=False)
    mats[METAL] = mt.plain((0.02, 0.02, 0.02), 0.5, 0.4, 'iron')
    b = MeshBuilder()
    p0, p1 = np.asarray(p0, float), np.asarray(p1, float)
    L = float(np.linalg.norm(p1 - p0))
    rng = np.random.default_rng(seed)
    z = bottom
    while z < top - 0.3:
        h = rng.uniform(0.4, 0.6)
        x = -rng.uniform(0, 1.0)
        while x < L:
            w = rng.uniform(0.8, 1.6)
            out = rng.uniform(-0.03, 0.03)
            b.box((max(x, 0) + 0.01, -0.02 - out, z + 0.01), (min(x + w, L) - 0.01, 0.6, z + h - 0.01), WALL, skip=('+y',))
            x += w
        z += h
    b.box((0, -0.06, z), (L, 0.6, top), WALL, skip=('+y',))
    x = 0.0
    while x < L:
        w = rng.uniform(1.4, 2.4)
        b.box((x + 0.01, -0.12, top), (min(x + w, L) - 0.01, 0.9, top + 0.18), TRIM)
        x += w
    if bollards:
        for x in np.arange(bollards / 2, L, bollards):
            v, f = meshes.lathe([(0.16, top + 0.18), (0.14, top + 0.55), (0.2, top + 0.62), (0.2, top + 0.7), (0.0, top + 0.72)], 12)
            b.add(v + (x, 0.45, 0), [q[::-1] for q in f], METAL)
    if ladder:
        lx = L * 0.3
        for sgn in (0, 0.45):
            b.box((lx + sgn, -0.14, bottom + 1.0), (lx + sgn + 0.05, -0.09, top + 0.2), METAL)
        for zz in np.arange(bottom + 1.2, top, 0.3):
            b.box((lx, -0.14, zz), (lx + 0.5, -0.1, zz + 0.03), METAL)
    yaw = math.atan2(p1[1] - p0[1], p1[0] - p0[0])
    return finish_object(b, 'quay_%d' % seed, mats, scene, tag, (p0[0], p0[1], 0), math.degrees(yaw))


def props(scene, kind, points, seed=0, tag='props', facing=0.0):
    """Street, harbour and churchyard things at points: 'barrel', 'crate', 'lamp' (a
    street lamp), 'bench', 'gravestone', 'net' (a fishing net heaped with its floats)."""
    b = MeshBuilder()
    mats = house_materials((0.3, 0.3, 0.3), 'tiles', seed=seed)
    mats[WALL] = mt.wood((0.1, 0.065, 0.035), 'prop_wood', seed, 0.12, 0.8)
    mats[METAL] = mt.plain((0.02, 0.02, 0.022), 0.4, 0.5, 'prop_iron')
    mats[TIMBER] = mt.cloth((0.06, 0.08, 0.05), 'net_twine')
    mats[LAMP] = mt.plain((0.5, 0.1, 0.02), 0.5, 0.3, 'net_floats')
    rng = np.random.default_rng(seed)
    for p in np.asarray(points, float).reshape(-1, 3):
        s0 = b.count
        if kind == 'barrel':
            v, f = meshes.lathe([(0.0, 0.0), (0.28, 0.0), (0.33, 0.45), (0.28, 0.9), (0.0, 0.9)], 14)
            b.add(v, [q[::-1] for q in f], WALL)
            for z in (0.12, 0.78):
                v, f = meshes.lathe([(0.31, z), (0.32, z + 0.05)], 14)
                b.add(v, [q[::-1] for q in f], METAL)
        elif kind == 'crate':
            s = rng.uniform(0.5, 0.8)
            b.box((-s / 2, -s / 2, 0), (s / 2, s / 2, s * 0.8), WALL)
        elif kind == 'lamp':
            v, f = meshes.lathe([(0.12, 0), (0.07, 0.4), (0.05, 3.2), (0.0, 3.25)], 8)
            b.add(v, [q[::-1] for q in f], METAL)
            b.box((-0.18, -0.18, 3.2), (0.18, 0.18, 3.7), GLASS)
            v, f = meshes.lathe([(0.26, 3.7), (0.0, 3.95)], 8)
            b.add(v, [q[::-1] for q in f], METAL)
        elif kind == 'gravestone':
            h = rng.uniform(0.6, 1.1)
            w = rng.uniform(0.45, 0.7)
            prof = [(-w / 2, 0), (w / 2, 0), (w / 2, h - w / 2)] + [
                (w / 2 * math.cos(a), h - w / 2 + w / 2 * math.sin(a)) for a in np.linspace(0, math.pi, 7)[1:-1]] + [(-w / 2, h - w / 2)]
            n = len(prof)
            v = [(x, -0.06, z) for x, z in prof] + [(x, 0.06, z) for x, z in prof]
            f = [tuple(range(n))[::-1], tuple(range(n, 2 * n))] + [(i, (i + 1) % n, n + (i + 1) % n, n + i) for i in range(n)]
            b.add(v, f, PLINTH)
        elif kind == 'net':
            # a fishing net heaped on the ground: a low lumpy mound with floats along it
            v, f = meshes.icosphere(1.0, 2)
            v = v * (rng.uniform(0.8, 1.3), rng.uniform(0.5, 0.8), 0.28)
            v[:, 2] = np.maximum(v[:, 2], 0.0) + 0.03 * np.sin(v[:, 0] * 17) * np.sin(v[:, 1] * 13)
            b.add(v, f, TIMBER)
            for k in range(6):
                a = rng.uniform(0, 2 * math.pi)
                fv, ff = meshes.icosphere(0.06, 1)
                b.add(fv + (0.8 * math.cos(a), 0.5 * math.sin(a), 0.15), ff, LAMP)
        elif kind == 'bench':
            b.box((-0.9, -0.2, 0.42), (0.9, 0.2, 0.47), WALL)
            b.box((-0.9, 0.18, 0.5), (0.9, 0.22, 0.85), WALL)
            for x in (-0.8, 0.8):
                b.box((x - 0.03, -0.2, 0), (x + 0.03, 0.2, 0.45), METAL)
        b.transformed(matrix(p, math.radians(facing) + rng.normal(0, 0.3)), s0)
    return finish_object(b, 'props_%s_%d' % (kind, seed), mats, scene, tag, (0, 0, 0), 0.0)


# ---------------------------------------------------------------- water wheels

def water_wheel(scene, at, facing=0.0, radius=2.8, width=1.2, paddles=24, seed=0, tag='water wheel', angle=0.0):
    """An undershot or breastshot wheel of dark wet timber: two rims, spokes, paddles and
    the axle, turning about the local x axis (the wheel's plane is y-z). `at` is the
    axle's centre."""
    b = MeshBuilder()
    mats = house_materials((0.3, 0.3, 0.3), seed=seed)
    mats[TIMBER] = mt.wood((0.05, 0.04, 0.03), 'wheel_timber', seed, 0.3, 0.5)
    mats[METAL] = mt.plain((0.03, 0.025, 0.02), 0.45, 0.5, 'wheel_iron', metallic=0.6)
    for x in (-width / 2, width / 2):
        ring = np.array([[x, radius * math.cos(a), radius * math.sin(a)] for a in np.linspace(0, 2 * math.pi, 49)])
        v, f = meshes.tube(ring, 0.07, 5)
        b.add(v, f, TIMBER)
        ring = np.array([[x, radius * 0.8 * math.cos(a), radius * 0.8 * math.sin(a)] for a in np.linspace(0, 2 * math.pi, 49)])
        v, f = meshes.tube(ring, 0.05, 5)
        b.add(v, f, TIMBER)
        for k in range(8):
            a = angle + k * math.pi / 4
            v, f = meshes.tube(np.array([[x, 0, 0], [x, radius * math.cos(a), radius * math.sin(a)]]), 0.06, 5)
            b.add(v, f, TIMBER)
    for k in range(paddles):
        a = angle + 2 * math.pi * k / paddles
        c, s_ = math.cos(a), math.sin(a)
        p0 = np.array([0, radius * 0.78 * c, radius * 0.78 * s_])
        p1 = np.array([0, radius * 1.02 * c, radius * 1.02 * s_])
        n = np.array([0, -s_, c]) * 0.025
        v = [p0 + (-width / 2, 0, 0) - n, p0 + (width / 2, 0, 0) - n, p1 + (width / 2, 0, 0) - n, p1 + (-width / 2, 0, 0) - n]
        v += [q + 2 * n for q in v]
        b.add(v, [(0, 1, 2, 3), (7, 6, 5, 4), (0, 4, 5, 1), (1, 5, 6, 2), (2, 6, 7, 3), (3, 7, 4, 0)], TIMBER)
    v, f = meshes.tube(np.array([[-width / 2 - 0.8, 0, 0], [width / 2 + 0.5, 0, 0]]), 0.16, 8)
    b.add(v, f, METAL)
    return finish_object(b, 'water_wheel_%d' % seed, mats, scene, tag, at, facing)
