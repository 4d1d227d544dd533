#!/usr/bin/python3
"""Writes data/photo/level1.jpg .. level6.jpg: the hunt levels' photographs at their exact sizes.

Each comes from a photograph shipped in a Debian package (unpacked by sources.sh): a crop of the
picture's aspect ratio, perhaps mirrored, scaled with Lanczos, perhaps graded by a gamma, saved as
baseline JPEG with a restart marker after every block (jpegtran, lossless): the game then decodes
any tile of the picture on its own instead of holding the whole picture decoded.
Usage: photos.py CACHE OUT_DIR
"""
import io
import subprocess
import sys
from pathlib import Path
from PIL import Image, ImageOps

PLASMA = "plasma-workspace-wallpapers/usr/share/wallpapers"
LOMIRI = "lomiri-wallpapers-16.04/usr/share/backgrounds"

# name, source, (width, height), mirrored, crop box (left, top, width, height) in the source's pixels
# after mirroring, and a gamma over the whole picture (above 1 darkens the middle tones). Chosen by
# photo_search.py so the figures hide along the levels' difficulty curve (visibility.py measures it).
PHOTOS = [
    ("level1", f"{PLASMA}/EveningGlow/contents/images/2560x1600.jpg", (1600, 1200), True, (983, 414, 1365, 1024), 1.0),
    ("level2", f"{LOMIRI}/Dragonfly_by_Bolly.jpg", (1400, 933), False, (536, 806, 3379, 2252), 1.0),
    ("level3", f"{LOMIRI}/life_by_Aitzol_Berasategi.jpg", (1824, 1224), False, (286, 95, 1961, 1316), 1.13),
    ("level4", f"{PLASMA}/ColdRipple/contents/images/2560x1600.jpg", (1920, 1080), True, (94, 635, 1638, 922), 1.45),
    ("level5", f"{PLASMA}/Path/contents/images/2560x1600.jpg", (1400, 949), True, (844, 576, 1511, 1024), 1.05),
    ("level6", f"{PLASMA}/OneStandsOut/contents/images/2560x1600.jpg", (2959, 1661), True, (0, 69, 2560, 1437), 1.0),
]


def render(cache, source, size, mirrored, box, gamma):
    """One photograph: mirrored if asked, cropped to box (left, top, width, height in the source's
    pixels), scaled to size with Lanczos, then graded by a gamma over the whole picture."""
    image = Image.open(Path(cache) / source).convert("RGB")
    if mirrored:
        image = ImageOps.mirror(image)
    left, top, width, height = box
    image = image.crop((left, top, left + width, top + height)).resize(size, Image.LANCZOS)
    if gamma != 1.0:
        image = image.point([round(255 * (v / 255) ** gamma) for v in range(256)] * 3)
    return image


def encode(image):
    data = io.BytesIO()
    image.save(data, format="JPEG", quality=88, optimize=True)
    return subprocess.run(["jpegtran", "-restart", "1B", "-optimize", "-copy", "none"], input=data.getvalue(),
                          stdout=subprocess.PIPE, check=True).stdout


def main(cache, out_dir):
    out = Path(out_dir) / "photo"
    out.mkdir(parents=True, exist_ok=True)
    for name, source, size, mirrored, box, gamma in PHOTOS:
        (out / f"{name}.jpg").write_bytes(encode(render(cache, source, size, mirrored, box, gamma)))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
