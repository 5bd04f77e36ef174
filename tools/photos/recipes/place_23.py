"""Place 23, Høje Klint: high clay cliff above the western sea with a narrow beach below;
overcast afternoon, dramatic clouds.

From the narrow beach near the water's edge we look along the foot of the cliff: 40 m of
brown, ochre and blue-grey clay rising on our left, a bare scarp under the turf at the top, slumped
terraces half grown over with grass and scrub in the middle, gullies cut down it and a
steep raw toe where the sea undercuts it; a narrow grey beach at its foot strewn with
boulders washed out of the clay, the sea breaking white along it, and a heavy sky of
dark cloud banks with brighter gaps over the sea."""
import numpy as np

PLACE = 23
TEMPLATE = 'clay-cliff-beach-level'
SEED = 2323
CAMERA = dict(at=(0.0, -14.0), above=1.6, look=(200.0, 0.0, 9.0), lens=28, fstop=11, focus=60)
SKY = dict(weather='stormy', sun_elevation=22.0, sun_azimuth=60, cover=0.84, cloud_size=0.7)
FINISH = dict(kelvin=6700, exposure=0.0, contrast=1.1, saturation=0.92)
ELEMENTS = [
    ('clay cliff', 0.14, ['cliff']),
    ('narrow beach and sea', 0.12, ['water', 'beach', 'ground']),
]

TOP = 40.0            # the land's height above the sea
FACE = 6.0            # the cliff face stands this far inland of its foot line
APRON = 6.0           # the slumped clay piled against its foot, about this high
LEAN = 13.0           # the face's top stands this much further inland than its foot


def coast(x):
    """The cliff foot's y at x (land at greater y): the coast runs ahead of us and
    bends gently seaward in the distance, so the far cliff turns its face to us."""
    import noise
    return 4.0 - 0.00005 * np.maximum(x, 0) ** 2 + 6 * noise.fbm(x, 0 * x, 60, 3, 0.5, 7)


def inland(x, y):
    """Metres inland from the cliff foot, roughly across the coast."""
    slope = coast(x + 0.5) - coast(x - 0.5)
    return (y - coast(x)) / np.sqrt(1 + slope ** 2)


def height(x, y):
    """The beach, the slumped apron of fallen clay at the cliff's foot, and the land on
    top (the cliff's face itself is a wall of its own)."""
    import noise
    e = inland(x, y)
    top = TOP + 3 * noise.fbm(x, y, 200, 4, 0.5, 2) + 0.4 * noise.fbm(x, y, 6, 3, 0.5, 3)
    apron = APRON * (0.5 + noise.fbm(x, 0 * x, 35, 4, 0.5, 4)) * noise.smoothstep(-2, FACE, e) \
        + 0.8 * noise.fbm(x, y, 4, 3, 0.5, 5)
    beach = 1.7 + 0.055 * e + 0.15 * noise.fbm(x, y, 8, 3, 0.5, 6)
    ground = np.maximum(beach, np.where(e > -2, apron, -9))
    return np.where(e > FACE + LEAN + 3, top, np.where(e > -25, np.maximum(ground, -0.6), -0.6 + 0.04 * (e + 25)))


def build(s):
    import seaside
    import terrain
    import water
    s.height = height
    terrain.ground(s, height, ['grass', 'beach_sand', 'gravel', 'wet_sand', 'clay'], _masks(), far=9000, tag='ground')
    water.water(s, 0.0, 'windy', deep=(0.01, 0.025, 0.025), shallow=(0.05, 0.07, 0.06), shore_foam=2.0,
                shallow_depth=3.0, patches=0.5)
    xs = np.arange(-80.0, 900.0, 3.0)
    plan = np.stack([xs, coast(xs) + FACE], 1)      # walked away from us, the land on the left
    tops = lambda d: TOP + 1.0 + 2 * np.sin(d / 90.0)
    terrain.cliff_face(s, plan, tops, base=-1.0, material=seaside.clay_material(), rough=5.0, seed=23, step=0.7,
                       strata=1.5, lean=LEAN, lumps=2.5)
    _vegetation(s)
    _boulders(s)


def _masks():
    import noise

    def beach(x, y, z):
        return noise.smoothstep(FACE - 1, FACE - 3, inland(x, y)) * noise.smoothstep(9, 5, z)

    def shingle(x, y, z):
        return beach(x, y, z) * np.clip(0.5 + 3 * noise.fbm(x, y, 12, 4, 0.5, 13), 0, 1) * noise.smoothstep(0.5, 1.5, z)

    def wet(x, y, z):
        # the wet sand left by the falling tide, and damp bands of old tide lines above it
        e = inland(x, y)
        bands = 0.5 * noise.smoothstep(0.6, 0.9, np.sin(e / 1.9 + 3 * noise.fbm(x, y, 25, 3, 0.5, 14)) * 0.5 + 0.5)
        return np.maximum(noise.smoothstep(0.9, 0.35, z), bands * noise.smoothstep(FACE - 5, FACE - 9, e))

    def slump(x, y, z):
        e = inland(x, y)
        return noise.smoothstep(-1, 2, e) * noise.smoothstep(FACE + 2, FACE, e) * \
            np.clip(0.4 + 3 * noise.fbm(x, y, 6, 4, 0.5, 11), 0, 1)
    return [beach, shingle, wet, slump]


def _vegetation(s):
    import noise
    import vegetation as veg
    # the turf along the brink, its long grass hanging over the edge against the sky
    brink = lambda x, y, z: noise.smoothstep(TOP - 4, TOP - 1, z) * noise.smoothstep(FACE + LEAN + 16, FACE + LEAN + 4,
                                                                                   inland(x, y))
    veg.scatter(s, 'meadow', 1.5, brink, near=20, far=900, falloff=900, size=2.2, size_var=0.5, tag='cliff')
    veg.scatter(s, 'dry_grass', 1.5, brink, near=20, far=900, falloff=900, size=2.0, size_var=0.5, tag='cliff')

    def apron(x, y, z):
        e = inland(x, y)
        return noise.smoothstep(0, 2, e) * noise.smoothstep(FACE + 2, FACE, e) * \
            np.clip(0.2 + 3 * noise.fbm(x, y, 10, 3, 0.5, 12), 0, 1) * noise.smoothstep(1.5, 3, z)
    veg.scatter(s, 'dry_grass', 6.0, apron, near=5, far=600, falloff=60, size=1.2, size_var=0.5, tag='cliff')
    veg.scatter(s, 'meadow', 4.0, apron, near=5, far=600, falloff=60, size=1.0, size_var=0.5, tag='cliff')


def _boulders(s):
    import materials as mt
    import noise
    import terrain
    import vegetation as veg
    on_beach = lambda x, y, z: noise.smoothstep(-0.2, 0.5, z) * noise.smoothstep(5, 2, z)
    pts = veg.scatter_points(s, 0.05, on_beach, near=3, far=600, falloff=60, seed_name='boulders')
    rng = s.rng('boulders')
    # stones lie in strands and drifts where the waves left them, few between
    strands = lambda x, y, z: on_beach(x, y, z) * np.clip(0.15 + 2.5 * noise.fbm(x, y, 9, 4, 0.55, 16), 0, 1)
    stones = veg.scatter_points(s, 40.0, strands, near=0.5, far=60, falloff=5, seed_name='stones')
    terrain.boulders(s, stones, rng.lognormal(-2.6, 0.5, len(stones)),
                     mt.stone((0.17, 0.16, 0.15), 'beach_stone', 6.0, 231, lichen=0.0, var=(0.05, 0.35, 0.55)),
                     231, 'beach', 8, 0.6, 'stones')
    terrain.boulders(s, pts, rng.lognormal(-0.5, 0.6, len(pts)),
                     mt.stone((0.2, 0.19, 0.18), 'erratic', 1.5, 23, lichen=0.1, wet=0.6, var=(0.05, 0.3, 0.5)),
                     23, 'beach', 8, 0.7, 'erratics')
