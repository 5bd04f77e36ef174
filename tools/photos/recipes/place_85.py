"""Place 85, Klippekysten ved Østerhage: granite rock coast with smooth red cliffs and
clear water; sunny windy afternoon.

We stand high on the rounded crown of the red granite and look along the coast: the
ice-smoothed rock falls to the sea in great convex swells and knobs, steepest at the
water, split by joints into slabs and clefts, with heather, grass and a few stunted
pines and junipers in its hollows. The water is so clear that the rock shows green
through it in the shallows of the coves, deepening to blue out in the sound; the west
wind drives whitecaps along the shore and breaks them white against the foot of the
rock, throwing spray. The afternoon sun comes from our left; a sloop heels far out."""
import numpy as np

PLACE = 85
TEMPLATE = 'red-granite-swells-along'
SEED = 8585
CAMERA = dict(at=(0.0, 0.0), above=1.65, look=(160.0, -78.0, -8.0), lens=30, fstop=11, focus=50)
SKY = dict(weather='breezy', sun_elevation=34.0, sun_azimuth=-105, cover=0.45, cloud_size=0.9, clarity=0.5)
FINISH = dict(kelvin=6300, exposure=0.05, contrast=1.0, saturation=0.96)
ELEMENTS = [
    ('red granite cliffs', 0.18, ['ground', 'rocks']),
    ('clear sea', 0.16, ['water', 'spray']),
    ('sky', 0.1, ['sky']),
]

TOP = 15.0       # the crown of the rock above the sea


def coast_line(x):
    """The waterline's y at x: the coast runs away from us with the sea on its right
    (smaller y), bending into coves and out into knobs."""
    import noise
    return -24.0 - 0.14 * x + 14 * np.sin(x / 47 + 0.5) + 9 * noise.fbm(x, 0 * x, 35, 3, 0.5, 3)


def landward(x, y):
    """Metres landward of the waterline (negative out in the sea)."""
    import noise
    return y - coast_line(x) + 6 * noise.fbm(x, y, 22, 3, 0.5, 8)


def height(x, y):
    import granite
    import noise
    d = landward(x, y)
    swell = TOP * (0.75 + 0.35 * noise.fbm(x, y, 90, 2, 0.5, 11))
    land = swell * (1 - np.exp(-np.maximum(d, 0) / 9.0)) - 1.0
    bed = np.maximum(-1.0 + 0.45 * d, -14.0) + 1.2 * noise.fbm(x, y, 9, 4, 0.5, 2)
    base = lambda x, y: np.where(d > 0, land, np.minimum(bed, -1.0 + 0.05 * d))
    return granite.whalebacks(base, 3.0, 13.0, SEED, step=0.7)(x, y)


def build(s):
    import boats
    import granite
    import materials as mt
    import noise
    import terrain
    import vegetation as veg
    import water
    s.height = height
    wet = lambda x, y, z: np.clip(1 - (z - 0.4) / 1.4, 0, 1)
    hollow = lambda x, y, z: np.clip((noise.fbm(x, y, 8, 4, 0.5, 5) - 0.12) * 5, 0, 1) * np.clip((z - 4.0) / 3, 0, 1)
    terrain.ground(s, height, ['red_granite', 'wet_granite', 'heath'], [wet, hollow], far=8000)
    water.water(s, 0.0, 'windy', deep=(0.003, 0.014, 0.03), shallow=(0.04, 0.13, 0.11), shore_foam=2.6,
                shallow_depth=6.0, far=15000, patches=0.0)
    tufts = lambda x, y, z: hollow(x, y, z) > 0.35
    veg.scatter(s, 'heather', 10.0, tufts, near=0.5, far=140, falloff=9, size=1.0, tag='ground')
    veg.scatter(s, 'dry_grass', 22.0, tufts, near=0.5, far=140, falloff=9, size=0.9, tag='ground')
    rng = s.rng('pines')
    xs = rng.uniform(40, 700, 60)
    pts = [(x, coast_line(np.array(x)) + rng.uniform(14, 50)) for x in xs if x < 130]
    pts = [(x, y, s.z(x, y)) for x, y in pts]
    veg.trees(s, 'juniper', pts[::2], height=2.2, variants=2, tag='ground')
    rng = s.rng('boulders')
    stones = [(x, y) for x, y in zip(rng.uniform(8, 120, 18), rng.uniform(-40, 20, 18))]
    stones = [(x, y, s.z(x, y)) for x, y in stones if landward(np.array(x), np.array(y)) > 4]
    terrain.boulders(s, stones, rng.uniform(0.3, 1.0, len(stones)), mt.stone((0.27, 0.12, 0.075), 'red_boulder', 3.0, 4, lichen=0.4, cracks=0.3), 4, 'rocks', 6, 0.7,
                     'erratics')
    foot = []
    for x in np.linspace(30, 420, 40):
        y = coast_line(np.array(x)) - 1.0
        foot.append((float(x), float(y), 0.0, rng.uniform(3, 7) * (1 + x / 300), rng.uniform(3, 8) * (1 + x / 300),
                     -0.35))
    granite.spray(s, foot[::3], seed=5, density=0.9)
    boats.boat(s, (520.0, -330.0, 0.0), 150.0, 'sloop', 9.0, (0.55, 0.55, 0.52), seed=12, heel=16.0, tag='boats')
