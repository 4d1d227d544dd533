#!/usr/bin/python3
"""How well the hunt's figures hide in their photographs.

Reads the level data from the program's own sources (hunt/LevelTable.h, hunt/LevelTargets.cpp and the
figure shapes in hunt/FigureKinds.cpp), draws every target's silhouette at its placement, scale,
rotation, mirror and tint, and compares it with the photograph around it:

- contrast C: the mean colour distance (CIELAB, lightness in full, chroma at half weight) between the
  figure's tinted colours and the photograph's pixels near its silhouette;
- clutter T: the local texture there at the figure's own scale (RMS of the lightness blurred over
  half a limb minus its blur over the figure's size, at most two limbs), weighted like C;
- size S: from the square root of the figure's ink area on a 1286 x 1040 window,
  1 - exp(-(size / 10 px)^1.5).

visibility V = S * C / sqrt(T^2 + 4^2); a walking figure takes its most visible point of the walk,
times 1.5 because movement draws the eye. Categories: "glance" (V >= 2.5, stands out at once),
"find" (V >= 1.2, found without the scope by looking), "scope" (needs the scope), "invisible"
(C < 10: too close to its background to be told apart even magnified). A level's score is its
targets' mean V. The thresholds were set by looking at the game's renders: the black figures on
bright grass and pale rock read as "glance", specks found by scanning as "find".

The readings are taken on the photograph stretched to the stage's 700 x 500 px, as the game shows it.

Usage: visibility.py [--photos DIR] [--sheet DIR] [--levels 1,2,...]
  prints one line per target and a score per level; with --sheet writes level<N>.png contact sheets
  (the photograph at twice the stage's size, every figure drawn and ringed in the colour of its
  category: red glance, orange find, green scope, violet invisible).
Needs python3-numpy and python3-pil (Debian).
"""
import argparse
import math
import re
from dataclasses import dataclass, field
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw

REPO = Path(__file__).resolve().parents[2]
STAGE_W, STAGE_H = 700, 500
SCREEN_SCALE = 1286 / 700  # the stage drawn into a 1286 x 1040 window
SIZE_SCALE = 10.0          # screen px of ink size at which a figure is 63 % as visible as a large one
NOISE_FLOOR = 4.0          # L* units: even a flat background never makes a figure infinitely visible
CHROMA_WEIGHT = 0.5
MOTION = 1.5
GLANCE, FIND, INVISIBLE_CONTRAST = 2.5, 1.2, 10.0
PATH_SAMPLES = 9


# ---------------------------------------------------------------------------------------------------
# The level data, read from the C++ sources

def _split_args(text):
    """Top-level comma-separated arguments (commas inside braces or parentheses stay)."""
    args, depth, start = [], 0, 0
    for i, ch in enumerate(text):
        if ch in "({":
            depth += 1
        elif ch in ")}":
            depth -= 1
        elif ch == "," and depth == 0:
            args.append(text[start:i].strip())
            start = i + 1
    tail = text[start:].strip()
    if tail:
        args.append(tail)
    return args


def _call_args(text, start):
    """The argument text of the call whose '(' is at or after `start`."""
    open_at = text.index("(", start)
    depth = 0
    for i in range(open_at, len(text)):
        depth += text[i] == "("
        depth -= text[i] == ")"
        if depth == 0:
            return text[open_at + 1:i]
    raise ValueError("unbalanced call")


def _number(expr, names=None):
    return float(eval(expr, {"__builtins__": {}, "abs": abs}, names or {}))


def _point(expr, names=None):
    inner = expr.strip()[1:-1].strip()
    if not inner:
        return (0.0, 0.0)
    x, y = _split_args(inner)
    return (_number(x, names), _number(y, names))


@dataclass
class Pose:
    head: tuple
    radius: float
    neck: tuple
    hips: tuple
    left_elbow: tuple
    left_hand: tuple
    right_elbow: tuple
    right_hand: tuple
    left_knee: tuple
    left_foot: tuple
    right_knee: tuple
    right_foot: tuple
    butt: tuple
    muzzle: tuple
    limb: float
    body: float


def _pose(args_text, names=None):
    a = _split_args(args_text)
    if len(a) != 16:
        raise ValueError(f"a pose has 16 arguments, got {len(a)}")
    nums = {1, 14, 15}
    values = [_number(x, names) if i in nums else _point(x, names) for i, x in enumerate(a)]
    return Pose(*values)


@dataclass
class Kinds:
    poses: dict          # kind letter -> Pose of its first frame
    caps: dict           # kind letter -> (has cap, facing left)
    walker: Pose
    walk_start: tuple
    walk_end: tuple
    hidden_scale: float
    hidden_window: tuple  # x, y, w, h in the partly hidden figure's units
    hidden_tint: tuple
    body_colour: tuple
    cap_colour: tuple


def read_kinds(repo=REPO):
    text = (repo / "hunt/FigureKinds.cpp").read_text()
    caps = {m[1]: (m[2] == "true", m[3] == "true")
            for m in re.finditer(r"\{\.kind = FigureKind::(\w+), \.frames = \d+, \.cap = (true|false), "
                                 r"\.facingLeft = (true|false)\}", text)}
    poses = {}
    for kind in caps:
        at = text.index(f"case FigureKind::{kind}: {{")
        poses[kind] = _pose(_call_args(text, text.index("pose(", at)))
    walk_at = text.index("StickPose walkPose(")
    walker = _pose(_call_args(text, text.index("pose(", walk_at)), {"swing": 0.0, "bob": 0.0})

    def braces(name):
        return [float(v) for v in re.search(name + r"\{([^}]*)\}", text)[1].split(",")]

    def colour(name):
        return tuple(int(v, 0) for v in re.search(name + r"\(([^)]*)\)", text)[1].split(","))

    hidden_at = text.index("makePartlyHiddenFigure() {")
    hidden_tint = [float(v) for v in _split_args(_call_args(text, text.index("ColorTransform::tint", hidden_at)))]
    return Kinds(poses, caps, walker, tuple(braces("kWalkStart")), tuple(braces("kWalkEnd")),
                 float(re.search(r"kHiddenScale = ([\d.]+)", text)[1]), tuple(braces("kHiddenWindow")),
                 _tint(hidden_tint), colour("kBodyColour"), colour("kCapColour"))


def _tint(values):
    """(mul, r add, g add, b add) from tint(m), tint(m, a) or tint(m, r, g, b)."""
    if len(values) == 1:
        return (values[0], 0.0, 0.0, 0.0)
    if len(values) == 2:
        return (values[0], values[1], values[1], values[1])
    return tuple(values)


@dataclass
class Target:
    name: str
    kind: str
    x: float
    y: float
    scale_x: float
    scale_y: float
    rotation: float
    mirrored: bool
    tint: tuple
    points: float


@dataclass
class Level:
    level: int
    asset: str
    required: int
    targets: list = field(default_factory=list)


def _fields(text):
    """The designated initialisers of one table row: {field name: its value's text}."""
    fields = {}
    for arg in _split_args(text):
        name, value = arg.split("=", 1)
        fields[name.strip().lstrip(".")] = value.strip()
    return fields


def read_levels(repo=REPO):
    table = (repo / "hunt/LevelTable.h").read_text()
    levels = {}
    for row in table.split("{.level = ")[1:]:
        level = int(re.match(r"\d+", row)[0])
        levels[level] = Level(level, re.search(r'\.photographAsset = "([^"]+)"', row)[1],
                              int(re.search(r"\.requiredTargets = (\d+)", row)[1]))
    source = (repo / "hunt/LevelTargets.cpp").read_text()
    for m in re.finditer(r"constexpr TargetRow kLevel(\d)\[\] = \{(.*?)\n\};", source, re.S):
        for line in re.finditer(r"^\s*\{(\.name = .*)\},\s*$", m[2], re.M):
            row = _fields(line[1])
            tint = (256.0, 0.0, 0.0, 0.0) if row["tint"] == "none" else _tint(
                [float(v) for v in _split_args(row["tint"][row["tint"].index("(") + 1:-1])])
            levels[int(m[1])].targets.append(Target(
                row["name"].strip('"'), row["kind"][3:],
                *(float(row[f]) for f in ("x", "y", "scaleX", "scaleY", "rotation")),
                row["mirrored"] == "true", tint, float(row["points"])))
    for level in levels.values():
        if len(level.targets) != level.required:
            raise ValueError(f"level {level.level}: read {len(level.targets)} targets, the table needs {level.required}")
    if sorted(levels) != [1, 2, 3, 4, 5, 6]:
        raise ValueError(f"read levels {sorted(levels)}")
    return [levels[i] for i in sorted(levels)]


# ---------------------------------------------------------------------------------------------------
# Silhouettes

def _segments(pose):
    """The body as (polyline, width) strokes with round ends, and circles (centre, radius)."""
    p = pose
    strokes = [([p.neck, p.hips], p.body), ([p.head, p.neck], p.limb * 0.8),
               ([p.neck, p.left_elbow, p.left_hand], p.limb), ([p.neck, p.right_elbow, p.right_hand], p.limb),
               ([p.hips, p.left_knee, p.left_foot], p.limb * 1.1), ([p.hips, p.right_knee, p.right_foot], p.limb * 1.1)]
    if p.butt != p.muzzle:
        g = np.subtract(p.muzzle, p.butt)
        at = lambda t: tuple(np.add(p.butt, g * t))
        up = np.array([-g[1], g[0]]) / np.hypot(*g)
        lift = up * p.limb * 0.55
        strokes += [([p.butt, at(0.3)], p.limb * 0.9), ([p.butt, p.muzzle], p.limb * 0.45),
                    ([tuple(np.add(at(0.35), lift)), tuple(np.add(at(0.55), lift))], p.limb * 0.45)]
    return strokes, [(p.head, p.radius)]


def _inside_body(pose, x, y):
    strokes, circles = _segments(pose)
    inside = np.zeros(x.shape, bool)
    for (cx, cy), r in circles:
        inside |= (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    for points, width in strokes:
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            dx, dy = bx - ax, by - ay
            t = np.clip(((x - ax) * dx + (y - ay) * dy) / max(dx * dx + dy * dy, 1e-12), 0, 1)
            inside |= (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= (width / 2) ** 2
    return inside


def _inside_cap(pose, facing_left, x, y):
    hx, hy = pose.head
    r = pose.radius
    cy = hy - 0.5 * r
    crown = (((x - hx) / (1.05 * r)) ** 2 + ((y - cy) / (0.65 * r)) ** 2 <= 1) & (y <= cy)
    left = hx - 1.7 * r if facing_left else hx + 0.1 * r
    peak = (x >= left) & (x <= left + 1.6 * r) & (y >= hy - 0.55 * r) & (y <= hy - 0.2 * r)
    return crown | peak


def _tinted(colour, tint):
    m, *add = tint
    return tuple(min(255.0, max(0.0, c * m / 256 + a)) for c, a in zip(colour, add))


@dataclass
class Silhouette:
    """Coverage of one figure on a grid of `res` px per stage px: body and cap, from (left, top)."""
    left: int
    top: int
    body: np.ndarray
    cap: np.ndarray
    body_colour: tuple
    cap_colour: tuple


def _affine(target, res):
    """Figure units -> working px: scale (mirrored first), then rotate clockwise, then move."""
    sx = target.scale_x / 100 * (-1 if target.mirrored else 1)
    sy = target.scale_y / 100
    c, s = math.cos(math.radians(target.rotation)), math.sin(math.radians(target.rotation))
    a = np.array([[c * sx, -s * sy], [s * sx, c * sy]]) * res
    return a, np.array([target.x, target.y]) * res


def _rasterise(kinds, target, res, path_at=None, supersample=4):
    """The figure's coverage. `path_at` (0..1 along the walk) places a walking figure on its path."""
    a, t = _affine(target, res)
    kind, pose, cap, shift, scale, window = target.kind, None, (False, False), (0.0, 0.0), 1.0, None
    colour_tint = target.tint
    if kind == "Walking":
        pose = kinds.walker
        u = 0.0 if path_at is None else path_at
        shift = tuple(np.add(kinds.walk_start, np.subtract(kinds.walk_end, kinds.walk_start) * u))
    elif kind == "PartlyHidden":
        pose, cap, scale, window = kinds.poses["C"], kinds.caps["C"], kinds.hidden_scale / 100, kinds.hidden_window
    else:
        pose, cap = kinds.poses[kind], kinds.caps[kind]
    # bounding box of the figure in its own units, then in working px
    strokes, circles = _segments(pose)
    pts = [q for line, _ in strokes for q in line] + [c for c, _ in circles]
    reach = max(pose.radius * 1.8, pose.body)
    xs = [q[0] for q in pts]
    ys = [q[1] for q in pts]
    box = np.array([[min(xs) - reach, min(ys) - reach], [max(xs) + reach, min(ys) - reach],
                    [min(xs) - reach, max(ys) + reach], [max(xs) + reach, max(ys) + reach]])
    if window is not None:
        wx, wy, ww, wh = window
        box = np.array([[wx, wy], [wx + ww, wy], [wx, wy + wh], [wx + ww, wy + wh]]) / scale
    corners = (box * scale + shift) @ a.T + t
    left, top = np.floor(corners.min(axis=0)).astype(int) - 1
    right, bottom = np.ceil(corners.max(axis=0)).astype(int) + 1
    w, h = right - left, bottom - top
    n = supersample
    gx, gy = np.meshgrid(left + (np.arange(w * n) + 0.5) / n, top + (np.arange(h * n) + 0.5) / n)
    inv = np.linalg.inv(a)
    ux = inv[0, 0] * (gx - t[0]) + inv[0, 1] * (gy - t[1])
    uy = inv[1, 0] * (gx - t[0]) + inv[1, 1] * (gy - t[1])
    ux, uy = ux - shift[0], uy - shift[1]
    clip = np.ones(ux.shape, bool)
    if window is not None:
        wx, wy, ww, wh = window
        clip = (ux >= wx) & (ux <= wx + ww) & (uy >= wy) & (uy <= wy + wh)
    ux, uy = ux / scale, uy / scale
    capped = _inside_cap(pose, cap[1], ux, uy) & clip if cap[0] else np.zeros(ux.shape, bool)
    body = _inside_body(pose, ux, uy) & clip & ~capped
    pool = lambda m: m.reshape(h, n, w, n).mean(axis=(1, 3))
    body_colour, cap_colour = kinds.body_colour, kinds.cap_colour
    if kind == "PartlyHidden":
        body_colour, cap_colour = _tinted(body_colour, kinds.hidden_tint), _tinted(cap_colour, kinds.hidden_tint)
    return Silhouette(int(left), int(top), pool(body), pool(capped), _tinted(body_colour, colour_tint),
                      _tinted(cap_colour, colour_tint))


# ---------------------------------------------------------------------------------------------------
# Colour and filtering

def srgb_to_lab(rgb):
    """(..., 3) sRGB 0..255 -> CIELAB (D65)."""
    c = np.asarray(rgb, np.float64) / 255
    c = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    xyz = c @ np.array([[0.4124, 0.3576, 0.1805], [0.2126, 0.7152, 0.0722], [0.0193, 0.1192, 0.9505]]).T
    xyz /= np.array([0.95047, 1.0, 1.08883])
    f = np.where(xyz > 216 / 24389, np.cbrt(xyz), (24389 / 27 * xyz + 16) / 116)
    return np.stack([116 * f[..., 1] - 16, 500 * (f[..., 0] - f[..., 1]), 200 * (f[..., 1] - f[..., 2])], -1)


def colour_distance(lab, colour):
    d = lab - srgb_to_lab(colour)
    return np.sqrt(d[..., 0] ** 2 + (CHROMA_WEIGHT * d[..., 1]) ** 2 + (CHROMA_WEIGHT * d[..., 2]) ** 2)


def _fast(n):
    while True:
        m = n
        for p in (2, 3, 5):
            while m % p == 0:
                m //= p
        if m == 1:
            return n
        n += 1


class Frame:
    """A picture in CIELAB with cached transforms, for correlating kernels over every position."""

    def __init__(self, lab):
        self.lab = lab
        self.shape = lab.shape[:2]
        self._spectra = {}

    def spectrum(self, key, make, size):
        k = (key, size)
        if k not in self._spectra:
            self._spectra[k] = np.fft.rfft2(make(), s=size)
        return self._spectra[k]

    def correlate(self, key, make, kernel, anchor):
        """out[q] = sum_k kernel[k] * map[q + k - anchor], zero outside the picture."""
        H, W = self.shape
        h, w = kernel.shape
        size = (_fast(H + h - 1), _fast(W + w - 1))
        full = np.fft.irfft2(self.spectrum(key, make, size) * np.fft.rfft2(kernel[::-1, ::-1], s=size), s=size)
        y0, x0 = h - 1 - anchor[0], w - 1 - anchor[1]
        return full[y0:y0 + H, x0:x0 + W]

    def blurred_lightness(self, sigma):
        if ("blur", sigma) in self._spectra:
            return self._spectra[("blur", sigma)]
        k = _gaussian_kernel(sigma)
        c = len(k) // 2
        kernel = np.outer(k, k)
        L = lambda: self.lab[..., 0]
        blurred = (self.correlate("L", L, kernel, (c, c)) /
                   np.maximum(self.correlate("1", lambda: np.ones(self.shape), kernel, (c, c)), 1e-9))
        self._spectra[("blur", sigma)] = blurred
        return blurred


def _gaussian_kernel(sigma):
    r = max(1, int(math.ceil(3 * sigma)))
    x = np.arange(-r, r + 1)
    k = np.exp(-x * x / (2 * sigma * sigma))
    return k / k.sum()


def _blur_patch(a, sigma):
    k = _gaussian_kernel(sigma)
    r = len(k) // 2
    p = np.pad(a, r)
    p = np.apply_along_axis(lambda v: np.convolve(v, k, "same"), 0, p)
    return np.apply_along_axis(lambda v: np.convolve(v, k, "same"), 1, p)


# ---------------------------------------------------------------------------------------------------
# The measure

@dataclass
class Probe:
    """What the measure needs of one target at one resolution: its neighbourhood kernel and colours."""
    target: Target
    res: float
    kernel: np.ndarray     # neighbourhood weights, summing to 1
    anchor: tuple          # (row, col) in the kernel that the maps are indexed by
    places: list           # (row, col) of that point in the picture, one per place on a walk
    colours: tuple         # (body colour, cap colour)
    cap_share: float
    ink: float             # stage px^2
    extent: float          # stage px
    limb: float            # stage px: the width of the figure's limbs
    silhouettes: list


def make_probe(kinds, target, res):
    places = [None] if target.kind != "Walking" else [i / (PATH_SAMPLES - 1) for i in range(PATH_SAMPLES)]
    silhouettes = [_rasterise(kinds, target, res, u) for u in places]
    first = silhouettes[0]
    cover = first.body + first.cap
    ink = cover.sum() / res ** 2
    rows, cols = np.nonzero(cover > 0.05)
    extent = math.sqrt(max(1.0, (rows.ptp() + 1) * (cols.ptp() + 1))) / res if len(rows) else 1.0
    sigma = max(1.0, 0.25 * extent) * res
    pad = int(math.ceil(3 * sigma))
    kernel = _blur_patch(cover, sigma)
    kernel /= kernel.sum()
    # the kernel is read at its first silhouette's centre; each place on a walk is that centre's
    # position in the picture
    h0, w0 = first.body.shape
    anchor = (pad + h0 // 2, pad + w0 // 2)
    places = []
    for s in silhouettes:
        if target.kind == "Walking" and (s.left + s.body.shape[1] / 2) / res >= STAGE_W:
            continue  # still beyond the picture's right edge
        places.append((s.top + h0 // 2, s.left + w0 // 2))
    cap_share = first.cap.sum() / max(cover.sum(), 1e-9)
    pose = kinds.walker if target.kind == "Walking" else kinds.poses["C" if target.kind == "PartlyHidden" else target.kind]
    scale = math.sqrt(abs(target.scale_x * target.scale_y)) / 100
    if target.kind == "PartlyHidden":
        scale *= kinds.hidden_scale / 100
    return Probe(target, res, kernel, anchor, places, (first.body_colour, first.cap_colour), cap_share, ink, extent,
                 pose.limb * scale, silhouettes)


@dataclass
class Reading:
    contrast: float
    clutter: float
    size: float
    visibility: float

    @property
    def category(self):
        if self.contrast < INVISIBLE_CONTRAST:
            return "invisible"
        return "glance" if self.visibility >= GLANCE else "find" if self.visibility >= FIND else "scope"


def probe_maps(frame, probe):
    """Contrast, clutter and visibility of the probe's figure with its origin at every picture px.

    Returns (contrast, clutter, visibility, size), the arrays indexed by where the probe's anchor
    lies; read them at `offset + place` for a picture whose stage starts at `offset`."""
    k = probe.kernel
    zero = probe.anchor
    body, cap = probe.colours
    share = probe.cap_share
    dist_key = ("dist", body, cap, round(share, 3))
    dist = lambda: (1 - share) * colour_distance(frame.lab, body) + share * colour_distance(frame.lab, cap)
    norm = np.maximum(frame.correlate("1", lambda: np.ones(frame.shape), k, zero), 1e-9)
    contrast = frame.correlate(dist_key, dist, k, zero) / norm
    # texture at the figure's own scale: finer speckle averages out over a limb, broader shading is
    # the background's light, not clutter
    fine = round(0.5 * probe.limb * probe.res, 1)
    coarse = round(max(1.0, min(0.5 * probe.extent, 2 * probe.limb)) * probe.res, 1)
    hp_key = ("band2", fine, coarse)
    band = lambda: ((frame.blurred_lightness(fine) if fine >= 0.5 else frame.lab[..., 0]) -
                    frame.blurred_lightness(coarse)) ** 2
    clutter = np.sqrt(np.maximum(frame.correlate(hp_key, band, k, zero) / norm, 0))
    size = 1 - math.exp(-((math.sqrt(probe.ink) * SCREEN_SCALE / SIZE_SCALE) ** 1.5))
    visibility = size * contrast / np.sqrt(clutter ** 2 + NOISE_FLOOR ** 2)
    return contrast, clutter, visibility, size


def read_at(maps, probe, offset=(0, 0)):
    """The probe's reading with the picture shifted by `offset` (row, col); a walk takes its worst place."""
    contrast, clutter, visibility, size = maps
    best = None
    H, W = visibility.shape
    for py, px in probe.places:
        y, x = min(max(offset[0] + py, 0), H - 1), min(max(offset[1] + px, 0), W - 1)
        r = Reading(float(contrast[y, x]), float(clutter[y, x]), size, float(visibility[y, x]))
        if best is None or r.visibility > best.visibility:
            best = r
    if probe.target.kind == "Walking":
        best.visibility *= MOTION
    return best


def load_frame(picture, res):
    """The photograph stretched to the stage's 700 x 500, at `res` px per stage px, in CIELAB."""
    image = picture.convert("RGB").resize((round(STAGE_W * res), round(STAGE_H * res)), Image.BOX)
    return Frame(srgb_to_lab(np.asarray(image)))


def measure_level(kinds, level, picture, res=1.0):
    frame = load_frame(picture, res)
    readings = []
    for target in level.targets:
        probe = make_probe(kinds, target, res)
        readings.append((probe, read_at(probe_maps(frame, probe), probe)))
    return readings


def level_score(readings):
    return sum(r.visibility for _, r in readings) / len(readings)


# ---------------------------------------------------------------------------------------------------
# Contact sheet

CATEGORY_COLOURS = {"glance": (255, 40, 40), "find": (255, 170, 0), "scope": (40, 220, 90), "invisible": (200, 60, 255)}


def contact_sheet(kinds, picture, readings, path, res=2.0):
    """The photograph at `res` times the stage's size with every figure drawn on it as the game
    draws it, ringed (a walk boxed) in its category's colour and labelled with its visibility."""
    readings = [(make_probe(kinds, probe.target, res), reading) for probe, reading in readings]
    base = picture.convert("RGB").resize((round(STAGE_W * res), round(STAGE_H * res)), Image.NEAREST)
    pixels = np.asarray(base, np.float64).copy()
    H, W = pixels.shape[:2]
    for probe, _ in readings:
        for s in probe.silhouettes[:1] if probe.target.kind != "Walking" else probe.silhouettes[::4]:
            for cover, colour in ((s.body, s.body_colour), (s.cap, s.cap_colour)):
                h, w = cover.shape
                y0, x0 = max(s.top, 0), max(s.left, 0)
                y1, x1 = min(s.top + h, H), min(s.left + w, W)
                if y1 <= y0 or x1 <= x0:
                    continue
                c = cover[y0 - s.top:y1 - s.top, x0 - s.left:x1 - s.left, None]
                pixels[y0:y1, x0:x1] = pixels[y0:y1, x0:x1] * (1 - c) + np.array(colour) * c
    sheet = Image.fromarray(pixels.round().astype(np.uint8))
    draw = ImageDraw.Draw(sheet)
    for probe, reading in readings:
        t = probe.target
        colour = CATEGORY_COLOURS[reading.category]
        radius = max(10, probe.extent * res * 0.9)
        cx, cy = t.x * res, t.y * res
        if t.kind == "Walking":
            xs = [s.left + s.body.shape[1] / 2 for s in probe.silhouettes]
            ys = [s.top + s.body.shape[0] / 2 for s in probe.silhouettes]
            draw.rectangle([min(xs) - 12, min(ys) - 14, max(xs) + 12, max(ys) + 14], outline=colour, width=3)
            cx, cy = min(xs), min(ys) - 14
        else:
            draw.ellipse([cx - radius, cy - radius, cx + radius, cy + radius], outline=colour, width=3)
        label = f"{t.name} {reading.visibility:.2f}"
        tx, ty = cx + radius * 0.75, cy - radius - 12
        draw.text((tx + 1, ty + 1), label, fill=(0, 0, 0))
        draw.text((tx, ty), label, fill=colour)
    Path(path).parent.mkdir(parents=True, exist_ok=True)
    sheet.save(path)


# ---------------------------------------------------------------------------------------------------

def report(levels, photos, sheet_dir=None, res=1.0, out=print):
    kinds = read_kinds()
    scores = {}
    for level in levels:
        picture = Image.open(photos / Path(level.asset).name)
        readings = measure_level(kinds, level, picture, res)
        out(f"level {level.level}  {level.asset}  {picture.size[0]} x {picture.size[1]}")
        for probe, r in readings:
            t = probe.target
            out(f"  {t.name:<4}{t.kind:<13}({t.x:6.1f}, {t.y:6.1f})  ink {math.sqrt(probe.ink) * SCREEN_SCALE:5.1f} px"
                f"  contrast {r.contrast:5.1f}  clutter {r.clutter:5.1f}  size {r.size:4.2f}"
                f"  visibility {r.visibility:5.2f}  {r.category}")
        counts = {c: sum(r.category == c for _, r in readings) for c in CATEGORY_COLOURS}
        scores[level.level] = level_score(readings)
        out(f"  level {level.level} score {scores[level.level]:.2f}  (" +
            ", ".join(f"{c} {n}" for c, n in counts.items()) + ")")
        if sheet_dir:
            contact_sheet(kinds, picture, readings, Path(sheet_dir) / f"level{level.level}.png")
    return scores


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--photos", type=Path, default=REPO / "assets/data/photo")
    parser.add_argument("--sheet", type=Path, help="folder for the contact sheets")
    parser.add_argument("--levels", default="1,2,3,4,5,6")
    args = parser.parse_args()
    wanted = {int(v) for v in args.levels.split(",")}
    report([lv for lv in read_levels() if lv.level in wanted], args.photos, args.sheet)


if __name__ == "__main__":
    main()
