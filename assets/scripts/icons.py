#!/usr/bin/python3
"""Writes the program's icon, a scope reticle over a dark green disc (our own drawing):
OUT_DIR/icon/app-N.png for the window (30) and the desktop's icon theme (48, 64, 128, 256), and
SVG_DIR/app.svg, the same drawing as vector art for the theme's scalable size. Each PNG is drawn at
8 times its size and averaged down, so the small ones stay crisp instead of being shrunk from the
large one.
Usage: icons.py OUT_DIR SVG_DIR
"""
import sys
from pathlib import Path

import numpy as np

from imaging import downsample_rgba

SS = 8


def icon(size):
    n = size * SS
    y, x = np.mgrid[0:n, 0:n]
    u, v = (x + 0.5) / n * 2 - 1, (y + 0.5) / n * 2 - 1  # -1 .. 1 across the icon
    r = np.hypot(u, v)
    rgba = np.zeros((n, n, 4))

    def paint(mask, colour):
        rgba[mask] = colour

    glow = 0.5 + 0.5 * np.clip(1 - np.hypot(u + 0.35, v + 0.35), 0, 1)
    disc = r <= 0.96
    rgba[disc, 0] = 20 * glow[disc]
    rgba[disc, 1] = 95 * glow[disc]
    rgba[disc, 2] = 30 * glow[disc]
    rgba[disc, 3] = 255
    line = max(0.07, 2.2 / size)  # never thinner than about one pixel
    paint((r > 0.96 - line * 1.2) & (r <= 0.96), (10, 10, 10, 255))
    paint(np.abs(r - 0.62) < line / 2, (140, 255, 70, 255))
    arms = ((np.abs(u) < line / 2) | (np.abs(v) < line / 2)) & (r > 0.18) & (r < 0.9)
    paint(arms, (140, 255, 70, 255))
    paint(r < max(0.1, 1.6 / size), (255, 40, 30, 255))
    return downsample_rgba(rgba, SS)


def svg():
    """The drawing of icon() at its large-size widths, on a 256-unit canvas: the disc's glow is the
    same linear fall-off from (-0.35, -0.35), as a radial gradient."""
    line = 0.07
    shapes = [
        '<circle r="0.96" fill="url(#glow)"/>',
        f'<circle r="{0.96 - line * 0.6:.3f}" fill="none" stroke="#0a0a0a" stroke-width="{line * 1.2:.3f}"/>',
        f'<circle r="0.62" fill="none" stroke="#8cff46" stroke-width="{line}"/>',
    ]
    for x1, y1, x2, y2 in ((0.18, 0, 0.9, 0), (-0.18, 0, -0.9, 0), (0, 0.18, 0, 0.9), (0, -0.18, 0, -0.9)):
        shapes.append(f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="#8cff46" '
                      f'stroke-width="{line}"/>')
    shapes.append('<circle r="0.1" fill="#ff281e"/>')
    body = "\n    ".join(shapes)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <defs>
    <radialGradient id="glow" gradientUnits="userSpaceOnUse" cx="-0.35" cy="-0.35" r="1">
      <stop offset="0" stop-color="#145f1e"/>
      <stop offset="1" stop-color="#0a300f"/>
    </radialGradient>
  </defs>
  <g transform="translate(128 128) scale(128)">
    {body}
  </g>
</svg>
"""


def main(out_dir, svg_dir):
    out = Path(out_dir) / "icon"
    out.mkdir(parents=True, exist_ok=True)
    for size in (30, 48, 64, 128, 256):
        icon(size).save(out / f"app-{size}.png", format="PNG", optimize=True)
    Path(svg_dir).mkdir(parents=True, exist_ok=True)
    (Path(svg_dir) / "app.svg").write_text(svg(), encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
