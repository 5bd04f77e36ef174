"""Place 64, Sønderstrand: long golden southern beach with dunes, windbreaks and kites;
hot summer afternoon.

We stand on the trodden upper beach and look along the shore: the golden sand runs
away for kilometres in a gentle curve, marram-covered dunes follow it on our right, the
sea breaks in long low lines of surf on the left; striped windbreaks and parasols stand
in twos and threes with people round them, towels and a cool box by the nearest, and
children fly a diamond kite and a parafoil in the warm blue sky."""
import numpy as np

PLACE = 64
TEMPLATE = 'beach-along-dunes'
SEED = 6464
CAMERA = dict(at=(0.0, 9.0), above=1.6, look=(100.0, 30.0, 4.0), lens=26, fstop=11, focus=12)
SKY = dict(weather='fair', sun_elevation=24.0, sun_azimuth=78, cover=0.6, cloud_size=0.45, clarity=0.4)
FINISH = dict(kelvin=6900, exposure=0.45, contrast=1.1, saturation=1.06, haze=0.8)
ELEMENTS = [
    ('golden beach', 0.25, ['ground']),
    ('dunes and marram', 0.01, ['marram']),
    ('windbreaks', 0.008, ['windbreaks']),
    ('kites', 0.001, ['kites']),
    ('sea and surf', 0.03, ['water']),
]


def shore_y(x):
    """The waterline's y at x: the shore curves gently to the left far ahead."""
    import noise
    return 23.0 + 8 * np.sin(x / 300.0) + 6 * noise.fbm(x, 0 * x, 150, 3, 0.5, 2)


def dune_y(x):
    import noise
    return -4.0 - 6 * noise.fbm(x, 0 * x, 80, 4, 0.5, 3) - 0.03 * np.maximum(x, 0)


def height(x, y):
    import coast
    import noise
    import terrain
    sy, dy = shore_y(x), dune_y(x)
    d = y - sy                                  # metres seaward of the waterline
    fore = 0.0 - 0.035 * d                      # the foreshore, 1:30
    upper = np.minimum(2.2, fore)               # the dry berm
    berm = upper + 0.3 * noise.fbm(x, y, 12, 3, 0.5, 4) * noise.smoothstep(-5, -15, d)
    sea = -0.035 * d - 0.02 * np.maximum(d, 0) ** 1.3
    base = np.where(d > 0, sea, berm)
    dunes = terrain.dunes(5.0, 26, 0.3, 7)(x, y) + 2.5
    dune = noise.smoothstep(dy + 2, dy - 10, y) * dunes
    trodden = coast.footprints(SEED, 0.9, 0.3, 0.07, near=(0.0, 9.0), radius=50.0)(x, y)
    return base + dune + 0.05 * noise.fbm(x, y, 2, 3, 0.5, 6) + trodden * noise.smoothstep(-1.0, -4.0, d)


def build(s):
    import coast
    import noise
    import terrain
    import vegetation as veg
    import water
    s.height = height
    wet = lambda x, y, z: noise.smoothstep(0.6, 0.05, z) * (y > shore_y(x) - 25)
    wrack = lambda x, y, z: np.clip(1 - np.abs(z - 0.75 - 0.15 * noise.fbm(x, y, 8, 3, 0.5, 2)) / 0.12, 0, 1) * \
        np.clip(0.1 + 2.5 * noise.fbm(x, y, 5, 4, 0.5, 3), 0, 0.6)
    terrain.ground(s, height, ['golden_sand', 'wet_sand', 'peat'], [wet, wrack], far=9000)
    water.water(s, 0.0, 'breezy', deep=(0.008, 0.035, 0.05), shallow=(0.06, 0.13, 0.11), shore_foam=1.2,
                shallow_depth=2.5, far=20000, patches=0.6)
    marram = lambda x, y, z: noise.smoothstep(2.6, 3.4, z) * (y < dune_y(x) + 3) * \
        np.clip(0.55 + 2.5 * noise.fbm(x, y, 5, 3, 0.5, 5), 0, 1)
    veg.scatter(s, 'marram', 9.0, marram, near=1.0, far=600, falloff=110, size=1.2, size_var=0.4, tilt=0.2)
    veg.scatter(s, 'dry_grass', 3.0, marram, near=1.0, far=120, falloff=10, size=0.7, tag='marram')
    # embryo dunes on the upper beach: low hummocks of sand caught round marram clumps
    hummock = lambda x, y, z: (y < 12) * (y > -8) * np.clip(3 * noise.fbm(x, y, 6, 3, 0.5, 21) - 0.3, 0, 1)
    veg.scatter(s, 'marram', 3.0, hummock, near=2.0, far=120, falloff=25, size=0.9, size_var=0.5, tilt=0.25)
    rng = s.rng('shells')
    pts = veg.scatter_points(s, 6.0, lambda x, y, z: (z > 0.2) * 1.0, near=0.8, far=30, falloff=6, seed_name='shells')
    shell = coast.shell_material()
    terrain.boulders(s, pts, rng.uniform(0.015, 0.07, len(pts)), shell, 6, 'ground', 6, 0.4, 'shells')
    _beach_life(s)


SITES = [  # windbreak sitting places along the beach: (x, y offset from the waterline, heading)
    (14.0, -8.0, 160.0), (27.0, -19.0, 190.0), (40.0, -9.0, 175.0), (56.0, -16.0, 205.0),
    (80.0, -11.0, 185.0), (104.0, -18.0, 170.0), (131.0, -10.0, 195.0), (165.0, -15.0, 180.0), (210.0, -12.0, 190.0),
    (270.0, -17.0, 175.0), (340.0, -11.0, 185.0), (420.0, -16.0, 180.0), (520.0, -12.0, 190.0),
]


def _beach_life(s):
    import coast
    import figures
    rng = s.rng('beach')
    people, towels = [], []
    for i, (x, dy, h) in enumerate(SITES):
        y = float(shore_y(np.array([x]))[0]) + dy
        z = s.z(x, y)
        coast.windbreak(s, (x, y, z), h + rng.normal(0, 10), length=rng.uniform(4.0, 6.5), seed=700 + i)
        if i % 3 == 1:
            coast.parasol(s, (x + 1.5, y + 2.5, s.z(x + 1.5, y + 2.5)), seed=660 + i)
        towels += [(x + rng.uniform(-1.5, 1.5), y + rng.uniform(1.0, 3.0), 0.0) for _ in range(2)]
        people += [(x + rng.uniform(-3, 3), y + rng.uniform(1.5, 5)) for _ in range(int(rng.integers(1, 4))) if x > 20]
    # our own sitting place, just ahead on the right
    coast.windbreak(s, (6.8, 5.2, s.z(6.8, 5.2)), 62.0, length=5.5, seed=639, bend=0.6)
    towels = [(x, y, s.z(x, y)) for x, y, _ in towels] + [(5.2, 7.2, s.z(5.2, 7.2))]
    coast.cool_box(s, (6.0, 6.1, s.z(6.0, 6.1)), seed=685)
    coast.towels(s, towels, seed=680)
    walkers = [(x, float(shore_y(np.array([x]))[0]) + rng.uniform(-4, 1)) for x in rng.uniform(20, 400, 16)]
    pts = [(x, y, s.z(x, y)) for x, y in people + walkers]
    figures.people(s, pts, seed=681)
    flyers = [(22.0, 12.0), (48.0, 15.0)]
    figures.people(s, [(x, y, s.z(x, y)) for x, y in flyers], seed=682, kinds=('waving',), facing=60)
    coast.kite(s, (34.0, 6.0, 11.0), (22.3, 12.0, s.z(22, 12) + 1.9), 'diamond', 1.4, seed=683)
    coast.kite(s, (82.0, 2.0, 20.0), (48.3, 15.0, s.z(48, 15) + 1.9), 'parafoil', 1.8, seed=684)
