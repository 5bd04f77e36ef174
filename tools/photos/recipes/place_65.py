"""Place 65, Havnebyen Sønderby: pastel harbour town houses along a quay with small boats;
summer evening.

From the end of the stone mole we look across the little basin at the town quay: a
long row of two- and three-storey houses in pale yellow, pink, mint, sky blue and cream
runs away from us, the low sun behind our left shoulder warming their fronts; small
boats lie moored along the quay wall and in the basin (rowing boats, two fishing
cutters, a sloop with her sail furled), their hulls and the houses mirrored in the
nearly still water; people stroll on the cobbles, a church tower rises behind the roofs."""
import math

import numpy as np

PLACE = 65
TEMPLATE = 'harbour-row-evening'
SEED = 6565
CAMERA = dict(at=(-4.0, -5.0), above=1.65, look=(40.0, 70.0, 6.0), lens=28, fstop=9, focus=45)
SKY = dict(weather='fair', sun_elevation=9.0, sun_azimuth=110, cover=0.35, cloud_size=0.7, clarity=0.5)
FINISH = dict(kelvin=6900, exposure=0.1, contrast=1.06, saturation=1.04, tint=0.02)
ELEMENTS = [
    ('pastel houses', 0.16, ['houses']),
    ('quay', 0.03, ['quay', 'cobbles']),
    ('small boats', 0.03, ['boats']),
    ('harbour water', 0.12, ['water']),
]

QUAY_TOP = 1.5
QUAY_START = (-30.0, 34.0)      # the town quay's edge: from here ...
QUAY_DIR = 16.0                 # ... running at this bearing (degrees from +x)
MOLE = ((0.0, -2.0), 15.0)      # our mole's edge: through this point at this bearing (water on its left)

HOUSES = [
    dict(width=7.0, floors=2, gable='side', wall_colour=(0.62, 0.52, 0.26), seed=651, roof='tiles'),
    dict(width=6.0, floors=3, gable='front', wall_colour=(0.6, 0.36, 0.32), seed=652, roof='tiles'),
    dict(width=8.5, floors=2, gable='side', wall_colour=(0.36, 0.5, 0.4), seed=653, roof='slate'),
    dict(width=6.5, floors=3, gable='front', wall_colour=(0.62, 0.58, 0.48), seed=654, stepped=True),
    dict(width=7.5, floors=2, gable='side', wall_colour=(0.36, 0.46, 0.56), seed=655, roof='tiles'),
    dict(width=6.0, floors=2, gable='front', wall_colour=(0.64, 0.44, 0.26), seed=656, roof='tiles'),
    dict(width=9.0, floors=3, gable='side', wall_colour=(0.6, 0.56, 0.38), seed=657, roof='slate'),
    dict(width=6.5, floors=2, gable='front', wall_colour=(0.58, 0.4, 0.42), seed=658, roof='tiles'),
    dict(width=7.0, floors=2, gable='side', wall_colour=(0.42, 0.52, 0.46), seed=659, roof='tiles'),
    dict(width=8.0, floors=3, gable='front', wall_colour=(0.63, 0.6, 0.52), seed=660, roof='slate', stepped=True),
    dict(width=7.0, floors=2, gable='side', wall_colour=(0.62, 0.5, 0.3), seed=661, roof='tiles'),
    dict(width=6.5, floors=2, gable='front', wall_colour=(0.4, 0.48, 0.58), seed=662, roof='tiles'),
    dict(width=9.0, floors=2, gable='side', wall_colour=(0.6, 0.38, 0.34), seed=663, roof='tiles'),
    dict(width=7.0, floors=3, gable='front', wall_colour=(0.62, 0.57, 0.42), seed=664, roof='tiles'),
]


def _quay_axes():
    a = math.radians(QUAY_DIR)
    return np.array([math.cos(a), math.sin(a)]), np.array([-math.sin(a), math.cos(a)])


def quay_distance(x, y):
    """Metres from the town quay's edge, positive on the land side."""
    u, n = _quay_axes()
    return (x - QUAY_START[0]) * n[0] + (y - QUAY_START[1]) * n[1]


def mole_distance(x, y):
    """Metres from our mole's edge, positive on the water side."""
    (mx, my), a = MOLE
    a = math.radians(a)
    return -(x - mx) * math.sin(a) + (y - my) * math.cos(a)


def height(x, y):
    water = (quay_distance(x, y) < 0) & (mole_distance(x, y) > 0)
    return np.where(water, -3.0, QUAY_TOP)


def build(s):
    import buildings as bd
    import terrain
    import water
    s.height = height
    terrain.ground(s, height, ['cobbles'], [], far=3000, name='ground', tag='cobbles')
    water.water(s, 0.0, 'light', deep=(0.008, 0.014, 0.016), shallow=(0.01, 0.02, 0.02), far=3000,
                region=(-80, -60, 3000, 600), patches=0.5)
    u, n = _quay_axes()
    p0 = np.array(QUAY_START)
    bd.quay(s, tuple(p0 + u * 400), tuple(p0 - u * 40), QUAY_TOP, seed=651)
    (mx, my), ma = MOLE
    mu = np.array([math.cos(math.radians(ma)), math.sin(math.radians(ma))])
    bd.quay(s, tuple(np.array([mx, my]) - mu * 60), tuple(np.array([mx, my]) + mu * 300), QUAY_TOP, seed=652)
    start = p0 + n * 7.0 + u * 16.0
    bd.row(s, tuple(start), QUAY_DIR, [dict(h, z=QUAY_TOP) for h in HOUSES + HOUSES[2:7]], gap=0.0)
    back = p0 + n * 22.0 + u * 24.0
    bd.row(s, tuple(back), QUAY_DIR, [dict(h, z=QUAY_TOP, seed=h['seed'] + 30, floors=h['floors'] + 1)
                                        for h in HOUSES[5:12]], gap=1.0)
    bd.church(s, tuple(p0 + n * 45 + u * 80) + (QUAY_TOP,), QUAY_DIR, length=20, width=9, wall_h=7,
              tower_h=24, tower_w=6, brick=True, wall_colour=(0.22, 0.07, 0.045), seed=665, tag='church',
              spire=14.0, roof='copper')
    _quay_things(s, p0, u, n)
    _boats(s, p0, u, n)


def _quay_things(s, p0, u, n):
    import buildings as bd
    import figures
    import terrain
    rng = s.rng('quay')
    lamps = [tuple(p0 + u * t + n * 1.2) + (QUAY_TOP,) for t in (22, 44, 66, 88, 110)]
    bd.props(s, 'lamp', lamps, seed=653, tag='quay')
    bd.props(s, 'bench', [tuple(p0 + u * t + n * 5.0) + (QUAY_TOP,) for t in (32, 70)], seed=654, tag='quay',
             facing=QUAY_DIR + 180)
    walkers = [tuple(p0 + u * t + n * rng.uniform(1.5, 5.5)) + (QUAY_TOP,) for t in rng.uniform(15, 110, 14)]
    figures.people(s, walkers, seed=655, facing=None)
    near = [(6.0, -4.0, QUAY_TOP), (6.8, -4.6, QUAY_TOP)]
    figures.people(s, near, seed=656, kinds=('standing',), facing=40)
    mole = lambda x, y, z: (mole_distance(x, y) < -0.9).astype(float)
    terrain.cobbles(s, (-40, -40, 60, 30), height, far=25, seed=657, mask=mole)
    bd.props(s, 'barrel', [(3.5, -6.0, QUAY_TOP), (4.2, -6.8, QUAY_TOP)], seed=658, tag='quay')


def _boats(s, p0, u, n):
    import boats
    moor = [(20, 'rowing', (0.55, 0.5, 0.4)), (27, 'cutter', (0.06, 0.15, 0.25)), (39, 'rowing', (0.12, 0.3, 0.2)),
            (45, 'sloop', (0.6, 0.6, 0.56)), (58, 'cutter', (0.3, 0.06, 0.04)), (70, 'rowing', (0.5, 0.45, 0.35)),
            (76, 'sloop', (0.08, 0.1, 0.18)), (88, 'rowing', (0.35, 0.1, 0.06)), (96, 'cutter', (0.5, 0.5, 0.46)),
            (110, 'sloop', (0.5, 0.1, 0.05))]
    rng = s.rng('boats')
    for i, (t, kind, col) in enumerate(moor):
        off = {'rowing': 1.6, 'cutter': 3.2, 'sloop': 2.4}[kind]
        at = p0 + u * t - n * off
        boats.boat(s, (at[0], at[1], 0.0), QUAY_DIR + rng.normal(0, 4) + (180 if i % 3 == 1 else 0), kind,
                   hull_colour=col, seed=660 + i, sails=False, tag='boats')
    boats.boat(s, (22.0, 20.0, 0.0), 40.0, 'rowing', hull_colour=(0.6, 0.58, 0.5), seed=670, tag='boats')
    # lying at their moorings in the basin, bows to the breeze
    for (x, y), kind, col, sd in (((14.0, 30.0), 'sloop', (0.62, 0.6, 0.55), 673), ((34.0, 26.0), 'cutter', (0.05, 0.2, 0.3), 674),
                                  ((27.0, 42.0), 'sloop', (0.15, 0.05, 0.04), 675), ((8.0, 17.0), 'rowing', (0.3, 0.36, 0.2), 676)):
        boats.boat(s, (x, y, 0.0), 205.0 + rng.normal(0, 8), kind, hull_colour=col, seed=sd, sails=False, tag='boats')
    # along our mole: a cutter and a sloop lying close
    (mx, my), ma = MOLE
    a = math.radians(ma)
    for t, kind, col, sd in ((10.0, 'rowing', (0.1, 0.2, 0.3), 672), (24.0, 'sloop', (0.55, 0.55, 0.52), 671)):
        p = np.array([mx, my]) + np.array([math.cos(a), math.sin(a)]) * t + np.array([-math.sin(a), math.cos(a)]) * 2.2
        boats.boat(s, (p[0], p[1], 0.0), ma + 180, kind, hull_colour=col, seed=sd, sails=False, tag='boats')
