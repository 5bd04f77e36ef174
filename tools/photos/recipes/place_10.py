"""Place 10, Fyret på Nordspidsen: white lighthouse at the tip of a sandy northern spit,
waves meeting from two sides; windy grey-blue afternoon.

From the crest of the last high dune on the spit we look down along it to the tip: marram
tussocks bend in the wind at our feet, a trodden path runs down the dune and on along
the spit, the dune ridge sinks to bare wind-rippled sand, and near the point the white
tower stands with the keeper's house in its lee. The sea comes in from left and right,
breaking white on both beaches, and beyond the tip the two surfs run into each other
over the sunken bar in a line of broken white water; a grey-blue sky torn by the wind."""
import numpy as np

PLACE = 10
TEMPLATE = 'spit-tip-lighthouse'
SEED = 1010
CAMERA = dict(at=(70.0, 2.0), above=1.6, look=(300.0, -6.0, 2.0), lens=50, fstop=11, focus=150)
SKY = dict(weather='breezy', sun_elevation=24.0, sun_azimuth=-110, cover=0.66, cloud_size=1.0, clarity=0.3)
FINISH = dict(kelvin=5800, exposure=0.0, contrast=1.12, saturation=1.12, black=1.0)
ELEMENTS = [
    ('lighthouse', 0.01, ['lighthouse', 'keeper']),
    ('sandy spit', 0.16, ['ground', 'marram']),
    ('sea and surf on both sides', 0.14, ['water']),
]

TIP = 300.0                # where the dry sand runs out
TOWER = (238.0, 6.0)
WIND = 2.6                 # the way the west wind bends the grass (radians from +x)


def axis(x):
    """y of the spit's spine at x: it bends a little to the right toward the tip."""
    return 6 * np.sin(x / 90.0) - 0.02 * np.maximum(x, 0)


def inland(x, y):
    """Metres from the nearer waterline into the spit (negative out in the sea)."""
    import noise
    half = 50.0 * np.clip(1 - (x + 60) / (TIP + 60), 0, None) ** 0.6
    return half - np.abs(y - axis(x)) + 4 * noise.fbm(x, y, 60, 3, 0.5, 4)


def height(x, y):
    """Beaches 12-20 m wide rising to 2 m, then the dune ridge along the spine, 4-8 m at
    our end and dying out toward the tower; under the sea the bed falls away on both
    sides but runs on past the tip as a sunken bar, 1-3 m under the water."""
    import noise
    d = inland(x, y)
    beach = 0.13 * d + 0.2 * noise.fbm(x, y, 20, 3, 0.5, 3)
    ridge = (4.0 + 3.0 * noise.fbm(x, y, 70, 3, 0.5, 5)) * noise.smoothstep(12, 32, d) * noise.smoothstep(220, 90, x)
    hummocks = 1.2 * noise.fbm(x, y, 9, 3, 0.5, 6) * noise.smoothstep(12, 28, d)
    ours = 5.0 * np.exp(-((x - 70) ** 2 + (y - 2) ** 2) / 300.0)
    land = np.minimum(beach, 2.2 + 0.02 * d) + ridge + hummocks + ours
    off = np.abs(y - axis(x))
    bar = -1.0 - 0.012 * np.maximum(x - TIP, 0) - 0.0009 * off ** 2 + 0.4 * noise.fbm(x, y, 30, 3, 0.5, 7)
    sea = np.maximum(0.06 * d - 2.5 * noise.smoothstep(0, -60, d), np.where(x > TIP - 80, bar, -9))
    return np.where(d > 0, land, np.maximum(sea, -12.0))


def build(s):
    import noise
    import seaside  # noqa: F401  (the dune and beach sand surfaces)
    import terrain
    import water
    s.height = height
    dune = lambda x, y, z: noise.smoothstep(1.8, 3.2, z)
    wet = lambda x, y, z: noise.smoothstep(0.6, 0.1, z)
    wrack = lambda x, y, z: np.clip(1 - np.abs(z - 1.2 - 0.2 * noise.fbm(x, y, 8, 3, 0.5, 2)) / 0.25, 0, 1) * \
        np.clip(0.2 + 2.5 * noise.fbm(x, y, 4, 4, 0.5, 3), 0, 0.8)
    grey = lambda x, y, z: 0.55 * tussocks(x, y, z)
    terrain.ground(s, height, ['beach_sand', 'dune_sand', 'wet_sand', 'peat', 'dry_grass'],
                   [dune, wet, wrack, grey], far=9000, tag='ground')
    water.water(s, 0.0, 'windy', deep=(0.006, 0.025, 0.035), shallow=(0.05, 0.1, 0.09), shore_foam=2.2,
                shallow_depth=3.5, patches=0.6)
    _plants(s)
    _station(s)


def tussocks(x, y, z):
    """Where marram holds the sand: thick on the dune ridge and the dune we stand on, in
    clumps, thin on the low sand toward the tip, none on the trodden path."""
    import noise
    clumps = np.clip(0.35 + 3.0 * noise.fbm(x, y, 6, 4, 0.5, 8), 0, 1)
    high = noise.smoothstep(1.5, 3.0, z)
    path = noise.smoothstep(0.7, 1.8, np.abs(y - path_y(x)))
    return high * clumps * path


def path_y(x):
    return axis(x) - 3.0 + 2.5 * np.sin(x / 23.0)


def _plants(s):
    import terrain
    import vegetation as veg
    veg.scatter(s, 'marram_tussock', 9.0, tussocks, near=0.4, far=400, falloff=22, size=1.1, size_var=0.4,
                tilt=0.12, variants=4, tag='marram', turn=0.8, wind=WIND)
    veg.scatter(s, 'dry_grass', 4.0, tussocks, near=0.4, far=60, falloff=8, size=0.8, tag='marram')
    xs = np.arange(66.0, 250.0, 1.0)
    terrain.ribbon(s, np.stack([xs, path_y(xs)], 1), 1.2, 'beach_sand', tag='ground', lift=0.015, edge=0.45,
                   name='path')


def _station(s):
    """The tower, the keeper's house sunk to its sills in the lee of it, walkers and gulls."""
    import buildings as bd
    import figures
    tz = s.z(*TOWER)
    bd.lighthouse(s, (TOWER[0], TOWER[1], tz - 0.4), height=26.0, radius=2.6, top_radius=1.8,
                  bands=((0.62, 0.62, 0.6), 0), colour=(0.68, 0.68, 0.65), seed=3)
    hx, hy = TOWER[0] - 22.0, TOWER[1] + 8.0
    bd.house(s, (hx, hy, s.z(hx, hy) - 0.5), 200, width=9, depth=6.5, floors=1, wall_colour=(0.62, 0.6, 0.55),
             roof='tiles', roof_colour=(0.17, 0.05, 0.03), seed=31, tag='keeper', pitch=45)
    rng = s.rng('gulls')
    birds = [(rng.uniform(60, 300), rng.uniform(-40, 40), rng.uniform(8, 30)) for _ in range(8)]
    figures.animals(s, 'gull', birds, seed=2, tag='gulls', scale=1.2)
    walkers = [(150.0, path_y(150.0)), (151.5, path_y(151.5) + 0.8)]
    figures.people(s, [(x, y, s.z(x, y)) for x, y in walkers], seed=4, kinds=('walking',), facing=-90)
