"""Place 81, Mørkesø: deep dark forest lake on the island with rocks and pines on its
shores; calm summer evening.

We stand on the smooth granite of the western shore; the still, dark lake lies in a bowl of forest, tall pines and
spruce crowding down its rocky shores and climbing the hill beyond, grey boulders
breaking the surface near us. The evening sun low behind us gilds the trunks and
crowns of the far shore and their long reflection in the black water; a faint breath
of wind ruffles it in patches."""
import numpy as np

PLACE = 81
TEMPLATE = 'forest-lake-pines'
SEED = 8181
CAMERA = dict(at=(14.0, 0.0), above=1.7, look=(250.0, 60.0, 6.0), lens=30, fstop=11, focus=25)
SKY = dict(weather='fair', sun_elevation=4.5, sun_azimuth=165, cover=0.62, cloud_size=1.1)
FINISH = dict(kelvin=6900, exposure=-0.1, contrast=1.0, saturation=0.84)
ELEMENTS = [
    ('dark lake', 0.2, ['water']),
    ('pines on the shores', 0.12, ['pine', 'spruce']),
    ('rocks', 0.04, ['rocks', 'ground']),
]


LAKE = (160.0, 40.0, 150.0)      # centre x, y and radius of the lake


def lake(x, y):
    """Signed distance (m) inside the lake (positive on the water), its shore wandering."""
    import noise
    a = np.arctan2(y - LAKE[1], x - LAKE[0])
    r = LAKE[2] * (1 + 0.12 * np.sin(3 * a + 1) + 0.1 * noise.fbm(np.cos(a) * 30, np.sin(a) * 30, 12, 3, 0.5, 4))
    return r - np.hypot(x - LAKE[0], y - LAKE[1])


def height(x, y):
    import granite
    import noise
    d = lake(x, y)
    hill = 35.0 * np.clip((x - 250) / 250, 0, 1)
    shore = lambda x, y: np.where(d > 0, -1.5 - 0.05 * np.minimum(d, 120), 0.2 + 0.15 * np.minimum(-d, 60)) + \
        (hill + 6 * noise.fbm(x, y, 90, 4, 0.5, 6)) * np.clip(-d / 30, 0, 1)
    return granite.whalebacks(shore, 1.2, 8.0, SEED, step=0.3)(x, y)


def build(s):
    import granite
    import terrain
    import vegetation as veg
    import water
    s.height = height
    wet = lambda x, y, z: np.clip(1 - np.abs(z - 0.1) / 0.5, 0, 1)
    import noise
    moss = lambda x, y, z: np.clip(-lake(x, y) / 4 - 0.5, 0, 1) * np.clip(0.5 + 3 * noise.fbm(x, y, 5, 3, 0.5, 8), 0, 1) * (
        np.hypot(x - 14, y) > 25)
    terrain.ground(s, height, ['granite_slabs', 'wet_granite', 'moss'], [wet, moss], far=6000)
    water.water(s, 0.0, 'calm', deep=(0.003, 0.004, 0.003), shallow=(0.02, 0.018, 0.01), shore_foam=0.0,
                shallow_depth=1.2, far=4000, patches=0.6)
    rng = s.rng('forest')
    pts = veg.forest_points(s, 0.014, lambda x, y, z: np.clip(-lake(x, y) / 3 - 0.3, 0, 1), near=25, far=1500)
    pines = [p for p, k in zip(pts, rng.uniform(0, 1, len(pts))) if k < 0.55]
    spruce = [p for p, k in zip(pts, rng.uniform(0, 1, len(pts))) if k >= 0.55]
    veg.trees(s, 'pine', pines, height=22.0, variants=2)
    veg.trees(s, 'spruce', spruce, height=24.0, variants=2)
    stones = [(x, y) for x, y in zip(rng.uniform(14, 70, 50), rng.uniform(-40, 40, 50))]
    stones = [(x, y, s.z(x, y) - 0.2) for x, y in stones if -3 < lake(np.array(x), np.array(y)) < 18]
    stones += [(x, y, -0.5) for x, y in zip(rng.uniform(40, 110, 9), rng.uniform(-20, 50, 9))]
    terrain.boulders(s, stones, rng.uniform(0.6, 2.2, len(stones)), granite.granite_stone(), 3, 'rocks', 6, 0.6, 'lake_stones')
    tufts = lambda x, y, z: (lake(x, y) < -0.5) * (noise.fbm(x, y, 3, 3, 0.5, 9) > 0.05)
    veg.scatter(s, 'dry_grass', 14.0, tufts, near=0.5, far=60, falloff=8, size=0.8, tag='ground')
    veg.scatter(s, 'heather_spring', 5.0, tufts, near=0.5, far=40, falloff=6, size=0.9, tag='ground')
