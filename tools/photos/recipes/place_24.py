"""Place 24, Vesterhavns Fiskerihavn: fishing harbour with blue and red cutters, nets and a
stone pier; early morning, gulls, light mist.

Out on the granite pier near its head we look back into the harbour with the low sun
ahead of us in the mist: wooden cutters, blue, red and one green, lie moored along the
pier on our right, bows toward us, their wheelhouses, masts and derricks against
the bright haze; on the pier by us heaps of green and orange net with their floats,
stacks of fish boxes, bollards with a gull on one, two fishermen at work; across the
basin more cutters at the fish quay, the tarred sheds and the auction hall going grey
in the mist, gulls over the boats."""
import numpy as np

PLACE = 24
TEMPLATE = 'fishing-pier-into-harbour'
SEED = 2424
TOP = 1.6             # the pier and the quays above the water
CAMERA = dict(at=(100.0, 3.3, TOP + 1.65), look=(60.0, 17.0, 0.8), lens=32, fstop=9, focus=20)
SKY = dict(weather='hazy', sun_elevation=8.0, sun_azimuth=-75, cover=0.45, cloud_size=0.9)
FINISH = dict(kelvin=6200, exposure=0.15, contrast=1.02, saturation=0.92, haze_distance=230.0, haze=1.0)
ELEMENTS = [
    ('cutters', 0.08, ['cutters']),
    ('stone pier', 0.08, ['pier', 'nets', 'gear']),
    ('nets', 0.01, ['nets']),
    ('harbour water', 0.08, ['water']),
]

PIER = (-20.0, -4.0, 110.0, 4.0)      # the pier's top (x0, y0, x1, y1), TOP above the water
QUAY_Y = 62.0                          # the fish quay across the basin (its edge)

CUTTERS = [   # along the pier's north side: x of midships, length, hull colour, wheelhouse colour, seed
    (78.0, 14.0, (0.03, 0.08, 0.22), (0.62, 0.62, 0.58), 241),
    (62.0, 13.0, (0.25, 0.03, 0.02), (0.6, 0.6, 0.56), 242),
    (47.0, 15.0, (0.04, 0.1, 0.25), (0.58, 0.58, 0.55), 243),
    (31.0, 12.0, (0.38, 0.05, 0.03), (0.62, 0.6, 0.54), 244),
    (17.0, 14.0, (0.04, 0.16, 0.1), (0.6, 0.6, 0.56), 245),
]
OUTER = [     # lying outside the first row: x, length, hull, seed
    (70.0, 12.0, (0.36, 0.04, 0.03), 246),
    (40.0, 13.0, (0.05, 0.1, 0.28), 247),
]
AT_QUAY = [   # at the fish quay across the basin: x, length, hull, heading, seed
    (40.0, 14.0, (0.05, 0.12, 0.3), 180.0, 248), (24.0, 12.0, (0.3, 0.04, 0.03), 180.0, 249),
    (58.0, 13.0, (0.4, 0.05, 0.035), 0.0, 250), (8.0, 15.0, (0.04, 0.1, 0.26), 180.0, 251),
]


def height(x, y):
    x0, y0, x1, y1 = PIER
    pier = (x > x0) & (x < x1) & (y > y0) & (y < y1)
    land = (x < -20.0) | (y > QUAY_Y)
    return np.where(pier | land, TOP, -4.0)


def build(s):
    import buildings as bd
    import terrain
    import water
    s.height = height
    terrain.ground(s, height, ['slabs'], [], far=3000, tag='pier')
    water.water(s, 0.0, 'light', deep=(0.008, 0.016, 0.018), shallow=(0.02, 0.03, 0.03), far=3000, patches=0.4)
    x0, y0, x1, y1 = PIER
    bd.quay(s, (x0, y1), (x1, y1), TOP, -4.0, seed=1, bollards=8.0, tag='pier')
    bd.quay(s, (x1, y0), (x0, y0), TOP, -4.0, seed=2, bollards=0, ladder=False, tag='pier')
    bd.quay(s, (x1, y1), (x1, y0), TOP, -4.0, seed=3, bollards=0, ladder=False, tag='pier')
    bd.quay(s, (120.0, QUAY_Y), (-40.0, QUAY_Y), TOP, -4.0, seed=4, bollards=10.0, ladder=False, tag='quay')
    _boats(s)
    _gear(s)
    _sheds(s)
    _life(s)


def _boats(s):
    import harbour
    rng = s.rng('moorings')
    for x, ln, col, house, sd in CUTTERS:
        harbour.fishing_cutter(s, (x, PIER[3] + 3.4, 0.0), rng.normal(0, 1.5), ln, col, seed=sd, house=house)
    for x, ln, col, sd in OUTER:
        harbour.fishing_cutter(s, (x, PIER[3] + 8.6, 0.0), rng.normal(0, 2), ln, col, seed=sd)
    for x, ln, col, hd, sd in AT_QUAY:
        harbour.fishing_cutter(s, (x, QUAY_Y - 2.4, 0.0), hd + rng.normal(0, 2), ln, col, seed=sd)


def _gear(s):
    import buildings as bd
    import harbour
    z = TOP
    harbour.net_heap(s, (89.0, 2.3, z), 1.2, (0.04, 0.08, 0.05), seed=11, facing=20)
    harbour.net_heap(s, (85.0, 0.2, z), 0.9, (0.3, 0.08, 0.025), (0.6, 0.6, 0.58), seed=12, facing=-30)
    harbour.net_heap(s, (78.5, 2.0, z), 1.0, (0.06, 0.1, 0.12), seed=13, facing=70)
    harbour.net_heap(s, (60.0, -1.5, z), 1.2, (0.05, 0.13, 0.07), seed=14, facing=10)
    rng = s.rng('boxes')
    boxes = [(91.0, 0.0, z), (90.6, -0.7, z), (86.5, 3.1, z), (82.0, 2.6, z), (81.2, 2.8, z), (75.0, -0.5, z), (74.2, -0.8, z)]
    boxes += [(x, rng.uniform(-3, 3), z) for x in rng.uniform(20, 70, 10)]
    harbour.fish_boxes(s, boxes, seed=15)
    bd.props(s, 'barrel', [(86.0, 3.0, z), (70.0, -3.0, z)], seed=16, tag='gear')
    harbour.rope_coil(s, (95.2, 2.7, z), seed=22)
    harbour.rope_coil(s, (83.5, 3.4, z), 0.3, seed=23, colour=(0.05, 0.1, 0.2))
    bd.props(s, 'lamp', [(x, -3.4, z) for x in (100.0, 72.0, 44.0, 16.0)], seed=17, tag='gear')


def _sheds(s):
    """Tarred sheds and the auction hall along the fish quay, a row of small houses
    and a church tower behind."""
    import buildings as bd
    sheds = [dict(width=w, depth=8.0, floors=1, floor_h=3.4, wall_colour=c, roof=r, pitch=p, seed=260 + k, z=TOP,
                  cornice=False, plinth=0.3, win=(0.9, 1.0), gable='front', chimneys=0, moss=0.4)
             for k, (w, c, r, p) in enumerate(((9.0, (0.03, 0.028, 0.025), 'tiles', 40), (7.0, (0.25, 0.05, 0.03), 'slate', 35),
                                                (10.0, (0.035, 0.03, 0.028), 'tiles', 42), (8.0, (0.5, 0.48, 0.42), 'slate', 30),
                                                (6.5, (0.03, 0.028, 0.025), 'tiles', 45), (9.0, (0.28, 0.06, 0.035), 'tiles', 40)))]
    bd.row(s, (95.0, QUAY_Y + 6.0), 180.0, sheds, gap=2.5, tag='sheds')
    bd.house(s, (20.0, QUAY_Y + 26.0, TOP), 180.0, width=30.0, depth=14.0, floors=2, floor_h=3.6, gable='side',
             wall_colour=(0.5, 0.48, 0.42), roof='slate', pitch=28, seed=270, tag='sheds', brick=True, chimneys=0)
    houses = [dict(width=7.0 + (k % 3), floors=1 + (k % 2), gable='side', wall_colour=c, seed=271 + k, roof='tiles', z=TOP)
              for k, c in enumerate(((0.55, 0.5, 0.4), (0.5, 0.2, 0.1), (0.6, 0.56, 0.45), (0.45, 0.42, 0.36),
                                      (0.55, 0.3, 0.15), (0.6, 0.58, 0.5), (0.35, 0.1, 0.06)))]
    bd.row(s, (120.0, QUAY_Y + 55.0), 180.0, houses, gap=3.0, tag='sheds')
    bd.church(s, (-30.0, QUAY_Y + 75.0, TOP), 0.0, length=18, width=8, wall_h=6.5, tower_h=20, tower_w=5.5,
              wall_colour=(0.66, 0.65, 0.6), seed=280, tag='sheds', spire=10.0, roof='tiles')


def _life(s):
    import figures
    import harbour
    z = TOP
    harbour.gulls(s, [(96.0, 4.45, z + 0.72), (88.0, 4.45, z + 0.72), (64.0, 4.45, z + 0.72), (90.8, -0.3, z + 1.5),
                       (93.0, 2.5, z)], seed=18)
    harbour.gulls(s, [(73.0, 7.4, 3.7), (45.0, 7.6, 3.9), (22.0, 59.0, 3.4)], seed=19, standing=False)
    rng = s.rng('flying')
    birds = [(rng.uniform(10, 90), rng.uniform(-5, 40), rng.uniform(6, 22)) for _ in range(18)]
    figures.animals(s, 'gull', birds, seed=20, tag='gulls')
    figures.people(s, [(91.0, 1.6, z), (57.0, 2.5, z), (30.0, QUAY_Y + 2.0, z), (33.0, QUAY_Y + 3.0, z)], seed=21,
                   kinds=('standing',), facing=150)
