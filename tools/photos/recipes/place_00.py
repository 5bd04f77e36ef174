"""Place 0, Varnstad Slot: baroque royal palace with green copper roofs, guards and a
cobbled forecourt in the capital; summer afternoon, clear blue sky.

We stand on the cobbled square outside the palace, a little off its axis, and look
past the guard post at the forecourt's entrance across the great cobbled court: the
main range three-quarter on, three storeys of tall windows in ochre render with pale
stone dressings, its centre breaking forward under a pediment with statues, green
copper mansard roofs with dormers and a copper cupola over the centre; the right wing
runs toward us along the court; at the entrance two guards in dark uniforms stand at
their red-and-white sentry boxes, a few visitors cross the court, lamp posts stand
along it; the afternoon sun from behind our left shoulder lights the fronts and
throws the wing's shadow across the cobbles."""
import numpy as np

PLACE = 0
TEMPLATE = 'palace-forecourt-corner'
SEED = 1000
CAMERA = dict(at=(-26.0, -21.0), above=1.6, look=(20.0, 80.0, 7.0), lens=24, fstop=11, focus=40)
SKY = dict(weather='clear', sun_elevation=36.0, sun_azimuth=-125, cover=0.28, cloud_size=0.9, clarity=0.7)
FINISH = dict(kelvin=6500, exposure=0.0, contrast=1.0, saturation=1.0)
ELEMENTS = [
    ('baroque palace', 0.2, ['palace']),
    ('guards at their sentry boxes', 0.002, ['guards']),
    ('cobbled forecourt', 0.12, ['cobbles', 'ground']),
]

COURT = (-40.0, 0.0, 40.0, 80.0)       # the forecourt between the wings (x0, y0, x1, y1)
RANGE = dict(floors=3, floor_h=4.6, plinth=1.4, win=(1.4, 2.7), stone=(0.6, 0.56, 0.48), roof='mansard',
             roof_mat='copper', wall_colour=(0.48, 0.36, 0.2))


def height(x, y):
    import noise
    return 0.06 * noise.fbm(x, y, 12.0, 3, 0.5, 1)


def build(s):
    import palaces
    import terrain
    s.height = height
    terrain.ground(s, height, ['cobbles'], [], far=4000, tag='ground')
    terrain.cobbles(s, (COURT[0], -20.0, COURT[2], COURT[3] - 1.0), height, far=30, colour=(0.17, 0.15, 0.13))
    x0, y0, x1, y1 = COURT
    palaces.palace(s, (x0 - 14.0, y1, 0.0), 0.0, width=x1 - x0 + 28.0, depth=18.0, bays=25, seed=1, tag='palace',
                   risalit=dict(width=19.0, proj=2.0, bays=5, pediment=3.6, pilasters=True, statues=5, balcony=True),
                   cupola=True, **RANGE)
    palaces.palace(s, (x1, y1, 0.0), -90.0, width=y1 - y0, depth=14.0, bays=17, seed=2, tag='palace',
                   risalit=dict(width=9.0, proj=1.0, bays=3, pediment=2.4, pilasters=True), **RANGE)
    palaces.palace(s, (x0, y0, 0.0), 90.0, width=y1 - y0, depth=14.0, bays=17, seed=3, tag='palace',
                   risalit=dict(width=9.0, proj=1.0, bays=3, pediment=2.4, pilasters=True), **RANGE)
    _guards(s, palaces)
    _court(s)


def _guards(s, palaces):
    """The guard at the forecourt's entrance: a sentry box either side of it, a guard
    standing before each, and one more pacing, all in the same dark uniform (one
    figure variant; seed 34 draws navy-black coat and trousers)."""
    import figures
    gate = (COURT[0] + COURT[2]) / 2
    y = COURT[1] - 0.5
    for k, dx in enumerate((-4.5, 4.5)):
        palaces.sentry_box(s, (gate + dx, y, 0.0), 0.0, seed=10 + k, tag='guards',
                           stripes=((0.3, 0.035, 0.03), (0.56, 0.54, 0.5)))
    figures.people(s, [(gate - 4.5, y - 1.0, 0.0), (gate + 4.5, y - 1.0, 0.0), (gate - 1.0, y - 4.0, 0.0)], seed=34,
                   variants=1, kinds=('standing',), facing=180.0, tag='guards')


def _court(s):
    """Visitors crossing the court, lamp posts along it, and a slab path down its
    middle to the door."""
    import buildings as bd
    import figures
    import terrain
    rng = s.rng('visitors')
    x0, y0, x1, y1 = COURT
    pts = [(rng.uniform(-25, 30), rng.uniform(25, 65), 0.0) for _ in range(9)]
    figures.people(s, pts, seed=22, variants=6, kinds=('standing', 'walking'), tag='people')
    bd.props(s, 'lamp', [(x, y, 0.0) for y in (20.0, 45.0, 70.0) for x in (x0 + 6.0, x1 - 6.0)], seed=23)
    mid = (x0 + x1) / 2
    terrain.ribbon(s, [(mid, -20.0), (mid, y1 - 1.0)], 4.0, 'slabs', tag='ground', lift=0.05, edge=0.02)
