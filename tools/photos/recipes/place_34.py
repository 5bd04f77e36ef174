"""Place 34, Stendyssen ved Krageby: ancient dolmen of huge stones on a low hill among
fields; summer evening, long shadows.

Along the grass margin between two fields of ripening barley, in the tractor's wheel
tracks, we look up the low hill to the dolmen on its crown: five grey boulders set on end hold up the great capstone,
tipped a little, a ring of kerb stones half sunk in the turf round it; the evening sun
low on the right gilds the barley and the stones and lays their long shadows across the
grass toward us; more fields, a hedge of trees and a farm far off."""
import numpy as np

PLACE = 34
TEMPLATE = 'dolmen-on-field-hill'
SEED = 3434
CAMERA = dict(at=(5.0, 0.3), above=1.6, look=(30.0, 3.0, 1.9), lens=45, fstop=11, focus=23)
SKY = dict(weather='fair', sun_elevation=6.5, sun_azimuth=115, cover=0.5, cloud_size=0.7)
FINISH = dict(kelvin=5900, exposure=-0.1, contrast=1.1, saturation=1.02)
ELEMENTS = [
    ('dolmen', 0.03, ['dolmen']),
    ('fields', 0.2, ['barley', 'ground']),
    ('low hill', 0.06, ['hill']),
]

HILL = (30.0, 3.0)            # the hill's crown, where the dolmen stands
MARGIN_Y = 1.0                # the grass margin we walk along runs to the hill


def height(x, y):
    import terrain
    return (terrain.rolling(1.5, 220, SEED)(x, y) + terrain.mound(HILL[0], HILL[1], 26.0, 2.6)(x, y)
            + terrain.rolling(0.08, 4, SEED + 1)(x, y))


def on_hill(x, y):
    return np.hypot(x - HILL[0], y - HILL[1]) < 17 + 2 * np.sin(np.arctan2(y - HILL[1], x - HILL[0]) * 3)


def ruts(x, y):
    """1 in the two wheel tracks the farmer's tractor has worn along the margin."""
    d = np.abs(y - MARGIN_Y - 0.05 * x)
    return np.clip(1 - np.abs(d - 0.8) / 0.22, 0, 1) * (x < HILL[0] - 14)


def margin(x, y):
    return np.abs(y - MARGIN_Y - 0.05 * x) < 1.4


def build(s):
    import monuments
    import noise
    import terrain
    import vegetation as veg
    grass = lambda x, y, z: np.clip(on_hill(x, y) + margin(x, y), 0, 1).astype(float)
    terrain.ground(s, height, ['wheat', 'grass', 'soil'], [grass, lambda x, y, z: ruts(x, y)], far=6000, step_deg=0.3)
    field = lambda x, y, z: 1.0 - grass(x, y, z)
    veg.scatter(s, 'wheat', 7.0, field, near=0.5, far=120, falloff=9, size=0.95, size_var=0.15, tilt=0.06,
                tag='barley')
    veg.sward(s, 3.5, lambda x, y, z: on_hill(x, y) * 1.0, far=200, falloff=12, height=0.12, tag='hill',
              dead=0.25)
    verge = lambda x, y, z: margin(x, y) * (1 - on_hill(x, y)) * (1 - ruts(x, y))
    veg.sward(s, 4.0, verge, far=200, falloff=12, height=0.22, tag='ground', name='margin', dead=0.3, width=0.006)
    veg.scatter(s, 'meadow', 4.0, verge, near=0.5, far=60, falloff=8, size=1.0)
    veg.scatter(s, 'flowers_white', 2.5, verge, near=0.5, far=50, falloff=8, size=1.0)
    veg.scatter(s, 'grass', 3.0, lambda x, y, z: ruts(x, y) * 0.5, near=0.5, far=50, falloff=8, size=0.5)
    # the field's edge: barley straggling into the margin, weeds and thistles along it
    edge = lambda x, y, z: np.clip(1 - np.abs(np.abs(y - MARGIN_Y - 0.05 * x) - 1.4) / 0.5, 0, 1) * (1 - on_hill(x, y))
    veg.scatter(s, 'wheat', 3.0, edge, near=0.5, far=60, falloff=8, size=0.85, size_var=0.25, tilt=0.15, tag='barley')
    veg.scatter(s, 'dry_grass', 5.0, edge, near=0.5, far=60, falloff=8, size=1.0)
    veg.scatter(s, 'flowers_red', 1.2, lambda x, y, z: np.clip(np.abs(y - MARGIN_Y - 0.05 * x) - 1.0, 0, 1) *
                np.clip(2.5 - np.abs(y - MARGIN_Y - 0.05 * x), 0, 1), near=0.5, far=60, falloff=8, size=0.9)
    monuments.dolmen(s, (HILL[0], HILL[1]), facing=150, seed=34, kerb=6.5, tag='dolmen')
    rng = s.rng('far')
    hedge = [(x, 90 + 0.3 * x + rng.normal(0, 3)) for x in rng.uniform(120, 520, 40)]
    hedge += [(x, -120 + 0.1 * x + rng.normal(0, 3)) for x in rng.uniform(200, 600, 30)]
    veg.trees(s, 'oak', [(x, y, s.z(x, y)) for x, y in hedge], height=14.0, variants=2)
    import buildings as bd
    bd.house(s, (420.0, 60.0, s.z(420, 60) - 0.3), -100, width=18, depth=8, floors=1, wall_colour=(0.62, 0.6, 0.55),
             roof='tiles', seed=341, tag='farm')
    bd.house(s, (440.0, 85.0, s.z(440, 85) - 0.3), -10, width=22, depth=9, floors=1, wall_colour=(0.3, 0.08, 0.05),
             roof='tiles', seed=342, brick=True, tag='farm')
    del noise
