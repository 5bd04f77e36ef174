"""Place 31, Runestenen i Hedeby: tall carved runestone with a serpent pattern standing
on heath; overcast, soft light.

A few steps from the stone on the heath track: the runestone stands head-high and more,
a cleaved slab of grey granite broad at its foot and rounded at the top, its face
turned a little toward us; the serpent's band, cut with two contour lines and filled
with runes, runs up one edge, over the crown and down the other, its head low on the
right and its tail curling under it, a cross in the middle, traces of old red paint; lichen on the
crown, moss at the foot; heather, grass and a juniper round it, the moor running to
low hills under a soft grey sky."""
import numpy as np

PLACE = 31
TEMPLATE = 'runestone-close'
SEED = 3131
CAMERA = dict(at=(2.3, -0.6), above=1.3, look=(6.0, 0.4, 1.45), lens=30, fstop=8, focus=3.8)
SKY = dict(weather='overcast', sun_elevation=25.0, sun_azimuth=-40, cover=0.8, cloud_size=0.5, soft=0.1, dark=0.7)
FINISH = dict(kelvin=6900, exposure=0.1, contrast=1.12, saturation=0.98)
ELEMENTS = [
    ('runestone', 0.12, ['runestone']),
    ('heath', 0.2, ['heather', 'ground', 'grass', 'juniper']),
]

STONE = (6.0, 0.4)


def height(x, y):
    import terrain
    far = 20 * terrain.rolling(1.0, 900, SEED + 2)(x, y) * np.clip((np.hypot(x, y) - 200) / 1500, 0, 1)
    return terrain.rolling(1.2, 120, SEED)(x, y) + terrain.rolling(0.12, 6, SEED + 1)(x, y) + far


def track(x, y):
    """Distance from the heath track that passes the stone on our left."""
    return np.abs(y - 2.6 - 0.02 * x - 1.5 * np.sin(x / 40))


def build(s):
    import monuments
    import noise
    import terrain
    import vegetation as veg
    worn = lambda x, y, z: np.clip(1.2 - track(x, y) / 0.9, 0, 1)
    trodden = lambda x, y, z: np.clip(1.0 - np.hypot(x - STONE[0], y - STONE[1]) / 1.6, 0, 1)
    terrain.ground(s, height, ['heath', 'path', 'dry_grass'], [worn, trodden], far=6000, step_deg=0.3)
    heath = lambda x, y, z: np.clip((track(x, y) - 0.9) / 0.5, 0, 1) * np.clip(
        (np.hypot(x - STONE[0], y - STONE[1]) - 0.8) / 0.8, 0, 1)
    veg.scatter(s, 'heather', 12.0, lambda x, y, z: heath(x, y, z) * np.clip(0.7 + 2 * noise.fbm(x, y, 5, 3, 0.5, 2), 0, 1),
                near=0.5, far=300, falloff=10, size=1.0, size_var=0.4)
    veg.sward(s, 2.5, lambda x, y, z: np.clip(1 - heath(x, y, z) * 0.6, 0, 1), far=200, falloff=9, height=0.16,
              colour=(0.08, 0.09, 0.035), dead=0.45)
    veg.scatter(s, 'dry_grass', 4.0, heath, near=0.5, far=80, falloff=8, size=0.8, tag='grass')
    sz = s.z(*STONE)
    monuments.runestone(s, (STONE[0], STONE[1], sz), facing=245, width=1.3, depth=0.55, height=2.75, seed=31)
    veg.trees(s, 'juniper', [(9.5, -4.0, s.z(9.5, -4.0)), (24, 9, s.z(24, 9)), (40, -14, s.z(40, -14)),
                             (70, 20, s.z(70, 20)), (16, -9, s.z(16, -9)), (33, 14, s.z(33, 14))], height=3.4, size_var=0.3)
    # a farm's shelter belt and a few wind-bent pines on the far side of the moor
    rng = s.rng('far')
    belt = [(x, y, s.z(x, y)) for x, y in zip(rng.uniform(700, 900, 40), rng.uniform(-300, 250, 40))]
    veg.trees(s, 'pine', belt, height=14.0, variants=2)
