"""Place 56, Gedehyrdens Sæter: grass-roofed summer farm hut with goats on a mountain
pasture; sunny summer day.

From the flowery pasture below the hut we look up across the slope to it, three-quarter
on: a low hut of dark, sun-browned logs on a fieldstone footing, its roof a thick sod of
grass and flowers, a stone chimney, small white-framed windows and a plank door; the
herd of goats grazes and stands about the pasture round us, brown and white, some with
long horns; grey boulders lie in the grass, a dry-stone wall runs along the slope, and
beyond the high valley bare mountains rise with rock faces and old snow in their
gullies under a deep blue sky with fair-weather clouds."""
import numpy as np

PLACE = 56
TEMPLATE = 'mountain-hut-goats'
SEED = 5656
CAMERA = dict(at=(9.0, 4.0), above=1.5, look=(36.0, 22.0, 6.5), lens=32, fstop=11, focus=24)
SKY = dict(weather='clear', sun_elevation=44.0, sun_azimuth=125, cover=0.35, cloud_size=0.6, clarity=0.7)
FINISH = dict(kelvin=6300, exposure=-0.1, contrast=1.0, saturation=1.0, haze_distance=30000)
ELEMENTS = [
    ('grass-roofed hut', 0.03, ['hut']),
    ('goats', 0.01, ['goats']),
    ('mountain pasture', 0.25, ['ground', 'grass', 'stones']),
    ('mountains', 0.08, ['mountains']),
]

HUT = (30.0, 19.0)


def height(x, y):
    import noise
    import terrain
    u = 0.8 * y + 0.6 * x                       # metres up the slope, toward the mountains
    slope = 0.11 * np.minimum(u, 140.0) - 0.02 * np.clip(u - 300.0, 0, 600) + terrain.rolling(1.2, 45, SEED)(x, y)
    env = noise.smoothstep(600.0, 2000.0, u + 400 * noise.fbm(x, y, 2500, 2, 0.5, SEED + 2))
    mountains = 720.0 * env * (0.45 + 0.55 * noise.ridged(x, y, 1100, 5, SEED + 3))
    return terrain.flatten(lambda x, y: slope, HUT[0], HUT[1], 7.0, slope_at(HUT), 5.0)(x, y) + mountains


def slope_at(p):
    return 0.11 * (0.8 * p[1] + 0.6 * p[0])


def build(s):
    import noise
    import terrain
    s.height = height
    rock = lambda x, y, z: np.clip((z - 170 - 90 * noise.fbm(x, y, 300, 3, 0.5, 8)) / 60, 0, 1)
    snow = lambda x, y, z: np.clip((z - 430 - 120 * noise.fbm(x, y, 200, 4, 0.5, 9)) / 40, 0, 1)
    bare = lambda x, y, z: np.clip(2.5 * noise.fbm(x, y, 3, 3, 0.5, 10) - 0.6, 0, 1) * (z < 80)
    terrain.ground(s, height, ['grass', 'soil', 'rock', 'snow'], [bare, rock, snow], far=950, tag='ground')
    _mountain_tag(s)
    _hut(s)
    _pasture(s)
    _goats(s)


def _mountain_tag(s):
    """The mountains count as their own element: the ground past 900 m is drawn
    separately under the tag 'mountains': heath and dry grass on the lower slopes,
    rock on the high ground, old snow lying in patches near the tops."""
    import noise
    import terrain
    heath = lambda x, y, z: np.clip(3 * noise.fbm(x, y, 220, 3, 0.5, 11) + 0.3, 0, 1)
    rock = lambda x, y, z: np.clip((z - 330 - 120 * noise.fbm(x, y, 300, 3, 0.5, 8)) / 70, 0, 1)
    snow = lambda x, y, z: np.clip((z - 600 - 80 * noise.fbm(x, y, 200, 4, 0.5, 9)) / 30, 0, 1) * \
        np.clip(3 * noise.fbm(x, y, 150, 3, 0.5, 12) + 0.2, 0, 1)
    terrain.ground(s, height, ['dry_grass', 'heath', 'rock', 'snow'], [heath, rock, snow], far=14000, near=900.0,
                   tag='mountains', name='mountains')


def _hut(s):
    import buildings as bd
    import materials as mt
    hx, hy = HUT
    z = slope_at(HUT)
    mats = bd.house_materials((0.3, 0.3, 0.3), 'grass', frame=(0.62, 0.6, 0.55), seed=561, door=(0.09, 0.06, 0.04),
                              moss=0.4)
    mats[bd.WALL] = mt.wood((0.075, 0.05, 0.032), 'saeter_logs', 561, planks=0.22, rough=0.85)
    mats[bd.PLINTH] = mt.stone((0.2, 0.19, 0.17), 'saeter_footing', 0.6, 562, lichen=0.5, cracks=0.4)
    bd.house(s, (hx, hy, z - 0.2), -28.0, width=7.5, depth=5.5, floors=1, floor_h=2.3, roof='grass', pitch=26,
             plinth=0.6, cornice=False, seed=561, tag='hut', chimneys=1, win=(0.7, 0.8), mats=mats)


def _pasture(s):
    import granite
    import noise
    import terrain
    import vegetation as veg
    grass = lambda x, y, z: (z < 90) * 1.0
    veg.sward(s, 3.0, grass, near=0.4, far=500, falloff=14, dead=0.18, tag='grass')
    veg.scatter(s, 'meadow', 6.0, grass, near=0.4, far=200, falloff=12, size=0.8, size_var=0.4, tag='grass')
    veg.scatter(s, 'flowers_yellow', 2.0, grass, near=0.4, far=80, falloff=10, size=0.9, tag='grass')
    veg.scatter(s, 'flowers_white', 2.0, grass, near=0.4, far=80, falloff=10, tag='grass')
    veg.scatter(s, 'flowers_red', 0.8, grass, near=0.4, far=60, falloff=10, size=0.9, tag='grass')
    rng = s.rng('stones')
    pts = [(x, y) for x, y in zip(rng.uniform(-20, 160, 220), rng.uniform(-10, 160, 220))]
    pts = [(x, y, s.z(x, y) - 0.1) for x, y in pts if np.hypot(x - HUT[0], y - HUT[1]) > 7 and np.hypot(x, y) > 5]
    terrain.boulders(s, pts, rng.lognormal(-0.2, 0.6, len(pts)).clip(0.3, 3.0), granite.granite_stone(), 563,
                     'stones', 8, 0.6, 'pasture_stones')
    wall = [(x, -6.0 + 0.55 * x + 3 * np.sin(x / 17)) for x in np.linspace(34, 180, 60)]
    terrain.stone_wall(s, wall, height=0.8, width=0.6, stone=0.28, seed=564, tag='stones')


def _goats(s):
    import fauna
    rng = s.rng('goats')
    spots = [(14.0, 8.5), (17.5, 6.0), (19.0, 10.5), (22.0, 7.0), (24.0, 13.0), (27.0, 9.5), (21.0, 15.5), (16.0, 13.0),
             (38.0, 12.0), (42.0, 16.0), (13.0, 4.0), (31.0, 11.0)]
    pts = [(x + rng.normal(0, 0.6), y + rng.normal(0, 0.6)) for x, y in spots]
    pts = [(x, y, s.z(x, y)) for x, y in pts]
    fauna.herd(s, 'goat', pts[::2], seed=565, variants=3, tag='goats', poses=('graze', 'stand', 'alert'), hide=(0.06, 0.04, 0.026))
    fauna.herd(s, 'goat', pts[1::2], seed=566, variants=3, tag='goats', poses=('graze', 'graze', 'stand'),
               patches=0.5, hide=(0.035, 0.03, 0.028))
