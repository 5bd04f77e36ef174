"""Place 8, Stenbroen over Varnå: old stone arch bridge with three arches over a calm
city river, lanterns on the parapet; misty autumn dawn.

We stand on the cobbled quay of the near bank, strewn with fallen leaves that lie on its
granite coping too, and look
upstream along the river toward the bridge fifty metres off: the old bridge crosses it three-quarter on, its three
arches of weathered ashlar with voussoir rings and pointed cutwaters mirrored in the
still brown water, iron lanterns along both parapets still lit; on the far bank a
row of limes in yellow leaf along the quay and tall old houses fading into the mist;
the sun just up behind the bridge on the right warms the mist; a rowing boat lies
moored under our quay wall and two more lie at their
moorings out in the stream."""
import numpy as np

PLACE = 8
TEMPLATE = 'arch-bridge-from-quay'
SEED = 808
CAMERA = dict(at=(26.0, -2.3), above=1.6, look=(71.0, 18.0, -2.2), lens=32, fstop=9, focus=50)
SKY = dict(weather='mist', sun_elevation=5.0, sun_azimuth=-28, cover=0.75, cloud_size=1.0)
FINISH = dict(kelvin=6100, exposure=0.1, contrast=1.06, saturation=0.97, haze_distance=420, haze=1.0)
ELEMENTS = [
    ('stone arch bridge', 0.07, ['bridge']),
    ('calm city river', 0.12, ['water']),
    ('bank houses and limes', 0.06, ['houses', 'trees']),
]

QUAY = 4.2                  # the quays' tops above the water
RIVER = (0.0, 42.0)         # the river between the quay edges (y)
BRIDGE_X = (67.0, 76.0)     # the bridge's two faces (x)
DECK = 5.6                  # the bridge's roadway
ARCHES = ((16.5, 10.5, 4.0, 0.0), (30.0, 12.0, 4.6, 0.0), (43.5, 10.5, 4.0, 0.0))  # centre, span, rise, springing

FAR_HOUSES = [
    dict(width=8.0, floors=4, gable='side', wall_colour=(0.5, 0.42, 0.3), seed=81, pitch=48),
    dict(width=7.0, floors=4, gable='front', stepped=True, wall_colour=(0.28, 0.07, 0.045), seed=82, brick=True),
    dict(width=9.5, floors=3, gable='side', wall_colour=(0.55, 0.52, 0.45), seed=83, dormer=True),
    dict(width=6.5, floors=4, gable='front', wall_colour=(0.42, 0.3, 0.14), seed=84),
    dict(width=10.0, floors=4, gable='side', wall_colour=(0.3, 0.3, 0.28), seed=85, roof='slate'),
    dict(width=7.5, floors=5, gable='front', wall_colour=(0.5, 0.36, 0.22), seed=86, stepped=True),
    dict(width=8.5, floors=3, gable='side', wall_colour=(0.22, 0.08, 0.05), seed=87, brick=True),
    dict(width=9.0, floors=4, gable='side', wall_colour=(0.56, 0.5, 0.36), seed=88),
    dict(width=7.0, floors=4, gable='front', wall_colour=(0.35, 0.32, 0.26), seed=89, stepped=True),
    dict(width=11.0, floors=3, gable='side', wall_colour=(0.48, 0.4, 0.28), seed=90, dormer=True),
    dict(width=8.0, floors=4, gable='front', wall_colour=(0.26, 0.09, 0.05), seed=91, brick=True),
    dict(width=9.0, floors=4, gable='side', wall_colour=(0.52, 0.47, 0.4), seed=92),
]
NEAR_HOUSES = [
    dict(width=9.0, floors=4, gable='side', wall_colour=(0.46, 0.4, 0.3), seed=93),
    dict(width=7.5, floors=4, gable='front', wall_colour=(0.3, 0.08, 0.05), seed=94, brick=True, stepped=True),
    dict(width=10.0, floors=3, gable='side', wall_colour=(0.55, 0.5, 0.4), seed=95, dormer=True),
    dict(width=8.0, floors=5, gable='side', wall_colour=(0.4, 0.36, 0.3), seed=96, roof='slate'),
]


def height(x, y):
    """The quays flat at QUAY, rising a little to meet the bridge's roadway; the river
    bed three metres under the water."""
    ramp = (DECK - QUAY) * np.clip(1.0 - np.abs(x - sum(BRIDGE_X) / 2) / 30.0, 0.0, 1.0)
    river = (y > RIVER[0]) & (y < RIVER[1])
    return np.where(river, -3.0, QUAY + ramp)


def build(s):
    import bridges
    import buildings as bd
    import noise
    import terrain
    import water
    s.height = height
    terrain.ground(s, height, ['cobbles'], [], far=4000, name='ground')
    terrain.cobbles(s, (10, -14, 70, RIVER[0] - 0.9), height, far=18)
    water.water(s, 0.0, 'calm', deep=(0.012, 0.011, 0.007), shallow=(0.02, 0.018, 0.012), shore_foam=0.0,
                region=(-60, RIVER[0] - 0.5, 4000, RIVER[1] + 0.5), patches=0.35)
    bd.quay(s, (400, RIVER[0]), (-40, RIVER[0]), QUAY, seed=81, bollards=16.0)
    bd.quay(s, (-40, RIVER[1]), (400, RIVER[1]), QUAY, seed=82, ladder=False, bollards=0.0)
    bridges.level_bridge(s, (BRIDGE_X[1], -9.0, 0.0), 90.0, 60.0, BRIDGE_X[1] - BRIDGE_X[0], arches=ARCHES, deck=DECK,
                        foot=-3.0, parapet=1.05, seed=83, tag='bridge', stone=(0.33, 0.31, 0.27), lanterns=5,
                        road='cobbles')
    _banks(s, bd)
    _trees(s)
    _near(s, bd)


def _banks(s, bd):
    """The house rows: the far bank's fronts to the river behind the lime row, and our
    own bank's beyond a street on the right."""
    bd.row(s, (-30.0, RIVER[1] + 14.0), 0, [dict(h, z=QUAY) for h in FAR_HOUSES], gap=0.0)
    bd.row(s, (BRIDGE_X[1] + 12.0, RIVER[1] + 14.0), 0, [dict(h, z=QUAY + 0.3, seed=h['seed'] + 30) for h in FAR_HOUSES[2:]],
           gap=0.0)
    bd.row(s, (BRIDGE_X[1] + 45.0, -14.0), 180, [dict(h, z=QUAY + 0.2) for h in NEAR_HOUSES], gap=0.0)
    bd.row(s, (BRIDGE_X[0] - 6.0, -14.0), 180, [dict(h, z=QUAY, seed=h['seed'] + 20) for h in NEAR_HOUSES[::-1]], gap=0.0)


def _trees(s):
    import noise
    import vegetation as veg
    rng = s.rng('limes')
    far = [(x + rng.normal(0, 0.6), RIVER[1] + 5.0 + rng.normal(0, 0.3), QUAY) for x in np.arange(-20.0, 200.0, 12.5)
           if abs(x - sum(BRIDGE_X) / 2) > 9.0]
    near = [(x + rng.normal(0, 0.6), -9.0 + rng.normal(0, 0.3), QUAY) for x in (40.0, 52.0, 90.0, 102.0)]
    veg.trees(s, 'beech_autumn', far + near, height=11.5, variants=2, tag='trees', size_var=0.15)
    fallen = lambda x, y, z: noise.smoothstep(0.0, 0.45, noise.fbm(x, y, 2.5, 3, 0.5, 8)) * (y < -0.6)
    veg.scatter(s, 'leaf_litter', 1.2, fallen, near=1.0, far=40, falloff=12, size=1.0, tag='ground')
    coping = lambda x, y, z: (y > -0.8) & (y < 0.0) & (noise.fbm(x, y, 1.5, 3, 0.5, 5) > -0.1)
    veg.scatter(s, 'leaf_litter', 1.6, coping, near=1.0, far=45, falloff=14, size=0.8, size_var=0.1, tilt=0.02,
                sink=-0.23, tag='ground')


def _near(s, bd):
    """Our own quay: a street lamp, a bench under the first lime, and a rowing boat
    moored low against the wall."""
    import boats
    bd.props(s, 'lamp', [(44.0, -1.0, QUAY)], seed=84)
    bd.props(s, 'bench', [(36.0, -4.5, QUAY)], seed=85, facing=180.0)
    boats.boat(s, (38.0, 2.0, 0.0), 176.0, 'rowing', seed=86, hull_colour=(0.12, 0.16, 0.13), tag='boats')
    boats.boat(s, (52.0, 40.2, 0.0), 3.0, 'rowing', seed=87, hull_colour=(0.3, 0.09, 0.05), tag='boats')
    boats.boat(s, (40.0, 9.0, 0.0), 62.0, 'rowing', seed=88, hull_colour=(0.2, 0.22, 0.2), tag='boats')
    boats.boat(s, (43.5, 11.5, 0.0), 55.0, 'rowing', seed=89, hull_colour=(0.33, 0.3, 0.24), tag='boats')
