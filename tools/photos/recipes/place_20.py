"""Place 20, Vestklit Fyr: square red-and-white lighthouse on the dunes above the western
sea; stormy evening sky with sunbeams.

Halfway up the seaward face of the high dunes, among marram tussocks streaming in the
gale, we look along the dune ridge: on its crest ahead stands the square tower painted
in broad red and white bands, its keeper's house sunk in the sand in its lee; below on
the left the beach with its wrack line and the grey-green western sea running in
white in three lines of breakers; over the sea the low evening sun breaks through a
torn, dark storm sky and lights the tower and the grass from the side."""
import numpy as np

PLACE = 20
TEMPLATE = 'lighthouse-along-dune-ridge'
SEED = 2020
CAMERA = dict(at=(0.0, -16.0), above=1.5, look=(200.0, 16.0, 13.0), lens=32, fstop=11, focus=40)
SKY = dict(weather='stormy', sun_elevation=11.0, sun_azimuth=-22, cover=0.74, cloud_size=1.2)
FINISH = dict(kelvin=6200, exposure=-0.1, contrast=1.0, saturation=0.95)
ELEMENTS = [
    ('square red-and-white lighthouse', 0.008, ['lighthouse', 'keeper']),
    ('dunes and marram', 0.2, ['ground', 'marram']),
    ('western sea', 0.05, ['water']),
    ('stormy sky', 0.2, ['sky']),
]

TOWER = (150.0, -30.0)
WATERLINE = 46.0           # y of the waterline; the sea lies at larger y (the west)
SUNBEAMS = 3.0            # the glow of the brightest shaft of sunlight
WIND = 4.2                 # the way the sea wind bends the grass (radians from +x: inland)


def seaward(x, y):
    """Metres seaward of the dune foot, which bulges out and in along the coast."""
    import noise
    return y - 14 * noise.fbm(x, 0 * x, 150, 3, 0.5, 11)


def height(x, y):
    """The beach rising gently from the sea to the dune foot; the dune front climbing
    steeply to a crest 14-20 m high notched by blowouts, a knoll under the tower, and
    the hummocky dune field behind; off the beach the bed shelves to a bar."""
    import noise
    f = -seaward(x, y)                        # metres landward of the dune foot
    w = WATERLINE - y + 8 * noise.fbm(x, 0 * x, 120, 3, 0.5, 14)
    beach = 0.03 * np.clip(w, 0, None) + 0.25 * noise.fbm(x, y, 30, 3, 0.5, 3)
    crest = 14.0 + 6.0 * (noise.fbm(x, 0 * x, 180, 3, 0.5, 5) + 0.5)
    notch = 1 - 0.4 * noise.smoothstep(0.1, 0.3, noise.fbm(x, 0 * x, 60, 3, 0.5, 12))
    front = crest * notch * noise.smoothstep(0, 26, f) ** 0.9
    knoll = 5.0 * np.exp(-((x - TOWER[0]) ** 2 + (y - TOWER[1]) ** 2) / 700.0)
    field = (3.0 * noise.fbm(x, y, 28, 4, 0.5, 6) + 1.2 * noise.fbm(x, y, 6, 3, 0.5, 9)) * noise.smoothstep(3, 24, f)
    sea = -0.035 * np.clip(-w, 0, None) - 1.5 * noise.smoothstep(60, 200, -w)
    return np.where(w > 0, beach + front + knoll * noise.smoothstep(10, 30, f) + field, sea)


def tussocks(x, y, z):
    """Marram on the dunes: thick clumps on the front and the crest, thinning down to the
    dune foot, none in the blowouts of bare sand."""
    import noise
    f = -seaward(x, y)
    clumps = np.clip(0.4 + 3.0 * noise.fbm(x, y, 6, 4, 0.5, 8), 0, 1)
    blow = noise.smoothstep(0.05, -0.15, noise.fbm(x, y, 35, 3, 0.5, 13))
    return noise.smoothstep(-2, 8, f) * clumps * (0.4 + 0.6 * blow)


def build(s):
    import noise
    import atmosphere
    import seaside  # noqa: F401  (the dune and beach sand surfaces)
    import terrain
    import vegetation as veg
    import water
    s.height = height
    beach = lambda x, y, z: noise.smoothstep(3, -5, -seaward(x, y))
    wet = lambda x, y, z: noise.smoothstep(0.8, 0.15, z)
    wrack = lambda x, y, z: np.clip(1 - np.abs(WATERLINE - y - 24 - 3 * noise.fbm(x, y, 10, 3, 0.5, 2)) / 1.3, 0, 1) * \
        np.clip(0.3 + 2.5 * noise.fbm(x, y, 4, 4, 0.5, 3), 0, 0.8)
    grey = lambda x, y, z: 0.6 * tussocks(x, y, z)
    terrain.ground(s, height, ['dune_sand', 'beach_sand', 'wet_sand', 'peat', 'dry_grass'],
                   [beach, wet, wrack, grey], far=9000, tag='ground')
    water.water(s, 0.0, 'storm', deep=(0.008, 0.025, 0.028), shallow=(0.05, 0.09, 0.08), shore_foam=3.0,
                shallow_depth=4.0, patches=0.5)
    veg.scatter(s, 'marram_tussock', 10.0, tussocks, near=0.3, far=500, falloff=24, size=1.15, size_var=0.4,
                tilt=0.15, variants=4, tag='marram', turn=0.7, wind=WIND)
    veg.scatter(s, 'dry_grass', 5.0, tussocks, near=0.3, far=60, falloff=8, size=0.8, tag='marram')
    _station(s)
    atmosphere.sunbeams(s, count=14, spread=12.0, distance=(1800.0, 6000.0), width=(90.0, 320.0), top=1100.0,
                        strength=SUNBEAMS, seed=2021)


def _station(s):
    """The banded square tower on its knoll and the keeper's house sunk in the sand to
    its sills in the lee, a few gulls hanging in the wind."""
    import buildings as bd
    import figures
    tz = s.z(*TOWER)
    bd.lighthouse(s, (TOWER[0], TOWER[1], tz - 0.6), height=21.0, radius=2.5, top_radius=2.0,
                  bands=((0.42, 0.04, 0.03), 2), colour=(0.68, 0.67, 0.64), seed=5, square=True)
    hx, hy = TOWER[0] + 10.0, TOWER[1] - 11.0
    bd.house(s, (hx, hy, s.z(hx, hy) - 0.7), -95, width=9, depth=7, floors=1, wall_colour=(0.6, 0.58, 0.53),
             roof='tiles', roof_colour=(0.17, 0.05, 0.03), seed=21, tag='keeper')
    rng = s.rng('gulls')
    birds = [(rng.uniform(40, 220), rng.uniform(-20, 60), rng.uniform(12, 35)) for _ in range(6)]
    figures.animals(s, 'gull', birds, seed=3, tag='gulls', scale=1.2)
