"""Place 61, Sydøs Fiskerleje: island fishing hamlet with tarred sheds and boats on a
slipway; calm morning, light fog.

From the end of the little jetty we look back across the still water to the hamlet: the
timber slipway with
its two rusty rails runs down out of the still water, a tarred clinker boat sits on it on
her cradle, others lie pulled up on the stones beside it; at the top stand the fishermen's
sheds, black with tar, white frames round their small windows, red tile roofs, their
gables to the sea, fish boxes and barrels stacked by them; a cutter lies by the jetty,
and the further sheds and cottages fade into the morning fog."""
import math

import numpy as np

PLACE = 61
TEMPLATE = 'slipway-sheds-fog'
SEED = 6161
CAMERA = dict(at=(-10.6, 15.5, 2.45), look=(3.0, -12.0, 2.45), lens=30, fstop=9, focus=22, shift_y=-0.09)
SKY = dict(weather='mist', sun_elevation=10.0, sun_azimuth=-70, cover=0.9, cloud_size=1.0)
FINISH = dict(kelvin=6200, exposure=0.15, contrast=1.0, saturation=0.92, haze_distance=320, haze=1.0)
ELEMENTS = [
    ('tarred sheds', 0.1, ['sheds']),
    ('boats', 0.025, ['boats']),
    ('slipway', 0.01, ['slipway']),
    ('water', 0.05, ['water']),
]

SHEDS = [  # x of the front's corner, y of the front, width, depth, roof
    (-1.5, -18.0, 5.0, 8.0, 'tiles'), (-8.5, -17.0, 5.5, 9.0, 'tiles'), (-15.5, -18.5, 4.5, 7.0, 'slate'),
    (6.5, -19.0, 6.0, 9.0, 'tiles'), (-22.5, -17.5, 5.0, 8.0, 'tiles'), (13.5, -18.0, 5.0, 7.5, 'slate'),
    (-30.0, -19.0, 6.0, 9.0, 'tiles'), (21.0, -20.0, 5.5, 8.0, 'tiles'), (-38.0, -18.0, 5.0, 8.0, 'slate'),
]


def height(x, y):
    import noise
    shore = 0.25 - 0.13 * y                         # the shingle, falling 1 in 8 to the sea
    bank = 2.2 + 0.02 * (-y - 14) + 0.2 * noise.fbm(x, y, 12, 3, 0.5, 3)
    h = np.where(y > -14, shore, np.maximum(bank, shore))
    return h + 0.08 * noise.fbm(x, y, 1.5, 3, 0.5, 4) - 0.03 * np.maximum(y, 0) ** 1.4


def build(s):
    import boats
    import coast
    import noise
    import terrain
    import water
    s.height = height
    grass = lambda x, y, z: noise.smoothstep(-13.5, -15.5, y)
    wet = lambda x, y, z: np.clip(1 - np.abs(z - 0.1) / 0.45, 0, 1) * 0.7
    terrain.ground(s, height, ['gravel', 'wet_sand', 'grass'], [wet, grass], far=6000, tag='ground')
    water.water(s, 0.0, 'light', deep=(0.01, 0.015, 0.015), shallow=(0.02, 0.03, 0.028), shore_foam=0.1,
                far=6000, patches=0.4)
    coast.slipway(s, (0.0, -13.5), (0.0, 7.0), 3.2, seed=611)
    for i, (x, y, w, d, roof) in enumerate(SHEDS):
        coast.tarred_shed(s, (x, y, s.z(x - w / 2, y - d / 2) - 0.15), 180.0 + (i % 3 - 1) * 2.0, w, d,
                          seed=612 + i, roof=roof, roof_colour=(0.22, 0.06, 0.035) if roof == 'tiles' else None)
    _boats(s)
    _things(s)
    _shore(s)


def _boats(s):
    import boats
    # on her cradle on the slipway, bow up the shore, pitched with the slope
    ob = boats.boat(s, (0.0, -6.0, s.z(0.0, -6.0) + 0.75), -90.0, 'rowing', 5.5, (0.02, 0.02, 0.02), seed=621,
                    tag='boats')
    ob.rotation_euler = (0.0, -math.atan(0.09), math.radians(-90.0))
    rng = s.rng('boats')
    for k, (x, y, h) in enumerate(((5.0, -6.0, -80.0), (-5.0, -8.5, -100.0), (9.5, -10.0, -65.0), (-9.5, -3.0, -110.0),
                                   (14.0, -7.0, -95.0))):
        z = s.z(x, y) + 0.5
        ob = boats.boat(s, (x, y, z), h + rng.normal(0, 5), 'rowing', rng.uniform(4.2, 5.2), (0.02, 0.02, 0.02),
                        seed=622 + k, tag='boats')
        ob.rotation_euler = (math.radians(rng.normal(0, 8)), -math.atan(0.09), math.radians(h))
    boats.boat(s, (-24.0, 6.0, 0.0), 100.0, 'cutter', 11.0, (0.05, 0.09, 0.12), seed=626, tag='boats', sails=False)
    boats.boat(s, (6.0, 6.0, 0.0), 150.0, 'rowing', 4.5, (0.4, 0.35, 0.25), seed=627, tag='boats')


def _things(s):
    import buildings as bd
    import figures
    import waterside
    bed = lambda x, y: height(x, y)
    waterside.jetty(s, (-11.0, -6.0), (-11.0, 16.0), width=1.6, deck=0.8, bed=bed, seed=631, level=0.5)
    bd.props(s, 'crate', [(-3.2, -16.5, s.z(-3.2, -16.5)), (-3.4, -15.8, s.z(-3.4, -15.8) + 0.5),
                          (4.0, -17.2, s.z(4, -17.2)), (-7.0, -15.6, s.z(-7, -15.6))], seed=632, tag='things')
    bd.props(s, 'barrel', [(3.2, -16.0, s.z(3.2, -16.0)), (-12.0, -15.8, s.z(-12, -15.8))], seed=633, tag='things')
    figures.people(s, [(-2.5, -12.0, s.z(-2.5, -12.0)), (3.0, -9.0, s.z(3.0, -9.0))], seed=634,
                   kinds=('standing',), facing=110)
    figures.animals(s, 'gull', [(3.0, -1.0, 5.5), (-6.0, 4.0, 7.0), (10.0, -14.0, 9.0)], seed=635, tag='gulls')


def _shore(s):
    import materials as mt
    import noise
    import terrain
    import vegetation as veg
    rng = s.rng('shore')
    stones = lambda x, y, z: (z > -0.15) * (y > -14) * 1.0
    pts = veg.scatter_points(s, 90.0, stones, near=3.0, far=60, falloff=12, seed_name='stones')
    terrain.boulders(s, pts, rng.uniform(0.05, 0.22, len(pts)), mt.stone((0.2, 0.19, 0.18), 'shingle', 6.0, 4,
                     lichen=0.1, var=(0.04, 0.35, 0.5), wet=0.3), 4, 'ground', 8, 0.55, 'shingle')
    wrack = lambda x, y, z: np.clip(1 - np.abs(z - 0.35) / 0.12, 0, 1) * np.clip(0.3 + 2 * noise.fbm(x, y, 3, 3, 0.5, 5), 0, 1)
    veg.scatter(s, 'dry_grass', 4.0, wrack, near=3.0, far=60, falloff=12, size=0.5, tag='ground')
    bank = lambda x, y, z: noise.smoothstep(-12.5, -14.5, y)
    veg.scatter(s, 'meadow', 8.0, bank, near=3.0, far=120, falloff=25, size=0.9, tag='ground')
