"""Place 14, Herregården Egeholt: white manor house with a red tiled roof, avenue of old
oaks and a moat; late summer afternoon.

We stand on the lawn at the end of the avenue, a little south of it, where the grass
falls gently to the brim-full moat: on the left the last old oaks of the avenue with
gnarled limbs, their crowns meeting over the gravel drive, which crosses the moat on a
low brick-and-stone bridge; ahead, beyond the dark water with its reflection in it,
the white manor house three-quarter on: two storeys of tall windows under a steep
hipped roof of red tiles with dormers and chimneys, a pedimented centre over the door,
the park's limes behind; the sun low behind our left shoulder warms its front."""
import numpy as np

PLACE = 14
TEMPLATE = 'manor-across-moat'
SEED = 1414
CAMERA = dict(at=(84.0, -41.0), above=1.6, look=(124.0, 0.0, 2.4), lens=26, fstop=11, focus=45)
SKY = dict(weather='fair', sun_elevation=24.0, sun_azimuth=-150, cover=0.35, cloud_size=0.8, clarity=0.4)
FINISH = dict(kelvin=6700, exposure=-0.15, contrast=1.0, saturation=1.0)
ELEMENTS = [
    ('white manor house', 0.05, ['manor']),
    ('old oaks', 0.12, ['oaks']),
    ('moat', 0.03, ['water']),
]

LAND = 1.2                     # the avenue's lawns above the moat's water
BANK = (66.0, 97.0, 0.12)      # the lawn falls from LAND at x0 to this height at x1
ISLE = 0.9                     # the island's lawn round the house
HOUSE = (124.0, 38.0, 14.0)    # the front's x, the house's width and depth
ISLAND = (112.0, -34.0, 176.0, 34.0)
MOAT_W = 13.0
OAKS_X = np.arange(39.5, 100.0, 11.5)
OAKS_Y = 8.5


def height(x, y):
    import noise
    x0, y0, x1, y1 = ISLAND
    inside = (x > x0) & (x < x1) & (y > y0) & (y < y1)
    ring = (x > x0 - MOAT_W) & (x < x1 + MOAT_W) & (y > y0 - MOAT_W) & (y < y1 + MOAT_W)
    fall = noise.smoothstep(BANK[0], BANK[1], x)
    lawn = LAND + (BANK[2] - LAND) * fall + 0.2 * noise.fbm(x, y, 40, 3, 0.5, 2) * (1 - 0.7 * fall)
    edge = np.minimum(np.minimum(x - x0, x1 - x), np.minimum(y - y0, y1 - y))
    isle = 0.05 + (ISLE - 0.05) * noise.smoothstep(0.0, 3.5, edge) + 0.1 * noise.fbm(x, y, 30, 3, 0.5, 3)
    lawn = np.where(inside, isle, lawn)
    return np.where(ring & ~inside, -1.6, lawn)


def build(s):
    import bridges
    import noise
    import palaces
    import terrain
    import vegetation as veg
    import water
    s.height = height
    bank = lambda x, y, z: noise.smoothstep(0.25, -0.2, z)
    terrain.ground(s, height, ['grass', 'soil'], [bank], far=6000, tag='ground')
    water.water(s, 0.0, 'calm', deep=(0.006, 0.01, 0.006), shallow=(0.02, 0.025, 0.015), shore_foam=0.0, far=2000,
                patches=0.3)
    drive = [(-10.0, 0.0), (ISLAND[0] - MOAT_W - 1.0, 0.0)]
    terrain.ribbon(s, drive, 5.6, 'path', tag='ground', lift=0.03, edge=0.2)
    terrain.ribbon(s, [(ISLAND[0] + 0.5, 0.0), (HOUSE[0] - 1.0, 0.0)], 7.0, 'path', tag='ground', lift=0.03, edge=0.1)
    bridges.level_bridge(s, (ISLAND[0] - MOAT_W - 1.5, -3.4, 0.0), 0.0, MOAT_W + 3.0, 6.8,
                        arches=(((MOAT_W + 3.0) / 2, 8.0, 1.6, -0.5),), deck=0.95, foot=-2.0, parapet=0.9,
                        seed=141, tag='bridge', stone=(0.24, 0.08, 0.05), road='gravel', cutwaters=False,
                        ashlar=(0.24, 0.075))
    hx, hw, hd = HOUSE
    palaces.palace(s, (hx, hw / 2, ISLE - 0.1), -90.0, width=hw, depth=hd, floors=2, floor_h=3.9, bays=13, plinth=0.9,
                   wall_colour=(0.68, 0.67, 0.62), stone=(0.55, 0.54, 0.5), roof='hip', roof_mat='tiles',
                   roof_colour=(0.21, 0.06, 0.03), risalit=dict(width=9.0, proj=1.2, bays=3, pediment=2.6, pilasters=True),
                   win=(1.2, 2.2), dormer_count=9, seed=142, tag='manor',
                   chimney_pts=[(hw * 0.22, hd * 0.5), (hw * 0.78, hd * 0.5)])
    _oaks(s)
    _lawns(s, veg)
    del noise


def _oaks(s):
    import vegetation as veg
    rng = s.rng('avenue')
    pts = []
    for x in OAKS_X:
        for side in (-1, 1):
            px, py = x + rng.normal(0, 0.8), side * (OAKS_Y + rng.normal(0, 0.5))
            pts.append((px, py, float(height(np.array(px), np.array(py)))))
    veg.trees(s, 'oak_old', pts, height=18.0, variants=2, tag='oaks', size_var=0.12)
    park = [(x, y, ISLE) for x, y in ((170.0, 55.0), (200.0, -20.0), (190.0, 25.0), (135.0, 52.0),
                                      (215.0, 10.0), (142.0, 30.0), (230.0, -45.0))]
    veg.trees(s, 'lime', park, height=21.0, variants=2, tag='park')


def _lawns(s, veg):
    import noise
    off_drive = lambda x, y, z: noise.smoothstep(3.2, 4.0, np.abs(y)) * noise.smoothstep(0.0, 0.12, z)
    veg.sward(s, 3.5, off_drive, near=0.4, far=160, falloff=10, height=0.11, colour=(0.06, 0.09, 0.025), dead=0.18)
    veg.scatter(s, 'grass', 3.0, off_drive, near=0.4, far=60, falloff=12, size=0.8)
    veg.scatter(s, 'flowers_white', 0.6, off_drive, near=0.4, far=40, falloff=8, size=0.8)
    rank = lambda x, y, z: noise.smoothstep(0.45, 0.2, z) * noise.smoothstep(-1.2, -0.3, z) * (x > 111.0) * \
        noise.smoothstep(0.1, 0.4, noise.fbm(x, y, 12.0, 2, 0.5, 4))
    veg.scatter(s, 'reeds', 1.2, rank, near=20, far=400, falloff=80, size=0.7, tag='ground')
