"""Place 12, Klitterne ved Sandvig: high white sand dunes with marram grass above a wide
beach and the sea; sunny windy summer day.

Halfway up the seaward face of the high dunes we look along the coast: marram grass in
tussocks bending in the wind around us and on the crests, bare pale sand blown into
ripples in the blowouts between, the dune front rising 20-25 m on our left and running
away in headland after headland; below on the right the wide beach with its dark wet
band and a line of wrack, the surf in lines of breakers and the blue-green sea to the
horizon under fast fair-weather clouds."""
import numpy as np

PLACE = 12
TEMPLATE = 'dunes-along-the-coast'
SEED = 1212
CAMERA = dict(at=(2.0, 26.0), above=1.6, look=(230.0, -95.0, -40.0), lens=28, fstop=11, focus=30)
SKY = dict(weather='breezy', sun_elevation=30.0, sun_azimuth=70, cover=0.62, cloud_size=0.7, clarity=0.6)
FINISH = dict(kelvin=7300, exposure=0.05, contrast=1.08, saturation=1.04)
ELEMENTS = [
    ('high sand dunes', 0.2, ['ground', 'marram']),
    ('marram grass', 0.05, ['marram']),
    ('sea and surf', 0.07, ['water']),
]

DUNE_FOOT = 0.0          # y of the dune foot; the beach runs seaward (smaller y) from here
WATERLINE = -75.0        # y of the waterline
WIND = 1.9               # the way the sea wind bends the grass (radians from +x)


def shore(x, y):
    """Metres inland from the waterline, which wanders a little along the coast."""
    import noise
    return y - WATERLINE + 10 * noise.fbm(x, 0 * x, 300, 3, 0.5, 4)


def dune_front(x, y):
    """Metres landward of the dune foot, the foot bulging out in headlands and in
    behind blowouts."""
    import noise
    return y - DUNE_FOOT - 18 * noise.fbm(x, 0 * x, 160, 3, 0.5, 11)


def height(x, y):
    """The beach rising gently to the dune foot, the steep dune front, the crest 14-22 m
    up notched by blowouts, and the hummocky dune field behind it."""
    import noise
    d = shore(x, y)
    f = dune_front(x, y)
    beach = 0.022 * d + 0.3 * noise.fbm(x, y, 40, 3, 0.5, 3)
    crest = 14.0 + 9.0 * (noise.fbm(x, 0 * x, 200, 3, 0.5, 5) + 0.5)
    notch = 1 - 0.45 * noise.smoothstep(0.1, 0.3, noise.fbm(x, 0 * x, 70, 3, 0.5, 12))
    front = crest * notch * noise.smoothstep(0, 22, f) ** 0.85
    field = 3.5 * noise.fbm(x, y, 30, 4, 0.5, 6) + 1.4 * noise.fbm(x, y, 7, 3, 0.5, 9)
    dunes = front + field * noise.smoothstep(4, 26, f)
    sea = -0.02 * np.maximum(-d, 0) - 1.0 * noise.smoothstep(0, -30, d)
    return np.where(d > 0, beach + dunes, sea)


def tussocks(x, y, z):
    """Where marram holds the sand: thick on the dunes, in clumps, thinning down the
    front's foot, none in the blowouts."""
    import noise
    f = dune_front(x, y)
    clumps = np.clip(0.35 + 3.0 * noise.fbm(x, y, 7, 4, 0.5, 8), 0, 1)
    blow = noise.smoothstep(0.05, -0.15, noise.fbm(x, y, 40, 3, 0.5, 12))
    trodden = noise.smoothstep(0.8, 2.5, path_distance(x, y))
    return noise.smoothstep(2, 12, f) * clumps * (0.45 + 0.55 * blow) * trodden


PATH = [(-3.0, 24.0), (6.0, 18.0), (14.0, 12.0), (19.0, 7.0), (26.0, 1.0), (34.0, -6.0), (44.0, -14.0)]


def path_distance(x, y):
    """Metres from the bathers' path down the dune front."""
    p = np.asarray(PATH)
    best = np.full(np.shape(x), 1e9)
    for (x0, y0), (x1, y1) in zip(p[:-1], p[1:]):
        dx, dy = x1 - x0, y1 - y0
        t = np.clip(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0, 1)
        best = np.minimum(best, np.hypot(x - x0 - t * dx, y - y0 - t * dy))
    return best


def build(s):
    import noise
    import seaside  # noqa: F401  (the dune and beach sand surfaces)
    import terrain
    import vegetation as veg
    import water
    s.height = height
    beach = lambda x, y, z: noise.smoothstep(4, -6, dune_front(x, y))
    wet = lambda x, y, z: noise.smoothstep(0.9, 0.2, z)
    wrack = lambda x, y, z: np.clip(1 - np.abs(shore(x, y) - 26 - 3 * noise.fbm(x, y, 10, 3, 0.5, 2)) / 1.2, 0, 1) * \
        np.clip(0.3 + 2.5 * noise.fbm(x, y, 4, 4, 0.5, 3), 0, 0.8)
    grey = lambda x, y, z: 0.6 * tussocks(x, y, z)
    # damp bands and old tide lines along the beach, and the trodden strip by the water
    bands = lambda x, y, z: beach(x, y, z) * 0.45 * noise.smoothstep(
        0.55, 0.9, np.sin(shore(x, y) / 2.7 + 3 * noise.fbm(x, y, 30, 3, 0.5, 14)) * 0.5 + 0.5)
    trod = lambda x, y, z: np.clip(1 - np.abs(shore(x, y) - 9 - 4 * noise.fbm(x, y, 60, 3, 0.5, 15)) / 3.0, 0, 1) * 0.7
    terrain.ground(s, height, ['dune_sand', 'beach_sand', 'wet_sand', 'path', 'wet_sand', 'peat', 'dry_grass'],
                   [beach, bands, trod, wet, wrack, grey], far=9000, tag='ground')
    water.water(s, 0.0, 'windy', deep=(0.006, 0.035, 0.05), shallow=(0.05, 0.13, 0.11), shore_foam=2.5,
                shallow_depth=3.5, patches=0.6)
    veg.scatter(s, 'marram_tussock', 8.0, tussocks, near=0.4, far=500, falloff=25, size=1.1, size_var=0.4,
                tilt=0.12, variants=4, tag='marram', turn=0.8, wind=WIND)
    veg.scatter(s, 'dry_grass', 5.0, tussocks, near=0.4, far=60, falloff=8, size=0.8, tag='marram')
    _path_and_people(s)


def _path_and_people(s):
    """The bathers' path trodden down through the dunes to the beach, and people on
    the beach below."""
    import figures
    import terrain
    terrain.ribbon(s, PATH, 1.4, 'beach_sand', tag='ground', lift=0.015, edge=0.45, name='path')
    rng = s.rng('bathers')
    walkers = [(x, WATERLINE + rng.uniform(4, 30)) for x in rng.uniform(60, 260, 9)]
    figures.people(s, [(x, y, s.z(x, y)) for x, y in walkers], seed=1213, kinds=('walking', 'standing'))
