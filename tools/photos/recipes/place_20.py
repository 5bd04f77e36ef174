"""Place 20, Vestklit Fyr: square red-and-white lighthouse on the dunes above the western
sea; stormy evening sky with sunbeams.

From the beach at the dunes' foot we look along the coast: the dunes rise on our left
with marram grass streaming in the wind, and on their crest ahead stands the square
tower painted in broad red and white bands; on our right the grey-green western sea
breaks white on the sand, and over it a torn stormy sky with the low sun breaking
through."""
import numpy as np

PLACE = 20
TEMPLATE = 'lighthouse-on-dune-crest'
SEED = 2020
CAMERA = dict(at=(0.0, -57.0), above=1.3, look=(130.0, -26.0, 9.0), lens=35, fstop=11, focus=110)
SKY = dict(weather='stormy', sun_elevation=6.0, sun_azimuth=55, cover=0.7, cloud_size=1.0)
FINISH = dict(kelvin=6000, exposure=-0.2, contrast=1.12, saturation=0.95)
ELEMENTS = [
    ('square red-and-white lighthouse', 0.012, ['lighthouse', 'keeper']),
    ('dunes', 0.2, ['ground', 'marram']),
    ('western sea', 0.03, ['water']),
    ('stormy sky', 0.2, ['sky']),
]

TOWER = (130.0, -2.0)


def height(x, y):
    import noise
    import terrain
    # the dunes rise inland (to +y) from the beach and the sea on our left (-y ... the west)
    d = y + 60.0 + 10 * noise.fbm(x, 0 * x, 200, 3, 0.5, 3)
    base = np.where(d > 0, 0.03 * d + 14.0 * noise.smoothstep(20, 70, d), -0.015 * np.maximum(-d, 0) - 1.0 * noise.smoothstep(0, -20, d))
    ridge = 6.0 * np.exp(-((x - TOWER[0]) ** 2 + (y - TOWER[1]) ** 2) / 1500.0)
    return base + ridge + terrain.dunes(3.0, 25, 0.5, 6)(x, y) * noise.smoothstep(30, 70, d)


def build(s):
    import buildings as bd
    import noise
    import terrain
    import vegetation as veg
    import water
    wet = lambda x, y, z: np.clip(1 - z / 0.5, 0, 1)
    terrain.ground(s, height, ['sand', 'wet_sand'], [wet], far=9000)
    water.water(s, 0.0, 'storm', deep=(0.01, 0.025, 0.025), shallow=(0.05, 0.08, 0.07), shore_foam=4.0, shallow_depth=4.0)
    tussocks = lambda x, y, z: np.clip((z - 1.5) / 2.0, 0, 1) * np.clip(0.4 + 3 * noise.fbm(x, y, 5, 3, 0.5, 8), 0, 1)
    veg.scatter(s, 'marram', 14.0, tussocks, near=0.4, far=260, falloff=25, size=1.2, size_var=0.4, tilt=0.35)
    veg.scatter(s, 'dry_grass', 4.0, tussocks, near=0.4, far=90, falloff=8, size=0.8, tag='marram')
    # the beach: shingle, shells and wrack left by the last tide, thickest along the strandline
    rng = s.rng('shingle')
    beach = lambda x, y, z: (z > 0.05) * (z < 2.5) * np.clip(0.25 + 2.5 * noise.fbm(x, y, 6, 3, 0.5, 9), 0, 1)
    pts = veg.scatter_points(s, 60.0, beach, near=0.4, far=60, falloff=6, seed_name='shingle')
    terrain.boulders(s, pts, rng.uniform(0.03, 0.09, len(pts)), None, 3, 'ground', 6, 0.5, 'shingle')
    wrack = lambda x, y, z: (np.abs(z - 0.9) < 0.25) * np.clip(0.2 + 3 * noise.fbm(x, y, 3, 3, 0.5, 4), 0, 1)
    veg.scatter(s, 'leaf_litter', 8.0, wrack, near=0.4, far=80, falloff=8, size=1.4, tilt=0.05, sink=0.0, tag='ground')
    tz = s.z(*TOWER)
    bd.lighthouse(s, (TOWER[0], TOWER[1], tz - 0.5), height=20.0, radius=2.6, top_radius=2.1,
                  bands=((0.45, 0.04, 0.03), 2), colour=(0.66, 0.65, 0.62), seed=5, square=True)
    bd.house(s, (TOWER[0] + 9, TOWER[1] + 6, s.z(TOWER[0] + 9, TOWER[1] + 6) - 0.3), -100, width=9, depth=7, floors=1,
             wall_colour=(0.62, 0.6, 0.55), roof='tiles', roof_colour=(0.18, 0.05, 0.03), seed=21, tag='keeper')
