"""The seasons in the photo kit: hoar frost on grass and ground, snow lying on the ground
and on roofs, and the plants in their winter and autumn state.

Runs inside Blender. Importing it adds its ground surfaces to terrain.SURFACES
(`frost`, `frosty_soil`, `snow_crust`) and its plant kinds to vegetation.PLANTS
(`frosted_grass`, `winter_grass`, `snowy_tuft`), so a recipe names them like any other.
"""
import numpy as np

import materials as mt
import terrain
import vegetation as veg


def _s_frost(g, co):
    """Grass under hoar frost: pale blue-grey white over dull green, the rime thinner
    where the grass stands taller and in patches the low sun has already reached."""
    n1 = g.noise(co, 0.3, 6, 0.6)
    n2 = g.noise(co, 2.5, 5, 0.6)
    n3 = g.noise(co, 12.0, 3, 0.6)
    green = g.mix(g.out(n2), (0.05, 0.07, 0.03), (0.09, 0.1, 0.05))
    rime = g.mix(g.out(n3), (0.42, 0.45, 0.48), (0.6, 0.63, 0.66))
    cover = g.ramp(g.out(n1), [(0.3, (0.35, 0.35, 0.35)), (0.6, (0.85, 0.85, 0.85))])
    cover = g.node('ShaderNodeSeparateXYZ', cover).outputs['X']
    col = g.mix(cover, green, rime)
    col = g.mix(0.4, col, g.ramp(g.out(n3), [(0.3, (0.8, 0.8, 0.8)), (0.7, (1.1, 1.1, 1.1))]), 'MULTIPLY')
    return col, 0.85, g.math('ADD', g.out(n2), g.math('MULTIPLY', g.out(n3), 0.5))


def _s_frosty_soil(g, co):
    col, r, h = terrain.SURFACES['soil'](g, co)
    n = g.noise(co, 6.0, 4, 0.6)
    col = g.mix(g.math('MULTIPLY', g.math('GREATER_THAN', g.out(n), 0.45), 0.6), col, (0.45, 0.47, 0.5))
    return col, r, h


def _s_snow_crust(g, co):
    """Old snow: wind-carved ripples and sastrugi, sparkle of crust, blue in the hollows."""
    n1 = g.noise(co, 0.4, 6, 0.6)
    n2 = g.noise(co, 3.0, 5, 0.6)
    rip = g.node('ShaderNodeTexWave', Vector=co, Scale=0.8, Distortion=8.0, Detail=3, wave_type='BANDS')
    col = g.ramp(g.out(n1), [(0.3, (0.6, 0.64, 0.72)), (0.7, (0.8, 0.82, 0.86))])
    col = g.mix(0.3, col, g.ramp(g.out(n2), [(0.3, (0.88, 0.9, 0.95)), (0.7, (1.05, 1.04, 1.02))]), 'MULTIPLY')
    h = g.math('ADD', g.out(n2), g.math('MULTIPLY', g.out(rip), 0.6))
    return col, 0.45, h


terrain.SURFACES.setdefault('frost', _s_frost)
terrain.SURFACES.setdefault('frosty_soil', _s_frosty_soil)
terrain.SURFACES.setdefault('snow_crust', _s_snow_crust)

veg.PLANTS.setdefault('frosted_grass', (veg.tuft_mesh, dict(height=0.3, blades=22, droop=0.35), lambda: [
    mt.foliage((0.3, 0.32, 0.33), 'frosted_blade', 0.15, (0.03, 0.2, 0.25))]))
veg.PLANTS.setdefault('winter_grass', (veg.tuft_mesh, dict(height=0.4, droop=0.6), lambda: [
    mt.foliage((0.17, 0.15, 0.09), 'winter_blade', 0.2, (0.03, 0.25, 0.3))]))
veg.PLANTS.setdefault('snowy_tuft', (veg.tuft_mesh, dict(height=0.25, blades=14, droop=0.7), lambda: [
    mt.foliage((0.5, 0.52, 0.55), 'snowy_blade', 0.1, (0.02, 0.1, 0.15))]))
