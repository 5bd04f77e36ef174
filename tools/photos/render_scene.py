"""Builds one place's scene from its recipe inside Blender, renders it with Cycles on the
CPU and stores the passes the finish needs as one .npz file.

    blender -b --factory-startup --python tools/photos/render_scene.py -- \
        --place N --out DIR [--draft] [--threads T] [--recipe FILE]

Passes: the image (linear), depth, object index (for the share of each named part),
and the denoising albedo and normal (guides for the denoiser).
"""
import argparse
import importlib.util
import json
import sys
import time
from pathlib import Path

import bpy
import numpy as np

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import kit  # noqa: E402

W, H = 960, 640
FINAL_SAMPLES = 96
DRAFT_SAMPLES = 16


def load_recipe(place, path=None):
    path = Path(path) if path else HERE / 'recipes' / ('place_%02d.py' % place)
    found = importlib.util.spec_from_file_location(path.stem, path)
    mod = importlib.util.module_from_spec(found)
    found.loader.exec_module(mod)
    return mod


def render_settings(scene, recipe, draft, threads):
    sc = bpy.context.scene
    sc.render.engine = 'CYCLES'
    cy = sc.cycles
    cy.device = 'CPU'
    cy.samples = getattr(recipe, 'SAMPLES', FINAL_SAMPLES) if not draft else DRAFT_SAMPLES
    cy.use_adaptive_sampling = False
    cy.seed = recipe.SEED
    cy.use_animated_seed = False
    cy.use_denoising = False
    cy.max_bounces = 6
    cy.diffuse_bounces = 3
    cy.glossy_bounces = 3
    cy.transmission_bounces = 6
    cy.transparent_max_bounces = 8
    cy.volume_bounces = 0
    cy.caustics_reflective = False
    cy.caustics_refractive = False
    cy.sample_clamp_indirect = 8.0
    cy.blur_glossy = 0.8
    cy.light_sampling_threshold = 0.01
    sc.render.resolution_x = W if not draft else W // 2
    sc.render.resolution_y = H if not draft else H // 2
    sc.render.resolution_percentage = 100
    sc.render.film_transparent = False
    sc.render.threads_mode = 'FIXED'
    sc.render.threads = threads
    sc.render.use_persistent_data = False
    cy.tile_size = 256
    sc.view_settings.view_transform = 'Standard'
    vl = bpy.context.view_layer
    vl.use_pass_z = True
    vl.use_pass_object_index = True
    vl.cycles.denoising_store_passes = True


def output_nodes(outdir):
    """Compositor outputs: one float EXR per pass."""
    sc = bpy.context.scene
    sc.use_nodes = True
    tree = sc.node_tree
    tree.nodes.clear()
    rl = tree.nodes.new('CompositorNodeRLayers')
    fo = tree.nodes.new('CompositorNodeOutputFile')
    fo.base_path = str(outdir)
    fo.format.file_format = 'OPEN_EXR'
    fo.format.color_depth = '32'
    fo.format.exr_codec = 'ZIP'
    fo.file_slots.clear()
    for key, sock in (('image', 'Image'), ('depth', 'Depth'), ('index', 'IndexOB'),
                      ('albedo', 'Denoising Albedo'), ('normal', 'Denoising Normal')):
        fo.file_slots.new(key + '_')
        tree.links.new(rl.outputs[sock], fo.inputs[key + '_'])
    comp = tree.nodes.new('CompositorNodeComposite')
    tree.links.new(rl.outputs['Image'], comp.inputs['Image'])


def read_exr(path):
    img = bpy.data.images.load(str(path))
    w, h = img.size
    a = np.empty(w * h * 4, np.float32)
    img.pixels.foreach_get(a)
    bpy.data.images.remove(img)
    return a.reshape(h, w, 4)[::-1]


def main():
    argv = sys.argv[sys.argv.index('--') + 1:] if '--' in sys.argv else []
    ap = argparse.ArgumentParser()
    ap.add_argument('--place', type=int, default=0)
    ap.add_argument('--recipe', help='a recipe file to try out instead of a place')
    ap.add_argument('--out', required=True)
    ap.add_argument('--draft', action='store_true')
    ap.add_argument('--threads', type=int, default=4)
    a = ap.parse_args(argv)
    out = Path(a.out)
    out.mkdir(parents=True, exist_ok=True)
    t0 = time.time()
    recipe = load_recipe(a.place, a.recipe)
    kit.reset()
    scene = kit.Scene(recipe)
    recipe.build(scene)
    t_build = time.time() - t0
    render_settings(scene, recipe, a.draft, a.threads)
    output_nodes(out)
    bpy.context.scene.frame_set(1)
    bpy.ops.render.render(write_still=False)
    t_render = time.time() - t0 - t_build
    passes = {k: read_exr(out / ('%s_0001.exr' % k)) for k in ('image', 'depth', 'index', 'albedo', 'normal')}
    np.savez(out / 'passes.npz', image=passes['image'][..., :3], depth=passes['depth'][..., 0],
             index=np.rint(passes['index'][..., 0]).astype(np.int16), albedo=passes['albedo'][..., :3],
             normal=passes['normal'][..., :3])
    for k in passes:
        (out / ('%s_0001.exr' % k)).unlink()
    info = dict(tags=scene.tags, weather=scene.weather, build_s=t_build, render_s=t_render,
                sun_elevation=recipe.SKY['sun_elevation'])
    (out / 'scene.json').write_text(json.dumps(info, indent=1, sort_keys=True))
    print('built in %.1f s, rendered in %.1f s' % (t_build, t_render))


main()
