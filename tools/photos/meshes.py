"""Mesh making for the photo kit: objects from numpy arrays, boxes, tubes, lofts and instancing.

Runs inside Blender. Every function here is deterministic: the same arguments give the
same mesh, vertex for vertex.
"""
import math

import bpy
import numpy as np

# ---------------------------------------------------------------- collections

def collection(name, hidden=False):
    """The scene's collection of that name, made on first use. A hidden one holds the
    sources that instancing copies; it is excluded from the render itself."""
    col = bpy.data.collections.get(name)
    if col is None:
        col = bpy.data.collections.new(name)
        bpy.context.scene.collection.children.link(col)
        if hidden:
            lc = bpy.context.view_layer.layer_collection.children[name]
            lc.exclude = True
    return col


# ---------------------------------------------------------------- mesh objects

def mesh_object(name, verts, faces, material=None, col='scene', tag=0, smooth=False,
                uv=None, attrs=None):
    """An object from vertices (N x 3) and faces (M x 3 or M x 4 array, a list of
    index tuples, or a pair of arrays: corners per face and the flat corner list). `uv` gives per-face-corner coordinates (corners x 2) in face order;
    `attrs` maps a name to a per-vertex float array (N) or colour array (N x 3), read in
    materials by an Attribute node. `tag` is the object pass index used to measure how
    much of the frame the part covers."""
    verts = np.asarray(verts, np.float32).reshape(-1, 3)
    if isinstance(faces, tuple) and len(faces) == 2 and isinstance(faces[0], np.ndarray):
        sizes, flat = faces
    elif isinstance(faces, np.ndarray):
        faces = faces.astype(np.int32)
        sizes = np.full(len(faces), faces.shape[1], np.int32)
        flat = faces.ravel()
    else:
        sizes = np.array([len(f) for f in faces], np.int32)
        flat = np.fromiter((i for f in faces for i in f), np.int32, int(sizes.sum()))
    me = bpy.data.meshes.new(name)
    me.vertices.add(len(verts))
    me.vertices.foreach_set('co', verts.ravel())
    me.loops.add(len(flat))
    me.loops.foreach_set('vertex_index', flat)
    me.polygons.add(len(sizes))
    starts = np.zeros(len(sizes), np.int32)
    if len(sizes) > 1:
        starts[1:] = np.cumsum(sizes)[:-1]
    me.polygons.foreach_set('loop_start', starts)
    me.polygons.foreach_set('loop_total', sizes)
    me.polygons.foreach_set('use_smooth', np.full(len(sizes), bool(smooth)))
    if uv is not None:
        layer = me.uv_layers.new(name='UVMap')
        layer.data.foreach_set('uv', np.asarray(uv, np.float32).ravel())
    for key, val in (attrs or {}).items():
        val = np.asarray(val, np.float32)
        if val.ndim == 1:
            a = me.attributes.new(key, 'FLOAT', 'POINT')
            a.data.foreach_set('value', val)
        else:
            a = me.attributes.new(key, 'FLOAT_VECTOR', 'POINT')
            a.data.foreach_set('vector', val.ravel())
    me.update(calc_edges=True)
    me.validate(clean_customdata=False)
    ob = bpy.data.objects.new(name, me)
    if material is not None:
        for m in (material if isinstance(material, (list, tuple)) else [material]):
            me.materials.append(m)
    ob.pass_index = tag
    collection(col).objects.link(ob)
    return ob


def set_face_materials(ob, indices):
    """Per-face material slot numbers (array of M ints)."""
    ob.data.polygons.foreach_set('material_index', np.asarray(indices, np.int32))


class MeshBuilder:
    """Collects quads and triangles from several pieces into one mesh, with a material
    slot per face, so a house or a boat is one object rather than hundreds."""

    def __init__(self):
        self.verts = []
        self.sizes = []
        self.flat = []
        self.mats = []
        self.count = 0

    def add(self, verts, faces, mat=0):
        """Adds vertices and faces (index tuples or an M x k array, indices local to
        `verts`) drawn with material slot `mat`."""
        verts = np.asarray(verts, np.float32).reshape(-1, 3)
        self.verts.append(verts)
        if isinstance(faces, np.ndarray):
            sizes = np.full(len(faces), faces.shape[1], np.int32)
            flat = faces.ravel().astype(np.int32)
        else:
            sizes = np.array([len(f) for f in faces], np.int32)
            flat = np.array([i for f in faces for i in f], np.int32)
        self.sizes.append(sizes)
        self.flat.append(flat + self.count)
        self.mats.append(np.full(len(sizes), mat, np.int32))
        self.count += len(verts)

    def box(self, lo, hi, mat=0, skip=()):
        """An axis-aligned box from corner lo to corner hi; `skip` leaves out faces
        ('-x', '+x', '-y', '+y', '-z', '+z') that would never be seen."""
        (x0, y0, z0), (x1, y1, z1) = lo, hi
        v = [(x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0),
             (x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)]
        f = {'-z': (0, 3, 2, 1), '+z': (4, 5, 6, 7), '-y': (0, 1, 5, 4),
             '+y': (2, 3, 7, 6), '-x': (3, 0, 4, 7), '+x': (1, 2, 6, 5)}
        self.add(v, [f[k] for k in f if k not in skip], mat)

    def transformed(self, m, start=0):
        """Applies the 4 x 4 matrix m to the vertices added since vertex `start`."""
        allv = np.concatenate(self.verts) if self.verts else np.zeros((0, 3), np.float32)
        allv[start:] = allv[start:] @ m[:3, :3].T.astype(np.float32) + m[:3, 3].astype(np.float32)
        self.verts = [allv]

    def build(self, name, materials, col='scene', tag=0, smooth=False):
        verts = np.concatenate(self.verts) if self.verts else np.zeros((0, 3), np.float32)
        faces = (np.concatenate(self.sizes), np.concatenate(self.flat))
        ob = mesh_object(name, verts, faces, materials, col=col, tag=tag, smooth=smooth)
        set_face_materials(ob, np.concatenate(self.mats))
        return ob


def matrix(pos=(0, 0, 0), yaw=0.0, pitch=0.0, roll=0.0, scale=1.0):
    """A 4 x 4 transform: scale, then roll about x, pitch about y, yaw about z (radians)."""
    cy, sy = math.cos(yaw), math.sin(yaw)
    cp, sp = math.cos(pitch), math.sin(pitch)
    cr, sr = math.cos(roll), math.sin(roll)
    rz = np.array([[cy, -sy, 0], [sy, cy, 0], [0, 0, 1]])
    ry = np.array([[cp, 0, sp], [0, 1, 0], [-sp, 0, cp]])
    rx = np.array([[1, 0, 0], [0, cr, -sr], [0, sr, cr]])
    m = np.eye(4)
    s = np.diag(np.broadcast_to(np.asarray(scale, float), (3,)))
    m[:3, :3] = rz @ ry @ rx @ s
    m[:3, 3] = pos
    return m


# ---------------------------------------------------------------- shapes

def tube(path, radii, sides=8, cap=False):
    """A tube along a polyline (K x 3) with a radius per point: vertices and quads.
    The cross-sections are kept untwisted by carrying the frame along the path."""
    path = np.asarray(path, float)
    radii = np.broadcast_to(np.asarray(radii, float), (len(path),))
    t = np.gradient(path, axis=0)
    t /= np.linalg.norm(t, axis=1, keepdims=True) + 1e-12
    up = np.array([0, 0, 1.0]) if abs(t[0][2]) < 0.9 else np.array([1.0, 0, 0])
    n = np.cross(t[0], up)
    n /= np.linalg.norm(n)
    verts = []
    ang = np.linspace(0, 2 * math.pi, sides, endpoint=False)
    for i, p in enumerate(path):
        n = n - t[i] * np.dot(n, t[i])
        n /= np.linalg.norm(n) + 1e-12
        b = np.cross(t[i], n)
        ring = p + radii[i] * (np.cos(ang)[:, None] * n + np.sin(ang)[:, None] * b)
        verts.append(ring)
    verts = np.concatenate(verts)
    faces = []
    for i in range(len(path) - 1):
        for j in range(sides):
            a, b2 = i * sides + j, i * sides + (j + 1) % sides
            faces.append((a, b2, b2 + sides, a + sides))
    if cap:
        last = (len(path) - 1) * sides
        faces.append(tuple(range(last + sides - 1, last - 1, -1)))
    return verts, faces


def loft(sections):
    """Quads joining closed cross-sections (a list of K x 3 arrays of equal length)."""
    k = len(sections[0])
    verts = np.concatenate([np.asarray(s, float) for s in sections])
    faces = []
    for i in range(len(sections) - 1):
        for j in range(k):
            a, b = i * k + j, i * k + (j + 1) % k
            faces.append((a, b, b + k, a + k))
    return verts, faces


def lathe(profile, sides=24):
    """A surface of revolution about z from a profile of (radius, z) pairs."""
    ang = np.linspace(0, 2 * math.pi, sides, endpoint=False)
    secs = [np.stack([r * np.cos(ang), r * np.sin(ang), np.full(sides, z)], 1) for r, z in profile]
    return loft(secs)


def grid(nx, ny):
    """Quads of an nx x ny vertex grid, vertex (i, j) at index j * nx + i."""
    i, j = np.meshgrid(np.arange(nx - 1), np.arange(ny - 1))
    a = (j * nx + i).ravel()
    return np.stack([a, a + 1, a + 1 + nx, a + nx], 1)


def icosphere(radius=1.0, subdiv=1):
    """Vertices and triangles of an icosphere (for stones, clumps and heads)."""
    t = (1 + 5 ** 0.5) / 2
    v = [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t), (0, -1, -t),
         (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]
    f = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4),
         (11, 10, 2), (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8),
         (3, 8, 9), (4, 9, 5), (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    v = [np.array(p, float) / np.linalg.norm(p) for p in v]
    for _ in range(subdiv):
        mid = {}
        nf = []
        for a, b, c in f:
            m = []
            for x, y in ((a, b), (b, c), (c, a)):
                key = (min(x, y), max(x, y))
                if key not in mid:
                    p = v[x] + v[y]
                    v.append(p / np.linalg.norm(p))
                    mid[key] = len(v) - 1
                m.append(mid[key])
            nf += [(a, m[0], m[2]), (b, m[1], m[0]), (c, m[2], m[1]), (m[0], m[1], m[2])]
        f = nf
    return np.array(v) * radius, f


# ---------------------------------------------------------------- instancing

def instance_points(name, points, sources, variant=None, rotation=None, scale=None,
                    col='scene', tag=0):
    """Copies of the objects of the `sources` collection at `points` (N x 3) through a
    geometry-nodes instancer: `variant` (N ints) picks the source, `rotation` (N x 3, radians,
    Euler XYZ) and `scale` (N or N x 3) vary each copy. Instances share their source's
    mesh, so a hundred thousand heather clumps cost little memory."""
    n = len(points)
    rng_free = np.zeros(n)
    variant = np.zeros(n) if variant is None else np.asarray(variant, float)
    rotation = np.zeros((n, 3)) if rotation is None else np.asarray(rotation, float)
    scale = np.ones(n) if scale is None else np.asarray(scale, float)
    if scale.ndim == 1:
        scale = np.repeat(scale[:, None], 3, 1)
    del rng_free
    me = bpy.data.meshes.new(name + '_pts')
    me.vertices.add(n)
    me.vertices.foreach_set('co', np.asarray(points, np.float32).ravel())
    for key, val, kind in (('variant', variant, 'FLOAT'), ('rot', rotation, 'FLOAT_VECTOR'),
                           ('scl', scale, 'FLOAT_VECTOR')):
        a = me.attributes.new(key, kind, 'POINT')
        if kind == 'FLOAT':
            a.data.foreach_set('value', np.asarray(val, np.float32))
        else:
            a.data.foreach_set('vector', np.asarray(val, np.float32).ravel())
    ob = bpy.data.objects.new(name, me)
    ob.pass_index = tag
    collection(col).objects.link(ob)
    mod = ob.modifiers.new('instances', 'NODES')
    mod.node_group = _instancer_tree(sources)
    return ob


def _instancer_tree(sources):
    key = 'inst_' + sources.name
    tree = bpy.data.node_groups.get(key)
    if tree is not None:
        return tree
    tree = bpy.data.node_groups.new(key, 'GeometryNodeTree')
    tree.inputs.new('NodeSocketGeometry', 'Geometry')
    tree.outputs.new('NodeSocketGeometry', 'Geometry')
    nd = tree.nodes
    gi = nd.new('NodeGroupInput')
    go = nd.new('NodeGroupOutput')
    ci = nd.new('GeometryNodeCollectionInfo')
    ci.inputs['Collection'].default_value = sources
    ci.inputs['Separate Children'].default_value = True
    ci.inputs['Reset Children'].default_value = True
    ci.transform_space = 'ORIGINAL'
    iop = nd.new('GeometryNodeInstanceOnPoints')
    iop.inputs['Pick Instance'].default_value = True
    attr = {}
    for key, kind in (('variant', 'FLOAT'), ('rot', 'FLOAT_VECTOR'), ('scl', 'FLOAT_VECTOR')):
        na = nd.new('GeometryNodeInputNamedAttribute')
        na.data_type = kind
        na.inputs['Name'].default_value = key
        # the node has one output per data type; only the one of its type is live
        attr[key] = [o for o in na.outputs if o.enabled and o.name == 'Attribute'][0]
    f2i = nd.new('FunctionNodeFloatToInt')
    f2i.rounding_mode = 'ROUND'
    tree.links.new(attr['variant'], f2i.inputs[0])
    tree.links.new(gi.outputs['Geometry'], iop.inputs['Points'])
    tree.links.new(ci.outputs['Geometry'], iop.inputs['Instance'])
    tree.links.new(f2i.outputs[0], iop.inputs['Instance Index'])
    tree.links.new(attr['rot'], iop.inputs['Rotation'])
    tree.links.new(attr['scl'], iop.inputs['Scale'])
    tree.links.new(iop.outputs['Instances'], go.inputs['Geometry'])
    return tree


def uv_from_positions(ob, project):
    """Gives the mesh of `ob` a uv layer from its loops' vertex positions: `project` maps
    an (n, 3) array of object coordinates to the (n, 2) uv in metres."""
    me = ob.data
    layer = me.uv_layers.new(name='UVMap')
    co = np.zeros(len(me.vertices) * 3, np.float32)
    me.vertices.foreach_get('co', co)
    co = co.reshape(-1, 3)
    li = np.zeros(len(me.loops), np.int32)
    me.loops.foreach_get('vertex_index', li)
    layer.data.foreach_set('uv', np.asarray(project(co[li]), np.float32).ravel())
