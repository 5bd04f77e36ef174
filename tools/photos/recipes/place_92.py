"""Place 92, Nordøstfyret: small white lighthouse on a headland with rocks and sea
spray; stormy autumn afternoon.

From the wet rocks on our side of a cove we look across the heaving grey water at the
headland: a long back of dark, ice-rounded granite running out to the right, its slabs
falling in swells to the sea, where the swell breaks white along its foot and throws
spray high up the rock. On the brown autumn turf of its crown stands the small white
lighthouse, its lamp already lit, with the low keeper's shed beside it. Torn storm
cloud, a pale break low over the sea to the right, the wind onshore."""
import numpy as np

PLACE = 92
TEMPLATE = 'headland-lighthouse-storm'
SEED = 9292
CAMERA = dict(at=(0.0, 0.0), above=1.65, look=(150.0, 100.0, 3.0), lens=50, fstop=11, focus=120)
SKY = dict(weather='stormy', sun_elevation=11.0, sun_azimuth=38, cover=0.8, cloud_size=0.8)
FINISH = dict(kelvin=6100, exposure=0.1, contrast=1.05, saturation=0.9)
ELEMENTS = [
    ('lighthouse', 0.002, ['lighthouse']),
    ('headland and rocks', 0.14, ['ground', 'rocks']),
    ('stormy sea and spray', 0.15, ['water', 'spray']),
]

SPINE = ((20.0, 260.0), (205.0, 88.0))   # the headland's back, from the mainland to its tip
TOP = 11.0
LIGHT = (150.0, 142.0)


def spine_distance(x, y):
    """Metres from the headland's spine (a segment), and the share along it (0-1)."""
    (x0, y0), (x1, y1) = SPINE
    dx, dy = x1 - x0, y1 - y0
    t = np.clip(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0, 1)
    return np.hypot(x - x0 - t * dx, y - y0 - t * dy), t


def headland(x, y):
    """Metres inland of the headland's waterline (negative in the sea)."""
    import noise
    d, t = spine_distance(x, y)
    half = 62.0 - 22.0 * t ** 2 + 10 * noise.fbm(x, y, 30, 3, 0.5, 4)
    return half - d


def height(x, y):
    import granite
    import noise
    d = headland(x, y)
    crown = TOP * (0.8 + 0.3 * noise.fbm(x, y, 70, 2, 0.5, 6))
    land = lambda x, y: np.where(d > 0, crown * (1 - np.exp(-np.maximum(d, 0) / 5.0)) - 1.2,
                                 np.maximum(-1.2 + 0.22 * d, -12.0))
    head = granite.whalebacks(land, 3.2, 9.0, SEED, step=0.9)(x, y)
    # our own shore: a low tongue of wet granite under our feet, dropping off steeply ahead
    near = np.minimum(26.0 - np.hypot((x + 6) * 0.9, y + 4), 30.0 - 0.9 * x + 0.1 * y)
    ours = granite.whalebacks(lambda x, y: -3.0 + 8.5 * np.clip(near / 14, -1, 1), 0.9, 10.0, 5, step=0.3)(x, y)
    return np.maximum(head, ours)


def build(s):
    import buildings as bd
    import granite
    import noise
    import terrain
    import vegetation as veg
    import water
    s.height = height
    wet = lambda x, y, z: np.clip(1 - (z - 2.0) / 3.0, 0, 1)
    turf = lambda x, y, z: np.clip((z - 6.5) / 1.5, 0, 1) * np.clip(0.4 + 3 * noise.fbm(x, y, 14, 4, 0.5, 7), 0, 1)
    terrain.ground(s, height, ['granite_slabs', 'wet_granite', 'dry_grass'], [wet, turf], far=9000)
    water.water(s, 0.0, 'windy', deep=(0.005, 0.011, 0.013), shallow=(0.025, 0.045, 0.04), shore_foam=3.0,
                shallow_depth=3.0, far=15000, patches=0.5)
    veg.scatter(s, 'dry_grass', 6.0, lambda x, y, z: turf(x, y, z) > 0.5, near=80, far=600, falloff=150, size=1.2,
                tag='ground')
    veg.scatter(s, 'heather_spring', 2.0, lambda x, y, z: turf(x, y, z) > 0.6, near=80, far=400, falloff=150,
                size=1.2, tag='ground')
    rng = s.rng('rocks')
    (x0, y0), (x1, y1) = SPINE
    ts = rng.uniform(0.25, 1.05, 40)
    foot = []
    for t in ts:
        px, py = x0 + t * (x1 - x0), y0 + t * (y1 - y0)
        # out along the normal toward us until the water line
        for r in np.linspace(20, 90, 50):
            qx, qy = px - 0.68 * r, py - 0.73 * r
            if headland(np.array(qx), np.array(qy)) < -1.5:
                break
        foot.append((qx, qy))
    pts = [(x, y, s.z(x, y)) for x, y in foot]
    terrain.boulders(s, pts, rng.uniform(1.2, 3.0, len(pts)), granite.granite_stone(), 8, 'rocks', 6, 0.7, 'fallen')
    lz = s.z(*LIGHT) - 0.4
    bd.lighthouse(s, (LIGHT[0], LIGHT[1], lz), height=13.0, radius=1.8, top_radius=1.3,
                  bands=((0.62, 0.62, 0.6), 0), colour=(0.66, 0.66, 0.63), lamp_on=True, seed=4)
    hx, hy = LIGHT[0] - 16, LIGHT[1] + 9
    bd.house(s, (hx, hy, s.z(hx, hy) - 0.5), -130, width=6, depth=4, floors=1, floor_h=2.5,
             wall_colour=(0.6, 0.58, 0.54), roof='slate', pitch=35, seed=93, tag='keeper', chimneys=1)
    plumes = [(x, y, -1.0, rng.uniform(16, 24), rng.uniform(7, 13), -0.25) for x, y in foot[::8]]
    granite.spray(s, plumes, seed=5, density=0.22)
