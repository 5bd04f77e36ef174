"""Place 33, Jættestuen på Ravnsbjerg: stone-age passage grave under a grassy mound with
big capstones; misty morning.

In the wet long grass below the mound on a misty morning: the round grave mound rises
before us, ringed at its foot by a kerb of grey boulders; a trench leads into its flank
to the low entrance, two upright stones and a lintel over a black opening; on the
mound's crown the great capstones of the chamber break through the turf; dew-grey
grass, a few thorn bushes and the shapes of trees fading into the mist behind."""
import numpy as np

PLACE = 33
TEMPLATE = 'passage-grave-mist'
SEED = 3333
CAMERA = dict(at=(7.0, -6.0), above=1.7, look=(26.0, 1.5, 0.9), lens=30, fstop=9, focus=14)
SKY = dict(weather='mist', sun_elevation=9.0, sun_azimuth=-50, cover=0.8, cloud_size=1.5)
FINISH = dict(kelvin=7000, exposure=0.15, contrast=1.04, saturation=0.85, haze_distance=140)
ELEMENTS = [
    ('passage grave mound', 0.05, ['mound']),     # its turf's blades; the soil between them counts as ground
    ('stones', 0.025, ['grave', 'capstones']),
]

MOUND = (26.0, 2.0)
RADIUS = 10.5
FACING = 200.0            # the entrance looks toward us and a little to the left
# the chamber's capstones breaking through the crown: (along, across) of the mound's
# centre in metres (along = toward the entrance), length, width, thickness, turn
CAPSTONES = [(1.6, -1.3, 3.3, 2.2, 1.0, 15), (1.0, 1.5, 3.0, 2.0, 0.9, 100),
             (-0.8, 0.2, 2.8, 1.9, 0.9, 60), (3.6, 0.2, 2.2, 1.6, 0.7, 170)]


def height(x, y):
    import monuments
    import terrain
    land = terrain.rolling(1.0, 150, SEED)(x, y) + terrain.rolling(0.1, 5, SEED + 1)(x, y)
    mound = terrain.mound(MOUND[0], MOUND[1], RADIUS * 1.05, 3.6, flat_top=0.2)(x, y)
    notch = monuments.passage_notch(MOUND, RADIUS, FACING)(x, y)
    return land + mound * (1 - notch) + notch * 0.05


def passage(x, y):
    """1 in the mouth of the stone-lined passage behind the entrance, up to where the
    mound rises over its roof (no grass grows there)."""
    fa = np.radians(FACING)
    ex, ey = MOUND[0] + (RADIUS - 1.0) * np.cos(fa), MOUND[1] + (RADIUS - 1.0) * np.sin(fa)
    along = -((x - ex) * np.cos(fa) + (y - ey) * np.sin(fa))
    across = np.abs(-(x - ex) * np.sin(fa) + (y - ey) * np.cos(fa))
    return ((along > -0.6) & (along < 1.8) & (across < 0.8)) * 1.0


def build(s):
    import monuments
    import noise
    import terrain
    import vegetation as veg
    near = lambda x, y: noise.smoothstep(RADIUS + 4.0, RADIUS + 1.0, np.hypot(x - MOUND[0], y - MOUND[1]))
    trench = lambda x, y: monuments.passage_notch(MOUND, RADIUS, FACING)(x, y) * near(x, y)
    bare = lambda x, y: np.clip(1 - passage(x, y) - trench(x, y), 0, 1)
    on = lambda x, y, z: (np.hypot(x - MOUND[0], y - MOUND[1]) < RADIUS + 0.3) * bare(x, y)
    off = lambda x, y, z: (np.hypot(x - MOUND[0], y - MOUND[1]) >= RADIUS + 0.3) * bare(x, y)
    terrain.ground(s, height, ['grass', 'soil', 'peat'], [lambda x, y, z: np.clip(trench(x, y), 0, 1),
                                                          lambda x, y, z: passage(x, y)],
                   far=5000, step_deg=0.3, tag='ground')
    veg.sward(s, 3.5, on, far=200, falloff=12, height=0.2, colour=(0.055, 0.08, 0.03), dead=0.3, tag='mound',
              name='mound_turf')
    veg.sward(s, 3.5, off, far=300, falloff=12, height=0.32, colour=(0.06, 0.085, 0.03),
              dead=0.35, tag='ground', name='meadow_turf')
    veg.scatter(s, 'meadow', 5.0, off, near=0.5, far=60, falloff=8, size=1.0,
                size_var=0.4, tag='ground')
    veg.scatter(s, 'dry_grass', 2.0, on, near=0.5, far=60, falloff=8, size=0.8, tag='mound')
    # old, lichen-crusted granite, its crystals fine at this distance
    stone = monuments.granite((0.15, 0.145, 0.135), 'grave_granite', 33, lichen=0.8, moss=0.5, grain=140.0, fleck=0.5,
                              crust=True)
    monuments.passage_grave(s, MOUND, RADIUS, facing=FACING, capstones=0, seed=33, tag='grave', material=stone)
    fa = np.radians(FACING)
    caps = []
    for a, c, L, W, T, turn in CAPSTONES:
        x = MOUND[0] + a * np.cos(fa) - c * np.sin(fa)
        y = MOUND[1] + a * np.sin(fa) + c * np.cos(fa)
        caps.append(dict(at=(x, y, s.z(x, y) - 0.2 * T), size=(L, W, T), turn=turn, boxy=0.45, cuts=3, rough=0.06,
                         sink=0.0, lean=(0.06 * a, -0.05 * c)))
    monuments.stones(s, caps, stone, 331, 'capstones', 'capstones')
    rng = s.rng('trees')
    thorns = [(MOUND[0] + 13, MOUND[1] + 9), (MOUND[0] - 9, MOUND[1] + 14), (MOUND[0] + 16, MOUND[1] - 8)]
    veg.trees(s, 'hawthorn', [(x, y, s.z(x, y)) for x, y in thorns], height=5.0, variants=2)
    far = [(x, y, s.z(x, y)) for x, y in zip(rng.uniform(38, 120, 56), rng.uniform(-70, 90, 56))]
    veg.trees(s, 'oak', far, height=16.0, variants=2)
    del noise
