#!/usr/bin/env python3
"""Builds the City's content files: the street grid, the car templates, the levels
(from content/levels/levels.json) and the driving HUD. Run it after changing any of
them: python3 tools/gen_content.py [--out DIR]. It owns every file it writes whole, writes
only under content/ (or DIR) and is deterministic."""
import json, math, os, random, sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
OUT = ROOT                                # --out DIR writes the same files elsewhere (the content test)
ROADS = [-124, -62, 0, 62, 124]          # centre lines, both directions
ROAD_HALF = 7.0                           # 14 m carriageway
BLOCK = 48.0
LOTS = {(2, 1): "A", (3, 3): "B", (1, 0): "C"}   # (column, row) of blocks that are parking lots
PARK = (1, 2)                             # a green park


def write(rel, data):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def r(v, n=2):
    return round(v, n)


def box(name, pos, size, color, collider=False, rot=None, tag=None, layer=None, extra=None, mesh="box"):
    o = {"name": name, "position": [r(p) for p in pos], "components": []}
    if rot is not None:
        o["rotation"] = rot
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    # The mesh is a scaled child so colliders keep their own size.
    o["children"] = [{"name": "Mesh", "scale": [r(s) for s in size],
                      "components": [{"type": "MeshShape", "mesh": mesh}, renderer(color, size)]}]
    if collider:
        o["components"].append({"type": "BoxCollider", "size": [r(s) for s in size]})
    if extra:
        o["components"].extend(extra)
    return o


def renderer(color, size):
    # Flat pieces (road, pavement, paint) lie on the ground: their shadow would fall on nothing.
    if size[1] <= 0.3 and max(size[0], size[2]) >= 3:
        return {"type": "MeshRenderer", "color": color, "castShadows": False}
    return {"type": "MeshRenderer", "color": color}


def shape(name, pos, scale, color, mesh, rot=None):
    o = {"name": name, "position": [r(p) for p in pos], "scale": [r(s) for s in scale],
         "components": [{"type": "MeshShape", "mesh": mesh}, renderer(color, scale)]}
    if rot is not None:
        o["rotation"] = rot
    return o


# ---------------------------------------------------------------- surfaces

# The engine's generated surfaces (asphalt, paving with kerb-stone sides, grass, facades, roofs,
# paint, concrete), given to flat-coloured pieces by the piece's name once the tree is built, so
# the geometry code stays about geometry. A tinted surface keeps the piece's colour as its tint.
SURFACE_OF = [  # (a name, "Prefix *" or "*Suffix"; surface; tint or None)
    ("Grass", "Grass", None), ("Lawn", "Grass", None),
    ("Asphalt", "Asphalt", None), ("Lot Surface", "Asphalt", "#d0d0d0"),   # the lots a little darker
    ("Pavement", "Paving", None),
    ("Dash *", "LanePaint", None), ("Zebra *", "LanePaint", None), ("Bay Line*", "LanePaint", None),
    ("Edge *", "Concrete", None),
    ("*Roof", "Roof", None),
]
COOL_WALLS = {"#a7b4c2", "#8c9aa8", "#6f7f8f", "#9fb5a4"}   # these buildings get panels and ribbon windows


def surface_of(name):
    for pattern, surface, tint in SURFACE_OF:
        if name == pattern or (pattern.endswith("*") and name.startswith(pattern[:-1])) or \
                (pattern.startswith("*") and name.endswith(pattern[1:])):
            return surface, tint
    return None


def apply_surfaces(o, parent="", windowed=False):
    """Gives named pieces their surface. A building's walls get a facade; the old flat window
    band in front of them goes, as the facade has its windows. Walls that carry window rows of
    their own ("Windows 0" ...) get plain rendered walls instead, so windows are not doubled."""
    kids = o.get("children", [])
    names = [k.get("name", "") for k in kids]
    if "Walls" in names and "Windows" in names:
        o["children"] = kids = [k for k in kids if k.get("name") != "Windows"]
    # Window rows beside the walls, or inside them.
    own_windows = windowed or any(n.startswith("Windows ") for n in names)
    for c in o.get("components", []):
        if c.get("type") != "MeshRenderer" or "color" not in c:
            continue
        name = o.get("name", "") if o.get("name") != "Mesh" else parent
        color = c["color"]
        if not isinstance(color, str) or not color.startswith("#"):
            continue
        if name.endswith("Walls"):
            style = "Plaster" if own_windows else "FacadePanels" if color in COOL_WALLS else "Facade"
            del c["color"]
            c["material"] = {"surface": style, "color": color}
            continue
        found = surface_of(name)
        if found:
            del c["color"]
            c["material"] = {"surface": found[0], "color": found[1]} if found[1] else found[0]
    for k in kids:
        apply_surfaces(k, o.get("name", ""), own_windows)
    return o


# ---------------------------------------------------------------- the city

def block_bounds(c, rw):
    return ROADS[c] + ROAD_HALF, ROADS[c + 1] - ROAD_HALF, ROADS[rw] + ROAD_HALF, ROADS[rw + 1] - ROAD_HALF


LEAVES = ["#3f8f3a", "#4a9a3c", "#357a34", "#5a9e44", "#2f7a3a", "#6aa84a"]


def tree(name, x, z):
    # The crown is a few overlapping clusters in greens of their own, so no two trees match.
    look = random.Random(name + f"{x:.1f}{z:.1f}")
    crown = []
    base = look.choice(range(len(LEAVES)))
    for k in range(3):
        a = k * math.pi + look.uniform(-0.5, 0.5)   # the two side clusters on opposite sides
        d = 0.0 if k == 0 else look.uniform(0.55, 0.8)
        # Clusters this size are drawn with the sphere's coarse cut: a crown is lumps, not a ball.
        s = look.uniform(1.35, 1.5) if k == 0 else look.uniform(1.1, 1.4)
        y = 3.3 + (0.5 if k == 0 else look.uniform(-0.5, 0.2))
        crown.append(shape(f"Leaves {k}", [d * math.cos(a), y, d * math.sin(a)], [s * 1.15, s, s * 1.15],
                           LEAVES[(base + k) % len(LEAVES)], "sphere"))
    return {"name": name, "position": [r(x), 0.15, r(z)],
            "components": [{"type": "CapsuleCollider", "radius": 0.25, "height": 3, "center": [0, 1.5, 0]}],
            "children": [shape("Trunk", [0, 1.4, 0], [0.3, 1.4, 0.3], "#6b4a2b", "cylinder")] + crown}


def lamp(name, x, z, yaw):
    # A street lamp leaning over the road: a footed pole, a bent arm and a lit head.
    dark = "#3c434a"
    return {"name": name, "position": [r(x), 0.15, r(z)], "rotation": [0, yaw, 0],
            "components": [{"type": "CapsuleCollider", "radius": 0.12, "height": 5, "center": [0, 2.5, 0]}],
            "children": [shape("Foot", [0, 0.35, 0], [0.34, 0.35, 0.34], dark, "cylinder"),
                         shape("Pole", [0, 3.0, 0], [0.15, 3.0, 0.15], dark, "cylinder"),
                         shape("Bend", [0, 6.1, 0.28], [0.1, 0.1, 0.75], dark, "box", rot=[-30, 0, 0]),
                         shape("Arm", [0, 6.28, 1.3], [0.1, 0.1, 1.4], dark, "box"),
                         shape("Head", [0, 6.25, 2.05], [0.42, 0.16, 0.75], dark, "box"),
                         shape("Light", [0, 6.15, 2.05], [0.32, 0.05, 0.6], glow("#fff1c4"), "box")]}


def traffic_light(name, x, z, yaw, lit):
    """A signal at a crossing: a pole and two heads facing the two roads, one lamp each lit
    (red, amber or green); the others dark glass."""
    dark, lamps = "#262a2e", [("Red", "#ff3b30", "#4a1a18"), ("Amber", "#ffb020", "#4a3a14"), ("Green", "#3ddc6a", "#173d22")]
    parts = [shape("Pole", [0, 2.2, 0], [0.14, 2.2, 0.14], "#4a525a", "cylinder")]
    for h, hy in enumerate((0, 90)):
        head = {"name": f"Head {h}", "position": [0, 3.6, 0], "rotation": [0, hy, 0], "children": [
            shape("Housing", [0, 0, -0.2], [0.34, 1.0, 0.26], dark, "box"),
            shape("Visor Plate", [0, 0, -0.08], [0.5, 1.16, 0.03], dark, "box")]}
        state = lit if h == 0 else (2 - lit)
        for k, (lname, on, off) in enumerate(lamps):
            col = glow(on) if k == state else off
            head["children"].append(shape(f"{lname} Lamp", [0, 0.3 - k * 0.3, -0.34], [0.2, 0.2, 0.04], col, "box"))
        parts.append(head)
    return {"name": name, "position": [r(x), 0.15, r(z)], "rotation": [0, yaw, 0],
            "components": [{"type": "CapsuleCollider", "radius": 0.15, "height": 4.4, "center": [0, 2.2, 0]}],
            "children": parts}


def letter_p(pos, height, color, depth=0.04, back=False):
    """The letter P as bars, on a sign face toward -z (read by a viewer looking along +z): a stem
    on the left and a bowl on the right of its upper half. `back`: on the face toward +z instead,
    mirrored so it reads from behind."""
    x, y, z = pos
    t, w = height * 0.2, height * 0.62
    s = -1 if back else 1
    tag = "P Back" if back else "P"
    return [shape(f"{tag} Stem", [x - s * (w / 2 - t / 2), y, z], [t, height, depth], color, "box"),
            shape(f"{tag} Top", [x, y + height / 2 - t / 2, z], [w, t, depth], color, "box"),
            shape(f"{tag} Middle", [x, y + t / 2, z], [w, t, depth], color, "box"),
            shape(f"{tag} Bowl", [x + s * (w / 2 - t / 2), y + height / 4, z], [t, height / 2, depth], color, "box")]


def parking_sign(name, x, z, yaw):
    # A blue board with a white P on both faces, facing the street the lot is entered from.
    return {"name": name, "position": [r(x), 0, r(z)], "rotation": [0, yaw, 0],
            "components": [{"type": "CapsuleCollider", "radius": 0.1, "height": 3, "center": [0, 1.5, 0]}],
            "children": [shape("Post", [0, 1.5, 0], [0.12, 1.5, 0.12], "#4a525a", "cylinder"),
                         shape("Board", [0, 3.4, 0], [1.3, 1.3, 0.08], "#1565c0", "box"),
                         shape("Rim", [0, 3.4, 0], [1.42, 1.42, 0.06], "#f0f0f0", "box")]
                        + letter_p([0, 3.4, -0.05], 0.9, glow("#ffffff")) + letter_p([0, 3.4, 0.05], 0.9, glow("#ffffff"), back=True)}


def bench(name, x, z, yaw):
    return {"name": name, "position": [r(x), 0.15, r(z)], "rotation": [0, yaw, 0],
            "components": [{"type": "BoxCollider", "size": [1.8, 0.9, 0.6], "center": [0, 0.45, 0]}],
            "children": [shape("Seat", [0, 0.45, 0], [1.8, 0.1, 0.5], "#8a5a33", "box"),
                         shape("Back", [0, 0.8, -0.22], [1.8, 0.45, 0.08], "#8a5a33", "box"),
                         shape("Legs", [0, 0.2, 0], [1.6, 0.4, 0.4], "#3b3f44", "box")]}


def blob_shadow(width, length):
    """The soft patch under a car on the quality levels without a shadow map."""
    return {"name": "Blob Shadow", "position": [0, 0.03, 0], "scale": [r(width + 0.9), 1, r(length + 1.0)],
            "components": [{"type": "MeshShape", "mesh": "plane"}, {"type": "MeshRenderer", "color": "#000000"},
                           {"type": "BlobShadow"}]}


def parked_car(name, x, z, yaw, color):
    # The same bodies as the catalogue's hatchback and sedan, standing on their tyres.
    d = CARS[sum(map(ord, name)) % 2]
    rad, wy = d["radius"], d["wheelY"]
    sit = r(rad - wy + d["travel"] / 2, 3)     # lifts the model so its tyres touch the ground
    parts = body_parts(d, color, lacquer=False)
    wx, wz = d["width"] / 2 - 0.02, d["wheelbase"] / 2
    for side, (px, pz) in (("FL", (-wx, wz)), ("FR", (wx, wz)), ("RL", (-wx, -wz)), ("RR", (wx, -wz))):
        parts.append({"name": f"Wheel {side}", "position": [r(px, 3), r(wy - d["travel"] / 2, 3), r(pz, 3)],
                      "children": tyre_parts(rad, 0.24)})
    return {"name": name, "position": [r(x), 0, r(z)], "rotation": [0, yaw, 0],
            "components": [{"type": "BoxCollider", "size": [1.8, 1.4, 4.2], "center": [0, 0.8, 0]}],
            "children": [{"name": "Model", "position": [0, sit, 0], "children": parts}, blob_shadow(1.8, 4.2)]}


PALETTE = ["#c9b79c", "#a7b4c2", "#d9cbb5", "#8c9aa8", "#b5866b", "#e0d6c3", "#6f7f8f", "#c2a38a", "#9fb5a4", "#d4b48c"]
AWNINGS = ["#c0392b", "#2e86c1", "#27ae60", "#e67e22", "#8e44ad", "#16a085", "#d4ac0d"]
SIGNS = ["#f4ecd8", "#263238", "#fdd835", "#ffffff", "#b71c1c"]
FLOOR = 3.3          # storey height, m
SHOP = 4.2           # the shop floor at street level


def darker(col, k=0.8):
    v = int(col[1:], 16)
    return "#" + "".join(f"{int(((v >> sh) & 255) * k):02x}" for sh in (16, 8, 0))


def volume(tag, cx, cz, w, d, y0, y1, col, roof=True):
    """A block of storeys from y0 to y1 (local to the building): walls, a window row per storey
    on all four faces, a cornice and a roof slab."""
    out = [shape(f"{tag}Walls", [cx, (y0 + y1) / 2, cz], [w, y1 - y0, d], col, "box")]
    y = max(y0, SHOP) + 1.0
    k = 0
    while y + 1.6 <= y1 - 0.6:
        out.append(shape(f"{tag}Windows {k}", [cx, y + 0.8, cz], [w + 0.06, 1.5, d - 1.2], "#3b5670", "box"))
        out.append(shape(f"{tag}Windows {k}b", [cx, y + 0.8, cz], [w - 1.2, 1.5, d + 0.06], "#3b5670", "box"))
        y += FLOOR
        k += 1
    out.append(shape(f"{tag}Cornice", [cx, y1 - 0.2, cz], [w + 0.5, 0.4, d + 0.5], darker(col, 0.85), "box"))
    if roof:
        out.append(shape(f"{tag}Roof", [cx, y1 + 0.1, cz], [w - 0.8, 0.2, d - 0.8], "#55595e", "box"))
    return out


def shop_front(side, w, d, look):
    """Street-level shop on face `side` ("S" -z, "N" +z, "W" -x, "E" +x) of a w x d building:
    a glass front, an awning in a colour and a sign board with a line of lettering."""
    across = w if side in "SN" else d
    half = (d if side in "SN" else w) / 2
    sgn = -1 if side in "SW" else 1

    def at(along, out, y, size):   # size: [along, height, out]
        if side in "SN":
            return [along, y, sgn * (half + out)], [size[0], size[1], size[2]]
        return [sgn * (half + out), y, along], [size[2], size[1], size[0]]

    parts = []
    gw = across - 1.6
    p, sz = at(0, 0.04, 1.75, [gw, 2.9, 0.08]); parts.append(shape(f"Shop Window {side}", p, sz, "#1d2b36", "box"))
    p, sz = at(0, 0.08, 1.75, [0.2, 2.9, 0.08]); parts.append(shape(f"Shop Mullion {side}", p, sz, "#2b2f33", "box"))
    colour = look.choice(AWNINGS)
    p, sz = at(0, 0.75, 3.55, [gw + 0.2, 0.1, 1.5]); parts.append(shape(f"Awning {side}", p, sz, colour, "box"))
    p, sz = at(0, 1.5, 3.38, [gw + 0.2, 0.32, 0.05]); parts.append(shape(f"Awning Edge {side}", p, sz, darker(colour, 0.75), "box"))
    sw = min(gw * 0.7, 7.0)
    board = look.choice(SIGNS)
    p, sz = at(0, 0.08, 4.05, [sw, 0.7, 0.1]); parts.append(shape(f"Sign {side}", p, sz, board, "box"))
    ink = "#1b1b1b" if board in ("#f4ecd8", "#fdd835", "#ffffff") else "#f5f5f5"
    # Lettering: a line of words of uneven lengths.
    x, n = -sw / 2 + 0.35, 0
    while x < sw / 2 - 0.9:
        ww = min(look.uniform(0.6, 1.6), sw / 2 - 0.35 - x)
        p, sz = at(x + ww / 2, 0.14, 4.05, [ww, 0.34, 0.03]); parts.append(shape(f"Word {side}{n}", p, sz, ink, "box"))
        x += ww + 0.3
        n += 1
    return parts


def building(name, px, pz, bw, bd, h, col, faces, look):
    """A building standing in a bw x bd footprint, h tall, in one of a few forms; shop fronts on
    the faces toward the streets. Its colliders cover what stands at street level."""
    form = look.choice(["plain", "setback", "tower", "l"])
    if form == "tower" and h < 22: form = "setback"
    if form == "setback" and h < 15: form = "plain"
    if form == "l" and (h > 22 or min(bw, bd) < 9): form = "plain"
    colliders = [{"type": "BoxCollider", "size": [r(bw), h, r(bd)], "center": [0, h / 2, 0]}]
    base = darker(col, 0.72)
    parts = []
    if form == "l":
        # Two wings along the street-facing sides; the inner corner is open to the back.
        fz = -1 if "S" in faces else 1
        fx = -1 if "W" in faces else 1
        wa, wb = bd * 0.5, bw * 0.5
        za, xb = fz * (bd - wa) / 2, fx * (bw - wb) / 2
        hb = max(8, h - look.choice([0, 3, 6]))
        parts += [shape("Shop Base", [0, SHOP / 2, za], [bw + 0.04, SHOP, wa + 0.04], base, "box"),
                  shape("Shop Base B", [xb, SHOP / 2, 0], [wb + 0.04, SHOP, bd + 0.04], base, "box")]
        parts += volume("", 0, za, bw, wa, 0, h, col)
        parts += volume("B ", xb, 0, wb, bd, 0, hb, col)
        colliders = [{"type": "BoxCollider", "size": [r(bw), h, r(wa)], "center": [0, h / 2, r(za)]},
                     {"type": "BoxCollider", "size": [r(wb), hb, r(bd)], "center": [r(xb), hb / 2, 0]}]
    else:
        parts.append(shape("Shop Base", [0, SHOP / 2, 0], [bw + 0.04, SHOP, bd + 0.04], base, "box"))
        if form == "plain":
            parts += volume("", 0, 0, bw, bd, 0, h, col)
        elif form == "setback":
            h1 = round(h * look.uniform(0.5, 0.7))
            parts += volume("", 0, 0, bw, bd, 0, h1, col, roof=False)
            parts += volume("Upper ", 0, 0, bw - 3, bd - 3, h1, h, col)
        else:
            podium = 8
            tw, td = bw * look.uniform(0.5, 0.65), bd * look.uniform(0.5, 0.65)
            ox, oz = look.uniform(-1, 1) * (bw - tw) / 2, look.uniform(-1, 1) * (bd - td) / 2
            parts += volume("", 0, 0, bw, bd, 0, podium, col)
            parts += volume("Tower ", ox, oz, tw, td, podium, h, look.choice(PALETTE))
            parts.append(shape("Mast", [ox, h + 2, oz], [0.15, 2, 0.15], "#8a9096", "cylinder"))
        if look.random() < 0.5 and form != "tower":
            parts.append(shape("Plant Room", [look.uniform(-1, 1) * bw / 5, h + 0.9, look.uniform(-1, 1) * bd / 5],
                               [min(bw, 6) * 0.5, 1.6, min(bd, 6) * 0.5], "#7a7f85", "box"))
    for side in faces:
        if look.random() < 0.85:
            parts += shop_front(side, bw if form != "l" else bw, bd, look)
    return {"name": name, "position": [r(px), 0.15, r(pz)], "components": colliders, "children": parts}


def city(rng):
    objs = []
    objs.append(shape("Grass", [0, -0.06, 0], [900, 0.1, 900], "#5d8a4a", "box"))
    objs.append({"name": "Asphalt", "tag": "Road", "position": [0, -0.02, 0],
                 "components": [{"type": "BoxCollider", "size": [290, 0.04, 290]}],
                 "children": [{"name": "Mesh", "scale": [290, 0.04, 290],
                               "components": [{"type": "MeshShape", "mesh": "box"},
                                              {"type": "MeshRenderer", "color": "#3a3d42"}]}]})
    # Ground beyond the city, so a car that leaves it does not fall forever.
    objs.append({"name": "Outer Ground", "position": [0, -0.1, 0],
                 "components": [{"type": "BoxCollider", "size": [900, 0.1, 900]}]})
    # The city's edge: a wall all round that the car cannot cross, and the recovery that puts
    # a car back on the nearest road should it fall or get far from the streets anyway.
    edge, wall = ROADS[-1] + ROAD_HALF + 7.0, 2 * (ROADS[-1] + ROAD_HALF + 7.5)
    edges = {"name": "City Edge", "children": [
        box("Edge N", [0, 1, edge], [wall, 2, 1], "#b0b4b8", collider=True),
        box("Edge S", [0, 1, -edge], [wall, 2, 1], "#b0b4b8", collider=True),
        box("Edge E", [edge, 1, 0], [1, 2, wall], "#b0b4b8", collider=True),
        box("Edge W", [-edge, 1, 0], [1, 2, wall], "#b0b4b8", collider=True)]}
    objs.append(edges)
    objs.append({"name": "Road Recovery", "components": [
        {"type": "RoadRecovery", "roads": ROADS, "roadEnd": ROADS[-1], "lane": 2, "fallHeight": -5, "maxDistance": 35}]})
    marks = {"name": "Lane Marks", "children": []}
    n = 0
    for k, c in enumerate(ROADS):
        for seg in range(len(ROADS) - 1):
            a, b = ROADS[seg] + ROAD_HALF, ROADS[seg + 1] - ROAD_HALF
            z = a + 3
            while z + 3 <= b:
                marks["children"].append(shape(f"Dash {n}", [c, 0.005, z + 1.5], [0.18, 0.02, 3], "#e8e4d8", "box")); n += 1
                marks["children"].append(shape(f"Dash {n}", [z + 1.5, 0.005, c], [3, 0.02, 0.18], "#e8e4d8", "box")); n += 1
                z += 8
    # Zebra crossings on the four sides of the central crossing.
    for side in range(4):
        for i in range(6):
            off = -5 + i * 2
            if side == 0: p, s = [off, 0.006, 9.5], [1, 0.02, 3]
            if side == 1: p, s = [off, 0.006, -9.5], [1, 0.02, 3]
            if side == 2: p, s = [9.5, 0.006, off], [3, 0.02, 1]
            if side == 3: p, s = [-9.5, 0.006, off], [3, 0.02, 1]
            marks["children"].append(shape(f"Zebra {side}-{i}", p, s, "#eeeeee", "box"))
    objs.append(marks)

    palette = PALETTE
    look = random.Random(11)  # the detail's own draws: the street plan keeps its own sequence
    blocks = {"name": "Blocks", "children": []}
    for cx in range(4):
        for rz in range(4):
            x0, x1, z0, z1 = block_bounds(cx, rz)
            cxm, czm = (x0 + x1) / 2, (z0 + z1) / 2
            b = {"name": f"Block {cx}-{rz}", "children": []}
            if (cx, rz) in LOTS:
                lot = LOTS[(cx, rz)]
                b["name"] = f"Parking Lot {lot}"
                b["children"].append(shape("Lot Surface", [cxm, 0.004, czm], [BLOCK, 0.02, BLOCK], "#2f3236", "box"))
                # Bays along the far edges; the middle stays free for the levels' finish areas.
                for i in range(8):
                    bx = x0 + 4 + i * 5.6
                    b["children"].append(shape(f"Bay Line S{i}", [bx, 0.012, z0 + 3], [0.15, 0.02, 5.5], "#f0f0f0", "box"))
                    b["children"].append(shape(f"Bay Line N{i}", [bx, 0.012, z1 - 3], [0.15, 0.02, 5.5], "#f0f0f0", "box"))
                for i in range(7):
                    if rng.random() < 0.6:
                        b["children"].append(parked_car(f"Parked S{i}", x0 + 6.8 + i * 5.6, z0 + 3, rng.choice([0, 180]),
                                                        rng.choice(["#2e6fb7", "#b73a2e", "#e0e0e0", "#2a2a2a", "#d6a21e", "#4c8c4a"])))
                # The sign at the corner the levels drive in by, facing that street.
                b["children"].append(parking_sign("P Sign", x0 + 1.5, z1 - 1.5, 180))
                blocks["children"].append(b)
                continue
            slab = {"name": "Pavement", "position": [r(cxm), 0.075, r(czm)],
                    "components": [{"type": "BoxCollider", "size": [BLOCK, 0.15, BLOCK]}],
                    "children": [{"name": "Mesh", "scale": [BLOCK, 0.15, BLOCK],
                                  "components": [{"type": "MeshShape", "mesh": "box"},
                                                 {"type": "MeshRenderer", "color": "#9a9c9e"}]}]}
            b["children"].append(slab)
            if (cx, rz) == PARK:
                b["children"].append(shape("Lawn", [cxm, 0.16, czm], [BLOCK - 6, 0.02, BLOCK - 6], "#6fae55", "box"))
                for i in range(14):
                    b["children"].append(tree(f"Park Tree {i}", cxm + rng.uniform(-18, 18), czm + rng.uniform(-18, 18)))
                for i in range(4):
                    b["children"].append(bench(f"Park Bench {i}", cxm - 12 + i * 8, czm - 20, 0))
            else:
                # Two to three rows of buildings, inset from the kerb.
                cols = rng.choice([2, 3])
                rows = rng.choice([2, 3])
                w, d = (BLOCK - 8) / cols, (BLOCK - 8) / rows
                for i in range(cols):
                    for j in range(rows):
                        if i not in (0, cols - 1) and j not in (0, rows - 1):
                            continue  # courtyard
                        h = rng.choice([8, 10, 12, 15, 18, 22, 28, 34, 42])
                        bw, bd = w - rng.uniform(1, 3), d - rng.uniform(1, 3)
                        px, pz = x0 + 4 + w * (i + 0.5), z0 + 4 + d * (j + 0.5)
                        col = rng.choice(palette)
                        faces = ("W" if i == 0 else "") + ("E" if i == cols - 1 else "") + \
                                ("S" if j == 0 else "") + ("N" if j == rows - 1 else "")
                        b["children"].append(building(f"Building {i}{j}", px, pz, bw, bd, h, col, faces, look))
            # Street furniture along the kerbs.
            for t in range(3):
                f = (t + 1) / 4
                b["children"].append(tree(f"Tree S{t}", x0 + BLOCK * f, z0 + 1.6))
                b["children"].append(tree(f"Tree N{t}", x0 + BLOCK * f, z1 - 1.6))
            b["children"].append(lamp("Lamp SW", x0 + 1, z0 + 1, 225))
            b["children"].append(lamp("Lamp NE", x1 - 1, z1 - 1, 45))
            # Signals on the other two corners, each showing the two roads opposite states.
            state = (cx + rz) % 3
            b["children"].append(traffic_light("Signal SE", x1 - 1, z0 + 1, 0, state))
            b["children"].append(traffic_light("Signal NW", x0 + 1, z1 - 1, 180, 2 - state))
            blocks["children"].append(b)
    objs.append(blocks)
    # Everything still is merged into a few meshes per chunk of the grid (one chunk per block).
    return {"name": "City", "components": [{"type": "StaticBatch", "chunkSize": ROADS[1] - ROADS[0],
                                            "chunkOrigin": [ROADS[0], ROADS[0]]}], "children": objs}


# ---------------------------------------------------------------- cars

def wheel(name, x, y, z, radius, susp, spring, damper):
    # Tyre marks (and smoke on the road) when it slides; the rear wheels also screech.
    comps = [{"type": "WheelCollider", "radius": radius, "suspensionDistance": susp, "spring": spring, "damper": damper}]
    rear = name.startswith("Wheel R")
    if rear:
        comps.append({"type": "SoundSource", "clip": "skid", "loop": True, "volume": 0.35})
    skid = {"type": "SkidMarks", "CorrespondingCollider": f"{name}#WheelCollider", "skidMarkPrefab": "Prefabs/Effects/SkidMark",
            "roadFX": "Prefabs/Effects/TyreSmoke", "onSlip": 0.12, "offSlip": 0.03}
    if rear:
        skid["skidSound"] = f"{name}#SoundSource"
    comps.append(skid)
    return {"name": name, "tag": "Player", "position": [x, y, z], "components": comps}


def tyre_parts(radius, width, rim=None):
    """A tyre round a rim. Without `rim` (parked cars) a plain light disc; with (spokes, colour) a
    polished lip, a dark well and that many spokes to a hub (none: a steel wheel's disc and hub),
    so the wheel reads as a wheel and is seen to turn."""
    R, w = radius, width
    axle = [0, 0, 90]
    if rim is None:
        return [shape("Tyre", [0, 0, 0], [R * 2, w, R * 2], "#161616", "cylinder", rot=axle),
                shape("Rim", [0, 0, 0], [R * 1.25, w + 0.02, R * 1.25], "#c3c8ce", "cylinder", rot=axle)]
    spokes, metal = rim
    rubber = {"color": "#141414", "glossiness": 0.08}
    alloy = {"color": metal, "glossiness": 0.8, "skyReflection": 0.3}
    parts = [shape("Tyre", [0, 0, 0], [R * 2, w, R * 2], rubber, "cylinder", rot=axle),
             shape("Rim", [0, 0, 0], [R * 1.3, w + 0.01, R * 1.3], alloy, "cylinder", rot=axle)]
    if spokes:
        parts.append(shape("Rim Well", [0, 0, 0], [R * 1.14, w + 0.02, R * 1.14], "#202226", "cylinder", rot=axle))
        # Fewer spokes are broader; each runs from the hub to the lip.
        thick, run = R * (0.55 / spokes + 0.05), R * 0.56
        for k in range(spokes):
            a = 360.0 * k / spokes
            c = run / 2 + R * 0.02
            parts.append(shape(f"Spoke {k + 1}", [0, r(-math.sin(math.radians(a)) * c, 3), r(math.cos(math.radians(a)) * c, 3)],
                               [w + 0.03, thick, run], alloy, "box", rot=[r(a, 1), 0, 0]))
    parts.append(shape("Hub", [0, 0, 0], [R * 0.36, w + 0.04, R * 0.36], alloy, "cylinder", rot=axle))
    return parts


def wheel_mesh(name, wheel_name, radius, width, rim):
    return {"name": name, "components": [{"type": "WheelVisual", "wheel": f"{wheel_name}#WheelCollider"}],
            "children": tyre_parts(radius, width, rim)}


def panel(name, pos, color, **fields):
    """A rounded loft made by the engine (MeshShape "carBody"); colour a "#rrggbb" or a material."""
    mesh = {"type": "MeshShape", "mesh": "carBody"}
    mesh.update({k: (r(v, 3) if isinstance(v, float) else v) for k, v in fields.items()})
    paint = {"material": color} if isinstance(color, dict) else {"color": color}
    return {"name": name, "position": [r(p, 3) for p in pos],
            "components": [mesh, dict({"type": "MeshRenderer"}, **paint)]}


def glow(color):
    # Lamps are unlit: they read as lit by day and in the shade alike.
    return {"shader": "Unlit", "color": color}


def body_parts(d, color, lacquer=True):
    """The visible body of car `d`: painted panels, glasshouse, lamps, bumpers and mirrors. Without
    `lacquer` (a street of parked cars) the paint and glass skip the sky's reflection and the clear coat."""
    L, W = d["length"], d["width"]
    lk = d["look"]
    # The sills come down below the wheel centres (lower than the collider on the tall cars),
    # so the tyres sit in arches rather than under a box.
    bottom, belt = d["wheelY"] - d["radius"] * 0.45, d["bodyY"] + d["bodyH"] / 2
    rad = d["radius"]
    arches = [r(d["wheelbase"] / 2, 3), r(-d["wheelbase"] / 2, 3)]
    nose = belt - lk["noseDrop"]
    # Lacquered paint: the colour's own sheen, a clear coat's sharp glint and the sky mirrored at grazing angles.
    paint = {"color": color, "glossiness": 0.7, "clearCoat": 1.0, "skyReflection": 0.04} if lacquer else {"color": color, "glossiness": 0.7}
    parts = [panel("Body Mesh", [0, 0, 0], paint, length=L, width=W, bottom=bottom, height=belt,
                   frontHeight=nose, frontSlope=lk["bonnet"], rearHeight=belt - lk["tailDrop"], rearSlope=lk["tail"],
                   corner=lk["corner"], planCorner=lk["plan"], wheelY=d["wheelY"], archRadius=rad + lk.get("archGap", 0.07), arches=arches)]
    # The glasshouse stands on the belt line; a painted roof panel caps it.
    c0, c1, roof = lk["cabin"]
    cl, cz = c1 - c0, (c0 + c1) / 2
    wb, wt = W - 0.12, (W - 0.12) * lk["tumble"]
    fr, rr = lk["rake"]
    # Tinted glass, dark inside, mirroring the sky.
    glass = {"color": "#121a22", "glossiness": 0.95, "skyReflection": 0.1} if lacquer else {"color": "#1b2632", "glossiness": 0.95}
    parts.append(panel("Windscreen", [0, 0, cz], glass, length=cl, width=wb, topWidth=wt, bottom=belt - 0.05,
                       height=roof, frontHeight=belt + 0.02, frontSlope=fr, rearHeight=belt + 0.04, rearSlope=rr,
                       corner=0.06, planCorner=0.12))
    depth = lk.get("roofDepth", 0.07)
    r0, r1 = lk.get("roofFrom", c0 + rr), c1 - fr
    at = lambda y: wb + (wt - wb) * (y - (belt - 0.05)) / (roof - (belt - 0.05))
    parts.append(panel("Cabin Mesh", [0, 0, (r0 + r1) / 2], paint, length=r1 - r0, width=at(roof - depth) + 0.03,
                       topWidth=wt + 0.03, bottom=roof - depth, height=roof + 0.015, corner=0.04, planCorner=0.08))
    # Lamps sit in the nose and tail, a little proud of the paint.
    for sx, side in ((-1, "L"), (1, "R")):
        parts.append(shape(f"Headlight {side}", [sx * (W / 2 - 0.33), nose - 0.09, L / 2 - 0.03], [0.36, 0.13, 0.12], glow("#fff6d2"), "sphere"))
        parts.append(shape(f"Tail Light {side}", [sx * (W / 2 - 0.22), belt - lk["tailDrop"] - 0.1, -L / 2 + 0.03], [0.3, 0.12, 0.1], glow("#e0242c"), "sphere"))
        parts.append(shape(f"Mirror {side}", [sx * (W / 2 + 0.05), belt + 0.1, c1 - fr + 0.15], [0.14, 0.1, 0.16], "#23272b", "box"))
    for z, side in ((L / 2 - 0.11, "F"), (-L / 2 + 0.11, "R")):
        parts.append(panel(f"Bumper {side}", [0, 0, z], "#2b2d30", length=0.3, width=W + 0.04, bottom=bottom + 0.05,
                           height=bottom + 0.23, corner=0.07, planCorner=0.12))
    if lk.get("spare"):
        parts.append(shape("Spare Wheel", [0, (bottom + belt) / 2 + 0.05, -L / 2 - 0.12], [rad * 1.7, 0.2, rad * 1.7], "#1c1c1c", "cylinder", rot=[90, 0, 0]))
    return parts


def car(d, index, palette):
    L, W = d["length"], d["width"]
    # Tyres stand a little proud of the body, as on a real car.
    wx, wz, wy, rad = W / 2 - 0.02, d["wheelbase"] / 2, d["wheelY"], d["radius"]
    children = [
        wheel("Wheel FL", -wx, wy, wz, rad, d["travel"], d["spring"], d["damper"]),
        wheel("Wheel FR", wx, wy, wz, rad, d["travel"], d["spring"], d["damper"]),
        wheel("Wheel RL", -wx, wy, -wz, rad, d["travel"], d["spring"], d["damper"]),
        wheel("Wheel RR", wx, wy, -wz, rad, d["travel"], d["spring"], d["damper"]),
        {"name": "Hitch", "position": [0, wy, r(-L / 2 - 0.15)]},
        {"name": "Cabin Collider", "tag": "Player", "position": [0, d["cabinY"], d["cabinZ"]],
         "components": [{"type": "BoxCollider", "size": [W - 0.2, d["cabinH"], d["cabinL"]]}]},
    ]
    body = {"name": "Body", "children": body_parts(d, d["color"])}
    if d.get("bed"):
        body["children"].append(shape("Bed Floor", [0, d["bodyY"] + d["bodyH"] / 2 + 0.02, d["bedZ"]], [W - 0.1, 0.05, d["bedL"]], "#3a3a3a", "box"))
        for sx in (-1, 1):
            body["children"].append(shape(f"Bed Side {sx}", [sx * (W / 2 - 0.06), d["bodyY"] + d["bodyH"] / 2 + 0.22, d["bedZ"]], [0.1, 0.4, d["bedL"]], d["color"], "box"))
    # The neon strip under the car, whose colour the garage records with the others.
    body["children"].append(shape("Neon", [0, 0.12, 0], [W - 0.3, 0.02, L - 0.8], d.get("neon", "#40c4ff"), "box"))
    children.append(body)
    children.append(blob_shadow(W, L))
    for w in ("FL", "FR", "RL", "RR"):
        children.append(wheel_mesh(f"Wheel {w} Mesh", f"Wheel {w}", rad, d.get("tyreWidth", 0.24), d["rim"]))
    return {
        "name": d["name"], "tag": "Player",
        "components": [
            {"type": "CarLoad", "_index": index,
             "_carFrameRenderers": [{"Render": "Body/Body Mesh#MeshRenderer", "MeshIndex": -1}],
             "_mirrorRenderers": [{"Render": "Body/Windscreen#MeshRenderer", "MeshIndex": -1}],
             "_neon": "Body/Neon#MeshRenderer"},
            {"type": "Rigidbody", "mass": d["mass"], "drag": 0.01, "angularDrag": 0.5,
             "centerOfMass": [0, d["com"], 0.05], "interpolate": True},
            {"type": "BoxCollider", "center": [0, d["bodyY"], 0], "size": [W, d["bodyH"], L]},
            {"type": "VehicleController", "frontWheels": ["Wheel FL#WheelCollider", "Wheel FR#WheelCollider"],
             "rearWheels": ["Wheel RL#WheelCollider", "Wheel RR#WheelCollider"], "drive": d["drive"],
             "enginePower": d["engine"][0], "maxSpeed": d["speed"][0], "brakePower": d["brake"][0],
             "maxSteerAngle": d["steer"], "reverseSpeed": 18},
            {"type": "UpgradeLoader", "enginePower": d["engine"], "maxSpeed": d["speed"], "brakeUpgrade": d["brake"]},
            {"type": "ColorLoader", "renderer": "Body/Body Mesh#MeshRenderer", "carId": index, "palette": palette,
             "alsoPaint": ["Body/Cabin Mesh#MeshRenderer"] + [f"Body/Bed Side {sx}#MeshRenderer" for sx in (-1, 1) if d.get("bed")]},
            {"type": "SoundSource", "clip": "engine", "loop": True, "volume": 0.5},
            {"type": "VehicleAudio"},
            {"type": "DeathZoneCollision"},
        ],
        "children": children,
    }


CARS = [
    dict(file="01_Hatchback", name="Hatchback", rim=(4, "#c3c8ce"), color="#e0492e", length=3.9, width=1.75, wheelbase=2.45, wheelY=0.45,
         radius=0.32, travel=0.18, spring=30000, damper=4000, mass=1050, com=0.38, bodyY=0.75, bodyH=0.7,
         cabinY=1.35, cabinZ=-0.25, cabinH=0.55, cabinL=2.2, drive="front", steer=38,
         look=dict(noseDrop=0.25, bonnet=0.9, tailDrop=0.06, tail=0.25, corner=0.14, plan=0.42, cabin=(-1.85, 0.95, 1.62), tumble=0.8, rake=(0.85, 0.3)),
         engine=[1300, 1500, 1700, 1900], speed=[125, 135, 145, 155], brake=[3200, 3600, 4000, 4400]),
    dict(file="02_Sedan", name="Sedan", rim=(5, "#d9dde2"), color="#2c6fc0", length=4.6, width=1.85, wheelbase=2.8, wheelY=0.48,
         radius=0.34, travel=0.2, spring=34000, damper=4500, mass=1350, com=0.4, bodyY=0.78, bodyH=0.68,
         cabinY=1.36, cabinZ=-0.15, cabinH=0.52, cabinL=2.4, drive="rear", steer=35,
         look=dict(noseDrop=0.24, bonnet=1.2, tailDrop=0.08, tail=0.35, corner=0.13, plan=0.42, cabin=(-1.4, 1.05, 1.6), tumble=0.78, rake=(0.8, 0.7)),
         engine=[1700, 1950, 2200, 2450], speed=[150, 160, 170, 180], brake=[3800, 4200, 4600, 5000]),
    dict(file="03_Pickup", name="Pickup", rim=(6, "#8e959c"), color="#3f7d3a", length=5.2, width=1.95, wheelbase=3.2, wheelY=0.55,
         radius=0.4, travel=0.25, spring=42000, damper=5500, mass=1800, com=0.5, bodyY=0.95, bodyH=0.8,
         cabinY=1.65, cabinZ=0.6, cabinH=0.65, cabinL=1.7, drive="all", steer=33, bed=True, bedZ=-1.25, bedL=2.4,
         look=dict(noseDrop=0.18, bonnet=0.9, tailDrop=0.0, tail=0.1, corner=0.1, plan=0.26, cabin=(-0.25, 1.5, 1.98), tumble=0.86, rake=(0.5, 0.1)),
         engine=[2300, 2600, 2900, 3200], speed=[130, 138, 146, 154], brake=[4600, 5000, 5400, 5800]),
    dict(file="04_Sports", name="Sports Car", rim=(10, "#2a2d31"), color="#f2c94c", length=4.3, width=1.9, wheelbase=2.6, wheelY=0.4,
         radius=0.33, travel=0.12, spring=40000, damper=5000, mass=1200, com=0.3, bodyY=0.62, bodyH=0.5,
         cabinY=1.05, cabinZ=-0.35, cabinH=0.4, cabinL=1.8, drive="rear", steer=34, neon="#ff4081",
         look=dict(noseDrop=0.12, bonnet=0.9, archGap=0.05, tailDrop=0.06, tail=0.3, corner=0.16, plan=0.5, cabin=(-1.45, 0.75, 1.22), tumble=0.7, rake=(0.9, 0.8)),
         engine=[2400, 2750, 3100, 3450], speed=[190, 205, 220, 235], brake=[4400, 4900, 5400, 5900]),
    dict(file="05_Van", name="Van", rim=(0, "#d8dadc"), color="#f5f5f5", length=5.0, width=1.95, wheelbase=3.1, wheelY=0.5,
         radius=0.36, travel=0.2, spring=40000, damper=5200, mass=1900, com=0.55, bodyY=0.9, bodyH=0.8,
         cabinY=1.75, cabinZ=-0.3, cabinH=0.95, cabinL=3.9, drive="front", steer=36, neon="#7ddc6f",
         look=dict(noseDrop=0.25, bonnet=0.6, tailDrop=0.0, tail=0.1, corner=0.15, plan=0.3, cabin=(-2.4, 1.75, 2.2), tumble=0.9, rake=(0.7, 0.1), roofFrom=-2.4, roofDepth=0.72),
         engine=[1900, 2150, 2400, 2650], speed=[120, 127, 134, 141], brake=[4300, 4700, 5100, 5500]),
    dict(file="06_Offroader", name="Off-roader", rim=(5, "#3b3d40"), color="#6d4c41", length=4.5, width=2.0, wheelbase=2.75, wheelY=0.62,
         radius=0.46, travel=0.3, spring=38000, damper=5200, mass=1750, com=0.55, bodyY=1.1, bodyH=0.75,
         cabinY=1.8, cabinZ=-0.2, cabinH=0.7, cabinL=2.6, drive="all", steer=36, neon="#ff9d2e",
         look=dict(noseDrop=0.15, bonnet=0.5, tailDrop=0.0, tail=0.1, corner=0.1, plan=0.2, cabin=(-1.95, 1.0, 2.15), tumble=0.9, rake=(0.45, 0.1), spare=True),
         engine=[2500, 2800, 3100, 3400], speed=[140, 148, 156, 164], brake=[4800, 5200, 5600, 6000]),
]


# ---------------------------------------------------------------- levels

def yaw_of(a, b):
    return r(math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])), 1)


def level(i, d, count):
    lvl = {"name": d["name"], "active": False, "children": []}
    sx, sz, syaw = d["spawn"]
    lvl["children"].append({"name": "Spawn Point", "position": [sx, 0.6, sz], "rotation": [0, syaw, 0]})
    manager_path = f"/Levels/{d['name']}/Level Manager#LevelManager"
    chain_path = f"/Levels/{d['name']}/Route#CheckpointManager"
    cps = {"name": "Checkpoints", "children": []}
    tr = d.get("trailer")
    route_pts = [[sx, sz]] + ([tr["coupling"]] if tr else []) + d["checkpoints"]
    k0 = 1 if tr else 0
    for k, (cx, cz) in enumerate(d["checkpoints"]):
        yaw = yaw_of(route_pts[k0 + k], route_pts[k0 + k + 1])
        cps["children"].append({
            "name": f"Checkpoint {k + 1}", "position": [cx, 0, cz], "rotation": [0, yaw, 0],
            "components": [
                {"type": "BoxCollider", "isTrigger": True, "size": [9, 4, 3], "center": [0, 2, 0]},
                {"type": "CheckpointMarker", "onReached": [{"target": chain_path, "method": "NextCheckpoint"}]},
                {"type": "LvlsPoint", "rotate": False, "collectSound": "checkpoint"}],
            "children": [
                shape("Post L", [-4.5, 2, 0], [0.35, 2, 0.35], "#ffb300", "cylinder"),
                shape("Post R", [4.5, 2, 0], [0.35, 2, 0.35], "#ffb300", "cylinder"),
                shape("Banner", [0, 4.1, 0], [9.4, 0.6, 0.15], "#ffb300", "box"),
                shape("Glow", [0, 0.02, 0], [9, 0.02, 3], "#ffe082", "box"),
                {"name": "Spinner", "position": [0, 2.2, 0],
                 "components": [{"type": "LvlsPoint", "rotate": True, "rotationSpeed": 90}],
                 "children": [shape("Ring", [0, 0, 0], [1.6, 1.6, 1.6], "#ffca28", "torus", rot=[90, 0, 0])]},
            ]})
    lvl["children"].append(cps)
    gates = [f"/Levels/{d['name']}/Checkpoints/Checkpoint {k + 1}" for k in range(len(d["checkpoints"]))]
    if tr:
        lvl["children"] += trailer_objects(d, chain_path)
    lvl["children"].append({"name": "Route", "components": [
        {"type": "CheckpointManager", "checkpoints": ([f"/Levels/{d['name']}/Trailer Hookup"] if tr else []) + gates,
         "finishArea": f"/Levels/{d['name']}/Finish Area"}]})
    # The hint arrow over the first checkpoint, or over the trailer to hook up.
    c1 = tr["coupling"] if tr else d["checkpoints"][0]
    lvl["children"].append({"name": "Hint Arrow", "position": [c1[0], 6.5, c1[1]],
                            "components": [{"type": "ArrowPointer", "Amp": 0.4, "Freq": 3}],
                            "children": [shape("Arrow Head", [0, 0, 0], [1.4, 1.6, 1.4], "#ff7043", "cone", rot=[180, 0, 0]),
                                         shape("Arrow Shaft", [0, 1.4, 0], [0.5, 1.2, 0.5], "#ff7043", "cylinder")]})
    fx, fz = d["finish"]["position"]
    fyaw = d["finish"]["yaw"]
    # Shown by the route after its last checkpoint. The trigger is the inner part of the bay:
    # the car counts once its centre is in it, that is once the car is inside the lines.
    finish = {"type": "Finish", "_finishWindow": "/Driving HUD/Finished Window", "_levelManager": manager_path}
    inner = [1.6, 3, 1.6]
    if tr:
        # The trailer is shorter than a car: it counts once its body is within the lines.
        inner = [1.4, 3, 2.4]
        # A loading bay: the trailer is what must end up inside it, so the car drives through
        # and on; open at both ends, its sign stands beside it.
        finish["_trailer"] = f"/Levels/{d['name']}/Trailer#TrailerConnection"
        bay = [shape("Bay Fill", [0, 0.012, 0], [3.4, 0.02, 5.6], "#2e7d32", "box"),
               shape("Bay Line L", [-1.8, 0.02, 0], [0.18, 0.02, 5.8], "#ffffff", "box"),
               shape("Bay Line R", [1.8, 0.02, 0], [0.18, 0.02, 5.8], "#ffffff", "box"),
               shape("Bay Sign", [-3.2, 3.2, 0], [0.1, 1.4, 1.4], "#ef6c00", "box"),
               shape("Bay Sign Mark", [-3.14, 3.2, 0], [0.04, 0.5, 0.9], "#ffffff", "box"),
               shape("Bay Sign Pole", [-3.2, 1.3, 0], [0.1, 1.3, 0.1], "#4a525a", "cylinder")]
    else:
        bay = [shape("Bay Fill", [0, 0.012, 0], [3.4, 0.02, 5.6], "#2e7d32", "box"),
               shape("Bay Line L", [-1.8, 0.02, 0], [0.18, 0.02, 5.8], "#ffffff", "box"),
               shape("Bay Line R", [1.8, 0.02, 0], [0.18, 0.02, 5.8], "#ffffff", "box"),
               shape("Bay Line End", [0, 0.02, 2.9], [3.8, 0.02, 0.18], "#ffffff", "box"),
               shape("Bay Sign", [0, 3.2, 3.3], [1.4, 1.4, 0.1], "#1565c0", "box"),
               *letter_p([0, 3.2, 3.24], 0.8, "#ffffff"),
               shape("Bay Sign Pole", [0, 1.3, 3.3], [0.1, 1.3, 0.1], "#4a525a", "cylinder")]
    lvl["children"].append({
        "name": "Finish Area", "active": False, "position": [fx, 0, fz], "rotation": [0, fyaw, 0],
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": inner, "center": [0, 1.5, 0]},
            finish],
        "children": bay})
    obst = {"name": "Obstacles", "children": []}
    for k, (cx, cz) in enumerate(d["cones"]):
        obst["children"].append({"name": f"Cone {k + 1}", "position": [cx, 0, cz],
                                 "components": [{"type": "Rigidbody", "mass": 4},
                                                {"type": "BoxCollider", "size": [0.5, 0.75, 0.5], "center": [0, 0.37, 0]},
                                                {"type": "CollisionItem", "levelManager": manager_path}],
                                 "children": [shape("Cone Mesh", [0, 0.37, 0], [0.5, 0.75, 0.5], "#ff6d00", "cone"),
                                              shape("Cone Stripe", [0, 0.42, 0], [0.36, 0.08, 0.36], "#ffffff", "cylinder"),
                                              shape("Cone Base", [0, 0.02, 0], [0.6, 0.04, 0.6], "#212121", "box")]})
    for k, (bx, bz, byaw) in enumerate(d["barriers"]):
        obst["children"].append({"name": f"Barrier {k + 1}", "position": [bx, 0, bz], "rotation": [0, byaw, 0],
                                 "components": [{"type": "BoxCollider", "size": [3, 1, 0.5], "center": [0, 0.5, 0]},
                                                {"type": "CollisionItem", "levelManager": manager_path}],
                                 "children": [shape("Barrier Mesh", [0, 0.55, 0], [3, 0.5, 0.3], "#e53935", "box"),
                                              shape("Barrier Stripe", [0, 0.55, 0], [1.2, 0.52, 0.32], "#ffffff", "box"),
                                              shape("Barrier Feet", [0, 0.12, 0], [2.6, 0.24, 0.6], "#424242", "box")]})
    lvl["children"].append(obst)
    hazards = hazards_of(d)
    if hazards["children"]:
        lvl["children"].append(hazards)
    lvl["children"].append({"name": "Level Manager", "components": [
        {"type": "LevelManager", "timeLimit": d["timeLimit"], "reward": d["reward"], "experience": d["experience"],
         "levelCount": count,
         "failedWindow": "/Driving HUD/Failed Window", "touchLabel": "/Driving HUD/Failed Window/Touches Value#TextLabel"}]})
    route = {"type": "AutopilotRoute", "waypoints": [[w[0], 0, w[1]] for w in d["waypoints"]]}
    reverse = [k for k, w in enumerate(d["waypoints"]) if w[2:] == ["reverse"]]
    if reverse:
        route["reverse"] = reverse
    lvl["children"].append({"name": "Autopilot Route", "components": [route]})
    return lvl


# ---------------------------------------------------------------- trailers

TRAILER_COUPLING = 2.5     # from the trailer's centre (its root) forward to the coupling, m
TRAILER_TOP_CAMERA = 1     # the camera manager's top view: the coupling and the hitch both in sight


def trailer_objects(d, chain_path):
    """A delivery level's trailer, standing with its coupling at d["trailer"]["coupling"] and facing
    d["trailer"]["yaw"] (the way the car faces when it backs onto it); the pad that marks the coupling
    as the chain's first step; the zone round it that brings the top camera and shows the gates."""
    tr = d["trailer"]
    (cx, cz), yaw = tr["coupling"], tr["yaw"]
    fx, fz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
    name = f"/Levels/{d['name']}"
    me = f"{name}/Trailer"
    wheel = lambda n, x: {"name": n, "position": [x, 0.5, -0.2], "components": [
        {"type": "WheelCollider", "radius": 0.33, "suspensionDistance": 0.15, "spring": 26000, "damper": 2600}]}
    tyre = lambda n: {"name": n, "children": [
        shape("Tyre", [0, 0, 0], [0.66, 0.22, 0.66], "#1c1c1c", "cylinder", rot=[0, 0, 90]),
        shape("Rim", [0, 0, 0], [0.4, 0.24, 0.4], "#b8bcc2", "cylinder", rot=[0, 0, 90])]}
    trailer = {
        "name": "Trailer", "position": [r(cx - fx * TRAILER_COUPLING), 0.05, r(cz - fz * TRAILER_COUPLING)],
        "rotation": [0, yaw, 0],
        "components": [
            {"type": "Rigidbody", "mass": 300, "drag": 0.05, "angularDrag": 0.5},
            {"type": "BoxCollider", "center": [0, 1.05, 0], "size": [1.7, 0.8, 2.8]},
            {"type": "ConfigurableJoint", "angularXLimit": 25, "angularYLimit": 80, "angularZLimit": 15},
            {"type": "TrailerConnection", "coupling": f"{me}/Coupling", "carHitch": "Hitch", "maxDistance": 0.6, "maxAngle": 35,
             "yawLimit": 80, "pitchLimit": 25, "rollLimit": 15,
             "onConnected": [{"target": chain_path, "method": "NextCheckpoint"},
                             {"target": f"{me}/Coupling#SoundSource", "method": "Play"},
                             {"target": f"{me}#Trailer", "method": "SetActive", "argument": True},
                             # The chase view from further back and higher, over the trailer.
                             {"target": "/Main Camera#SmoothFollow", "method": "SetDistance", "argument": 11},
                             {"target": "/Main Camera#SmoothFollow", "method": "SetHeight", "argument": 4.5}]},
            {"type": "TrailerLights", "lights": [f"{me}/Lamp L", f"{me}/Lamp R"], "brakeLights": [f"{me}/Brake L", f"{me}/Brake R"]},
            {"type": "Trailer", "Wheel_Colliders": [f"{me}/Wheel L#WheelCollider", f"{me}/Wheel R#WheelCollider"],
             "Wheel_Transforms": [f"{me}/Wheel L Mesh", f"{me}/Wheel R Mesh"], "centerOfMass": [0, 0.6, 0.3],
             "parkingBrake": 600},
            {"type": "DeathZoneCollision"}],
        "children": [
            {"name": "Drawbar", "position": [0, 0.5, 1.95], "components": [{"type": "BoxCollider", "size": [0.15, 0.15, 1.1]}]},
            {"name": "Coupling", "position": [0, 0.5, TRAILER_COUPLING],
             "components": [{"type": "SoundSource", "clip": "checkpoint", "volume": 0.8}]},
            wheel("Wheel L", -0.95), wheel("Wheel R", 0.95),
            {"name": "Jockey", "position": [0, 0.35, 2.2], "components": [
                {"type": "WheelCollider", "radius": 0.12, "suspensionDistance": 0.15, "spring": 10000, "damper": 1000, "mass": 2,
                 "sidewaysFriction": {"stiffness": 0.05}}]},
            shape("Bed", [0, 0.7, 0], [1.7, 0.12, 2.8], "#37474f", "box"),
            shape("Sides", [0, 1.1, 0], [1.72, 0.7, 2.82], "#1565c0", "box"),
            shape("Cover", [0, 1.52, 0], [1.6, 0.16, 2.7], "#eceff1", "box"),
            shape("Drawbar Mesh", [0, 0.5, 1.95], [0.14, 0.12, 1.1], "#263238", "box"),
            shape("Coupling Head", [0, 0.52, 2.45], [0.2, 0.14, 0.2], "#263238", "box"),
            shape("Jockey Mesh", [0, 0.3, 2.2], [0.2, 0.24, 0.2], "#455a64", "cylinder", rot=[0, 0, 90]),
            shape("Mudguard L", [-0.95, 0.88, -0.2], [0.3, 0.05, 0.8], "#263238", "box"),
            shape("Mudguard R", [0.95, 0.88, -0.2], [0.3, 0.05, 0.8], "#263238", "box"),
            shape("Reflector L", [-0.6, 0.85, -1.42], [0.22, 0.1, 0.04], "#7f1d1d", "box"),
            shape("Reflector R", [0.6, 0.85, -1.42], [0.22, 0.1, 0.04], "#7f1d1d", "box"),
            dict(shape("Lamp L", [-0.6, 0.98, -1.43], [0.22, 0.1, 0.04], "#ff3030", "box"), active=False),
            dict(shape("Lamp R", [0.6, 0.98, -1.43], [0.22, 0.1, 0.04], "#ff3030", "box"), active=False),
            dict(shape("Brake L", [-0.6, 0.85, -1.44], [0.24, 0.12, 0.04], "#ff8a80", "box"), active=False),
            dict(shape("Brake R", [0.6, 0.85, -1.44], [0.24, 0.12, 0.04], "#ff8a80", "box"), active=False),
            tyre("Wheel L Mesh"), tyre("Wheel R Mesh")]}
    # Where to back the hitch to: shown while it is the chain's step; the hookup itself advances it.
    pad = {"name": "Trailer Hookup", "position": [cx, 0, cz], "rotation": [0, yaw, 0],
           "children": [shape("Pad", [0, 0.015, 1.6], [2.4, 0.02, 3.2], "#c9a227", "box"),
                        {"name": "Spinner", "position": [0, 0.8, 0],
                         "components": [{"type": "LvlsPoint", "rotate": True, "rotationSpeed": 90}],
                         "children": [shape("Ring", [0, 0, 0], [0.9, 0.9, 0.9], "#ffca28", "torus", rot=[90, 0, 0])]}]}
    # The yard in front of the trailer, where the car lines up and backs on.
    # Long enough to take in where the car stops before backing up, so the view does not switch to
    # and fro while it pulls past the trailer and lines up.
    zone = {"name": "Trailer Zone", "position": [r(cx + fx * 9), 0, r(cz + fz * 9)], "rotation": [0, yaw, 0],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [9, 4, 22], "center": [0, 2, 0]},
                           {"type": "TrailerCamera", "cameraIndex": TRAILER_TOP_CAMERA, "helpArrow": f"{name}/Hint Arrow",
                            "checkPoints": f"{name}/Checkpoints"}]}
    return [trailer, pad, zone]


# ---------------------------------------------------------------- hazards

PROPS = {  # loose props the car can knock about: size, mass, colour, mesh
    "bin": ([0.6, 1.0, 0.6], 12, "#2e7d32", "cylinder"),
    "box": ([0.8, 0.8, 0.8], 8, "#a1887f", "box"),
    "barrel": ([0.7, 1.0, 0.7], 25, "#1565c0", "cylinder"),
}


def hazards_of(d):
    """A level's death zones (water by a quay) and loose props, with the reset that puts the car
    back at the last checkpoint when it drives into a zone."""
    h = {"name": "Hazards", "children": []}
    for k, (x, z, sx, sz) in enumerate(d.get("deathZones", [])):
        h["children"].append({"name": f"Water {k + 1}", "tag": "DeathZone", "position": [x, 0, z],
                              "components": [{"type": "BoxCollider", "isTrigger": True, "size": [sx, 3, sz], "center": [0, 1, 0]}],
                              "children": [shape("Water Surface", [0, 0.01, 0], [sx, 0.02, sz], "#1f5f8b", "box"),
                                           shape("Quay Edge", [0, 0.06, sz / 2 + 0.3], [sx, 0.12, 0.6], "#b0a89a", "box")]})
    if d.get("deathZones"):
        h["children"].append({"name": "Reset", "components": [
            {"type": "DeathZoneReset", "_fade": "/Driving HUD/Respawn Fade#UIGroup", "_fadeSeconds": 0.35}]})
    for k, (x, z, kind) in enumerate(d.get("props", [])):
        size, mass, colour, mesh = PROPS[kind]
        h["children"].append({"name": f"{kind.title()} {k + 1}", "position": [x, 0, z],
                              "components": [{"type": "Rigidbody", "mass": mass},
                                             {"type": "BoxCollider", "size": size, "center": [0, size[1] / 2, 0]},
                                             {"type": "SoundSource", "clip": "crash", "volume": 0.6},
                                             # Sparks big and bright enough to read over the car's bonnet
                                             # from the chase view.
                                             {"type": "ParticleSystem", "rate": 0, "burst": 22, "lifetime": 1.0,
                                              "speed": [2.5, 5.5], "size": [0.42, 0.1], "colors": ["#fff3c4ff", "#ff8f0000"],
                                              "spread": 55, "gravity": -7, "maxParticles": 24, "loop": False, "duration": 0.1},
                                             {"type": "CollidableObject", "_sounds": ["crash", "crash", "crash"]}],
                              "children": [shape(f"{kind.title()} Mesh", [0, size[1] / 2, 0], size, colour, mesh)]})
    return h


def placeholder_level(d):
    sx, sz, syaw = d["spawn"]
    return {"name": d["name"], "active": False,
            "children": [{"name": "Spawn Point", "position": [sx, 0.6, sz], "rotation": [0, syaw, 0]}]}


def level_entries():
    """The entries of content/levels/levels.json, in play order: the one list of levels."""
    return json.load(open(os.path.join(ROOT, "levels", "levels.json")))["levels"]


def is_built(d):
    """A level with a route; an entry with only a name and a spawn is one not built yet."""
    return "checkpoints" in d


def main():
    global OUT
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        OUT = sys.argv[2]
    elif len(sys.argv) != 1:
        sys.exit("usage: gen_content.py [--out DIR]")
    rng = random.Random(7)
    write("Prefabs/City/Streets.json", apply_surfaces(city(rng)))
    catalogue = json.load(open(os.path.join(ROOT, "garage", "catalogue.json")))
    order = [entry["template"] for entry in catalogue["cars"]]
    for index, d in enumerate(CARS):
        # The driving scene spawns by folder order and the garage by catalogue order: one order for both.
        assert order[index] == f"Prefabs/Cars/{d['file']}", (order[index], d["file"])
        write(f"Prefabs/Cars/{d['file']}.json", car(d, index, catalogue["palette"]))
    entries = level_entries()
    names = set()
    for i, d in enumerate(entries):
        names.add(f"Level{i + 1:02}.json")
        write(f"Prefabs/Levels/Level{i + 1:02}.json",
              apply_surfaces(level(i, d, len(entries))) if is_built(d) else placeholder_level(d))
    # The folder is this generator's: a level taken out of the list takes its template with it.
    folder = os.path.join(OUT, "Prefabs", "Levels")
    for f in os.listdir(folder):
        if f not in names:
            os.remove(os.path.join(folder, f))


if __name__ == "__main__":
    main()
