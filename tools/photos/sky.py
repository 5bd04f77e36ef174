"""Sky and weather for the photo kit: a physical sky, the sun, painted clouds lit by the
sun, and the weather presets a recipe names.

Runs inside Blender. The clouds are painted in the world shader (no volume): a cover
field on a layer a few hundred metres deep, 0.5-3.5 km up by the kind of cloud
(`CLOUDS`: cumulus, stratocumulus, cumulonimbus, stratus, altocumulus), seen by marching
the view ray through the layer in 3-8 steps, so a cloud is a dome with a flat base and
heaped sides instead of a smear along the view. Each step is lit where the cloud falls
away toward the sun and higher up (sunlit tops with crisp edges, grey bases, frayed
shaded sides), and the clouds fade into the horizon haze. The camera and mirrors see
the full sky; the light the sky casts on the scene comes from a smooth version of it.
"""
import math
import statistics

import bpy

import noise
from materials import Graph

# Per weather: the kind of cloud (CLOUDS), cloud cover (0-1), edge softness, cloud size
# (km), base darkness (0-1), sky and sun strength, dust (Nishita), haze distance (m) for
# the finish, and the high veil.
WEATHER = {
    'clear':    dict(kind='cumulus', cover=0.12, soft=0.08, size=1.6, dark=0.25, sky=0.22, sun=17.0, dust=0.6, haze=9000, veil=0.0),
    'fair':     dict(kind='cumulus', cover=0.38, soft=0.10, size=1.3, dark=0.35, sky=0.22, sun=16.0, dust=1.0, haze=7000, veil=0.1),
    'breezy':   dict(kind='cumulus', cover=0.45, soft=0.07, size=0.9, dark=0.40, sky=0.22, sun=16.0, dust=0.8, haze=9000, veil=0.05),
    'broken':   dict(kind='stratocumulus', cover=0.58, soft=0.10, size=1.2, dark=0.50, sky=0.2, sun=13.0, dust=0.8, haze=5000, veil=0.2),
    'golden':   dict(kind='cumulus', cover=0.25, soft=0.10, size=1.4, dark=0.50, sky=0.18, sun=16.0, dust=1.6, haze=6000, veil=0.15),
    'hazy':     dict(kind='altocumulus', cover=0.30, soft=0.25, size=2.0, dark=0.20, sky=0.24, sun=8.0, dust=4.0, haze=1800, veil=0.5),
    'overcast': dict(kind='stratus', cover=0.97, soft=0.30, size=1.8, dark=0.55, sky=0.3, sun=0.25, dust=2.0, haze=3500, veil=0.6),
    'stormy':   dict(kind='cumulonimbus', cover=0.72, soft=0.12, size=1.6, dark=0.80, sky=0.16, sun=11.0, dust=2.0, haze=4000, veil=0.3),
    'mist':     dict(kind='stratus', cover=0.85, soft=0.35, size=2.0, dark=0.30, sky=0.3, sun=2.5, dust=5.0, haze=260, veil=0.7),
    'rain':     dict(kind='stratus', cover=1.0, soft=0.30, size=1.5, dark=0.70, sky=0.25, sun=0.08, dust=3.0, haze=1400, veil=0.8),
    'snow':     dict(kind='stratocumulus', cover=0.55, soft=0.15, size=1.4, dark=0.30, sky=0.24, sun=13.0, dust=1.0, haze=4000, veil=0.2),
    'dusk':     dict(kind='altocumulus', cover=0.30, soft=0.10, size=1.5, dark=0.60, sky=0.5, sun=8.0, dust=1.0, haze=5000, veil=0.2),
    'night':    dict(kind='altocumulus', cover=0.20, soft=0.10, size=1.5, dark=0.90, sky=0.06, sun=0.0, dust=1.0, haze=6000, veil=0.1),
}

# Cloud kinds: the layer's base (m) and depth (times the cloud size), the shape field's
# detail and roughness, the billows' scale (per cloud size), depth and distortion, rolls
# (stretch across the wind), how domed the tops are (below 1: steep sides, flat bases),
# edge softness (times the preset's), how much brighter the upper parts are, how much
# the cover clumps, how much sun the flat base keeps (0-1), and the steps the view ray takes through the layer.
CLOUDS = {
    'cumulus':       dict(base=1200, depth=0.4, detail=2.5, rough=0.5, bscale=4.0, billow=0.5, dist=0.4,
                          rolls=1.0, dome=0.5, soft=1.0, lift=1.0, clump=0.03, flat=0.2, steps=4),
    'stratocumulus': dict(base=1000, depth=0.25, detail=3.0, rough=0.55, bscale=3.5, billow=0.45, dist=0.3,
                          rolls=1.8, dome=0.8, soft=1.2, lift=0.6, clump=0.02, flat=0.4, steps=4),
    'cumulonimbus':  dict(base=900, depth=0.6, detail=2.5, rough=0.5, bscale=3.0, billow=0.4, dist=0.4,
                          rolls=1.0, dome=0.6, soft=1.0, lift=0.9, clump=0.08, flat=0.1, steps=8),
    'stratus':       dict(base=500, depth=0.15, detail=3.0, rough=0.55, bscale=3.0, billow=0.3, dist=0.0,
                          rolls=1.3, dome=1.0, soft=1.0, lift=0.3, clump=0.02, flat=0.5, steps=3),
    'altocumulus':   dict(base=3500, depth=0.15, detail=3.0, rough=0.6, bscale=5.0, billow=0.5, dist=0.3,
                          rolls=1.5, dome=0.8, soft=1.0, lift=0.4, clump=0.03, flat=0.5, steps=3),
}


def sun_direction(elevation, azimuth, view_yaw):
    """Unit vector toward the sun. `azimuth` is in degrees from the view direction,
    positive to the right; 0 is straight into the sun, 180 is the sun at the back."""
    yaw = view_yaw - math.radians(azimuth)
    el = math.radians(elevation)
    return (math.cos(el) * math.cos(yaw), math.cos(el) * math.sin(yaw), math.sin(el))


def sun_colour(elevation):
    """The sun's colour through the air at that elevation (degrees), linear RGB."""
    e = max(elevation, 0.0)
    if e > 30:
        return (1.0, 0.96, 0.9)
    t = e / 30.0
    return (1.0, 0.62 + 0.34 * t ** 0.6, 0.32 + 0.58 * t ** 0.8)


def sky_setup(preset, elevation, azimuth, view_yaw, seed, cover=None, size=None, clarity=0.0, soft=None,
              dark=None):
    """Makes the world (sky with clouds) and the sun lamp; returns the weather record
    with the values the finish needs (haze distance and density). `clarity` (0-1) clears
    the air of a fine day after rain: a deeper blue, a narrower pale band at the
    horizon, less dust, cloud bases lit by the bright ground instead of dark. `soft`
    and `dark` override the preset's cloud edge softness and base darkness (a grey day
    of lumpy stratocumulus rather than a smooth lid: overcast with soft=0.12)."""
    w = dict(WEATHER[preset])
    w['name'] = preset
    if soft is not None:
        w['soft'] = soft
    if dark is not None:
        w['dark'] = dark
    w['clarity'] = clarity
    w['dust'] = w['dust'] * (1 - 0.6 * clarity)
    if cover is not None:
        w['cover'] = cover
    if size is not None:
        w['size'] = size
    d = sun_direction(elevation, azimuth, view_yaw)
    _world(w, d, elevation, seed)
    _sun_lamp(w, d, elevation)
    return w


def _sun_lamp(w, d, elevation):
    if w['sun'] <= 0 or elevation < -1:
        return
    ld = bpy.data.lights.new('sun', 'SUN')
    fade = min(1.0, max(0.0, (elevation + 1) / 6.0))
    ld.energy = w['sun'] * fade
    ld.color = sun_colour(elevation)
    ld.angle = math.radians(0.6 if w['cover'] < 0.8 else 8.0)
    ob = bpy.data.objects.new('sun', ld)
    # the lamp shines along its -z axis
    x, y, z = d
    ob.rotation_mode = 'XYZ'
    ob.rotation_euler = (math.acos(max(-1, min(1, z))), 0.0, math.atan2(y, x) + math.pi / 2)
    bpy.context.scene.collection.objects.link(ob)


def _world(w, d, elevation, seed):
    """The world: the sky with its clouds and the sun's glow for what the camera sees
    (and water and glass reflect), and a smooth version of the same, the clouds as their
    mean, for the light the sky casts (cheaper, and free of the sun disc's fireflies)."""
    world = bpy.data.worlds.new('sky')
    bpy.context.scene.world = world
    world.use_nodes = True
    g = Graph(world.node_tree)
    g.nodes.clear()
    sky = g.node('ShaderNodeTexSky', sky_type='NISHITA', sun_disc=False,
                 sun_elevation=math.radians(max(elevation, -3.0)),
                 sun_rotation=math.atan2(d[0], d[1]), altitude=50.0,
                 air_density=1.0, dust_density=w['dust'], ozone_density=1.0)
    sky_col = sky.outputs[0]
    if elevation < 0:
        # below the horizon the sky model darkens to nothing; keep a deep blue dusk
        dusk = (0.02, 0.03, 0.07) if w.get('name') != 'night' else (0.002, 0.003, 0.008)
        sky_col = g.mix(0.5, sky_col, dusk, 'ADD')
    sky_col = _horizon_haze(g, sky_col, min(1.0, max(0.0, (elevation - 4.0) / 16.0)), w.get('clarity', 0.0))
    sky_col = g.mix(1.0, sky_col, (w['sky'],) * 3, 'MULTIPLY')
    view, cheap = _clouds(g, w, d, elevation, seed, sky_col)
    view, cheap = _sun_glow(g, view, cheap, w, d, elevation)
    bg_view = g.node('ShaderNodeBackground', Color=view, Strength=1.0)
    bg_light = g.node('ShaderNodeBackground', Color=cheap, Strength=1.0)
    lp = g.node('ShaderNodeLightPath')
    seen = g.math('MAXIMUM', lp.outputs['Is Camera Ray'], lp.outputs['Is Glossy Ray'])
    # a mix of shaders skips the branch it does not need
    mix = g.node('ShaderNodeMixShader', seen, bg_light, bg_view)
    out = g.node('ShaderNodeOutputWorld', target='ALL')
    g.links.new(mix.outputs[0], out.inputs['Surface'])


def _direction(g):
    dirv = g.node('ShaderNodeVectorMath', g.node('ShaderNodeTexCoord').outputs['Generated'],
                  operation='NORMALIZE').outputs[0]
    return dirv, g.node('ShaderNodeSeparateXYZ', dirv)


def _sun_glow(g, view, cheap, w, d, elevation):
    """The sun as the camera sees it: a small burning disc with a glow round it, hidden
    by the cloud in front of it (its thin edges lit: the silver lining); the light the
    sky casts keeps only the wide glow. Only for a sun that shows."""
    col, alpha = view
    if w['sun'] <= 0.5 or elevation < -1:
        return col, cheap
    dirv, _ = _direction(g)
    c = g.math('MAXIMUM', g.node('ShaderNodeVectorMath', dirv, d, operation='DOT_PRODUCT').outputs['Value'], 0.0)
    sc = sun_colour(elevation)
    k = w['sun'] * min(1.0, (elevation + 1) / 6.0) * 0.05
    disc = g.math('MULTIPLY', g.math('GREATER_THAN', c, 0.99996), 400.0)
    tight = g.math('MULTIPLY', g.math('POWER', c, 400.0), 6.0)
    wide = g.math('MULTIPLY', g.math('POWER', c, 12.0), 0.6)
    clear_of = g.math('SUBTRACT', 1.0, g.math('MULTIPLY', alpha, 0.92))
    edge = g.math('MULTIPLY', g.math('MULTIPLY', alpha, g.math('SUBTRACT', 1.0, alpha)), 4.0)
    seen = g.math('ADD', g.math('MULTIPLY', g.math('ADD', g.math('ADD', disc, tight), wide), clear_of),
                  g.math('MULTIPLY', g.math('ADD', tight, wide), edge))
    glow = lambda amount: g.node('ShaderNodeVectorMath', sc, Scale=g.math('MULTIPLY', amount, k),
                                 operation='SCALE').outputs[0]
    col = g.mix(1.0, col, glow(seen), 'ADD')
    cheap = g.mix(1.0, cheap, glow(g.math('MULTIPLY', wide, 1.0 - 0.7 * w['cover'])), 'ADD')
    return col, cheap


def _horizon_haze(g, sky_col, amount, clarity=0.0):
    """The clear sky a camera sees by day: a paler, less saturated blue than the bare
    model, whitening into a milky band at the horizon. `amount` 0 (a low sun, whose
    colours are the point) .. 1; `clarity` keeps more of the blue."""
    dirv = g.node('ShaderNodeVectorMath', g.node('ShaderNodeTexCoord').outputs['Generated'],
                  operation='NORMALIZE').outputs[0]
    dz = g.node('ShaderNodeSeparateXYZ', dirv).outputs['Z']
    band = g.math('POWER', g.math('SUBTRACT', 1.0, g.math('ABSOLUTE', dz), clamp=True), 10.0 + 14.0 * clarity)
    sat = g.math('SUBTRACT', 1.0 - 0.18 * amount * (1 - clarity) + 0.15 * clarity,
                 g.math('MULTIPLY', band, 0.55 * amount * (1 - 0.4 * clarity)))
    out = g.node('ShaderNodeHueSaturation', Hue=0.5, Saturation=sat, Value=1.0, Color=sky_col).outputs[0]
    if clarity > 0:
        # clean air leaves the horizon a cool pale blue, not the dust's cream
        out = g.mix(g.math('MULTIPLY', band, clarity), out, (0.8, 0.93, 1.2), 'MULTIPLY')
    return out


def cloud_colours(w, elevation):
    """The radiance of a cloud's sunlit side and of its shaded base (linear RGB): the
    sunlit side about a fifth of the sun's irradiance in its colour, the base lit by the
    sky and the ground, darker under thick weather, lighter on a clear day; after sunset
    a glow of the sun's last colour over dark blue-grey."""
    clear = w.get('clarity', 0.0)
    if elevation <= 0:
        sc = sun_colour(0.0)
        lit = tuple(0.2 * c for c in sc)
        base = tuple(c * w['sky'] / 0.5 for c in (0.08, 0.08, 0.11))
        return lit, base
    sun = w['sun'] * min(1.0, (elevation + 1) / 6.0)
    lit = tuple(0.2 * sun * c for c in sun_colour(elevation))
    amb = w['sky'] * 3.2 * (1 - 0.6 * w['dark']) * (1 + 0.5 * clear) + 0.018 * sun
    low = min(1.0, elevation / 12.0)
    base = tuple(c * amb * (0.55 + 0.45 * low) for c in (0.60, 0.63, 0.70))
    return lit, base


def _clouds(g, w, d, elevation, seed, sky_col):
    """The cloud layer over the sky colour: a cover field on a layer `base` metres up and
    `depth` deep, each cloud a dome as tall as its field rises over the threshold, seen by
    marching the view ray through the layer in a few steps (so near the horizon clouds
    show their sides, heaped one behind the other, instead of smearing into streaks). A
    step is lit when the cloud falls away toward the sun and higher in the cloud; bases
    stay flat and grey, thin edges let light through. Returns ((colour, alpha) seen,
    colour for the light the sky casts)."""
    kind = CLOUDS[w.get('kind', 'cumulus')]
    cover = max(0.0, min(1.0, w['cover']))
    dirv, sep = _direction(g)
    dz = g.math('MAXIMUM', sep.outputs['Z'], 0.012)
    clear = w.get('clarity', 0.0)
    fade = g.math('MULTIPLY', g.math('SUBTRACT', sep.outputs['Z'], 0.01), 9.0 * (1 + 5.0 * clear), clamp=True)
    lit_col, base_col = cloud_colours(w, elevation)
    mean = tuple(0.4 * a + 0.6 * b for a, b in zip(lit_col, base_col))
    cheap = g.mix(g.math('MULTIPLY', fade, cover), sky_col, mean)
    if cover <= 0.0:
        return (sky_col, 0.0), cheap
    # the field's plane: the ray's reach per metre of height, turned and stretched into rolls
    rot = noise.rng(seed, 'cloud rolls').uniform(0, math.pi)
    ca, sa = math.cos(rot), math.sin(rot)
    rx = g.math('DIVIDE', sep.outputs['X'], dz)
    ry = g.math('DIVIDE', sep.outputs['Y'], dz)
    u = g.math('MULTIPLY', g.math('ADD', g.math('MULTIPLY', rx, ca), g.math('MULTIPLY', ry, sa)), 1.0 / kind['rolls'])
    v = g.math('SUBTRACT', g.math('MULTIPLY', ry, ca), g.math('MULTIPLY', rx, sa))
    q = g.node('ShaderNodeCombineXYZ', u, v, 0.0).outputs[0]
    zoff = (0.0, 0.0, seed % 97 * 1.7)
    size_m = 1000.0 * w['size']
    # the sun's side: a step a little toward the sun, in the same turned plane
    hx, hy = d[0], d[1]
    hn = math.hypot(hx, hy) or 1.0
    reach = 0.12 * size_m
    off = ((hx * ca + hy * sa) / hn * reach / kind['rolls'] / size_m, (hy * ca - hx * sa) / hn * reach / size_m, 0.0)
    spread = 0.09
    thr = 0.5 + 0.082 * _probit(1.0 - cover)
    # clumps: the cover itself varies over a few kilometres
    p0 = g.node('ShaderNodeVectorMath', g.node('ShaderNodeVectorMath', q, Scale=kind['base'] / size_m * 0.3,
                                                   operation='SCALE').outputs[0], zoff, operation='ADD').outputs[0]
    clump = g.out(g.noise(p0, 1.0, 2.0, 0.5))
    thr_eff = g.math('SUBTRACT', thr + 0.5 * kind['clump'], g.math('MULTIPLY', clump, kind['clump']))
    steps = kind['steps']
    depth = kind['depth'] * size_m
    acc_a, acc_c = 0.0, None
    soft = max(w['soft'], 0.03) * kind['soft']
    # each camera sample takes the steps at its own offset (a white noise of the ray's
    # exact direction), so the samples of a pixel fill the layer without terraces
    jit = g.node('ShaderNodeTexWhiteNoise', g.node('ShaderNodeVectorMath', dirv, (1e4, 1e4, 1e4), operation='MULTIPLY').outputs[0],
                 noise_dimensions='3D').outputs['Value']
    for k in range(steps):
        tk = g.math('MULTIPLY', g.math('ADD', jit, float(k)), 1.0 / steps)
        t = (k + 0.5) / steps
        hk = g.math('ADD', kind['base'] / size_m, g.math('MULTIPLY', tk, depth / size_m))
        p = g.node('ShaderNodeVectorMath', g.node('ShaderNodeVectorMath', q, Scale=hk, operation='SCALE').outputs[0],
                   zoff, operation='ADD').outputs[0]
        ps = g.node('ShaderNodeVectorMath', p, off, operation='ADD').outputs[0]
        # the cloud's shape from a smooth field (its tops as high as it rises over the
        # threshold), its surface billowed by a noise of all three dimensions, so the
        # sides seen near the horizon are heaped, not drawn out along the ray
        f = g.out(g.noise(p, 1.0, kind['detail'], kind['rough']))
        fs = g.out(g.noise(ps, 1.0, max(0.0, kind['detail'] - 1.5), kind['rough']))
        p3 = g.node('ShaderNodeCombineXYZ', g.node('ShaderNodeSeparateXYZ', p).outputs['X'],
                    g.node('ShaderNodeSeparateXYZ', p).outputs['Y'], hk).outputs[0]
        bl = g.out(g.noise(p3, kind['bscale'], 2, 0.6, dist=kind['dist']))
        e = g.math('DIVIDE', g.math('SUBTRACT', f, thr_eff), spread)
        es = g.math('DIVIDE', g.math('SUBTRACT', fs, thr_eff), spread)
        top = g.math('POWER', g.math('MAXIMUM', e, 0.0), kind['dome'])
        lump = g.math('MULTIPLY', g.math('SUBTRACT', bl, 0.5), kind['billow'])
        if elevation > 0:
            side = g.math('MULTIPLY', g.math('SUBTRACT', e, es), 1.4)
            thin = g.math('MULTIPLY', g.math('SUBTRACT', 1.0, g.math('MULTIPLY', e, 1.6, clamp=True)), 0.35)
            knob = g.math('MULTIPLY', lump, 1.6)
            lit = g.math('ADD', g.math('ADD', g.math('ADD', side, thin), knob),
                         g.math('ADD', g.math('MULTIPLY', tk, kind['lift']), 0.3 * clear), clamp=True)
            # the lowest part of the layer is the flat base, lit only by the sky and ground
            lit = g.math('MULTIPLY', lit, g.math('ADD', kind['flat'], g.math('MULTIPLY', tk, 4.0)), clamp=True)
        else:
            # after sunset: lit from below by the sun under the horizon
            side = g.math('MULTIPLY', g.math('SUBTRACT', e, es), 0.8)
            lit = g.math('ADD', side, 0.25, clamp=True)
        # the edge: crisp where the sun falls on the cloud, frayed on its shaded side
        sharp = g.math('ADD', 1.25, g.math('MULTIPLY', g.math('MULTIPLY', side, 3.0, clamp=True), -0.85))
        a = g.math('DIVIDE', g.math('ADD', g.math('SUBTRACT', top, tk), lump), g.math('MULTIPLY', sharp, soft))
        a = g.math('MINIMUM', g.math('MAXIMUM', a, 0.0), 1.0)
        c = g.mix(lit, base_col, lit_col)
        if w['dark'] > 0.45:
            # thick weather: the cores go dark underneath
            core = g.math('MULTIPLY', g.math('SUBTRACT', e, 0.8), (w['dark'] - 0.3) * (1 - t) * (1 - 0.7 * clear), clamp=True)
            c = g.mix(core, c, tuple(0.3 * b for b in base_col))
        wgt = g.math('MULTIPLY', a, 1.0 - acc_a if isinstance(acc_a, float) else g.math('SUBTRACT', 1.0, acc_a))
        cw = g.node('ShaderNodeVectorMath', c, Scale=wgt, operation='SCALE').outputs[0]
        acc_c = cw if acc_c is None else g.node('ShaderNodeVectorMath', acc_c, cw, operation='ADD').outputs[0]
        acc_a = wgt if isinstance(acc_a, float) else g.math('ADD', acc_a, wgt)
    # high thin veil (cirrus), under the heaped clouds
    veil = g.noise(g.node('ShaderNodeVectorMath', q, (0.3 * 8000 / size_m, 1.2 * 8000 / size_m, 1.0),
                          operation='MULTIPLY').outputs[0], 0.25, 6, 0.6)
    vd = g.math('MULTIPLY', g.math('MULTIPLY', g.math('SUBTRACT', g.out(veil), 0.45), 3.0 * w['veil'], clamp=True), fade)
    out = g.mix(g.math('MULTIPLY', vd, 0.8), sky_col, tuple(0.5 * a + 0.5 * b for a, b in zip(lit_col, base_col)))
    amt = g.math('MULTIPLY', acc_a, fade)
    out = g.mix(1.0, g.mix(amt, out, (0, 0, 0)), g.node('ShaderNodeVectorMath', acc_c, Scale=fade, operation='SCALE').outputs[0], 'ADD')
    return (out, amt), cheap


def _probit(p):
    """The standard normal quantile (for the cover threshold)."""
    p = min(max(p, 1e-4), 1 - 1e-4)
    return statistics.NormalDist().inv_cdf(p)
