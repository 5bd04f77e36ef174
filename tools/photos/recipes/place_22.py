"""Place 22, Vesterø Kirke: tiny whitewashed island church with a stepped gable among
low stone walls and grass; calm summer evening.

Across a grazed meadow crossed by dry-stone walls we see the little church side-on from
the south-west: a short nave with a red tile roof and a squat west tower whose saddle
roof stands between two stepped gables, all lime-washed white and glowing in the low
evening sun; the churchyard wall of field stones, a few gravestones, the sea beyond."""
import numpy as np

PLACE = 22
TEMPLATE = 'island-church-walls'
SEED = 2222
CAMERA = dict(at=(18.0, 6.0), above=1.6, look=(55.0, 24.0, 3.5), lens=35, fstop=11, focus=40)
SKY = dict(weather='fair', sun_elevation=11.0, sun_azimuth=115, cover=0.55, cloud_size=0.8)
FINISH = dict(kelvin=5900, exposure=-0.05, contrast=1.06, saturation=1.02)
ELEMENTS = [
    ('whitewashed church', 0.05, ['church']),
    ('stone walls', 0.03, ['stone walls']),
    ('grass', 0.2, ['ground', 'grass']),
]

CHURCH = (52.0, 26.0)


def height(x, y):
    import noise
    import terrain
    land = terrain.rolling(1.8, 150, SEED)(x, y) + 4.0
    # the island's shore 300-400 m off, the sea beyond
    r = np.hypot(x - 60, y - 40)
    return land - 10.0 * noise.smoothstep(280, 380, r + 40 * noise.fbm(x, y, 200, 3, 0.5, 2))


def build(s):
    import buildings as bd
    import terrain
    import vegetation as veg
    import water
    terrain.ground(s, height, ['grass', 'dry_grass'], [lambda x, y, z: np.clip(0.5 + 0.8 * np.sin(x / 9 + y / 13), 0, 1) * 0.5])
    water.water(s, 0.0, 'light', deep=(0.01, 0.02, 0.03), shallow=(0.03, 0.06, 0.06))
    cx, cy = CHURCH
    cz = s.z(cx, cy)
    bd.church(s, (cx, cy, cz - 0.3), -68.0, length=11.0, width=6.5, wall_h=4.5, tower_h=9.0, tower_w=4.6,
              wall_colour=(0.7, 0.69, 0.64), roof='tiles', roof_colour=(0.22, 0.07, 0.035), stepped=True, seed=3)
    # the churchyard wall round the church and the field walls across the meadow
    ring = [(cx + 14 * np.cos(a), cy + 11 * np.sin(a)) for a in np.linspace(0, 2 * np.pi, 60)]
    terrain.stone_wall(s, ring, 1.0, 0.8, 0.32, seed=4)
    terrain.stone_wall(s, [(20, -12), (24, 4), (28, 14), (31, 30), (34, 60)], 0.9, 0.8, 0.33, seed=5)
    terrain.stone_wall(s, [(-10, 20), (30, 13), (70, 6), (120, -4)], 0.9, 0.8, 0.33, seed=6)
    veg.scatter(s, 'grass', 6.0, None, near=0.3, far=120, falloff=8, size=0.8)
    veg.scatter(s, 'flowers_white', 0.8, None, near=0.3, far=50, falloff=8, size=1.0)
    veg.scatter(s, 'flowers_yellow', 0.6, None, near=0.3, far=50, falloff=8, size=1.0)
    rng = s.rng('stones')
    graves = [(cx + rng.uniform(-9, 9), cy - rng.uniform(5, 9), 0) for _ in range(9)]
    graves = [(x, y, s.z(x, y)) for x, y, _ in graves]
    bd.props(s, 'gravestone', graves, seed=7, tag='graves', facing=-160.0)
