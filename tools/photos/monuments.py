"""Stone monuments of the photo kit: field boulders split and set up as standing stones,
stone rings, dolmens with their capstones, passage graves under their mounds, and
runestones with a carved and painted serpent band; granite with its speckle and
lichen.

Runs inside Blender. Every stone is its own mesh made from numbers: an icosphere pushed
toward a box (so it has faces and rounded arrises), cut by a few fracture planes (the
flat split faces of a cleaved boulder), roughened by noise and sunk into the ground.
"""
import math

import numpy as np

import materials as mt
import meshes
import noise


# ---------------------------------------------------------------- granite

def granite(colour=(0.16, 0.155, 0.15), name='granite', seed=0, lichen=0.5, moss=0.3, pink=0.3, grain=55.0,
            fleck=1.0, crust=False):
    """Weathered granite: a fine speckle of pale quartz, pink or grey feldspar and black
    mica, worn smoother and darker in patches, crusts of pale grey, yellow-green and
    orange lichen on the tops and sides facing the sky, moss and soil at the foot (where
    the mesh's 'rise' attribute, the height above the ground, is small). `grain` is the
    speckle's scale (crystals per metre), `fleck` how many pale and dark crystals show;
    `crust` adds broad patches of grey-green lichen (an old stone left standing)."""
    def make():
        m, g = mt.new_material(name)
        co = g.coords('Object')
        off = g.node('ShaderNodeVectorMath', co, (seed * 1.9 % 30, seed * 2.3 % 30, seed * 0.7 % 30),
                     operation='ADD').outputs[0]
        crystals = g.node('ShaderNodeTexVoronoi', Vector=off, Scale=grain)
        rnd = crystals.outputs['Color']
        sep = g.node('ShaderNodeSeparateRGB', rnd)
        base = mt.vary(g, colour, 0.02, 0.15, 0.3)
        feld = tuple(c * k for c, k in zip(colour, (1.25 + pink, 1.05, 0.95)))
        c = g.mix(g.math('GREATER_THAN', sep.outputs['R'], 0.55), base, feld)
        c = g.mix(g.math('GREATER_THAN', sep.outputs['G'], 1 - 0.14 * fleck), c, tuple(min(1, k * 1.5) for k in colour))
        c = g.mix(g.math('GREATER_THAN', sep.outputs['B'], 1 - 0.14 * fleck), c, (0.02, 0.02, 0.02))
        n1 = g.noise(off, 0.9, 6, 0.6)
        c = g.mix(1.0, c, g.ramp(g.out(n1), [(0.25, (0.5, 0.5, 0.48)), (0.5, (0.85, 0.85, 0.83)), (0.75, (1.2, 1.18, 1.12))]), 'MULTIPLY')
        nz = g.node('ShaderNodeSeparateXYZ', g.node('ShaderNodeNewGeometry').outputs['Normal']).outputs['Z']
        up = g.math('ADD', g.math('MULTIPLY', nz, 0.7), 0.45, clamp=True)
        crusts = (((0.36, 0.36, 0.32), 6.0, 0.6), ((0.24, 0.27, 0.11), 9.0, 0.62), ((0.42, 0.2, 0.05), 14.0, 0.7))
        if crust:
            crusts += (((0.3, 0.31, 0.25), 2.2, 0.6),)
        for k, (lc, sc, th) in enumerate(crusts):
            ln = g.noise(off, sc, 4, 0.7)
            spots = g.ramp(g.out(ln), [(th, (0, 0, 0)), (th + 0.04, (1, 1, 1))])
            c = g.mix(g.math('MULTIPLY', g.math('MULTIPLY', spots, up), lichen * (1.0 if k < 2 else 0.5)), c, lc)
        z = g.attr('rise').outputs['Fac']
        foot = g.math('SUBTRACT', 1.0, g.math('DIVIDE', g.math('ADD', z, 0.05), 0.45), clamp=True)
        mn = g.noise(off, 4.0, 4, 0.6)
        c = g.mix(g.math('MULTIPLY', g.math('MULTIPLY', foot, g.ramp(g.out(mn), [(0.35, (0, 0, 0)), (0.6, (1, 1, 1))])), moss),
                  c, (0.035, 0.06, 0.015))
        ao = g.node('ShaderNodeAmbientOcclusion', Distance=0.4, samples=4)
        c = g.mix(g.math('MULTIPLY', g.math('SUBTRACT', 1.0, ao.outputs['AO']), 0.6), c, (0.2, 0.2, 0.2), 'MULTIPLY')
        h = g.math('ADD', g.math('MULTIPLY', crystals.outputs['Distance'], 0.25), g.out(n1))
        g.output(g.bsdf(c, 0.82, 0.3, normal=g.bump(h, 0.35, 0.02)))
        return m
    return mt.cached(('granite', name, tuple(colour), seed, lichen, moss, pink, grain, fleck, crust), make)


# ---------------------------------------------------------------- a stone

def stone_mesh(seed, size, boxy=0.55, cuts=3, rough=0.06, subdiv=4, lean=(0.0, 0.0)):
    """One cleaved boulder about `size` (width, depth, height) metres, its foot at
    z = 0: vertices and triangles. `boxy` 0 (round) .. 1 (square-edged), `cuts`
    fracture planes, `rough` the depth of the surface's knobs and hollows as a share of
    the size, `lean` (radians about x and y) tips the stone as the frost left it."""
    r = np.random.default_rng(seed)
    v, f = meshes.icosphere(1.0, subdiv)
    p = 1.0 - 0.7 * boxy
    v = np.sign(v) * np.abs(v) ** p
    v /= np.max(np.abs(v), axis=0)
    for _ in range(cuts):
        nrm = r.normal(0, 1, 3)
        nrm[2] *= 0.4
        nrm /= np.linalg.norm(nrm)
        d = r.uniform(0.55, 0.85)
        over = v @ nrm - d
        v = v - np.maximum(over, 0)[:, None] * nrm[None, :]
    sx, sy, sz = (np.asarray(size, float) / 2)
    bump = noise.fbm(v[:, 0] * 3 + v[:, 2] * 1.7, v[:, 1] * 3 - v[:, 2] * 1.3, 1.0, 5, 0.55, seed)
    bump += 0.5 * noise.fbm(v[:, 0] * 9 + v[:, 2], v[:, 1] * 9 + 2 * v[:, 2], 1.0, 3, 0.5, seed + 7)
    ln = np.linalg.norm(v, axis=1, keepdims=True) + 1e-9
    v = v + v / ln * bump[:, None] * rough * 2
    v = v * (sx, sy, sz)
    v[:, 2] += sz
    m = meshes.matrix((0, 0, 0), 0.0, lean[1], lean[0])
    v = v @ m[:3, :3].T
    return v, f


def stones(scene, placed, material=None, seed=0, tag='stones', name='stones', subdiv=4):
    """Stones at `placed`: a list of dicts with `at` (x, y, z of the foot), `size`
    (w, d, h), optional `turn` (degrees), `boxy`, `cuts`, `rough`, `lean`, `sink`
    (metres below ground, default a tenth of the height); one mesh for them all."""
    verts, faces, rise, n = [], [], [], 0
    for k, st in enumerate(placed):
        v, f = stone_mesh(seed * 1000 + k, st['size'], st.get('boxy', 0.55), st.get('cuts', 3),
                          st.get('rough', 0.06), subdiv, st.get('lean', (0.0, 0.0)))
        sink = st.get('sink', 0.1 * st['size'][2])
        x, y, z = st['at']
        m = meshes.matrix((x, y, z - sink), math.radians(st.get('turn', 0.0)))
        verts.append(v @ m[:3, :3].T + m[:3, 3])
        rise.append(v[:, 2] - sink)
        faces.append(np.asarray(f) + n)
        n += len(v)
    mat = material or granite(name=name + '_granite', seed=seed)
    # 'rise' is each point's height above the ground at its stone's foot (moss, soil)
    return meshes.mesh_object(name, np.concatenate(verts), np.concatenate(faces), mat, tag=scene.tag(tag),
                              smooth=True, attrs=dict(rise=np.concatenate(rise)))


def stone_ring(scene, centre, radius, count, height=(0.8, 1.6), seed=0, tag='stones', gap=None, material=None):
    """A ring of `count` standing stones round `centre` (x, y), each set on the ground
    (scene.height), `height` the range of their heights, their flat faces turned to
    the ring's middle; `gap` (degrees) leaves an opening there."""
    r = noise.rng(seed, 'ring')
    placed = []
    for k in range(count):
        a = 2 * math.pi * (k + r.uniform(-0.15, 0.15)) / count
        if gap is not None and abs(((math.degrees(a) - gap + 180) % 360) - 180) < 360 / count * 0.8:
            continue
        x = centre[0] + radius * math.cos(a) * r.uniform(0.96, 1.04)
        y = centre[1] + radius * math.sin(a) * r.uniform(0.96, 1.04)
        h = r.uniform(*height)
        placed.append(dict(at=(x, y, scene.z(x, y)), size=(h * r.uniform(0.7, 1.1), h * r.uniform(0.5, 0.8), h),
                           turn=math.degrees(a) + 90 + r.normal(0, 20), lean=tuple(r.normal(0, 0.07, 2)),
                           boxy=r.uniform(0.45, 0.8), cuts=int(r.integers(3, 6)), rough=r.uniform(0.07, 0.12)))
    return stones(scene, placed, material, seed, tag, 'ring_%d' % seed)


# ---------------------------------------------------------------- dolmens and passage graves

def dolmen(scene, at, facing=0.0, chamber=(2.2, 1.3), cap=(3.4, 2.4, 1.1), uprights=5, height=1.5, seed=0,
           tag='dolmen', material=None, kerb=0.0):
    """A dolmen: `uprights` split boulders set on end round a chamber `chamber` (length,
    width) metres inside, their flat faces inward, and the capstone, a huge flat-bellied
    boulder `cap` (w, d, h), resting on their tops and tipped a little; with `kerb` (a
    radius) a ring of low kerb stones round the remains of its mound."""
    r = noise.rng(seed, 'dolmen')
    L, W = chamber
    fa = math.radians(facing)
    ca, sa = math.cos(fa), math.sin(fa)
    def world(u, v):
        return at[0] + u * ca - v * sa, at[1] + u * sa + v * ca
    # the uprights: two along each side, one closing the back end, the front left open
    slots = [(-L / 2 + 0.5, -W / 2 - 0.25, 0), (L / 2 - 0.5, -W / 2 - 0.25, 0), (-L / 2 + 0.5, W / 2 + 0.25, 0),
             (L / 2 - 0.5, W / 2 + 0.25, 0), (-L / 2 - 0.3, 0.0, 90), (0.0, -W / 2 - 0.3, 0)][:uprights]
    placed, tops = [], []
    for k, (u, v, turn) in enumerate(slots):
        x, y = world(u + r.normal(0, 0.08), v + r.normal(0, 0.06))
        h = height * r.uniform(0.9, 1.1)
        z = scene.z(x, y)
        placed.append(dict(at=(x, y, z), size=(r.uniform(1.0, 1.4), r.uniform(0.45, 0.7), h), turn=facing + turn + r.normal(0, 6),
                           boxy=r.uniform(0.5, 0.75), cuts=int(r.integers(2, 4)), rough=0.05, sink=0.25,
                           lean=tuple(r.normal(0, 0.04, 2))))
        tops.append(z + h - 0.25)
    cx, cy = world(0.1, 0.0)
    placed.append(dict(at=(cx, cy, min(tops) - 0.12), size=cap, turn=facing + r.normal(0, 8), boxy=0.7, cuts=4,
                       rough=0.06, sink=0.0, lean=(r.uniform(-0.08, 0.08), r.uniform(0.04, 0.12))))
    if kerb:
        n = int(2 * math.pi * kerb / 1.6)
        for k in range(n):
            a = 2 * math.pi * k / n + r.normal(0, 0.03)
            x, y = at[0] + kerb * math.cos(a), at[1] + kerb * math.sin(a)
            h = r.uniform(0.4, 0.9)
            placed.append(dict(at=(x, y, scene.z(x, y)), size=(h * r.uniform(1.0, 1.6), h * 0.8, h), turn=math.degrees(a) + 90,
                               boxy=r.uniform(0.4, 0.75), cuts=int(r.integers(2, 5)), rough=0.09, sink=0.25))
    return stones(scene, placed, material, seed, tag, 'dolmen_%d' % seed)


# ---------------------------------------------------------------- runestones

def _polyline_distance(px, pz, line):
    """Distance from points (px, pz) to a polyline (K x 2), and the arc length along it
    at the nearest point."""
    a, b = line[:-1], line[1:]
    ab = b - a
    ll = np.maximum((ab ** 2).sum(1), 1e-12)
    cum = np.concatenate([[0], np.cumsum(np.sqrt(ll))])
    best = np.full(px.shape, 1e9)
    along = np.zeros(px.shape)
    for i in range(len(a)):
        t = np.clip(((px - a[i, 0]) * ab[i, 0] + (pz - a[i, 1]) * ab[i, 1]) / ll[i], 0, 1)
        d = np.hypot(px - a[i, 0] - t * ab[i, 0], pz - a[i, 1] - t * ab[i, 1])
        m = d < best
        best[m] = d[m]
        along[m] = cum[i] + t[m] * np.sqrt(ll[i])
    return best, along


def _serpent(half_w, H, inset, rng):
    """The serpent's body as a centre line in the face's (x, z): up the left edge, over
    the crown and down the right, swaying a little as a snake does, its head at the
    foot on the right and its tail curling in at the foot on the left to cross under
    the neck. Returns the line (K x 2)."""
    zs = np.linspace(0.42, H * 0.74, 50)
    sway = 0.025 * np.sin(zs * 5.0)
    left = np.stack([-half_w(zs) + inset + sway, zs], 1)
    ang = np.linspace(math.pi, 0, 50)
    zc, rz = H * 0.74, H * 0.2
    top = np.stack([(half_w(zc + rz * np.sin(ang)) - inset) * np.cos(ang), zc + (rz - inset * 0.6) * np.sin(ang)], 1)
    right = np.stack([half_w(zs[::-1]) - inset - sway[::-1], zs[::-1]], 1)
    tail_t = np.linspace(0, 1, 20)
    tail = np.stack([-half_w(0.42) + inset + 0.35 * tail_t ** 0.8 * half_w(0.3), 0.42 - 0.22 * np.sin(tail_t * 2.2)], 1)
    return np.concatenate([tail[::-1][:-1], left, top, right])


def _cross(H, half_w):
    """The outline of a cross with splayed arms in the middle of the face."""
    cz, a, b, s = H * 0.5, 0.09, 0.16, 0.2
    arm = half_w(cz) * 0.42
    pts = [(-a, cz - s - 0.25), (a, cz - s - 0.25), (a * 0.7, cz - a), (arm, cz - b), (arm, cz + b), (a * 0.7, cz + a),
           (a, cz + s + 0.1), (-a, cz + s + 0.1), (-a * 0.7, cz + a), (-arm, cz + b), (-arm, cz - b), (-a * 0.7, cz - a)]
    return np.array(pts + pts[:1])


def _carving(px, pz, half_w, H, width, seed):
    """The carved face as fields over the face's points: `cut` (0..1, the depth of the
    grooves), `band` (1 inside the serpent's band and the cross, where paint was
    laid)."""
    rng = noise.rng(seed, 'carving')
    line = _serpent(half_w, H, 0.15 * width, rng)
    d, along = _polyline_distance(px, pz, line)
    total = float(np.hypot(*np.diff(line, axis=0).T).sum())
    u = along / total
    # the band swells behind the head and thins to the tail
    bw = 0.095 * width * (0.55 + 0.45 * noise.smoothstep(0.0, 0.15, u) + 0.25 * noise.smoothstep(0.85, 1.0, u))
    groove = lambda dd, w: np.exp(-((dd - w) / 0.008) ** 2)
    cut = groove(d, bw / 2)
    band = (d < bw / 2) * 1.0
    # runes: staves across the band, some with a twig slanting off them
    cell = (along / 0.07) % 1.0
    k = np.floor(along / 0.07)
    inside = (d < bw / 2 - 0.01) * (u > 0.06) * (u < 0.93)
    stave = np.abs(cell - 0.5) < 0.1
    twig = (np.abs(cell - 0.5 - 0.35 * (d / bw)) < 0.08) * (noise.value2(k, 0 * k, seed) > 0.45)
    cut = np.maximum(cut, inside * np.maximum(stave, twig) * 0.85)
    # the head: an almond outline with an eye, at the line's end low on the right
    hx, hz = line[-1]
    hd = np.hypot((px - hx) / 0.1, (pz - hz + 0.06) / 0.15)
    cut = np.maximum(cut, np.exp(-((hd - 1.0) / 0.08) ** 2) * 0.9)
    cut = np.maximum(cut, np.exp(-((np.hypot(px - hx, pz - hz + 0.02) - 0.02) / 0.007) ** 2))
    band = np.maximum(band, (hd < 1.0) * 1.0)
    cross = _cross(H, half_w)
    cd, _ = _polyline_distance(px, pz, cross)
    cut = np.maximum(cut, np.exp(-(cd / 0.008) ** 2))
    band = np.maximum(band, _inside(px, pz, cross))
    return cut, band


def _inside(px, pz, poly):
    """1 where the points lie inside the closed polygon (even-odd rule), else 0."""
    inside = np.zeros(px.shape, bool)
    for (x0, z0), (x1, z1) in zip(poly[:-1], poly[1:]):
        crosses = (z0 > pz) != (z1 > pz)
        xi = x0 + (pz - z0) * (x1 - x0) / (z1 - z0 + 1e-12)
        inside ^= crosses & (px < xi)
    return inside * 1.0


def runestone(scene, at, facing=0.0, width=1.25, depth=0.5, height=2.7, seed=0, tag='runestone',
              paint=(0.2, 0.045, 0.03), material=None, res=0.005):
    """A tall runestone: a slab of granite, broad at the foot and rounded at the top,
    its face carved with a serpent band (two incised contour lines) that runs round
    the edge of the face, its head low on the right and its tail curling under it,
    runes cut across the band, and a cross in the middle; band, head and cross keep
    traces of faded `paint`. The face looks along -y turned by
    `facing`; `res` is the mesh's spacing on the face (metres)."""
    rng = noise.rng(seed, 'runestone')
    H = height
    z0 = H * 0.62
    def half_w(z):
        z = np.asarray(z, float)
        base = 0.5 * width * (1.05 - 0.18 * z / H + 0.05 * np.sin(z * 2.1 + seed) + 0.05 * noise.fbm(z, 0 * z, 0.6, 3, 0.5, seed))
        crown = np.sqrt(np.clip(1 - ((z - z0) / (H - z0)) ** 2, 0, 1)) ** 0.7
        return np.where(z > z0, base * crown, base) + 1e-3
    nz = int(H / res)
    nu = int(width / res)
    zz = np.linspace(0, H, nz)
    # cross-sections: a superellipse |x/W|^n + |y/D|^n = 1, its flat front and back
    # sampled evenly across (the carving needs even spacing), the rounded sides by depth
    n = 6.0
    uu = np.linspace(-1, 1, nu)
    vv = np.linspace(-1, 1, 26)[1:-1]
    edge = lambda s: (1 - np.abs(s) ** n) ** (1 / n)
    X = np.concatenate([uu, edge(vv), uu[::-1], -edge(vv[::-1])])
    Y = np.concatenate([-edge(uu), vv, edge(uu[::-1]), vv[::-1]])
    W = half_w(zz)[:, None]
    D = (0.5 * depth * (1.0 - 0.2 * zz / H))[:, None] * np.clip(W / (0.5 * width), 0.3, 1) ** 0.3
    # one shoulder higher than the other, the crown leaning: no two sides alike
    lop = np.where(X[None, :] > 0, 1.0 + 0.1 * noise.smoothstep(z0 * 0.7, H, zz)[:, None],
                   1.0 - 0.12 * noise.smoothstep(z0 * 0.7, H, zz)[:, None])
    px = W * X[None, :] * lop + 0.06 * width * noise.smoothstep(z0 * 0.6, H, zz)[:, None]
    py = D * Y[None, :]
    pz = np.repeat(zz[:, None], len(X), 1)
    pz = pz - 0.12 * H * noise.smoothstep(z0, H, zz)[:, None] * np.clip(-X[None, :], 0, 1) ** 2
    # the carving on the front face (y < 0)
    cut, band = _carving(px, pz, half_w, H, width, seed)
    front = (py < 0) * np.clip((-Y[None, :] - 0.3) * 2.0, 0, 1)
    # the face itself bulges and hollows gently as a split boulder does
    bulge = 0.015 * noise.fbm(px * 3, pz * 3, 1.0, 4, 0.5, seed + 3)
    py = py + (0.012 * cut - bulge) * front
    # the whole block is no clean slab: lumps on its back and sides, a slight twist
    py = py + (1 - front) * 0.04 * noise.fbm(px * 2 + pz, pz * 2, 1.0, 4, 0.5, seed + 4)
    px = px + 0.03 * pz / H * np.sin(pz * 1.3 + seed)
    verts = np.stack([px, py, pz], -1).reshape(-1, 3)
    n_ang = len(X)
    faces = []
    for i in range(nz - 1):
        a = i * n_ang + np.arange(n_ang)
        b = i * n_ang + (np.arange(n_ang) + 1) % n_ang
        faces.append(np.stack([a, b, b + n_ang, a + n_ang], 1))
    faces = np.concatenate(faces)[:, ::-1]
    m = meshes.matrix((at[0], at[1], at[2] - 0.2), math.radians(facing))
    verts = verts @ m[:3, :3].T + m[:3, 3]
    mat = material or runestone_material(paint, 'runestone_%d' % seed, seed)
    attrs = dict(rise=(pz - 0.2).ravel(), paint=(band * front).ravel(), cut=(cut * front).ravel())
    return meshes.mesh_object('runestone_%d' % seed, verts, faces, mat, tag=scene.tag(tag), smooth=True, attrs=attrs)


def runestone_material(paint, name, seed=0):
    """Granite whose carved band holds old paint, worn through to the stone in places,
    the cuts shadowed dark."""
    def make():
        base = granite((0.2, 0.19, 0.18), name=name + '_stone', seed=seed, lichen=0.8, moss=0.5, pink=0.15, grain=120.0,
                       fleck=0.22, crust=True)
        m = base.copy()
        m.name = name
        g = mt.Graph(m.node_tree)
        out = [n for n in g.nodes if n.type == 'OUTPUT_MATERIAL'][0]
        bsdf = [n for n in g.nodes if n.type == 'BSDF_PRINCIPLED'][0]
        stone_col = bsdf.inputs['Base Color'].links[0].from_socket
        wear = g.noise(g.coords('Object'), 18.0, 4, 0.6)
        p = g.math('MULTIPLY', g.attr('paint').outputs['Fac'],
                   g.math('GREATER_THAN', g.out(wear), 0.5))
        col = g.mix(g.math('MULTIPLY', p, 0.6), stone_col, paint)
        col = g.mix(g.math('MULTIPLY', g.attr('cut').outputs['Fac'], 0.7), col, (0.03, 0.028, 0.025))
        g.links.new(col, bsdf.inputs['Base Color'])
        del out
        return m
    return mt.cached(('runestone', name, tuple(paint), seed), make)


def passage_grave(scene, centre, radius, facing=0.0, kerb=True, capstones=4, seed=0, tag='grave',
                  material=None, entrance=None):
    """The stones of a passage grave whose mound the recipe shapes in its height
    function (see `passage_notch`): a kerb of boulders round the mound's foot at
    `radius`, the entrance facing `facing` degrees (0 = +x) framed by two uprights and a
    lintel with the dark passage behind, and `capstones` great flat boulders of the
    chamber showing through the turf on the mound's top. `entrance` is (x, y) of the
    opening (default: on the kerb line)."""
    import buildings as bd
    r = noise.rng(seed, 'grave')
    cx, cy = centre
    fa = math.radians(facing)
    ex, ey = entrance or (cx + (radius - 1.0) * math.cos(fa), cy + (radius - 1.0) * math.sin(fa))
    placed = []
    if kerb:
        n = int(2 * math.pi * radius / 1.5)
        for k in range(n):
            a = 2 * math.pi * (k + 0.5) / n
            if abs(((a - fa + math.pi) % (2 * math.pi)) - math.pi) < 1.6 / radius:
                continue
            x, y = cx + radius * math.cos(a), cy + radius * math.sin(a)
            h = r.uniform(0.6, 1.3)
            placed.append(dict(at=(x, y, scene.z(x, y)), size=(h * r.uniform(0.9, 1.3), h * 0.7, h),
                               turn=math.degrees(a) + 90 + r.normal(0, 8), boxy=r.uniform(0.3, 0.55),
                               cuts=2, rough=0.07, sink=0.2, lean=tuple(r.normal(0, 0.06, 2))))
    # the entrance: two uprights either side of the passage and the lintel across them
    side = np.array([-math.sin(fa), math.cos(fa)])
    ez = scene.z(ex, ey)
    for sgn in (-1, 1):
        x, y = ex + side[0] * 0.75 * sgn, ey + side[1] * 0.75 * sgn
        placed.append(dict(at=(x, y, ez), size=(0.9, 0.5, 1.55), turn=facing + r.normal(0, 5), boxy=0.6, cuts=2,
                           rough=0.05, sink=0.15))
    placed.append(dict(at=(ex, ey, ez + 1.3), size=(0.8, 2.3, 0.55), turn=facing, boxy=0.55, cuts=2, rough=0.05,
                       sink=0.0))
    for k in range(capstones):
        a = fa + math.pi + r.normal(0, 0.5)
        d = r.uniform(0.5, 3.0)
        x, y = cx + d * math.cos(a), cy + d * math.sin(a)
        w = r.uniform(2.2, 3.2)
        placed.append(dict(at=(x, y, scene.z(x, y) - 0.45), size=(w, w * r.uniform(0.6, 0.8), r.uniform(0.8, 1.1)),
                           turn=r.uniform(0, 180), boxy=0.4, cuts=2, rough=0.05, sink=0.0,
                           lean=tuple(r.normal(0, 0.08, 2))))
    ob = stones(scene, placed, material, seed, tag, 'grave_%d' % seed)
    # the passage behind the opening: a dark stone-lined hole into the mound
    b = meshes.MeshBuilder()
    b.box((0.0, -0.55, -0.1), (5.0, -0.5, 1.3), bd.DARK)
    b.box((0.0, 0.5, -0.1), (5.0, 0.55, 1.3), bd.DARK)
    b.box((0.0, -0.55, 1.3), (5.0, 0.55, 1.4), bd.DARK)
    b.box((0.0, -0.55, -0.15), (5.0, 0.55, -0.1), bd.DARK)
    b.box((4.9, -0.55, -0.1), (5.0, 0.55, 1.3), bd.DARK)
    b.transformed(meshes.matrix((0, 0, 0), math.pi))
    mats = bd.house_materials((0.2, 0.2, 0.2), 'tiles', seed=seed)
    mats[bd.DARK] = mt.plain((0.012, 0.011, 0.01), 0.9, 0.1, 'passage_dark')
    bd.finish_object(b, 'passage_%d' % seed, mats, scene, tag, (ex, ey, ez), facing)
    return ob


def passage_notch(centre, radius, facing, width=1.3):
    """For a recipe's height function: a function (x, y) -> 0..1, 1 in the trench cut
    into the mound's flank in front of the passage grave's entrance (lower the ground
    there to the entrance's level)."""
    fa = math.radians(facing)
    ex, ey = centre[0] + (radius - 1.0) * math.cos(fa), centre[1] + (radius - 1.0) * math.sin(fa)
    def f(x, y):
        u = (x - ex) * math.cos(fa) + (y - ey) * math.sin(fa)
        v = -(x - ex) * math.sin(fa) + (y - ey) * math.cos(fa)
        return noise.smoothstep(width / 2 + 0.6, width / 2, np.abs(v)) * noise.smoothstep(-0.3, 0.2, u)
    return f


# ---------------------------------------------------------------- ship settings

def ship_outline(length, beam, count, samples=400):
    """Points spaced evenly along a ship-shaped outline, pointed at both ends, `length`
    along x and `beam` across, centred on the origin: (x, y, tangent angle in degrees)."""
    u = np.linspace(-1, 1, samples)
    half = beam / 2 * (1 - u ** 2) ** 0.9
    pts = np.concatenate([np.stack([u * length / 2, half], 1), np.stack([u[::-1] * length / 2, -half[::-1]], 1)])
    seg = np.hypot(*np.diff(pts, axis=0).T)
    along = np.concatenate([[0], np.cumsum(seg)])
    at = np.linspace(0, along[-1], count, endpoint=False)
    d = np.diff(pts, axis=0)
    tang = np.degrees(np.arctan2(d[:, 1], d[:, 0]))[np.clip(np.searchsorted(along, at) - 1, 0, len(d) - 1)]
    return np.interp(at, along, pts[:, 0]), np.interp(at, along, pts[:, 1]), tang


def ship_setting(scene, centre, length=40.0, beam=9.0, heading=0.0, count=30, stem=2.6, midship=1.0, seed=0,
                 tag='stones', material=None, missing=()):
    """A ship setting: `count` standing stones along a ship-shaped outline `length` x
    `beam` round `centre` (x, y), its keel along `heading` degrees, set on the ground;
    the two stem stones the tallest (`stem` metres), the sides falling to `midship`
    amidships, every stone with its broad face along the outline. `missing` lists the
    numbers of stones gone (0 is the stern stem, count / 2 the bow)."""
    r = noise.rng(seed, 'ship')
    px, py, tang = ship_outline(length, beam, count)
    a = math.radians(heading)
    ca, sa = math.cos(a), math.sin(a)
    placed = []
    for k, (x, y, tg) in enumerate(zip(px, py, tang)):
        h = (midship + (stem - midship) * (abs(x) / (length / 2)) ** 3) * r.uniform(0.8, 1.15)
        if k in missing:
            continue
        wx = centre[0] + x * ca - y * sa + r.normal(0, 0.12)
        wy = centre[1] + x * sa + y * ca + r.normal(0, 0.12)
        placed.append(dict(at=(wx, wy, scene.z(wx, wy)), size=(h * r.uniform(0.5, 0.75), h * r.uniform(0.35, 0.55), h),
                           turn=heading + tg + r.normal(0, 8), lean=tuple(r.normal(0, 0.06, 2)),
                           boxy=r.uniform(0.45, 0.8), cuts=int(r.integers(3, 6)), rough=r.uniform(0.07, 0.12)))
    return stones(scene, placed, material, seed, tag, 'ship_%d' % seed)


# ---------------------------------------------------------------- a cairn

def cairn(scene, at, radius=1.3, height=1.9, stone=0.32, seed=0, tag='cairn', material=None):
    """A summit cairn: flat field stones laid dry in rough courses round a core, each
    course drawn in toward a rounded top, a few stones fallen at its foot. `at` is the
    foot's centre (x, y, z on the ground), `stone` the stones' typical size (m)."""
    r = np.random.default_rng(seed)
    x0, y0, z0 = at
    placed, z = [], 0.0
    while z < height:
        t = z / height
        rad = radius * (1 - t ** 2.2) + 0.15
        course = stone * r.uniform(0.55, 0.8)
        ring = rad
        while ring > 0.05:
            n = max(1, int(2 * math.pi * ring / (stone * 1.05)))
            off = r.uniform(0, 2 * math.pi)
            for k in range(n):
                a = off + 2 * math.pi * k / n + r.normal(0, 0.08)
                d = ring + r.normal(0, 0.04)
                w = stone * r.uniform(0.8, 1.35)
                placed.append(dict(at=(x0 + d * math.cos(a), y0 + d * math.sin(a), z0 + z), turn=math.degrees(a) + 90,
                                   size=(w, w * r.uniform(0.6, 0.9), course * r.uniform(0.9, 1.3)),
                                   boxy=r.uniform(0.45, 0.75), rough=0.05, sink=0.02,
                                   lean=(r.normal(0, 0.12), r.normal(0, 0.12) - 0.15 * t)))
            ring -= stone * 0.95
        z += course * 0.92
    for _ in range(int(10 * radius)):
        a, d = r.uniform(0, 2 * math.pi), radius + r.uniform(0.2, 1.4)
        w = stone * r.uniform(0.6, 1.3)
        placed.append(dict(at=(x0 + d * math.cos(a), y0 + d * math.sin(a), z0), turn=r.uniform(0, 360),
                           size=(w, w * 0.8, w * 0.5), boxy=0.5, lean=(r.normal(0, 0.3), r.normal(0, 0.3))))
    return stones(scene, placed, material, seed, tag, 'cairn_%d' % seed, subdiv=3)


# ---------------------------------------------------------------- tors

def tor(scene, at, height=6.0, width=3.2, seed=0, tag='tors', material=None, lean=0.0):
    """A granite tor: rounded, cushion-shaped blocks weathered out along horizontal and
    vertical joints and left stacked on one another, narrowing (not always) upward, the
    stack leaning `lean` (radians) and each block set a little off the one below; a
    few loose blocks at the foot. `at` is the foot's centre on the ground."""
    r = np.random.default_rng(seed)
    x0, y0, z0 = at
    placed, z, w, dx, dy = [], 0.0, width, 0.0, 0.0
    turn = r.uniform(0, 360)
    while z < height - 0.4:
        h = min(r.uniform(0.9, 1.9) * (0.6 + 0.4 * w / width), height - z)
        placed.append(dict(at=(x0 + dx, y0 + dy, z0 + z), size=(w, w * r.uniform(0.7, 0.95), h * 1.12),
                           turn=turn + r.normal(0, 12), boxy=r.uniform(0.55, 0.8), cuts=2, rough=0.04,
                           sink=0.05 if z > 0 else 0.3, lean=(r.normal(0, 0.04), r.normal(0, 0.04))))
        z += h * 0.97
        w = max(0.45 * width, w * r.uniform(0.8, 1.03))
        dx += r.normal(0, 0.18) + lean * h
        dy += r.normal(0, 0.18)
    for _ in range(r.integers(2, 6)):
        a, d = r.uniform(0, 2 * math.pi), width * r.uniform(0.7, 1.4)
        s = r.uniform(0.6, 1.6)
        placed.append(dict(at=(x0 + d * math.cos(a), y0 + d * math.sin(a), z0), size=(s, s * 0.8, s * 0.6),
                           turn=r.uniform(0, 360), boxy=0.5, lean=(r.normal(0, 0.2), r.normal(0, 0.2))))
    return stones(scene, placed, material, seed, tag, 'tor_%d' % seed)
