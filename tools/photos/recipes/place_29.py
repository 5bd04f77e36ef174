"""Place 29, Sandflugtskirken ved Sandvig: old church tower half buried in drifting sand
dunes near the sea; windy autumn day, pale sky.

From the flank of a dune we look across a hollow at the old church tower: the nave
is long gone under the sand, and the whitewashed tower with its stepped gables and
red saddle roof stands buried to half its height, the dune banked high against its
windward side and scoured into a hollow on the lee; marram bends in the wind, sand
streams off the crests, the grey-green sea beyond breaks in white lines under
a pale, hazy autumn sky."""
import numpy as np

PLACE = 29
TEMPLATE = 'tower-in-dunes'
SEED = 2929
CAMERA = dict(at=(18.0, -12.0), above=1.6, look=(62.0, 2.0, 9.5), lens=36, fstop=11, focus=44)
SKY = dict(weather='breezy', sun_elevation=17.0, sun_azimuth=-120, cover=0.6, cloud_size=0.7)
FINISH = dict(kelvin=6900, exposure=0.05, contrast=1.0, saturation=0.88)
ELEMENTS = [
    ('buried church tower', 0.06, ['tower']),
    ('sand dunes', 0.25, ['ground', 'marram']),
    ('sea', 0.03, ['water']),
]

TOWER = (58.0, 2.0)        # the corner of the tower unturned (its centre 3.25 m in); 6.5 m square
SIDE = 6.5
TURN = -40.0               # degrees the tower's front is turned from facing -y
BURY = 9.5                 # how high the sand stands against its windward (left, north) side


def shore(x, y):
    """Metres inland of the beach line, which runs across beyond the tower and comes
    nearer on the right."""
    return 150 - x + 0.7 * y


def height(x, y):
    import noise
    import terrain
    inland = shore(x, y)
    dunes = terrain.dunes(3.5, 48, -0.4, SEED)(x, y) + 1.2 * noise.fbm(x, y, 20, 4, 0.5, SEED + 1)
    # wind ripples on the bare sand, across the wind, wandering
    ripples = 0.04 * np.sin((x * 0.8 + y * 0.6) / 0.09 + 6 * noise.fbm(x, y, 3, 2, 0.5, SEED + 2))
    land = 2.0 + dunes * noise.smoothstep(10, 70, inland) + ripples
    cx, cy = TOWER[0] + SIDE / 2, TOWER[1] + SIDE / 2
    d = np.hypot(x - cx, y - cy)
    # the drift banked against the tower's windward side (on our left), a scoured
    # hollow on its lee
    windward = np.clip((y - cy) / 14.0 + 0.35, 0, 1)
    drift = BURY * np.exp(-(d / 15.0) ** 2) * (0.3 + 0.7 * windward)
    scour = 2.0 * np.exp(-((x - cx) ** 2 + (y - cy + 9) ** 2) / 40.0)
    mine = 3.5 * np.exp(-((x - 18) ** 2 + (y + 12) ** 2) / 200.0)
    beach = -3.0 + 5.0 * noise.smoothstep(-40, 10, inland)
    return np.where(inland > 10, land + drift - scour + mine, beach + np.clip(inland, -1e9, 10) * 0.0)


def build(s):
    import churches
    import noise
    import terrain
    import vegetation as veg
    import water
    wet = lambda x, y, z: np.clip(1 - np.abs(z) / 0.6, 0, 1)
    tufts = lambda x, y, z: np.clip(0.4 + 2.5 * noise.fbm(x, y, 14, 3, 0.5, 3), 0, 1) * np.clip((z - 1.0) / 1.0, 0, 1)
    import seaside  # noqa: F401  (the dune sand surface)
    terrain.ground(s, height, ['dune_sand', 'wet_sand', 'dry_grass'], [wet, lambda x, y, z: tufts(x, y, z) * 0.6],
                   far=8000, step_deg=0.3)
    water.water(s, 0.0, 'windy', deep=(0.01, 0.025, 0.028), shallow=(0.05, 0.08, 0.07), shore_foam=2.0,
                shallow_depth=3.0)
    cx, cy = TOWER[0] + SIDE / 2, TOWER[1] + SIDE / 2
    clear = lambda x, y: np.clip((np.hypot(x - cx, y - cy) - SIDE * 0.71 - 0.6) / 1.5, 0, 1)
    marram = lambda x, y, z: tufts(x, y, z) * clear(x, y)
    veg.scatter(s, 'marram', 16.0, marram, near=0.6, far=300, falloff=22, size=1.25, size_var=0.4, tilt=0.3)
    veg.scatter(s, 'dry_grass', 3.0, marram, near=0.6, far=80, falloff=8, size=0.8, tag='marram')
    a = np.radians(TURN)           # the tower turned about its centre
    at = (cx - SIDE / 2 * (np.cos(a) - np.sin(a)), cy - SIDE / 2 * (np.sin(a) + np.cos(a)), 0.0)
    churches.tower(s, at, facing=TURN, width=SIDE, height=17.0, stepped=True,
                   colour=(0.66, 0.65, 0.61), roof='tiles', roof_colour=(0.2, 0.065, 0.035), seed=29, belfry=2,
                   door=False, windows=(9.5, 12.5), moss=0.4)
