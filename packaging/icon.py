#!/usr/bin/env python3
"""Draws the game's icon from its own sprites: a raised castle tower under the night sky with a
dragon flying at it, on a rounded square. Writes one square SVG; the build rasterises it at the
sizes an icon theme and a web app ask for.

usage: icon.py ART_SVG_DIR OUT.svg
"""
import re
import sys
from pathlib import Path

SIZE = 512
# The loading scene's night (the page's theme colour) fading into the menu's deep blue.
SKY_TOP, SKY_BOTTOM = "#10131c", "#26345a"
STARS = [(86, 92, 4), (150, 56, 3), (404, 70, 3), (446, 150, 4), (60, 210, 3), (300, 40, 2.5)]


def sprite(path, prefix, x, y, height):
    """The sprite's drawing as a nested <svg> at (x, y), `height` px tall; its ids prefixed so two
    sprites' clip paths never share a name."""
    text = Path(path).read_text()
    head = re.match(r"<svg\b([^>]*)>", text)
    if not head:
        sys.exit(f"icon: {path} is not an SVG")
    attrs = head.group(1)
    w = float(re.search(r'\bwidth="([0-9.]+)"', attrs).group(1))
    h = float(re.search(r'\bheight="([0-9.]+)"', attrs).group(1))
    view = re.search(r'\bviewBox="([^"]+)"', attrs)
    body = text[head.end():text.rindex("</svg>")]
    body = re.sub(r'\bid="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', body)
    body = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", body)
    body = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', body)
    width = height * w / h
    box = view.group(1) if view else f"0 0 {w:g} {h:g}"
    return (f'<svg x="{x - width / 2:.1f}" y="{y:.1f}" width="{width:.1f}" height="{height:.1f}" '
            f'viewBox="{box}" overflow="visible">{body}</svg>')


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    art, out = Path(sys.argv[1]), Path(sys.argv[2])
    stars = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#f4e9b8" opacity="0.85"/>' for x, y, r in STARS)
    icon = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">'
        f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{SKY_TOP}"/><stop offset="1" stop-color="{SKY_BOTTOM}"/></linearGradient>'
        f'<clipPath id="round"><rect width="{SIZE}" height="{SIZE}" rx="96"/></clipPath></defs>'
        f'<g clip-path="url(#round)"><rect width="{SIZE}" height="{SIZE}" fill="url(#sky)"/>{stars}'
        + sprite(art / "castle" / "castle_tower_4.svg", "t", 180, 140, 420)
        + sprite(art / "night" / "dragon_normal_fly_0.svg", "d", 360, 24, 260)
        + "</g></svg>\n")
    out.parent.mkdir(parents=True, exist_ok=True)
    if not out.exists() or out.read_text() != icon:
        out.write_text(icon)


if __name__ == "__main__":
    main()
