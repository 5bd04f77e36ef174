"""Terrain of the photo kit: the ground as a fan-shaped mesh around the camera (rings
growing with distance, so detail on screen is even from a metre away to the horizon),
height functions to shape it, layered ground surfaces chosen by masks, cliff faces with
real vertical walls, and boulders.

Runs inside Blender. A height function takes numpy arrays x, y (metres) and returns z;
a mask function takes x, y, z and returns 0..1.
"""
import math

import numpy as np

import materials as mt
import meshes
import noise

# ---------------------------------------------------------------- height functions

def rolling(amp=3.0, scale=400.0, seed=0, base=0.0):
    """Gently rolling farmland or heath."""
    return lambda x, y: base + amp * 2 * noise.fbm(x, y, scale, 6, 0.5, seed)


def mound(cx, cy, radius, height, flat_top=0.0):
    """A round hill or a grave mound (a smooth bell, flattened on top by flat_top 0..1)."""
    def h(x, y):
        r = np.hypot(x - cx, y - cy) / radius
        b = np.exp(-2.2 * r * r)
        if flat_top:
            b = np.minimum(b, 1 - flat_top) / (1 - flat_top)
        return height * b
    return h


def dunes(amp=6.0, wavelength=60.0, direction=0.3, seed=0):
    """Rows of wind-blown dunes broken by noise."""
    def h(x, y):
        u = x * math.cos(direction) + y * math.sin(direction)
        warp = 20 * noise.fbm(x, y, 90, 3, 0.5, seed)
        crest = np.abs(np.sin((u + warp) / wavelength * math.pi)) ** 1.4
        return amp * crest * (0.6 + 0.8 * (noise.fbm(x, y, 200, 4, 0.5, seed + 3) + 0.5))
    return h


def shelf(level_land, level_sea, shore, width=30.0):
    """Land at `level_land` falling to `level_sea` across a shore line given as a
    function of (x, y) returning the signed distance to the shore (positive inland)."""
    def h(x, y):
        s = noise.smoothstep(-width, width, shore(x, y))
        return level_sea + (level_land - level_sea) * s
    return h


def line_distance(p0, p1):
    """Signed distance (metres) to the infinite line from p0 to p1; positive on the left."""
    (x0, y0), (x1, y1) = p0, p1
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy)
    return lambda x, y: ((x - x0) * (-dy) + (y - y0) * dx) / ln


def add(*fns):
    """The sum of several height functions."""
    return lambda x, y: sum(f(x, y) for f in fns)


def flatten(fn, cx, cy, radius, level, soft=10.0):
    """A height function levelled to `level` within `radius` of (cx, cy) (a farmyard,
    a square, a building plot), blending out over `soft` metres."""
    def h(x, y):
        r = np.hypot(x - cx, y - cy)
        t = noise.smoothstep(radius, radius + soft, r)
        return level * (1 - t) + fn(x, y) * t
    return h


# ---------------------------------------------------------------- ground surfaces

def _s_grass(g, co, c=(0.055, 0.085, 0.025)):
    n1 = g.noise(co, 0.05, 6, 0.6)
    n2 = g.noise(co, 1.2, 4, 0.6)
    col = g.mix(g.out(n1), c, (0.11, 0.11, 0.04))
    col = g.mix(0.5, col, g.ramp(g.out(n2), [(0.3, (0.7, 0.7, 0.7)), (0.7, (1.15, 1.1, 1.0))]), 'MULTIPLY')
    return col, 0.9, g.out(n2)


def _s_dry_grass(g, co):
    return _s_grass(g, co, (0.15, 0.13, 0.06))


def _s_soil(g, co):
    n = g.noise(co, 3.0, 6, 0.65)
    col = g.ramp(g.out(n), [(0.3, (0.05, 0.035, 0.022)), (0.7, (0.11, 0.08, 0.05))])
    return col, 0.95, g.out(n)


def _s_sand(g, co, c=(0.36, 0.31, 0.22)):
    n = g.noise(co, 12.0, 5, 0.6)
    n2 = g.noise(co, 0.08, 4, 0.6)
    n3 = g.noise(co, 0.6, 5, 0.6)
    rip = g.node('ShaderNodeTexWave', Vector=co, Scale=2.0, Distortion=14.0, Detail=4, Detail_Scale=2.0,
                 wave_type='BANDS')
    dimples = g.node('ShaderNodeTexVoronoi', Vector=co, Scale=3.0)
    col = g.mix(g.out(n2), c, tuple(v * 0.78 for v in c))
    col = g.mix(0.3, col, g.ramp(g.out(n), [(0.3, (0.8, 0.8, 0.8)), (0.7, (1.12, 1.1, 1.08))]), 'MULTIPLY')
    col = g.mix(0.5, col, g.ramp(g.out(n3), [(0.35, (0.75, 0.74, 0.72)), (0.65, (1.08, 1.06, 1.04))]), 'MULTIPLY')
    h = g.math('ADD', g.math('MULTIPLY', g.out(rip), 0.35), g.out(n))
    h = g.math('ADD', h, g.math('MULTIPLY', g.math('POWER', g.math('MINIMUM', dimples.outputs['Distance'], 0.3), 0.5), 0.6))
    return col, 0.95, h


def _s_wet_sand(g, co):
    col, _, h = _s_sand(g, co, (0.2, 0.17, 0.12))
    return col, 0.25, h


def _s_gravel(g, co):
    v = g.node('ShaderNodeTexVoronoi', Vector=co, Scale=25.0)
    n = g.noise(co, 4.0, 4)
    col = g.mix(g.out(n), g.ramp(v.outputs['Distance'], [(0.0, (0.08, 0.075, 0.07)), (0.6, (0.3, 0.28, 0.25))]),
                (0.22, 0.2, 0.17))
    return col, 0.9, v.outputs['Distance']


def _s_rock(g, co):
    n = g.noise(co, 0.6, 8, 0.62)
    v = g.node('ShaderNodeTexVoronoi', Vector=co, Scale=1.5, feature='DISTANCE_TO_EDGE')
    col = g.ramp(g.out(n), [(0.3, (0.12, 0.115, 0.11)), (0.7, (0.3, 0.29, 0.27))])
    col = g.mix(g.math('LESS_THAN', v.outputs['Distance'], 0.03), col, (0.03, 0.03, 0.03))
    return col, 0.85, g.math('ADD', g.out(n), v.outputs['Distance'])


def _s_snow(g, co):
    n = g.noise(co, 0.3, 6, 0.55)
    col = g.ramp(g.out(n), [(0.3, (0.62, 0.66, 0.72)), (0.7, (0.8, 0.82, 0.85))])
    return col, 0.5, g.out(n)


def _s_heath(g, co):
    """Heather seen from afar: dark brown-purple with green and rust patches."""
    n1 = g.noise(co, 0.15, 6, 0.6)
    n2 = g.noise(co, 2.0, 5, 0.6)
    col = g.ramp(g.out(n1), [(0.3, (0.042, 0.033, 0.026)), (0.55, (0.07, 0.045, 0.05)), (0.75, (0.05, 0.048, 0.024))])
    col = g.mix(0.5, col, g.ramp(g.out(n2), [(0.3, (0.6, 0.6, 0.6)), (0.7, (1.2, 1.2, 1.2))]), 'MULTIPLY')
    return col, 0.95, g.out(n2)


def _s_wheat(g, co):
    n1 = g.noise(co, 0.08, 5, 0.6)
    n2 = g.noise(co, 3.0, 4, 0.6)
    col = g.mix(g.out(n1), (0.4, 0.28, 0.1), (0.52, 0.38, 0.15))
    col = g.mix(0.4, col, g.ramp(g.out(n2), [(0.3, (0.8, 0.8, 0.8)), (0.7, (1.1, 1.1, 1.1))]), 'MULTIPLY')
    return col, 0.9, g.out(n2)


def _s_rape(g, co):
    n = g.noise(co, 0.1, 5, 0.6)
    col = g.mix(g.out(n), (0.45, 0.33, 0.01), (0.6, 0.48, 0.02))
    return col, 0.8, g.out(n)


def _s_peat(g, co):
    n = g.noise(co, 1.0, 6, 0.6)
    col = g.ramp(g.out(n), [(0.3, (0.025, 0.018, 0.012)), (0.7, (0.06, 0.045, 0.03))])
    return col, 0.6, g.out(n)


def _s_path(g, co):
    n = g.noise(co, 2.0, 6, 0.6)
    n2 = g.noise(co, 0.3, 4, 0.6)
    grit = g.node('ShaderNodeTexVoronoi', Vector=co, Scale=30.0)
    col = g.mix(g.out(n2), (0.09, 0.075, 0.055), (0.17, 0.14, 0.1))
    col = g.mix(0.35, col, g.ramp(grit.outputs['Distance'], [(0.0, (0.6, 0.58, 0.55)), (0.5, (1.1, 1.08, 1.05))]), 'MULTIPLY')
    col = g.mix(0.4, col, g.ramp(g.out(n), [(0.3, (0.7, 0.7, 0.7)), (0.7, (1.15, 1.1, 1.05))]), 'MULTIPLY')
    return col, 0.95, g.out(n)


def _s_chalk(g, co):
    n = g.noise(co, 1.5, 6, 0.6)
    col = g.ramp(g.out(n), [(0.3, (0.55, 0.54, 0.5)), (0.7, (0.72, 0.71, 0.67))])
    return col, 0.9, g.out(n)


def _s_cobbles(g, co):
    """Cobbles seen beyond the laid stones: rounded cells with dark joints."""
    v = g.node('ShaderNodeTexVoronoi', Vector=co, Scale=7.0, feature='DISTANCE_TO_EDGE')
    n = g.noise(co, 9.0, 3)
    cell = g.node('ShaderNodeTexVoronoi', Vector=co, Scale=7.0)
    col = g.ramp(cell.outputs['Color'], [(0.0, (0.1, 0.095, 0.09)), (1.0, (0.26, 0.24, 0.22))])
    col = g.mix(g.math('LESS_THAN', v.outputs['Distance'], 0.06), col, (0.04, 0.035, 0.03))
    col = g.mix(0.3, col, g.ramp(g.out(n), [(0.3, (0.8, 0.8, 0.8)), (0.7, (1.1, 1.1, 1.1))]), 'MULTIPLY')
    return col, 0.7, g.math('POWER', g.math('MINIMUM', v.outputs['Distance'], 0.2), 0.5)


def _s_leaves(g, co):
    """Forest floor under beech and oak: fallen leaves in brown, rust and gold."""
    v = g.node('ShaderNodeTexVoronoi', Vector=co, Scale=18.0)
    n = g.noise(co, 0.5, 5, 0.6)
    col = g.ramp(v.outputs['Color'], [(0.0, (0.08, 0.035, 0.012)), (0.5, (0.2, 0.08, 0.02)), (1.0, (0.3, 0.16, 0.04))])
    col = g.mix(0.5, col, g.ramp(g.out(n), [(0.3, (0.55, 0.55, 0.55)), (0.7, (1.1, 1.05, 1.0))]), 'MULTIPLY')
    return col, 0.8, g.math('ADD', v.outputs['Distance'], g.out(n))


def _s_moss(g, co):
    n = g.noise(co, 3.0, 6, 0.65)
    col = g.ramp(g.out(n), [(0.3, (0.03, 0.06, 0.01)), (0.7, (0.09, 0.14, 0.02))])
    return col, 0.9, g.out(n)


def _s_slabs(g, co):
    """Granite paving slabs of a pier or a quay: each slab its own grey, dark joints,
    wear and damp patches."""
    b = g.node('ShaderNodeTexBrick', Vector=co, Scale=1.0, Mortar_Size=0.012, Brick_Width=1.3, Row_Height=0.8,
               offset=0.5, Color1=(0.2, 0.19, 0.18), Color2=(0.12, 0.115, 0.11), Mortar=(0.03, 0.03, 0.028))
    n = g.noise(co, 3.0, 6, 0.6)
    n2 = g.noise(co, 0.4, 4, 0.6)
    col = g.mix(0.5, b.outputs['Color'], g.ramp(g.out(n), [(0.3, (0.75, 0.75, 0.75)), (0.7, (1.15, 1.12, 1.1))]), 'MULTIPLY')
    col = g.mix(g.math('MULTIPLY', g.ramp(g.out(n2), [(0.5, (0, 0, 0)), (0.7, (1, 1, 1))]), 0.6), col, (0.05, 0.05, 0.05))
    return col, 0.75, g.math('SUBTRACT', g.out(n), g.math('MULTIPLY', b.outputs['Fac'], 1.5))


SURFACES = {
    'grass': _s_grass, 'dry_grass': _s_dry_grass, 'soil': _s_soil, 'sand': _s_sand,
    'wet_sand': _s_wet_sand, 'gravel': _s_gravel, 'rock': _s_rock, 'snow': _s_snow,
    'heath': _s_heath, 'wheat': _s_wheat, 'rape': _s_rape, 'peat': _s_peat, 'path': _s_path,
    'chalk': _s_chalk, 'cobbles': _s_cobbles, 'leaves': _s_leaves, 'moss': _s_moss, 'slabs': _s_slabs,
}


def ground_material(layers, name='ground'):
    """One material mixing ground surfaces: `layers` is a list of surface names, the
    first the base, each later one laid over by its vertex mask attribute 'mask1', ..."""
    def make():
        m, g = mt.new_material(name)
        co = g.coords('Object')
        col, rough, h = SURFACES[layers[0]](g, co)
        for i, s in enumerate(layers[1:], 1):
            c2, r2, h2 = SURFACES[s](g, co)
            f = g.attr('mask%d' % i).outputs['Fac']
            col = g.mix(f, col, c2)
            rough = g.node('ShaderNodeMapRange', f, 0, 1, rough, r2).outputs[0]
            h = g.node('ShaderNodeMapRange', f, 0, 1, h, h2).outputs[0]
        # rough ground scatters light diffusely: a Lambert-like base, and only as much
        # sheen as the surface is smooth (wet sand, mud), so soil and turf keep their
        # colour at grazing angles instead of paling into the sky's reflection
        nrm = g.bump(h, 0.4, 0.05)
        diffuse = g.node('ShaderNodeBsdfDiffuse', Color=col, Roughness=0.8, Normal=nrm)
        glossy = g.bsdf(col, rough, 0.3, normal=nrm)
        gloss = g.math('MULTIPLY', g.math('SUBTRACT', 1.0, rough, clamp=True), 1.6, clamp=True)
        g.output(g.node('ShaderNodeMixShader', gloss, diffuse, glossy))
        return m
    return mt.cached(('ground', name, tuple(layers)), make)


# ---------------------------------------------------------------- the ground mesh

def fan_points(cam_xy, yaw, half_angle, near=0.3, far=8000.0, step_deg=0.22, back=False):
    """Vertices of a fan around the camera: (rings, spokes) grid in polar coordinates.
    Ring radii grow geometrically, so every ring is the same few pixels deep on screen."""
    step = math.radians(step_deg)
    q = 1.0 + 1.6 * step
    n_r = int(math.log(far / near) / math.log(q)) + 1
    radii = near * q ** np.arange(n_r)
    if back:
        ang = yaw + np.linspace(-math.pi, math.pi, int(2 * math.pi / step) + 1)
    else:
        ang = yaw + np.linspace(-half_angle, half_angle, int(2 * half_angle / step) + 1)
    rr, aa = np.meshgrid(radii, ang, indexing='ij')
    x = cam_xy[0] + rr * np.cos(aa)
    y = cam_xy[1] + rr * np.sin(aa)
    return x, y, len(ang), n_r


def ground(scene, height, layers=('grass',), masks=(), far=8000.0, near=0.3, tag='ground',
           extra_deg=35.0, step_deg=0.22, name='ground', keep=None):
    """The terrain: a fan mesh from the camera to `far` metres, `height(x, y)` high,
    surfaced by `layers` over the base, each later layer where its mask function
    (x, y, z -> 0..1) says. `keep` (x, y, z -> bool) keeps only the faces whose first
    corner it accepts, so one terrain can be made as two objects counted under two
    tags (a cliff and the land round it) that meet without a seam. Returns the object."""
    cam = scene.camera_at
    half = scene.half_fov + math.radians(extra_deg)
    x, y, n_a, n_r = fan_points(cam[:2], scene.yaw, half, near, far, step_deg)
    z = height(x, y)
    if not np.isfinite(z).all():
        raise ValueError('the height function gives NaN or infinity on the ground')
    verts = np.stack([x.ravel(), y.ravel(), z.ravel()], 1)
    faces = meshes.grid(n_a, n_r)
    if keep is not None:
        faces = faces[np.asarray(keep(x.ravel(), y.ravel(), z.ravel()), bool)[faces[:, 0]]]
    attrs = {}
    for i, mf in enumerate(masks, 1):
        attrs['mask%d' % i] = np.clip(mf(x.ravel(), y.ravel(), z.ravel()), 0, 1)
    mat = ground_material(list(layers), name)
    return meshes.mesh_object(name, verts, faces, mat, tag=scene.tag(tag), smooth=True, attrs=attrs)


# ---------------------------------------------------------------- cliffs and rocks

def cliff_face(scene, plan, top, base=-3.0, material=None, rough=2.5, seed=0, tag='cliff',
               step=0.6, overhang=0.0, strata=0.0, name='cliff', lean=0.0, lumps=0.0):
    """A rock or chalk wall along the plan polyline (list of (x, y), land on the left of
    the walking direction), from `base` up to `top` (a number or a function of the
    distance along the plan). The wall is a vertical sheet displaced in and out by
    noise `rough` metres deep: true vertical faces, ledges, gullies and bedding.
    `lean` (metres) sets the top back into the land, the face steepening toward its
    foot, as a clay or soft-rock cliff stands; `lumps` (metres) adds round slumped
    masses a few metres across that break the gullies' even flutes."""
    plan = np.asarray(plan, float)
    seg = np.hypot(*np.diff(plan, axis=0).T)
    total = seg.sum()
    n_u = max(2, int(total / step))
    s = np.linspace(0, total, n_u)
    cum = np.concatenate([[0], np.cumsum(seg)])
    px = np.interp(s, cum, plan[:, 0])
    py = np.interp(s, cum, plan[:, 1])
    tx, ty = np.gradient(px), np.gradient(py)
    tl = np.hypot(tx, ty) + 1e-9
    nx, ny = ty / tl, -tx / tl          # outward, toward the sea (right of the walk)
    tops = top(s) if callable(top) else np.full(n_u, float(top))
    hmax = float(tops.max() - base)
    n_v = max(2, int(hmax / step))
    v = np.linspace(0, 1, n_v)
    S, V = np.meshgrid(s, v, indexing='ij')
    Z = base + V * (tops[:, None] - base)
    # fluted by rain: gullies run down the face, buttresses between them, smaller
    # ledges and knobs on top of that; bedding planes stand out as shallow steps
    d = rough * 2 * noise.fbm(S, Z * 0.15, 30, 5, 0.5, seed)
    d += rough * 0.6 * noise.ridged(S, Z * 0.1, 9, 4, seed + 1)
    d += rough * 0.25 * noise.fbm(S, Z, 3, 4, 0.55, seed + 3)
    if strata:
        d += strata * noise.smoothstep(0.3, 0.7, np.sin(Z / 2.3 + 2 * noise.fbm(S, Z, 40, 3, 0.5, seed + 2)) * 0.5 + 0.5)
    if lumps:
        d += lumps * 2 * noise.fbm(S * 1.0, Z * 1.0, 7, 4, 0.55, seed + 5)
    d -= lean * V ** 1.4
    # the top edge leans back into the land, the foot spreads as scree
    d -= rough * 1.5 * noise.smoothstep(0.85, 1.0, V)
    d += rough * 1.2 * (1 - noise.smoothstep(0.0, 0.12, V))
    X = px[:, None] + nx[:, None] * d
    Y = py[:, None] + ny[:, None] * d
    verts = np.stack([X.ravel(), Y.ravel(), Z.ravel()], 1)
    faces = meshes.grid(n_v, n_u)[:, ::-1]
    mat = material or mt.stone((0.6, 0.59, 0.55), 'chalk', 0.3, seed, lichen=0.1, strata=0.0)
    return meshes.mesh_object(name, verts, faces, mat, tag=scene.tag(tag), smooth=True)


def boulder_mesh(seed, radius=1.0, flat=0.6, subdiv=3, rough=0.25):
    """A rounded, cracked boulder as vertices and triangles (flattened below)."""
    v, f = meshes.icosphere(1.0, subdiv)
    r = 1 + rough * 2 * noise.fbm(v[:, 0] * 3 + v[:, 2], v[:, 1] * 3 - v[:, 2], 1.0, 5, 0.55, seed)
    v = v * r[:, None]
    v[:, 2] = np.where(v[:, 2] < 0, v[:, 2] * 0.3, v[:, 2] * flat)
    return v * radius, f


def boulders(scene, points, sizes, material=None, seed=0, tag='rocks', variants=6, flat=0.6,
             name='boulders'):
    """Boulders of several shapes at `points` (N x 3), `sizes` metres across."""
    src = meshes.collection('src_' + name, hidden=True)
    mat = material or mt.stone((0.22, 0.21, 0.2), name, 1.0, seed, cracks=0.5)
    for i in range(variants):
        v, f = boulder_mesh(seed * 31 + i, 0.5, flat)
        meshes.mesh_object('%s_%d' % (name, i), v, f, mat, col=src.name, tag=scene.tag(tag), smooth=True)
    r = noise.rng(seed, name)
    n = len(points)
    rot = np.stack([r.normal(0, 0.15, n), r.normal(0, 0.15, n), r.uniform(0, 6.3, n)], 1)
    return meshes.instance_points(name, points, src, r.integers(0, variants, n), rot,
                                  np.asarray(sizes, float), tag=scene.tag(tag))


def cobbles(scene, region, height=None, size=0.14, far=35.0, seed=0, tag='cobbles', colour=(0.16, 0.15, 0.14),
            angle=0.0, mask=None):
    """Laid cobbles in rows within region (x0, y0, x1, y1) out to `far` metres from the
    camera (beyond, the ground's 'cobbles' surface carries on): each stone its own
    shape, size, tilt and shade, the rows wandering a little as laid by hand."""
    x0, y0, x1, y1 = region
    cx, cy = scene.camera_at[:2]
    x0, x1 = max(x0, cx - far), min(x1, cx + far)
    y0, y1 = max(y0, cy - far), min(y1, cy + far)
    step = size * 1.05
    gx, gy = np.meshgrid(np.arange(x0, x1, step), np.arange(y0, y1, step), indexing='ij')
    r = noise.rng(seed, 'cobbles')
    off = (np.arange(gy.shape[1]) % 2) * step * 0.5
    gx = gx + off[None, :] + r.normal(0, size * 0.08, gx.shape)
    gy = gy + r.normal(0, size * 0.08, gy.shape) + 0.3 * size * np.sin(gx / 3.0)
    ca, sa = math.cos(angle), math.sin(angle)
    px, py = gx.ravel(), gy.ravel()
    px, py = cx + (px - cx) * ca - (py - cy) * sa, cy + (px - cx) * sa + (py - cy) * ca
    d = np.hypot(px - cx, py - cy)
    ang = np.arctan2(py - cy, px - cx) - scene.yaw
    ang = (ang + math.pi) % (2 * math.pi) - math.pi
    keep = (d < far) & (np.abs(ang) < scene.half_fov + 0.25) & (px >= region[0]) & (px <= region[2]) & (py >= region[1]) & (py <= region[3])
    if mask is not None:
        keep &= mask(px, py, 0 * px) > 0.5
    px, py = px[keep], py[keep]
    pz = (height or scene.height)(px, py)
    pts = np.stack([px, py, pz - size * 0.18], 1)
    mat = mt.stone(colour, 'cobble_stone', 4.0, seed, lichen=0.0, rough=0.55, var=(0.04, 0.3, 0.45))
    return boulders(scene, pts, size * r.uniform(0.75, 0.95, len(pts)), mat, seed, tag, 8, 0.7, 'cobbles')


def ribbon(scene, centre, width, surface='path', tag='track', lift=0.02, step=0.5, name='track', height=None,
           edge=0.25, ruts=0.0):
    """A strip of another surface laid on the ground along a centre line (list of (x, y)):
    a track, a road or a path. Its edges fray by `edge` of the width; `ruts` (metres)
    presses two wheel ruts into it with a hump between."""
    pts = np.asarray(centre, float)
    seg = np.hypot(*np.diff(pts, axis=0).T)
    cum = np.concatenate([[0], np.cumsum(seg)])
    s = np.arange(0, cum[-1], step)
    cx, cy = np.interp(s, cum, pts[:, 0]), np.interp(s, cum, pts[:, 1])
    tx, ty = np.gradient(cx), np.gradient(cy)
    tl = np.hypot(tx, ty) + 1e-9
    nx, ny = -ty / tl, tx / tl
    w = np.broadcast_to(np.asarray(width(s) if callable(width) else width, float), s.shape)
    k = 13 if ruts else 7
    u = np.linspace(-1, 1, k)
    fray = 1 + edge * 2 * noise.fbm(s[:, None] + 0 * u, u * 3 + 0 * s[:, None], 2.0, 3, 0.5, 5)
    X = cx[:, None] + nx[:, None] * u * w[:, None] * 0.5 * fray
    Y = cy[:, None] + ny[:, None] * u * w[:, None] * 0.5 * fray
    Z = (height or scene.height)(X, Y) + lift
    if ruts:
        groove = np.exp(-((np.abs(u) - 0.5) / 0.16) ** 2)[None, :]
        Z = Z - ruts * groove * (1 + 0.4 * noise.fbm(X, Y, 3.0, 3, 0.5, 9))
    verts = np.stack([X.ravel(), Y.ravel(), Z.ravel()], 1)
    faces = meshes.grid(k, len(s))
    return meshes.mesh_object(name, verts, faces, ground_material([surface], 'ribbon_' + surface), tag=scene.tag(tag),
                              smooth=True)


def stone_wall(scene, line, height=1.0, width=0.8, stone=0.35, seed=0, tag='stone walls', colour=(0.2, 0.19, 0.17),
               step=None):
    """A dry-stone field wall along a polyline (list of (x, y)): courses of rounded
    field stones, bigger at the foot, laid on the ground; lichen on the tops."""
    pts = np.asarray(line, float)
    seg = np.hypot(*np.diff(pts, axis=0).T)
    cum = np.concatenate([[0], np.cumsum(seg)])
    r = noise.rng(seed, 'wall')
    out, sizes = [], []
    courses = max(1, int(height / (stone * 0.75)))
    for c in range(courses):
        sz = stone * (1.25 - 0.5 * c / max(1, courses - 1))
        s = np.arange(r.uniform(0, sz), cum[-1], sz * 0.85)
        x = np.interp(s, cum, pts[:, 0])
        y = np.interp(s, cum, pts[:, 1])
        w = width * (1 - 0.4 * c / courses)
        for side in ((-0.25, 0.25) if c < courses - 1 else (0.0,)):
            tx, ty = np.gradient(x), np.gradient(y)
            tl = np.hypot(tx, ty) + 1e-9
            ox, oy = -ty / tl * side * w * 2, tx / tl * side * w * 2
            px = x + ox + r.normal(0, sz * 0.15, len(s))
            py = y + oy + r.normal(0, sz * 0.15, len(s))
            # the wall sags and swells along its length as old walls do
            sag = 0.15 * height * noise.fbm(px, py, 6.0, 3, 0.5, seed + 1)
            pz = scene.height(px, py) + (c * stone * 0.72 + sz * 0.25) * (1 + sag)
            out.append(np.stack([px, py, pz], 1))
            sizes.append(sz * r.uniform(0.6, 1.35, len(s)))
    mat = mt.stone(colour, 'field_stone', 2.5, seed, lichen=0.6, cracks=0.3, var=(0.05, 0.35, 0.45))
    return boulders(scene, np.concatenate(out), np.concatenate(sizes), mat, seed, tag, 8, 0.75, 'wall_%d' % seed)
