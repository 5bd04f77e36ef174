"""Place 74, Bindingsværksbyen Møllerup: village of crooked half-timbered houses with
hollyhocks along a cobbled lane; summer day.

Standing in the cobbled lane we look along it as it bends gently uphill between the
houses: low half-timbered cottages, dark oak frames and lime-washed infill of white,
ochre and pale pink, each a little out of true, sagging roofs of red tile and one of
thatch, their eaves to the lane; tall hollyhocks in pink, red and white stand against
the walls and in the narrow strips of garden along the house fronts; worn, uneven
cobbles of rounded fieldstone, a gutter of flat stones, grass in the joints at the
edges; a midsummer sun high over the roofs throws the shadows across the lane."""
import numpy as np

PLACE = 74
TEMPLATE = 'village-lane-timbered'
SEED = 7474
CAMERA = dict(at=(0.0, 0.0), above=1.65, look=(40.0, 9.0, 3.2), lens=28, fstop=11, focus=14)
SKY = dict(weather='fair', sun_elevation=50.0, sun_azimuth=-140, cover=0.35, cloud_size=0.7, clarity=0.5)
FINISH = dict(kelvin=6400, exposure=0.0, contrast=1.0, saturation=1.0)
ELEMENTS = [
    ('half-timbered houses', 0.25, ['houses']),
    ('hollyhocks', 0.02, ['hollyhocks']),
    ('cobbled lane', 0.08, ['cobbles', 'ground']),
]

WALLS = [(0.62, 0.6, 0.55), (0.55, 0.42, 0.2), (0.6, 0.46, 0.42), (0.6, 0.58, 0.5), (0.5, 0.46, 0.36)]
# houses along the lane's north side (x along the lane from the start), then the south side
NORTH = [dict(width=w, depth=7.5, floors=f, floor_h=2.35, wall_colour=WALLS[c], seed=sd, roof=r, pitch=p)
         for w, f, c, sd, r, p in ((9.0, 1, 0, 741, 'tiles', 50), (7.5, 2, 1, 742, 'tiles', 48),
                                   (10.0, 1, 2, 743, 'thatch', 52), (8.0, 1, 3, 744, 'tiles', 50),
                                   (9.0, 2, 0, 745, 'tiles', 46), (8.5, 1, 4, 746, 'tiles', 50),
                                   (7.5, 1, 2, 747, 'tiles', 52), (9.5, 2, 3, 748, 'tiles', 48))]
SOUTH = [dict(width=w, depth=7.0, floors=f, floor_h=2.35, wall_colour=WALLS[c], seed=sd, roof='tiles', pitch=p)
         for w, f, c, sd, p in ((8.0, 1, 3, 751, 50), (9.5, 1, 2, 752, 48), (7.5, 2, 0, 753, 46),
                                (9.0, 1, 1, 754, 50), (8.0, 1, 4, 755, 50), (8.5, 2, 3, 756, 46),
                                (7.0, 1, 0, 757, 52), (9.0, 1, 2, 758, 50))]
LANE = 3.2                                # half the lane's width between the house fronts


def lane_y(x):
    """The lane's centre line: bending gently to the left as it climbs."""
    return 0.004 * np.maximum(x, 0) ** 2 * 0.8 + 0.5


def height(x, y):
    import terrain
    return 0.035 * np.maximum(x, -5) + terrain.rolling(0.15, 12, SEED)(x, y)


def build(s):
    import noise
    import terrain
    s.height = height
    gutter = lambda x, y, z: np.clip(1 - np.abs(np.abs(y - lane_y(x)) - LANE + 0.5) / 0.4, 0, 1)
    verge = lambda x, y, z: noise.smoothstep(LANE - 0.4, LANE + 0.4, np.abs(y - lane_y(x)))
    terrain.ground(s, height, ['cobbles', 'slabs', 'grass'], [gutter, verge], far=3000)
    on_lane = lambda x, y, z: (np.abs(y - lane_y(x)) < LANE - 0.8).astype(float)
    terrain.cobbles(s, (-5, -12, 60, 30), height, far=24, size=0.15, seed=741, mask=on_lane)
    _houses(s)
    _gardens(s)


def _houses(s):
    """Both rows, each house set a little out of true as old oak frames settle."""
    import buildings as bd
    rng = s.rng('crooked')
    for side, row, x0 in ((1, NORTH, -6.0), (-1, SOUTH, -3.0)):
        x = x0
        for h in row:
            w = h['width']
            xm = x + w / 2
            # the front follows the lane; the row on the north faces south (-y), the other north
            y = lane_y(np.array([xm]))[0] + side * (LANE + 0.3)
            slope = 2 * 0.004 * 0.8 * max(xm, 0)
            facing = np.degrees(np.arctan(slope)) + (0.0 if side > 0 else 180.0)
            ob = bd.house(s, (xm, y, s.z(xm, y) - 0.25), facing, timber=True, frame=(0.6, 0.58, 0.52),
                          plinth=0.45, cornice=False, win=(0.8, 0.95), chimneys=1, moss=0.45, tag='houses', **h)
            ob.rotation_euler = (rng.normal(0, 0.02), rng.normal(0, 0.025), ob.rotation_euler[2])
            x += w + rng.uniform(0.3, 1.2)
    # the house where the lane bends away closes the view, its front toward us
    xe = 86.0
    ye = lane_y(np.array([xe]))[0] + 2.0
    bd.house(s, (xe, ye, s.z(xe, ye) - 0.3), -75.0, width=10.0, depth=7.0, floors=2, floor_h=2.35,
             wall_colour=WALLS[2], seed=760, roof='tiles', pitch=48, timber=True, frame=(0.6, 0.58, 0.52), plinth=0.45,
             cornice=False, win=(0.8, 0.95), moss=0.45, tag='houses')


def _gardens(s):
    import noise
    import vegetation as veg
    strip = lambda x, y, z: np.clip(1 - np.abs(np.abs(y - lane_y(x)) - LANE - 0.05) / 0.3, 0, 1)
    for kind, dens in (('hollyhock_pink', 1.6), ('hollyhock_red', 1.0), ('hollyhock_white', 0.8),
                       ('hollyhock_rose', 1.0)):
        veg.scatter(s, kind, dens, lambda x, y, z: strip(x, y, z) * np.clip(2 * noise.fbm(x, y, 4, 3, 0.5, 5) + 0.6, 0, 1),
                    near=2.0, far=70, falloff=40, size=1.0, size_var=0.25, tilt=0.06, variants=3, tag='hollyhocks')
    edge = lambda x, y, z: np.clip(1 - np.abs(np.abs(y - lane_y(x)) - LANE + 0.2) / 0.35, 0, 1)
    veg.scatter(s, 'grass', 8.0, edge, near=0.5, far=50, falloff=10, size=0.7, tag='ground')
    veg.scatter(s, 'flowers_white', 1.0, edge, near=0.5, far=30, falloff=8, tag='ground')
