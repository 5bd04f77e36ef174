"""Place 97, Sølvbækkens Vandmølle: white watermill by the river with a mill pond and
willows; summer afternoon.

From the meadow bank downstream we look up the river at the mill on the far bank: a
long whitewashed house under a red tile roof, its front wall standing in the water's
edge, the big dark undershot wheel turning in the race along it; beyond the mill the
river spills white over the stone weir from the mill pond, whose still water shines
behind it. Old pollard willows lean over both banks, reeds and meadowsweet at the
water; the afternoon sun from behind our right shoulder lights the white walls."""
import numpy as np

PLACE = 97
TEMPLATE = 'watermill-up-river'
SEED = 9797
CAMERA = dict(at=(0.0, -2.5), above=1.6, look=(44.0, 15.0, 3.2), lens=30, fstop=11, focus=40)
SKY = dict(weather='fair', sun_elevation=38.0, sun_azimuth=135, cover=0.45, cloud_size=0.8, clarity=0.4)
FINISH = dict(kelvin=6500, exposure=0.05, contrast=1.0, saturation=0.98)
ELEMENTS = [
    ('white watermill', 0.05, ['mill']),
    ('water wheel', 0.004, ['water wheel']),
    ('river and mill pond', 0.08, ['water', 'weir']),
    ('willows', 0.08, ['willow']),
]

BANK = 1.8                  # the meadow banks above the river
WEIR = 58.0                 # x of the weir; the pond above it
POND_LEVEL = 1.3
MILL = (30.0, 14.6)         # the front-left corner of the mill, its front along the river


def river_edges(x):
    """The river's near and far bank lines (y) at x."""
    import noise
    wob = 0.8 * noise.fbm(x, 0 * x, 14, 3, 0.5, 2)
    return 1.2 + wob - 0.02 * x, 14.5 + 0.6 * wob


def height(x, y):
    import noise
    import terrain
    near, far = river_edges(x)
    land = BANK + terrain.rolling(0.6, 40, SEED)(x, y) * np.clip((np.minimum(y - far, near - y) - 3) / 6, 0, 1)
    # banks shelving into the river, the bed a metre down
    into = np.minimum(y - near, far - y)
    river = np.where(into > 0, -1.0 + 0.3 * noise.fbm(x, y, 3, 3, 0.5, 4), BANK)
    bankslope = BANK - (BANK + 1.0) * np.clip(into / 2.2 + 1.0, 0, 1)
    h = np.where(into > -2.2, np.maximum(river, bankslope), land)
    # the mill pond above the weir: a wide basin
    pond = (x > WEIR) & (np.hypot((x - WEIR - 45) / 48, (y - 8) / 30) < 1)
    return np.where(pond, POND_LEVEL - 1.0 + 0.2 * noise.fbm(x, y, 5, 3, 0.5, 5), h) + \
        0.03 * noise.fbm(x, y, 0.7, 3, 0.5, 6)


def build(s):
    import buildings as bd
    import granite
    import noise
    import terrain
    import vegetation as veg
    import water
    s.height = height
    mud = lambda x, y, z: np.clip(1 - (z - 0.1) / 0.9, 0, 1) * (x < WEIR)
    terrain.ground(s, height, ['grass', 'soil'], [mud], far=3000)
    water.water(s, 0.0, 'light', deep=(0.012, 0.017, 0.012), shallow=(0.035, 0.04, 0.025), shore_foam=0.15,
                shallow_depth=0.8, far=400, region=(-30, -5, WEIR + 0.4, 25), tag='water', name='river')
    water.water(s, POND_LEVEL, 'calm', deep=(0.01, 0.014, 0.01), shallow=(0.03, 0.035, 0.02), shore_foam=0.0,
                shallow_depth=0.6, far=2000, region=(WEIR, -40, 400, 60), tag='water', name='pond')
    # the weir: a sill of granite blocks with the water spilling white over it
    rng = s.rng('weir')
    near, far = river_edges(np.array(WEIR))
    sill = [(WEIR + rng.normal(0, 0.3), y, 0.2 + rng.uniform(0, 0.4)) for y in np.linspace(near - 1, far + 1, 22)]
    terrain.boulders(s, sill, rng.uniform(0.9, 1.4, len(sill)), granite.granite_stone(2), 3, 'weir', 6, 0.5, 'weir')
    plumes = [(WEIR - 0.6, y, -0.2, 1.8, 1.1, 0.0) for y in np.linspace(near + 0.5, far - 0.5, 7)]
    granite.spray(s, plumes, seed=4, density=0.7)
    mx, my = MILL
    bd.house(s, (mx, my, BANK - 1.6), 0.0, width=15.0, depth=9.0, floors=2, floor_h=2.8,
             wall_colour=(0.66, 0.65, 0.6), roof='tiles', roof_colour=(0.19, 0.06, 0.035), pitch=47, seed=7,
             tag='mill', plinth=1.8, chimneys=1, win=(0.9, 1.1), moss=0.5)
    bd.water_wheel(s, (mx + 9.5, my - 0.8, 1.7), 90.0, radius=2.5, width=1.0, paddles=24, seed=5, angle=0.15)
    willows = [(17.0, 17.5), (23.0, 19.5), (51.0, 17.0), (50.0, -1.5), (66.0, -6.0), (78.0, 24.0), (33.0, -4.0)]
    veg.trees(s, 'willow', [(x, y, s.z(x, y)) for x, y in willows], height=10.0, variants=2, tag='willow')
    ash = [(x, y, s.z(x, y)) for x, y in [(98.0, 40.0), (120.0, 55.0), (140.0, 20.0), (5.0, 30.0), (-10.0, 40.0)]]
    veg.trees(s, 'lime', ash, height=17.0, variants=2, tag='trees')
    edge = lambda x, y, z: (np.abs(z - 0.3) < 0.7) * np.clip(0.2 + 3 * noise.fbm(x, y, 4, 3, 0.5, 8), 0, 1) * (x < WEIR - 2)
    veg.scatter(s, 'reeds', 8.0, edge, near=0.4, far=90, falloff=20, size=0.8, tag='plants')
    meadow = lambda x, y, z: (z > 1.0).astype(float)
    slope = lambda x, y, z: (z > 0.25).astype(float)
    veg.sward(s, 3.0, slope, near=0.4, far=300, falloff=20, height=0.15, tag='plants')
    veg.scatter(s, 'meadow', 6.0, meadow, near=0.4, far=120, falloff=12, size=1.0, tag='plants')
    veg.scatter(s, 'flowers_white', 1.5, meadow, near=0.4, far=60, falloff=10, size=1.2, tag='plants')
