"""Place 84, Skibssætningen på Østerø: ship-shaped stone setting of standing stones on a
grassy island headland; misty morning.

From a low rise at the landward end we look along the ship setting: two curving rows
of grey, lichened standing stones, low amidships and rising to the tall stem and stern
stones, outline a ship forty metres long on the sheep-cropped turf of the headland.
Beyond its far stem the headland ends in a low bank over the sea, and the sea lies
pale under the morning mist, which the sun, low ahead and to the left, is burning off;
the stones throw long soft shadows toward us through the dew-grey grass."""
import numpy as np

PLACE = 84
TEMPLATE = 'stone-ship-headland-mist'
SEED = 8484
CAMERA = dict(at=(2.0, -10.0), above=1.6, look=(50.0, 18.8, 2.4), lens=35, fstop=11, focus=25)
SKY = dict(weather='fair', sun_elevation=7.0, sun_azimuth=-62, cover=0.6, cloud_size=0.7)
FINISH = dict(kelvin=6200, tint=0.0, exposure=0.1, contrast=1.0, saturation=0.76, haze_distance=380)
ELEMENTS = [
    ('ship setting of standing stones', 0.03, ['stones']),
    ('grassy headland', 0.3, ['ground', 'grass']),
    ('sea', 0.03, ['water']),
]

SHIP = dict(centre=(34.0, 6.0), length=42.0, beam=9.5, heading=14.0, count=30)


def shore(x, y):
    """Metres inland of the headland's edge (negative over the sea)."""
    import noise
    return np.minimum(115.0 - x + 0.15 * y, 120.0 - np.abs(y - 0.35 * x)) + 12 * noise.fbm(x, y, 40, 3, 0.5, 3)


def height(x, y):
    import noise
    import terrain
    d = shore(x, y)
    land = 4.5 * (1 - np.exp(-np.maximum(d, 0) / 3.5)) + terrain.rolling(1.6, 70, SEED)(x, y) * np.clip(d / 20, 0, 1)
    rise = 2.6 * np.exp(-((x - 2) ** 2 + (y + 10) ** 2) / 100.0)
    land = land + rise + 0.08 * noise.fbm(x, y, 1.5, 3, 0.5, 5)
    return np.where(d > 0, land, np.maximum(-6.0, 0.6 * d))


def build(s):
    import granite  # noqa: F401  (the wet_granite surface)
    import monuments
    import noise
    import terrain
    import vegetation as veg
    import water
    s.height = height
    edge = lambda x, y, z: np.clip(1 - shore(x, y) / 3.0, 0, 1) * (z > -0.5)
    bare = lambda x, y, z: np.clip((noise.fbm(x, y, 3, 3, 0.5, 9) - 0.35) * 4, 0, 1) * (shore(x, y) > 4)
    wet = lambda x, y, z: np.clip(1 - (z + 0.2) / 0.6, 0, 1)
    terrain.ground(s, height, ['grass', 'dry_grass', 'soil', 'wet_granite'], [bare, edge, wet], far=9000)
    water.water(s, 0.0, 'light', deep=(0.008, 0.016, 0.02), shallow=(0.03, 0.05, 0.045), shore_foam=0.8,
                shallow_depth=1.5, far=15000, patches=0.5)
    turf = lambda x, y, z: (shore(x, y) > 1.5)
    veg.sward(s, 3.5, turf, near=0.6, far=350, falloff=25, height=0.08, dead=0.2, tag='grass')
    veg.scatter(s, 'meadow', 5.0, turf, near=0.6, far=160, falloff=20, size=0.7, tag='grass')
    veg.scatter(s, 'dry_grass', 3.0, turf, near=0.6, far=160, falloff=20, size=0.8, tag='grass')
    veg.scatter(s, 'flowers_white', 0.25, turf, near=0.6, far=80, falloff=15, size=0.7, tag='grass')
    monuments.ship_setting(s, SHIP['centre'], SHIP['length'], SHIP['beam'], SHIP['heading'], SHIP['count'],
                           stem=3.1, midship=1.3, seed=4, tag='stones', missing=(9, 22))
    # a few fallen or sunken stones and field stones in the turf
    rng = s.rng('loose')
    loose = [(x, y) for x, y in zip(rng.uniform(-5, 120, 40), rng.uniform(-40, 50, 40))]
    loose = [(x, y, s.z(x, y) - 0.1) for x, y in loose if shore(np.array(x), np.array(y)) > 3]
    terrain.boulders(s, loose, rng.uniform(0.3, 0.9, len(loose)), monuments.granite(name='field_granite', seed=9), 4, 'stones', 5, 0.45,
                     'field_stones')
