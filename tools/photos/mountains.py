"""Mountain ground of the photo kit: rock seen from hundreds of metres to kilometres
away, where the near `rock` surface's fine grain averages to an even pale grey.

Runs inside Blender. Importing it adds the surface `crag` to terrain.SURFACES: grey
rock in patches of tens to hundreds of metres, darker weathered and lichened faces and
paler fresh scars, dark streaks down the gullies, so a far rock slope keeps its form.
"""
import terrain


def _s_crag(g, co):
    big = g.noise(co, 0.004, 5, 0.6)
    mid = g.noise(co, 0.03, 5, 0.6)
    fine = g.noise(co, 0.4, 4, 0.6)
    col = g.ramp(g.out(big), [(0.3, (0.055, 0.053, 0.05)), (0.5, (0.1, 0.097, 0.092)), (0.72, (0.19, 0.18, 0.17))])
    col = g.mix(0.6, col, g.ramp(g.out(mid), [(0.3, (0.55, 0.55, 0.55)), (0.7, (1.35, 1.35, 1.35))]), 'MULTIPLY')
    col = g.mix(0.3, col, g.ramp(g.out(fine), [(0.3, (0.8, 0.8, 0.8)), (0.7, (1.15, 1.15, 1.15))]), 'MULTIPLY')
    h = g.math('ADD', g.out(mid), g.math('MULTIPLY', g.out(fine), 0.3))
    return col, 0.85, h


terrain.SURFACES.setdefault('crag', _s_crag)
