#!/usr/bin/env python3
"""Writes every generated sprite of the game as an SVG file, <out>/<group>/<name>.svg.

Run by the build at configure time. A file is rewritten only when its text changes, so the
rasteriser re-renders only what changed; files of sprites no longer drawn are removed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gen import items, castle, board, night, effects, tutorial, ui, menu  # noqa: E402

GROUPS = [("items", items), ("castle", castle), ("board", board), ("night", night),
          ("effects", effects), ("tutorial", tutorial), ("ui", ui), ("menu", menu)]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: generate.py OUT_DIR")
    out = sys.argv[1]
    wanted = set()
    seen = {}
    for group, module in GROUPS:
        os.makedirs(os.path.join(out, group), exist_ok=True)
        for sprite in module.sprites():
            if sprite.name in seen:
                sys.exit(f"generate.py: sprite {sprite.name} drawn by both {seen[sprite.name]} and {group}")
            seen[sprite.name] = group
            target = os.path.join(out, group, sprite.name + ".svg")
            wanted.add(os.path.abspath(target))
            text = sprite.svg()
            try:
                with open(target, encoding="utf-8") as f:
                    if f.read() == text:
                        continue
            except FileNotFoundError:
                pass
            with open(target, "w", encoding="utf-8") as f:
                f.write(text)
    for group, _ in GROUPS:
        folder = os.path.join(out, group)
        for name in os.listdir(folder):
            full = os.path.abspath(os.path.join(folder, name))
            if name.endswith(".svg") and full not in wanted:
                os.remove(full)


if __name__ == "__main__":
    main()
