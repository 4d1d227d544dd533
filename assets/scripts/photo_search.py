#!/usr/bin/python3
"""Searches the desktop wallpapers of Debian packages for the photographs the hunt's figures hide in.

For every level, every candidate photograph, mirror and crop size (down to 0.64 of the largest crop of
the level's aspect ratio, never enlarging the crop by more than 4/3), and every crop position, it scores
the level with visibility.py's measure on a coarse copy (half the stage's size), keeps the best
positions, and measures the few best candidates again at the stage's size through the exact path
photos.py takes (Lanczos to the level's size, gamma, JPEG) under a few gammas, moves the best few by
up to 24 px to where they read best, and picks one photograph per level, each from a different
source, along the difficulty curve:

- no figure in any level falls to "invisible";
- level 1 is gentle: one or two figures are found without the scope;
- levels 2 to 4: no figure stands out at a glance; levels 5 and 6: every figure needs the scope;
- each level's score is below the one before, and the pictures are not night-dark (mean L* >= 18).
Where no choice keeps every rule, it takes the one that misses them least (see choose()).

Usage: photo_search.py CACHE [--levels 1,...] [--out results.json]
  CACHE: a folder for the unpacked packages (those missing are fetched with apt-get download).
Prints the PHOTOS rows for photos.py. Needs python3-numpy and python3-pil (Debian).
"""
import argparse
import io
import itertools
import json
import math
import subprocess
import sys
from pathlib import Path

import numpy as np
from PIL import Image, ImageOps

sys.path.insert(0, str(Path(__file__).resolve().parent))
import photos  # noqa: E402
import visibility as vis  # noqa: E402

PLASMA = "plasma-workspace-wallpapers/usr/share/wallpapers"
LOMIRI = "lomiri-wallpapers-16.04/usr/share/backgrounds"
MATE = "mate-backgrounds/usr/share/backgrounds/mate/nature"

# Photographs of real places under licences a GPL program can ship (LGPL-3, GPL-2+, CC-BY-4.0,
# CC-BY-SA-4.0, CC0); abstract art, close-ups of objects on a table and CC-BY-SA-3.0 pictures are
# left out.
CANDIDATES = [f"{PLASMA}/{name}/contents/images/2560x1600.jpg" for name in (
    "BytheWater", "ColdRipple", "DarkestHour", "EveningGlow", "FallenLeaf", "Kite",
    "OneStandsOut", "Path", "summer_1am")] + [f"{LOMIRI}/{name}.jpg" for name in (
        "aitzgorri_by_Aitzol_Berasategi", "life_by_Aitzol_Berasategi", "picosdeeuropa_by_Aitzol_Berasategi",
        "sunset_by_Aitzol_Berasategi", "friends_by_Aitzol_Berasategi", "Bridge_by_Sander_Klootwijk",
        "Dragonfly_by_Bolly", "seeding_by_Clements_Engelhardt", "Wine_by_Jakkub_Mede")] + [f"{MATE}/{name}.jpg" for name in (
            "Aqua", "Blinds", "Dune", "Garden", "GreenMeadow", "LadyBird", "RainDrops", "Storm", "TwoWings",
            "YellowFlower")]

# each level's picture size, which the level tables depend on
SIZES = {int(name.removeprefix("level")): size for name, _, size, *_ in photos.PHOTOS}
FRACTIONS = (1.0, 0.8, 0.64)
MAX_ENLARGEMENT = 4 / 3
COARSE = 0.5
MIN_LIGHTNESS = 18.0
GAMMAS = (1.0, 1.25, 1.5, 0.8)
REFINE = 1.0       # px per stage px of the refining readings
POLISHED = 4       # best rows per level moved about at the refining detail
CHOICES = 6        # candidates per level for the final choice
CURVE_STEP = 0.05  # each level's score at least this much below the one before
CURVE_WEIGHT = 20  # a level easier than the one before weighs more than any other miss
KEEP = 2  # best positions kept per candidate, mirror and crop size


def fetch(cache):
    """Downloads and unpacks the candidates' packages into CACHE/<package>/ (nothing is installed)."""
    cache.mkdir(parents=True, exist_ok=True)
    for package in sorted({source.split("/")[0] for source in CANDIDATES}):
        if not (cache / package).is_dir():
            subprocess.run(["apt-get", "download", package], cwd=cache, check=True)
            deb = next(cache.glob(f"{package}_*.deb"))
            subprocess.run(["dpkg-deb", "-x", deb.name, package], cwd=cache, check=True)


def constraints_ok(level, visibility, contrast, margin=0.0):
    """The curve's per-level rules on arrays of shape (targets, ...); `margin` keeps a coarse reading's
    contrast clear of "invisible"."""
    return shortfall(level, visibility, contrast, margin) == 0


def shortfall(level, visibility, contrast, margin=0.0):
    """How far a level misses the curve's rules, 0 when it keeps them all: contrast below "invisible"
    counts per L* unit, visibility above the level's ceiling five times per unit, and in level 1 each
    figure too many or too few found without the scope counts 2."""
    miss = np.maximum(0, vis.INVISIBLE_CONTRAST + margin - contrast).sum(axis=0)
    found = (visibility >= vis.FIND).sum(axis=0)
    if level == 1:
        glances = (visibility >= vis.GLANCE).sum(axis=0)
        miss = miss + 2 * (np.maximum(0, 1 - found) + np.maximum(0, found - 2) + np.maximum(0, glances - 1))
    else:
        ceiling = vis.GLANCE if level <= 4 else vis.FIND
        miss = miss + 5 * np.maximum(0, visibility - ceiling).sum(axis=0)
    return miss


def crop_sizes(image_size, out_size):
    w, h = image_size
    aspect = out_size[0] / out_size[1]
    cw, ch = (w, w / aspect) if w / h < aspect else (h * aspect, h)
    for f in FRACTIONS:
        if f * cw * MAX_ENLARGEMENT >= out_size[0]:
            yield f, f * cw, f * ch


def coarse_search(kinds, levels, cache, log):
    found = []
    for source in CANDIDATES:
        path = cache / source
        if not path.exists():
            log(f"missing {source}")
            continue
        original = Image.open(path).convert("RGB")
        for mirrored in (False, True):
            image = ImageOps.mirror(original) if mirrored else original
            for level in levels:
                out = SIZES[level.level]
                probes = [vis.make_probe(kinds, t, COARSE) for t in level.targets]
                for f, cw, ch in crop_sizes(image.size, out):
                    sx, sy = vis.STAGE_W * COARSE / cw, vis.STAGE_H * COARSE / ch
                    frame_image = image.resize((max(1, round(image.size[0] * sx)), max(1, round(image.size[1] * sy))),
                                               Image.BOX)
                    ranked = objective(level, probes, frame_image, COARSE, margin=2.0)
                    if ranked is None:
                        continue
                    fh, fw = round(vis.STAGE_H * COARSE), round(vis.STAGE_W * COARSE)
                    for _ in range(KEEP):
                        at = np.unravel_index(np.argmin(ranked), ranked.shape)
                        oy, ox = int(at[0]), int(at[1])
                        found.append({"level": level.level, "source": source, "mirrored": mirrored,
                                      "box": [round(ox / sx), round(oy / sy), round(cw), round(ch)],
                                      "coarse": float(ranked[at])})
                        ranked[max(0, oy - fh // 4):oy + fh // 4, max(0, ox - fw // 4):ox + fw // 4] = np.inf
        log(f"searched {source}: {len(found)} candidates so far")
    return found


def objective(level, probes, frame_image, res, margin):
    """The level's score plus its shortfall (and a dark picture's penalty) for every position of the
    stage's crop in `frame_image` (the source scaled so the crop is 700 x 500 at `res`)."""
    frame = vis.Frame(vis.srgb_to_lab(np.asarray(frame_image)))
    H, W = frame.shape
    fh, fw = round(vis.STAGE_H * res), round(vis.STAGE_W * res)
    rows, cols = H - fh + 1, W - fw + 1
    if rows < 1 or cols < 1:
        return None
    V = np.empty((len(probes), rows, cols))
    C = np.empty_like(V)
    for i, probe in enumerate(probes):
        maps = vis.probe_maps(frame, probe)
        best_v = np.full((rows, cols), -np.inf)
        for py, px in probe.places:
            v = _window(maps[2], py, px, rows, cols)
            better = v > best_v
            best_v = np.where(better, v, best_v)
            C[i] = np.where(better, _window(maps[0], py, px, rows, cols), C[i])
        V[i] = best_v * (vis.MOTION if probe.target.kind == "Walking" else 1)
    lightness = _box_mean(frame.lab[..., 0], fh, fw)[:rows, :cols]
    return (V.mean(axis=0) + shortfall(level.level, V, C, margin) +
            0.5 * np.maximum(0, MIN_LIGHTNESS - lightness))


def polish(kinds, level, cache, row, reach=24, margin=0.0):
    """Moves a candidate's crop by up to `reach` stage px to where the level reads best at the
    refining detail, under the candidate's grade; returns the moved box."""
    image = Image.open(cache / row["source"]).convert("RGB")
    if row["mirrored"]:
        image = ImageOps.mirror(image)
    if row["gamma"] != 1.0:
        image = image.point([round(255 * (v / 255) ** row["gamma"]) for v in range(256)] * 3)
    left, top, cw, ch = row["box"]
    sx, sy = vis.STAGE_W * REFINE / cw, vis.STAGE_H * REFINE / ch
    mx, my = reach * REFINE / sx, reach * REFINE / sy  # source px
    x0, y0 = max(0, left - mx), max(0, top - my)
    x1, y1 = min(image.size[0], left + cw + mx), min(image.size[1], top + ch + my)
    region = image.crop((round(x0), round(y0), round(x1), round(y1)))
    region = region.resize((round(region.size[0] * sx), round(region.size[1] * sy)), Image.BOX)
    probes = [vis.make_probe(kinds, t, REFINE) for t in level.targets]
    ranked = objective(level, probes, region, REFINE, margin)
    oy, ox = np.unravel_index(np.argmin(ranked), ranked.shape)
    return [min(max(0, round(x0 + ox / sx)), image.size[0] - cw), min(max(0, round(y0 + oy / sy)), image.size[1] - ch),
            cw, ch]


def _window(a, dy, dx, rows, cols):
    """a[y + dy, x + dx] for y < rows, x < cols (indices clamped to the array)."""
    ys = np.clip(np.arange(rows) + dy, 0, a.shape[0] - 1)
    xs = np.clip(np.arange(cols) + dx, 0, a.shape[1] - 1)
    return a[np.ix_(ys, xs)]


def _box_mean(a, h, w):
    s = np.pad(a, ((1, 0), (1, 0))).cumsum(0).cumsum(1)
    return (s[h:, w:] - s[:-h, w:] - s[h:, :-w] + s[:-h, :-w]) / (h * w)


def make_photo(cache, source, mirrored, box, size, gamma=1.0):
    """The level's picture exactly as photos.py writes it, read back from its JPEG bytes."""
    return Image.open(io.BytesIO(photos.encode(photos.render(cache, source, size, mirrored, box, gamma))))


def refine(kinds, levels, cache, found, per_level, log):
    """Readings at the stage's own size of the best coarse candidates (at most one place per source and
    level), each also graded darker or lighter by a gamma over the whole picture."""
    refined = []
    for level in levels:
        rows = sorted((c for c in found if c["level"] == level.level), key=lambda c: c["coarse"])
        seen = set()
        for c in rows:
            if c["source"] in seen:
                continue
            seen.add(c["source"])
            for gamma in GAMMAS:
                picture = make_photo(cache, c["source"], c["mirrored"], c["box"], SIZES[level.level], gamma)
                row = dict(c, gamma=gamma, **assess(kinds, level, picture, REFINE))
                refined.append(row)
                log(f"level {level.level} {row['source'].split('/')[-1]} mirrored={row['mirrored']} box={row['box']} "
                    f"gamma {gamma} score {row['score']:.2f} shortfall {row['shortfall']:.2f} "
                    f"L*={row['lightness']:.0f} {row['targets']}")
            if len(seen) >= per_level:
                break
    return refined


def polish_best(kinds, levels, cache, refined, log, count=POLISHED):
    """Polished copies of each level's best few refined rows (one per source)."""
    polished = []
    for level in levels:
        rows = sorted((c for c in refined if c["level"] == level.level and c["lightness"] >= MIN_LIGHTNESS),
                      key=lambda c: (c["shortfall"], c["score"]))
        seen = set()
        for c in rows:
            if c["source"] in seen or len(seen) >= count:
                continue
            seen.add(c["source"])
            box = polish(kinds, level, cache, c)
            picture = make_photo(cache, c["source"], c["mirrored"], box, SIZES[level.level], c["gamma"])
            row = dict(c, box=box, polished=True, **assess(kinds, level, picture, REFINE))
            polished.append(row)
            log(f"polished level {level.level} {row['source'].split('/')[-1]} box {c['box']} -> {box} gamma {row['gamma']}"
                f" score {c['score']:.2f} -> {row['score']:.2f} shortfall {c['shortfall']:.2f} -> {row['shortfall']:.2f}"
                f" {row['targets']}")
    return polished


def assess(kinds, level, picture, res):
    readings = vis.measure_level(kinds, level, picture, res)
    V = np.array([[r.visibility] for _, r in readings])
    C = np.array([[r.contrast] for _, r in readings])
    lightness = float(vis.srgb_to_lab(np.asarray(picture.resize((350, 250), Image.BOX)))[..., 0].mean())
    return {"score": vis.level_score(readings), "ok": bool(constraints_ok(level.level, V, C)[0]),
            "shortfall": float(shortfall(level.level, V, C)[0]), "lightness": lightness,
            "targets": {p.target.name: round(r.visibility, 2) for p, r in readings}}


def choose(refined, levels):
    """One photograph per level, each from its own source, that together keep the curve best: the
    fewest misses of the rules (shortfall), then scores falling from level 1 to level 6 (a rise
    counts as a miss), then the lowest scores (the figures hiding best)."""
    numbers = sorted(lv.level for lv in levels)
    options = []
    for number in numbers:
        rows = [c for c in refined if c["level"] == number and c["lightness"] >= MIN_LIGHTNESS]
        best = {}
        for c in sorted(rows, key=lambda c: (c["shortfall"], c["score"])):
            best.setdefault(c["source"], c)  # the best grade of each source
        options.append(sorted(best.values(), key=lambda c: (c["shortfall"], c["score"]))[:CHOICES])
    best_total, best_pick = math.inf, None
    for pick in itertools.product(*options):
        if len({c["source"] for c in pick}) < len(pick):
            continue
        misses = sum(c["shortfall"] for c in pick) + sum(
            CURVE_WEIGHT * max(0.0, b["score"] - a["score"] + CURVE_STEP) for a, b in zip(pick, pick[1:]))
        total = 10 * misses + sum(c["score"] for c in pick)
        if total < best_total:
            best_total, best_pick = total, pick
    return dict(zip(numbers, best_pick)) if best_pick else {}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("cache", type=Path)
    parser.add_argument("--levels", default="1,2,3,4,5,6")
    parser.add_argument("--out", type=Path, default=Path("photo-search.json"))
    parser.add_argument("--per-level", type=int, default=6)
    parser.add_argument("--found", type=Path, help="reuse the coarse results of an earlier run")
    parser.add_argument("--refined", type=Path, help="reuse the refined results of an earlier run")
    args = parser.parse_args()
    fetch(args.cache)
    log = lambda text: print(text, file=sys.stderr, flush=True)
    wanted = {int(v) for v in args.levels.split(",")}
    kinds = vis.read_kinds()
    levels = [lv for lv in vis.read_levels() if lv.level in wanted]
    if args.found:
        found = json.loads(args.found.read_text())
    else:
        found = coarse_search(kinds, levels, args.cache, log)
        args.out.with_suffix(".coarse.json").write_text(json.dumps(found))
    if args.refined:
        refined = json.loads(args.refined.read_text())["refined"]
    else:
        refined = refine(kinds, levels, args.cache, found, args.per_level, log)
    refined += polish_best(kinds, levels, args.cache, refined, log)
    chosen = choose(refined, levels)
    args.out.write_text(json.dumps({"refined": refined, "chosen": chosen}, indent=1))
    by_level = {lv.level: lv for lv in levels}
    for number in sorted(chosen):
        c = chosen[number]
        final = assess(kinds, by_level[number], make_photo(args.cache, c["source"], c["mirrored"], c["box"],
                                                           SIZES[number], c["gamma"]), 1.0)
        print(f'    ("level{number}", "{c["source"]}", {SIZES[number]}, {c["mirrored"]}, {tuple(c["box"])}, '
              f'{c["gamma"]}),  # score {final["score"]:.2f}, shortfall {final["shortfall"]:.2f}')


if __name__ == "__main__":
    main()
