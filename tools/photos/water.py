"""Water of the photo kit: the sea, lakes, rivers, canals and moats as one surface with
waves and ripples set by the wind, a roughness that breaks the reflections, colour
darkening with depth (shallows lighter and tinted by the bed), foam along the shore and
on wave crests.

Runs inside Blender. The water's depth at each vertex is worked out from the ground's
height function, so the shallows and the surf follow the shore the recipe shaped.
"""
import math

import numpy as np

import materials as mt
import meshes
import noise
import terrain

# Per wind: wave height (m), wavelength (m), ripple strength, surface roughness, foam.
WIND = {
    'calm':   dict(wave=0.0, length=8.0, ripple=0.08, rough=0.015, foam=0.0),
    'light':  dict(wave=0.06, length=6.0, ripple=0.25, rough=0.04, foam=0.05),
    'breezy': dict(wave=0.25, length=10.0, ripple=0.45, rough=0.07, foam=0.25),
    'chop':   dict(wave=0.12, length=3.5, ripple=0.7, rough=0.09, foam=0.12),
    'windy':  dict(wave=0.6, length=16.0, ripple=0.7, rough=0.1, foam=0.55),
    'storm':  dict(wave=1.2, length=24.0, ripple=1.0, rough=0.14, foam=0.9),
}


def water_material(kind, wind, deep, shallow, name, patches=0.0):
    """Open water: a dielectric surface whose colour is the light coming up from below
    (dark when deep, `shallow` over a near bed), roughened by the wind, foam where the
    'foam' attribute and the crests say. `patches` (0-1) lets the wind ruffle the surface
    unevenly: cat's-paws and glassy slicks tens to hundreds of metres across, so far water
    is not one even sheen."""
    w = WIND[wind]

    def make():
        m, g = mt.new_material(name)
        co = g.coords('Object')
        sep = g.node('ShaderNodeSeparateXYZ', co)
        stretch = g.node('ShaderNodeCombineXYZ', sep.outputs['X'], g.math('MULTIPLY', sep.outputs['Y'], 2.5),
                         sep.outputs['Z']).outputs[0]
        r1 = g.noise(stretch, 1.6, 6, 0.62)
        r2 = g.noise(co, 0.12, 4, 0.55)
        h = g.math('ADD', g.math('MULTIPLY', g.out(r1), 1.0), g.math('MULTIPLY', g.out(r2), 1.6))
        ripple, rough = w['ripple'], w['rough']
        if patches > 0:
            gust = g.noise(g.node('ShaderNodeCombineXYZ', sep.outputs['X'], g.math('MULTIPLY', sep.outputs['Y'], 2.0),
                                  0.0).outputs[0], 0.01, 6, 0.65)
            gf = g.ramp(g.out(gust), [(0.35, (1 - 0.8 * patches,) * 3), (0.65, (1 + 0.8 * patches,) * 3)])
            gf = g.node('ShaderNodeSeparateXYZ', gf).outputs['X']
            ripple = g.math('MULTIPLY', gf, w['ripple'])
            rough = g.math('MULTIPLY', gf, w['rough'])
        nrm = g.bump(h, ripple, 0.12)
        shade = g.attr('shallow').outputs['Fac']
        col = g.mix(shade, deep, shallow)
        foam = g.attr('foam').outputs['Fac']
        fn = g.noise(co, 3.0, 6, 0.7)
        # foam breaks into patches and streaks: the noise decides where within the band
        fm = g.math('GREATER_THAN', g.out(fn), g.math('SUBTRACT', 1.0, foam))
        body = g.node('ShaderNodeBsdfPrincipled', Base_Color=col, Roughness=rough, Specular=0.5,
                      Normal=nrm, Transmission=0.0, Subsurface=0.0)
        froth = g.node('ShaderNodeBsdfPrincipled', Base_Color=(0.7, 0.72, 0.72), Roughness=0.7, Specular=0.3)
        g.output(g.node('ShaderNodeMixShader', fm, body, froth))
        return m
    return mt.cached(('water', name, kind, wind, tuple(deep), tuple(shallow), patches), make)


def water(scene, level=0.0, wind='light', deep=(0.004, 0.012, 0.016), shallow=(0.03, 0.06, 0.05),
          far=9000.0, shore_foam=1.2, shallow_depth=2.0, tag='water', region=None, name='water',
          near=0.3, step_deg=0.3, kind='sea', patches=0.0, wet=None, wet_tag='ground'):
    """A water surface at `level` over the camera's view out to `far`, with waves for
    the wind, shallows where the ground (scene.height) comes within `shallow_depth`
    metres of the surface and surf in a band `shore_foam` metres deep. `region` (x0, y0,
    x1, y1) trims it to a basin (a canal, a moat, a pond); `patches` (0-1) breaks the
    far water into wind patches and slicks. `wet` is how high (m) the waves wet the shore
    above the water: a darker, glossy band on the ground within 700 m (None: the wave
    height, at most 0.3 m; 0 for none); its pixels count under `wet_tag`."""
    w = WIND[wind]
    cam = scene.camera_at
    half = scene.half_fov + math.radians(40)
    x, y, n_a, n_r = terrain.fan_points(cam[:2], scene.yaw, half, near, far, step_deg)
    x, y = x.ravel(), y.ravel()
    seed = scene.seed
    z = np.full(x.shape, level, float)
    if w['wave'] > 0:
        # a spread of wave trains round the wind's direction, longer ones higher, so the
        # surface never repeats as a pattern; the smallest ripples are in the shader
        L = w['length']
        r = noise.rng(seed, 'waves')
        wind_dir = r.uniform(0, 2 * math.pi)
        for i in range(14):
            lam = L * r.uniform(0.25, 1.0)
            a = wind_dir + r.normal(0, 0.55)
            k = 2 * math.pi / lam
            amp = w['wave'] * 0.35 * (lam / L) ** 1.2
            ph = (x * math.cos(a) + y * math.sin(a)) * k + r.uniform(0, 2 * math.pi)
            z += amp * np.sin(ph + 0.6 * np.sin(ph))
        z += w['wave'] * 0.3 * noise.fbm(x, y, L * 0.6, 4, 0.5, seed + 9)
    ground = scene.height(x, y)
    if not np.isfinite(ground).all():
        raise ValueError('the height function gives NaN or infinity under the water')
    depth = level - ground
    # waves shrink as they run into the shallows and die on the shore
    if w['wave'] > 0:
        z = level + (z - level) * np.clip(depth / (2.0 * w['wave'] + 0.5), 0.1, 1.0)
    shallow_f = np.clip(1 - depth / max(shallow_depth, 0.1), 0, 1)
    foam = np.clip(1 - depth / max(shore_foam, 0.05), 0, 1) * (depth > -0.3) * min(1.0, 0.3 + w['foam'])
    # surf comes in sets: thick in places, thin or missing in others
    foam *= np.clip(0.55 + 2.2 * noise.fbm(x, y, 25, 4, 0.55, seed + 7), 0, 1)
    if w['foam'] > 0.2:
        # a line of breakers further out where the bed shelves
        bar = np.exp(-((depth - 2.5 * shore_foam) / (0.6 * shore_foam)) ** 2) * w['foam']
        foam = np.maximum(foam, bar * np.clip(0.3 + 2.5 * noise.fbm(x, y, 18, 4, 0.55, seed + 8), 0, 1))
    if w['wave'] > 0:
        # the swash: where each wave runs up the shore and sinks away, a thin line of broken
        # white along the water's edge (the last 0.35 m of depth), on every shore the wind
        # moves at all; a lake in a light wind laps with a fainter one
        swash = np.clip(1 - depth / 0.35, 0, 1) * (depth > -0.25) * min(1.0, 0.35 + 2.5 * w['wave'])
        swash *= np.clip(0.75 + 2.0 * noise.fbm(x, y, 9, 3, 0.5, seed + 11), 0, 1)
        foam = np.maximum(foam, swash)
    if w['foam'] > 0:
        crest = np.clip((z - level) / max(w['wave'], 1e-3) - 0.25, 0, 1) * w['foam'] * 0.6
        foam = np.maximum(foam, crest * (noise.fbm(x, y, 6, 3, 0.5, seed + 4) > 0.05))
    verts = np.stack([x, y, z], 1)
    faces = meshes.grid(n_a, n_r)
    keep = None
    if region is not None:
        x0, y0, x1, y1 = region
        inside = (x >= x0) & (x <= x1) & (y >= y0) & (y <= y1)
        keep = inside[faces].any(1)
        faces = faces[keep]
    # faces under high ground are never seen; drop them to keep the mesh light
    dry = (depth < -2.0)[faces].all(1)
    faces = faces[~dry]
    runup = min(0.3, 1.0 * w['wave']) if wet is None else wet
    if runup > 0:
        _wet_band(scene, x, y, ground, level, runup, keep, n_a, n_r, seed, name, wet_tag)
    mat = water_material(kind, wind, deep, shallow, name, patches)
    return meshes.mesh_object(name, verts, faces, mat, tag=scene.tag(tag), smooth=True,
                              attrs=dict(shallow=shallow_f, foam=foam))


def _wet_band(scene, x, y, ground, level, runup, keep, n_a, n_r, seed, name, tag):
    """The ground the waves have just left: a film 3 cm over it from the water up to
    `runup` metres above it (the upper edge wandering), seen by the camera and in mirrors
    only, darkening what lies under it to 0.55 and reflecting the sky like wet sand."""
    h = ground - level
    rim = runup * np.clip(1 + 0.6 * noise.fbm(x, y, 14, 3, 0.5, seed + 13), 0.35, 1.7)
    # drying in patches toward its upper edge
    wet = np.clip(1 - h / rim, 0, 1) ** 0.7 * np.clip(0.75 + 1.5 * noise.fbm(x, y, 5, 3, 0.55, seed + 14), 0.3, 1.0)
    faces = meshes.grid(n_a, n_r)
    if keep is not None:
        faces = faces[keep]
    hf = h[faces]
    cam = scene.camera_at
    near = np.hypot(x - cam[0], y - cam[1]) < 700.0
    faces = faces[(hf.min(1) < 1.7 * runup) & (hf.max(1) > -0.3) & near[faces].all(1)]
    if not len(faces):
        return None
    used, faces = np.unique(faces, return_inverse=True)
    faces = faces.reshape(-1, 4)
    verts = np.stack([x[used], y[used], ground[used] + 0.03], 1)
    ob = meshes.mesh_object(name + '_wet', verts, faces, wet_material(), tag=scene.tag(tag), smooth=True,
                            attrs=dict(wet=wet[used]))
    ob.visible_shadow = False
    ob.visible_diffuse = False
    return ob


def wet_material():
    """A thin film of water: lets 0.55 of the ground's light through where fully wet and
    reflects the sky by Fresnel's law (water's 1.33), strongly at grazing angles."""
    def make():
        m, g = mt.new_material('wet_film')
        wt = g.attr('wet').outputs['Fac']
        tr = g.node('ShaderNodeBsdfTransparent', Color=g.mix(wt, (1.0, 1.0, 1.0), (0.55, 0.55, 0.55)))
        gl = g.node('ShaderNodeBsdfGlossy', Roughness=0.18, distribution='GGX')
        fr = g.node('ShaderNodeFresnel', IOR=1.33)
        g.output(g.node('ShaderNodeMixShader', g.math('MULTIPLY', fr.outputs[0], g.math('MULTIPLY', wt, wt)), tr, gl))
        return m
    return mt.cached(('wet_film',), make)
