"""Animals of the photo kit beyond the farm's: red deer, goats and cattle built as lofted
bodies on jointed legs, swans, cormorants and seals. Every body is a loft of elliptical
sections along a spine (barrel, shoulders, haunches), the neck and head lofts of their
own, legs with knee, hock and hoof, ears, horns or antlers, tail; hides and plumage are
shaded with short hair or feathers and the species' markings.

Runs inside Blender. `herd(s, kind, points, ...)` builds a few variants of a kind in
different poses (grazing, standing, head up) and places copies at the points.
"""
import math

import numpy as np

import materials as mt
import meshes

HIDE, PALE, DARK, HORN = range(4)


def _loft(b, rings, mat, k=10):
    """A closed loft through elliptical rings (centre, half-width, half-height, optional
    tilt of the ring's up axis from z toward x, radians), capped at both ends by a fan
    to the end rings' centres."""
    secs = []
    for r in rings:
        c, w, h = np.asarray(r[0], float), r[1], r[2]
        t = r[3] if len(r) > 3 else 0.0
        ang = np.linspace(0, 2 * math.pi, k, endpoint=False)
        up = np.array([math.sin(t), 0.0, math.cos(t)])
        secs.append(c + np.outer(np.cos(ang), (0, w, 0)) + np.outer(np.sin(ang), up * h))
    v, f = meshes.loft(secs)
    n = len(v)
    last = (len(rings) - 1) * k
    f = list(f) + [(n, (j + 1) % k, j) for j in range(k)] + [(n + 1, last + j, last + (j + 1) % k) for j in range(k)]
    v = np.vstack([v, np.asarray(rings[0][0], float), np.asarray(rings[-1][0], float)])
    b.add(v, f, mat)


def _leg(b, hip, knee, hock, foot, r, mat, hoof_mat):
    """A leg from the body through knee and hock to the hoof, thick above, thin below."""
    pts = np.array([hip, knee, hock, foot], float)
    v, f = meshes.tube(pts, [r * 2.6, r * 1.25, r * 0.75, r * 0.65], 7)
    b.add(v, f, mat)
    v, f = meshes.tube(np.array([foot, foot - (0, 0, r * 1.2)]), [r * 0.8, r * 0.95], 6, cap=True)
    b.add(v, f, hoof_mat)


# per kind: body length, height at the withers, chest depth, body width, neck length and
# rise (degrees), head length, head width, tail length; the materials by slot
SPECIES = {
    'red_deer': dict(length=1.75, withers=1.2, chest=0.52, width=0.4, neck=0.5, rise=52, head=0.44, head_w=0.12,
                     tail=0.14, hide=(0.11, 0.066, 0.042), pale=(0.3, 0.25, 0.18), dark=(0.04, 0.03, 0.025),
                     horn=(0.22, 0.17, 0.11), leg=0.035),
    'goat': dict(length=0.95, withers=0.72, chest=0.32, width=0.26, neck=0.3, rise=55, head=0.24, head_w=0.07,
                 tail=0.1, hide=(0.5, 0.47, 0.4), pale=(0.55, 0.52, 0.46), dark=(0.05, 0.04, 0.035),
                 horn=(0.18, 0.15, 0.1), leg=0.025),
    'cattle': dict(length=2.1, withers=1.32, chest=0.72, width=0.58, neck=0.42, rise=25, head=0.5, head_w=0.17,
                   tail=0.8, hide=(0.06, 0.026, 0.015), pale=(0.5, 0.46, 0.4), dark=(0.03, 0.025, 0.02),
                   horn=(0.5, 0.45, 0.36), leg=0.06),
}


def quadruped_mesh(rng, kind, pose='graze', male=False):
    """One animal facing +x, standing on z = 0: barrel, neck, head, ears, legs, tail,
    horns or antlers. `pose` 'graze' (head down to the grass), 'stand' or 'alert'
    (head high)."""
    sp = SPECIES[kind]
    b = meshes.MeshBuilder()
    L, H, D, W = sp['length'], sp['withers'], sp['chest'], sp['width']
    leg_len = H - D * 0.9
    # the barrel from rump (x = -L/2) to chest (x = +L/2)
    # (position along the body, width, depth, height of the ring's middle above the
    # barrel's middle), all in shares of the body's length, width and depth: a rounded
    # rump, the haunch, the flank tucked up under the loin, the deep chest, the shoulder
    prof = [(-0.53, 0.25, 0.3, 0.12), (-0.49, 0.7, 0.72, 0.1), (-0.38, 0.95, 0.9, 0.08), (-0.2, 0.98, 0.8, 0.14),
            (0.0, 1.0, 0.92, 0.06), (0.18, 1.0, 1.02, -0.02), (0.33, 0.9, 1.05, -0.02), (0.45, 0.72, 0.92, 0.06),
            (0.53, 0.35, 0.55, 0.16)]
    mid = leg_len + D * 0.5
    rings = [((t * L, 0, mid + zc * D), W * 0.5 * sw * rng.uniform(0.97, 1.03), D * 0.5 * sz) for t, sw, sz, zc in prof]
    _loft(b, rings, HIDE, 12)
    # neck and head by pose
    rise = math.radians({'graze': -40, 'stand': sp['rise'] * 0.6, 'alert': sp['rise']}[pose] + rng.normal(0, 6))
    n0 = np.array([L * 0.45, 0, leg_len + D * 0.75])
    ndir = np.array([math.cos(rise), 0, math.sin(rise)])
    n1 = n0 + ndir * sp['neck'] * (1.25 if pose == 'graze' else 1.0)
    nw = W * (0.42 if kind != 'cattle' else 0.48) * (1.45 if male and kind == 'red_deer' else 1.0)
    _loft(b, [(n0 - ndir * 0.08, nw * 1.2, D * 0.42), (n0 + ndir * sp['neck'] * 0.5, nw, nw * 1.25),
              (n1, nw * 0.7, nw * 0.85)], HIDE, 10)
    # the head: skull to muzzle, pointing down from the neck's end
    hang = rise - math.radians(75 if pose != 'graze' else 50)
    hdir = np.array([math.cos(hang), 0, math.sin(hang)])
    h0 = n1 + np.array([0, 0, 0.02])
    hl, hw = sp['head'], sp['head_w']
    _loft(b, [(h0 - hdir * hl * 0.1, hw * 0.9, hw * 0.95, -hang), (h0 + hdir * hl * 0.3, hw, hw * 1.0, -hang),
              (h0 + hdir * hl * 0.75, hw * 0.62, hw * 0.7, -hang), (h0 + hdir * hl, hw * 0.5, hw * 0.5, -hang)], HIDE, 10)
    v, f = _ellipsoid(h0 + hdir * hl * 0.98, (hw * 0.42, hw * 0.5, hw * 0.4))
    b.add(v, f, DARK)
    # ears
    for sg in (-1, 1):
        e0 = h0 + np.array([0, sg * hw * 0.7, hw * 0.5])
        el = hw * (1.6 if kind != 'cattle' else 1.1)
        ed = np.array([-0.3, sg * 0.8, 0.5])
        ed /= np.linalg.norm(ed)
        b.add([e0, e0 + ed * el + (0, 0, el * 0.25), e0 + ed * el * 1.05 - (0, 0, el * 0.15), e0 - (0, 0, el * 0.2)],
              [(0, 1, 2, 3)], HIDE)
    _legs(b, rng, sp, L, W, leg_len, D, pose)
    # the tail
    t0 = np.array([-L * 0.5, 0, leg_len + D * 0.85])
    tl = sp['tail']
    v, f = meshes.tube(np.array([t0, t0 + (-tl * 0.2, 0, -tl * 0.5), t0 + (-tl * 0.25, 0, -tl)]),
                       [0.03 + 0.02 * (kind == 'red_deer'), 0.02, 0.012], 5)
    b.add(v, f, DARK if kind == 'cattle' else HIDE)
    if kind == 'goat' or kind == 'cattle':
        _horns(b, h0, hdir, hw, kind, rng)
    if kind == 'red_deer' and male:
        _antlers(b, h0, hw, rng)
    if kind == 'red_deer':
        # the pale rump patch
        v, f = _ellipsoid((-L * 0.47, 0, leg_len + D * 0.62), (0.06, W * 0.3, D * 0.3))
        b.add(v, f, PALE)
    return b


def _legs(b, rng, sp, L, W, leg_len, D, pose):
    r = sp['leg']
    for fx, front in ((L * 0.36, True), (-L * 0.36, False)):
        for sg in (-1, 1):
            hip = np.array([fx, sg * W * 0.3, leg_len + D * 0.35])
            stride = rng.normal(0, 0.06) * leg_len + (0.1 * leg_len * sg if pose == 'graze' and front else 0)
            foot = np.array([fx + stride, sg * W * 0.28, r * 1.2])
            if front:
                knee = hip + (foot - hip) * 0.55 + (0.02, 0, 0)
                hock = hip + (foot - hip) * 0.8
            else:
                knee = hip + np.array([0.06 * leg_len, 0, -0.35 * leg_len])
                hock = np.array([foot[0] - 0.12 * leg_len, foot[1], leg_len * 0.38])
            _leg(b, hip, knee, hock, foot, r, HIDE, DARK)


def _horns(b, h0, hdir, hw, kind, rng):
    for sg in (-1, 1):
        base = h0 + np.array([0, sg * hw * 0.45, hw * 0.7])
        if kind == 'goat':
            pts = [base + np.array([-0.08 * t - 0.12 * t * t, sg * 0.03 * t, 0.14 * t - 0.04 * t * t]) * 1.2
                   for t in np.linspace(0, 1.6, 6)]
            rad = np.linspace(0.02, 0.004, 6)
        else:
            pts = [base + np.array([0.02 * t, sg * 0.16 * t, 0.08 * t * t]) for t in np.linspace(0, 1.4, 5)]
            rad = np.linspace(0.03, 0.006, 5)
        v, f = meshes.tube(np.array(pts), rad, 5)
        b.add(v, f, HORN)


def _antlers(b, h0, hw, rng):
    """A stag's antlers: a beam sweeping up and back from each pedicle, brow, bez and
    trez tines forward, a crown of points at the top."""
    for sg in (-1, 1):
        base = h0 + np.array([-hw * 0.2, sg * hw * 0.4, hw * 0.8])
        beam = [base + np.array([-0.14 * t, sg * (0.2 * t + 0.06 * t * t), 0.5 * t]) for t in np.linspace(0, 1.35, 8)]
        beam = np.array(beam) + rng.normal(0, 0.01, (8, 3))
        v, f = meshes.tube(beam, np.linspace(0.04, 0.016, 8), 6)
        b.add(v, f, HORN)
        for k, ln, up in ((1, 0.28, 0.2), (2, 0.24, 0.25), (4, 0.22, 0.35), (6, 0.16, 0.6), (7, 0.14, 0.8)):
            p = beam[k]
            d = np.array([0.8 - up * 0.6, sg * 0.15, up])
            d /= np.linalg.norm(d)
            v, f = meshes.tube(np.array([p, p + d * ln * 0.5 + (0, 0, 0.02), p + d * ln]), [0.018, 0.012, 0.005], 5)
            b.add(v, f, HORN)


def _ellipsoid(centre, radii, subdiv=2):
    v, f = meshes.icosphere(1.0, subdiv)
    return v * np.asarray(radii) + np.asarray(centre), f


def hide_material(colour, pale, name, patches=0.0, seed=0):
    """Short hair: the colour a little darker along the back, paler below, varied per
    animal; with `patches` (0-1) bold piebald patches of `pale` (cattle, goats)."""
    def make():
        m, g = mt.new_material(name)
        co = g.coords('Object')
        sep = g.node('ShaderNodeSeparateXYZ', co)
        c = mt.vary(g, colour, 0.02, 0.12, 0.18)
        n = g.noise(co, 14.0, 4, 0.6)
        c = g.mix(0.35, c, g.ramp(g.out(n), [(0.3, (0.8, 0.8, 0.8)), (0.7, (1.12, 1.1, 1.08))]), 'MULTIPLY')
        if patches > 0:
            off = g.node('ShaderNodeCombineXYZ', seed * 1.7 % 9, seed * 0.3 % 9, g.math('MULTIPLY', g.random(), 40.0))
            pn = g.noise(g.node('ShaderNodeVectorMath', co, off.outputs[0], operation='ADD').outputs[0], 2.2, 3, 0.5)
            c = g.mix(g.math('MULTIPLY', g.math('GREATER_THAN', g.out(pn), 1 - 0.5 * patches), 1.0), c, pale)
        # paler belly and legs inside
        belly = g.math('SUBTRACT', 1.0, g.math('MULTIPLY', sep.outputs['Z'], 1.6), clamp=True)
        c = g.mix(g.math('MULTIPLY', belly, 0.35), c, pale)
        sh = g.node('ShaderNodeBsdfPrincipled', Base_Color=c, Roughness=0.75, Specular=0.25, Sheen=0.25,
                    Normal=g.bump(g.out(n), 0.25, 0.005))
        g.output(sh)
        return m
    return mt.cached(('hide', name, tuple(colour), tuple(pale), patches, seed), make)


def herd(s, kind, points, seed=0, variants=4, tag=None, poses=('graze', 'graze', 'stand', 'alert'),
         male_share=0.3, patches=0.0, facing=None, scale=1.0, hide=None):
    """Animals of one kind at `points` (N x 3): `variants` shapes in the given poses,
    some males (antlers), each copy turned its own way (or toward `facing` degrees);
    `hide` gives the coat another colour than the kind's own (a brown or black goat)."""
    sp = dict(SPECIES[kind], **({'hide': hide} if hide else {}))
    name = 'src_%s_%d' % (kind, seed)
    col = meshes.collection(name, hidden=True)
    rng = np.random.default_rng(seed)
    mats = [hide_material(sp['hide'], sp['pale'], 'hide_%s_%d' % (kind, seed), patches, seed),
            mt.plain(sp['pale'], 0.8, 0.3, 'pale_%s' % kind), mt.plain(sp['dark'], 0.5, 0.4, 'dark_%s' % kind),
            mt.plain(sp['horn'], 0.5, 0.35, 'horn_%s' % kind)]
    for i in range(variants):
        male = i < round(variants * male_share)
        quadruped_mesh(rng, kind, poses[i % len(poses)], male).build('%s_%d' % (kind, i), mats, col=name,
                                                                     tag=s.tag(tag or kind), smooth=True)
    return _place(s, kind, points, col, variants, rng, tag, facing, scale)


def _place(s, kind, points, col, variants, rng, tag, facing, scale):
    pts = np.asarray(points, float).reshape(-1, 3)
    n = len(pts)
    yaw = rng.uniform(0, 2 * math.pi, n) if facing is None else np.radians(facing) + rng.normal(0, 0.6, n)
    rot = np.stack([np.zeros(n), np.zeros(n), yaw], 1)
    return meshes.instance_points('%s_herd_%d' % (kind, n), pts, col, rng.integers(0, variants, n), rot,
                                  scale * rng.uniform(0.9, 1.08, n), tag=s.tag(tag or kind))


# ---------------------------------------------------------------- birds and seals

def swan_mesh(rng, pose='swim'):
    """A mute swan on the water (waterline z = 0), facing +x: the boat-shaped body with
    its wings raised a little over the back, the long neck in its S, the orange bill
    with the black knob; 'feed' dips the head to the water."""
    b = meshes.MeshBuilder()
    prof = [(-0.7, 0.05, 0.06, 0.22), (-0.6, 0.16, 0.12, 0.2), (-0.45, 0.25, 0.2, 0.17), (-0.2, 0.29, 0.23, 0.12),
            (0.05, 0.28, 0.23, 0.08), (0.25, 0.22, 0.19, 0.07), (0.38, 0.12, 0.12, 0.1)]
    _loft(b, [((x, 0, zc), w, h) for x, w, h, zc in prof], 0, 12)
    if pose == 'feed':
        neck = [(0.3, 0, 0.12), (0.55, 0, 0.12), (0.75, 0, 0.02), (0.85, 0, -0.05)]
    else:
        lean = rng.normal(0, 0.03)
        neck = [(0.3, 0, 0.12), (0.42, 0, 0.35), (0.33 + lean, 0, 0.6), (0.38 + lean, 0, 0.74), (0.46 + lean, 0, 0.75)]
    neck = np.array(neck, float)
    v, f = meshes.tube(neck, np.linspace(0.07, 0.035, len(neck)), 8)
    b.add(v, f, 0)
    tip = neck[-1]
    d = neck[-1] - neck[-2]
    d /= np.linalg.norm(d)
    v, f = _ellipsoid(tip + d * 0.03, (0.06, 0.04, 0.04))
    b.add(v, f, 0)
    v, f = meshes.tube(np.array([tip + d * 0.06, tip + d * 0.14 - (0, 0, 0.015)]), [0.022, 0.01], 6)
    b.add(v, f, 1)
    v, f = _ellipsoid(tip + d * 0.06 + (0, 0, 0.02), (0.015, 0.012, 0.015))
    b.add(v, f, 2)
    return b


def cormorant_mesh(rng, pose='stand'):
    """A cormorant standing on a rock (feet at z = 0) facing +x: the upright black body,
    the stiff tail down, the S of the neck, the hooked bill; 'wings' holds the wings
    out to dry."""
    b = meshes.MeshBuilder()
    tilt = math.radians(rng.uniform(55, 75))
    ax = np.array([math.cos(tilt) * 0.3, 0, math.sin(tilt)])
    base = np.array([0.0, 0, 0.22])
    rings = [(base - ax * 0.08, 0.05, 0.05), (base + ax * 0.05, 0.1, 0.11), (base + ax * 0.22, 0.11, 0.12),
             (base + ax * 0.38, 0.08, 0.09), (base + ax * 0.47, 0.05, 0.05)]
    _loft(b, rings, 0, 10)
    v, f = meshes.tube(np.array([base - ax * 0.05, base - ax * 0.2 - (0.05, 0, 0.1)]), [0.05, 0.015], 5)
    b.add(v, f, 0)
    top = base + ax * 0.45
    neck = np.array([top, top + (0.05, 0, 0.1), top + (0.03, 0, 0.2), top + (0.07, 0, 0.26)])
    v, f = meshes.tube(neck, [0.045, 0.035, 0.03, 0.028], 6)
    b.add(v, f, 0)
    v, f = _ellipsoid(neck[-1] + (0.02, 0, 0.01), (0.05, 0.032, 0.035))
    b.add(v, f, 0)
    v, f = meshes.tube(np.array([neck[-1] + (0.05, 0, 0.0), neck[-1] + (0.13, 0, -0.01), neck[-1] + (0.14, 0, -0.025)]),
                       [0.012, 0.007, 0.004], 4)
    b.add(v, f, 1)
    for sg in (-1, 1):
        v, f = meshes.tube(np.array([(0.02, sg * 0.05, 0.2), (0.03, sg * 0.06, 0.02)]), 0.012, 4)
        b.add(v, f, 2)
        if pose == 'wings':
            sh = base + ax * 0.36 + (0, sg * 0.08, 0)
            span = rng.uniform(0.55, 0.65)
            pts = [sh, sh + (0.02, sg * span * 0.5, 0.12), sh + (-0.05, sg * span, 0.05), sh + (-0.12, sg * span * 0.95, -0.2),
                   sh + (-0.08, sg * span * 0.4, -0.25), sh + (-0.05, sg * 0.05, -0.2)]
            b.add(pts, [(0, 1, 5), (1, 4, 5), (1, 2, 4), (2, 3, 4)] if sg > 0 else [(0, 5, 1), (1, 5, 4), (1, 4, 2), (2, 4, 3)], 0)
    return b


def seal_mesh(rng, pose='haul'):
    """A harbour seal facing +x: 'haul' lying on a rock in the curved 'banana' pose, head
    and hind flippers raised; 'swim' only the head and neck out of the water."""
    b = meshes.MeshBuilder()
    if pose == 'swim':
        v, f = _ellipsoid((0.0, 0, 0.06), (0.12, 0.1, 0.11))
        b.add(v, f, 0)
        v, f = _ellipsoid((0.1, 0, 0.08), (0.07, 0.065, 0.06))
        b.add(v, f, 0)
        v, f = _ellipsoid((0.16, 0, 0.075), (0.025, 0.03, 0.025))
        b.add(v, f, 1)
        return b
    lift = rng.uniform(0.1, 0.25)
    spine = [(-0.75, 0.0, 0.12 + lift), (-0.55, 0, 0.14), (-0.3, 0, 0.16), (0.0, 0, 0.18), (0.28, 0, 0.18),
             (0.45, 0, 0.22 + lift * 0.6), (0.58, 0, 0.3 + lift)]
    widths = [0.04, 0.12, 0.2, 0.24, 0.22, 0.14, 0.1]
    heights = [0.04, 0.1, 0.15, 0.18, 0.17, 0.12, 0.1]
    _loft(b, [(p, w, h) for p, w, h in zip(spine, widths, heights)], 0, 10)
    head = np.array(spine[-1]) + (0.08, 0, 0.03)
    v, f = _ellipsoid(head, (0.12, 0.09, 0.09))
    b.add(v, f, 0)
    v, f = _ellipsoid(head + (0.1, 0, -0.02), (0.05, 0.05, 0.04))
    b.add(v, f, 1)
    for sg in (-1, 1):
        b.add([(-0.75, 0, 0.12 + lift), (-0.9, sg * 0.12, 0.16 + lift * 1.2), (-0.92, sg * 0.02, 0.1 + lift)], [(0, 1, 2)], 1)
        b.add([(0.2, sg * 0.2, 0.1), (0.32, sg * 0.3, 0.02), (0.35, sg * 0.2, 0.05)], [(0, 1, 2)], 1)
    return b


BIRDS = {
    # kind: (maker, poses, materials: body, bill or muzzle, knob or feet)
    'swan': (swan_mesh, ('swim', 'swim', 'feed'), lambda: [
        mt.plain((0.72, 0.72, 0.69), 0.55, 0.4, 'swan_feathers'), mt.plain((0.55, 0.18, 0.02), 0.4, 0.4, 'swan_bill'),
        mt.plain((0.02, 0.02, 0.02), 0.4, 0.4, 'swan_knob')]),
    'cormorant': (cormorant_mesh, ('stand', 'stand', 'wings'), lambda: [
        mt.plain((0.018, 0.02, 0.018), 0.35, 0.5, 'cormorant_feathers'), mt.plain((0.25, 0.2, 0.1), 0.4, 0.4, 'cormorant_bill'),
        mt.plain((0.01, 0.01, 0.01), 0.5, 0.3, 'cormorant_feet')]),
    'seal': (seal_mesh, ('haul', 'haul', 'swim'), lambda: [
        hide_material((0.16, 0.15, 0.14), (0.3, 0.28, 0.25), 'seal_coat', 0.35, 3),
        mt.plain((0.06, 0.055, 0.05), 0.35, 0.5, 'seal_muzzle'), mt.plain((0.03, 0.03, 0.03), 0.4, 0.4, 'seal_dark')]),
}


def flock(s, kind, points, seed=0, variants=3, tag=None, poses=None, facing=None, scale=1.0):
    """Swans, cormorants or seals at `points` (N x 3: the water line for swimmers, the
    rock's top for the others) in the kind's poses, each turned its own way."""
    maker, default_poses, mats_of = BIRDS[kind]
    poses = poses or default_poses
    name = 'src_%s_%d' % (kind, seed)
    col = meshes.collection(name, hidden=True)
    rng = np.random.default_rng(seed)
    mats = mats_of()
    for i in range(variants):
        maker(rng, poses[i % len(poses)]).build('%s_%d' % (kind, i), mats, col=name, tag=s.tag(tag or kind),
                                                smooth=True)
    return _place(s, kind, points, col, variants, rng, tag, facing, scale)
