"""Place 47, Tinghøjen: grassy assembly mound with a ring of stones and an old oak;
clear summer morning.

From the hay meadow, on the path trodden through it, we look at the thing mound: the
round hill of close turf with the path worn up its flank to the flat top where the assembly sat, the old oak on the top,
gnarled and wide, and round the mound's foot the ring of grey lichened boulders set on
end, the nearest a few strides from us, the far ones half hidden behind the hill; the
morning sun low from the left rakes across the turf and throws the stones' shadows;
flowers in the meadow at our feet, far hedges of trees, a clear sky with small clouds."""
import numpy as np

PLACE = 47
TEMPLATE = 'mound-stone-ring-oak'
SEED = 4747
CAMERA = dict(at=(-2.0, -9.0), above=1.6, look=(44.0, 0.5, 5.0), lens=40, fstop=11, focus=40)
SKY = dict(weather='fair', sun_elevation=21.0, sun_azimuth=-95, cover=0.6, cloud_size=0.55)
FINISH = dict(kelvin=6300, exposure=-0.05, contrast=1.14, saturation=1.03)
ELEMENTS = [
    ('assembly mound', 0.015, ['mound']),
    ('ring of stones', 0.015, ['stones']),
    ('old oak', 0.07, ['oak']),
]

MOUND = (44.0, 0.0)        # the mound's middle
TOP = 5.0                  # its height


def height(x, y):
    import terrain
    land = terrain.rolling(1.2, 200, SEED)(x, y) + terrain.rolling(0.15, 10, SEED + 1)(x, y)
    return land + terrain.mound(MOUND[0], MOUND[1], 18.0, TOP, flat_top=0.22)(x, y)


def on_mound(x, y):
    return np.hypot(x - MOUND[0], y - MOUND[1]) < 21


def path_distance(x, y):
    """Distance from the path trodden through the meadow from our feet and up the
    mound's flank."""
    t = np.clip((x + 2) / (MOUND[0] + 2), 0, 1)
    return np.hypot(x - (-2 + t * (MOUND[0] + 2)), y - (-9 + 9 * t + 2.5 * np.sin(t * 5)))


def build(s):
    import monuments
    import noise
    import terrain
    import vegetation as veg
    worn = lambda x, y, z: np.clip(1.2 - path_distance(x, y) / 0.5, 0, 1) * (x < MOUND[0] - 6)
    mound = lambda x, y, z: on_mound(x, y) * 1.0
    terrain.ground(s, height, ['grass', 'path', 'grass'], [worn, mound], far=6000, step_deg=0.3)
    short = lambda x, y, z: (on_mound(x, y) * 1.0) * np.clip(path_distance(x, y) - 0.5, 0, 1)
    veg.sward(s, 3.5, short, far=300, falloff=12, height=0.09, colour=(0.05, 0.09, 0.02), dead=0.1, tag='mound',
              name='turf')
    # the turf is not a lawn: tussocks, clover and daisies, patches burnt paler by the sun
    veg.scatter(s, 'grass', 2.5, short, near=0.5, far=120, falloff=14, size=0.7, size_var=0.5, tag='mound')
    veg.scatter(s, 'flowers_white', 1.5, short, near=0.5, far=120, falloff=14, size=0.6, tag='mound')
    veg.sward(s, 1.5, lambda x, y, z: short(x, y, z) * np.clip(noise.fbm(x, y, 4, 3, 0.5, 12) * 4, 0, 1), far=300,
              falloff=12, height=0.12, colour=(0.12, 0.12, 0.05), dead=0.5, tag='mound', name='turf_dry')
    hay = lambda x, y, z: (1 - on_mound(x, y)) * np.clip(path_distance(x, y) - 0.45, 0, 1)
    lush = lambda x, y, z: hay(x, y, z) * np.clip(0.5 + 4 * noise.fbm(x, y, 3.5, 3, 0.5, 11), 0, 1)
    veg.sward(s, 3.0, lush, far=400, falloff=12, height=0.34, colour=(0.065, 0.1, 0.028), dead=0.2, tag='meadow',
              name='hay', width=0.007)
    veg.sward(s, 3.0, lambda x, y, z: hay(x, y, z) - lush(x, y, z), far=400, falloff=12, height=0.26,
              colour=(0.14, 0.13, 0.055), dead=0.55, tag='meadow', name='hay_dry', width=0.007)
    veg.scatter(s, 'meadow', 9.0, hay, near=0.5, far=80, falloff=10, size=1.3, size_var=0.45, tag='meadow')
    veg.scatter(s, 'flowers_white', 4.0, lush, near=0.5, far=50, falloff=7, size=1.1, tag='meadow')
    veg.scatter(s, 'flowers_yellow', 3.0, hay, near=0.5, far=50, falloff=7, size=1.0, tag='meadow')
    veg.scatter(s, 'flowers_red', 0.8, hay, near=0.5, far=40, falloff=6, size=1.0, tag='meadow')
    monuments.stone_ring(s, MOUND, 21.0, 34, height=(1.2, 2.1), seed=47, tag='stones', gap=200)
    veg.trees(s, 'oak_old', [(MOUND[0] + 1.0, MOUND[1] + 1.5, s.z(MOUND[0] + 1, MOUND[1] + 1.5))], height=16.0,
              variants=1, size_var=0.0, tag='oak')
    rng = s.rng('far')
    hedges = []
    for y0 in (-180, 60, 260):
        xs = rng.uniform(220, 700, 18)
        hedges += [(x, y0 + 0.25 * x + rng.normal(0, 4), 0.0) for x in xs]
    hedges = [(x, y, s.z(x, y)) for x, y, _ in hedges]
    veg.trees(s, 'beech', hedges, height=18.0, variants=2)
