#!/usr/bin/env python3
"""Turns the pixel maps in src/*.px into SVG files.

A map names its output (relative to resources/icons) and its size, then one
text line per pixel row, one character per pixel from the palette below.
Each run of equal pixels in a row becomes one rectangle, so the SVG shows the
exact pixels at the design size and scales crisply to whole multiples.
"""
import pathlib
import sys

PALETTE = {
    'k': '#000000',  # outline
    'g': '#808080',  # dark grey
    's': '#c0c0c0',  # silver
    'w': '#ffffff',
    'm': '#800000',  # maroon
    'R': '#ff0000',
    'd': '#008000',  # dark green
    'G': '#00ff00',
    'o': '#808000',  # olive
    'Y': '#ffff00',
    'n': '#000080',  # navy
    'B': '#0000ff',
    't': '#008080',  # teal
    'C': '#00ffff',
    'p': '#800080',
    'M': '#ff00ff',
    'f': '#ffcc99',  # skin
    'b': '#804000',  # brown
    'l': '#e0e0e0',  # light grey (paper shade)
    'O': '#c08040',  # tan
}


def parse(path):
    out = None
    width = height = None
    rows = []
    for line in path.read_text(encoding='utf-8').splitlines():
        if line.startswith('#') and not rows:
            continue
        if line.startswith('out '):
            out = line.split(None, 1)[1].strip()
        elif line.startswith('size '):
            width, height = (int(v) for v in line.split()[1:3])
        elif line.strip() == '' and not rows:
            continue
        elif width is not None:
            row = line.rstrip('\n')
            if row.strip() == '' and len(rows) >= height:
                continue
            rows.append(row)
    rows = [r for r in rows if r != '']
    if out is None or width is None:
        sys.exit(f'{path}: missing "out" or "size"')
    if len(rows) != height:
        sys.exit(f'{path}: {len(rows)} rows, expected {height}')
    for i, r in enumerate(rows):
        if len(r) != width:
            sys.exit(f'{path}: row {i} has {len(r)} pixels, expected {width}')
        for c in r:
            if c != '.' and c not in PALETTE:
                sys.exit(f'{path}: row {i}: unknown colour {c!r}')
    return out, width, height, rows


def to_svg(width, height, rows):
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'viewBox="0 0 {width} {height}" shape-rendering="crispEdges">']
    by_colour = {}
    for y, row in enumerate(rows):
        x = 0
        while x < width:
            c = row[x]
            run = x
            while run < width and row[run] == c:
                run += 1
            if c != '.':
                by_colour.setdefault(c, []).append((x, y, run - x))
            x = run
    for c in PALETTE:  # fixed order keeps regenerated files stable
        if c not in by_colour:
            continue
        path = ''.join(f'M{x} {y}h{n}v1h-{n}z' for x, y, n in by_colour[c])
        parts.append(f'<path fill="{PALETTE[c]}" d="{path}"/>')
    parts.append('</svg>')
    return '\n'.join(parts) + '\n'


def main():
    here = pathlib.Path(__file__).resolve().parent
    root = here.parent
    maps = sys.argv[1:] or sorted(str(p) for p in here.glob('*.px'))
    for m in maps:
        out, w, h, rows = parse(pathlib.Path(m))
        target = root / out
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(to_svg(w, h, rows), encoding='utf-8')
        print(target.relative_to(root))


if __name__ == '__main__':
    main()
