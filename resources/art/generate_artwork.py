#!/usr/bin/env python3
"""Draws the program's artwork and writes it in the forms the program embeds.

The toolbar strip and the small icons are pixel maps in the standard 16-colour
palette, written here as text so that a change to one pixel is a one-character
change. Running the script rewrites toolbar.bmp, toolbar-2x.bmp (the same
images for twice the density), sinuscribe.ico, document.ico,
sinuscribe.svg and the desktop icons beside it; the results are committed, so
the build needs no Python. With --preview FILE it also writes an enlarged sheet
of everything for a person to look at.
"""

import math
import os
import struct
import sys
import zlib

# The standard 16-colour palette in its usual order: index 7 is light grey and
# index 8 dark grey.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

# One letter per palette entry; '.' is the toolbar's light grey background and,
# in icons, a transparent pixel.
LETTERS = {
    'k': 0, 'm': 1, 'G': 2, 'o': 3, 'n': 4, 'p': 5, 't': 6, 's': 7,
    'g': 8, 'r': 9, 'l': 10, 'y': 11, 'b': 12, 'f': 13, 'c': 14, 'w': 15,
    '.': 7,
}
TRANSPARENT = None

NEW = [
    "................",
    "...kkkkkkk......",
    "...kwwwwwkk.....",
    "...kwwwwwkwk....",
    "...kwwwwwkwwk...",
    "...kwwwwwkkkkk..",
    "...kwwwwwwwwwk..",
    "...kwwwwwwwwwk..",
    "...kwwwwwwwwwk..",
    "...kwwwwwwwwwk..",
    "...kwwwwwwwwwk..",
    "...kwwwwwwwwwk..",
    "...kwwwwwwwwwk..",
    "...kkkkkkkkkkk..",
    "................",
]

OPEN = [
    "................",
    "...........k....",
    ".kkkk.....k.k.k.",
    "kooook.......kk.",
    "kookkkkkkkk.kkk.",
    "kokyyyyyyyyk....",
    "kokyyyyyyyyk....",
    "kokyykkkkkkkkkkk",
    "kokykyyyyyyyyyyk",
    "kokykyyyyyyyyyk.",
    "kookyyyyyyyyyyk.",
    "kookyyyyyyyyyk..",
    "kokyyyyyyyyyyk..",
    "kkkkkkkkkkkkk...",
    "................",
]

SAVE = [
    "................",
    ".kkkkkkkkkkkkkk.",
    ".knkwwwwwwwwknk.",
    ".knkwwwwwwwwknk.",
    ".knkwwwwwwwwknk.",
    ".knkwwwwwwwwknk.",
    ".knnkkkkkkkknnk.",
    ".knnnnnnnnnnnnk.",
    ".knnnkkkkkkknnk.",
    ".knnkwwwkkwknnk.",
    ".knnkwwwkkwknnk.",
    ".knnkwwwkkwknnk.",
    "..knkwwwwwwknnk.",
    "...kkkkkkkkkkkk.",
    "................",
]

CUT = [
    "....g.....g.....",
    "....k.....k.....",
    "....k.....k.....",
    "....kk...kk.....",
    ".....k...k......",
    ".....kk.kk......",
    "......kkk.......",
    ".......k........",
    "......n.n.......",
    "..nnnn...nnnn...",
    ".n...n...n...n..",
    ".n...n...n...n..",
    ".n...n...n...n..",
    "..nnn.....nnn...",
    "................",
]

COPY = [
    "kkkkkkk.........",
    "kwwwwwk.........",
    "kwkkkwk.........",
    "kwwwwwk.........",
    "kwkkknnnnnnn....",
    "kwwwwnwwwwwnn...",
    "kwkkknwkkkwnwn..",
    "kwwwwnwwwwwnnnn.",
    "kwkkknwkkkkkkwn.",
    "kwwwwnwwwwwwwwn.",
    "kkkkknwkkkkkkwn.",
    ".....nwwwwwwwwn.",
    ".....nwkkkkkkwn.",
    ".....nwwwwwwwwn.",
    ".....nnnnnnnnnn.",
]

PASTE = [
    "....kkkk........",
    ".kkkwggwkkk.....",
    "kookkkkkkook....",
    "kooooooooook....",
    "kooooooooook....",
    "kooooonnnnnnn...",
    "kooooonwwwwwnn..",
    "kooooonwwwwwnwn.",
    "kooooonwkkkwnnnn",
    "kooooonwwwwwwwwn",
    "kooooonwkkkkkkwn",
    "kooooonwwwwwwwwn",
    "kooooonwkkkkkkwn",
    "kkkkkknwwwwwwwwn",
    "......nnnnnnnnnn",
]

PRINT = [
    "................",
    "...kkkkkkkk.....",
    "...kwwwwwwk.....",
    "...kwkkkkwk.....",
    "...kwwwwwwk.....",
    "...kwkkkkwk.....",
    ".kkkkkkkkkkkkk..",
    "kwwwwwwwwwwwwwk.",
    "kwwwwwwwwwwwwwk.",
    "kwwwwwwwwwlGwwk.",
    "kgggggggggggggk.",
    "kgkkkkkkkkkkkgk.",
    "kgggggggggggggk.",
    "kkkkkkkkkkkkkkk.",
    "................",
]

ABOUT = [
    "................",
    ".....nnnnn......",
    "....nnbbbnn.....",
    "...nnn...nnn....",
    "...nnn...nnn....",
    "........nnn.....",
    ".......nnn......",
    "......nnn.......",
    "......nnn.......",
    "......nnn.......",
    "................",
    "......nnn.......",
    "......nnn.......",
    "................",
    "................",
]

TOOLBAR_IMAGES = [NEW, OPEN, SAVE, CUT, COPY, PASTE, PRINT, ABOUT]


def parse(rows, width, height, transparent_dot):
    """Turns text rows into a grid of palette indices (None for transparent)."""
    assert len(rows) == height, (len(rows), height)
    grid = []
    for row in rows:
        assert len(row) == width, row
        grid.append([TRANSPARENT if (c == '.' and transparent_dot) else LETTERS[c] for c in row])
    return grid


def toolbar_strip():
    images = [parse(rows, 16, 15, False) for rows in TOOLBAR_IMAGES]
    return [sum((image[y] for image in images), []) for y in range(15)]


def twice(grid):
    """The grid at twice its size by the Scale2x rule: each pixel becomes four,
    and a corner takes a neighbour's colour where two neighbours that meet
    there agree and the other two differ, so that outlines and diagonals stay
    one pixel of the new size wide instead of growing into steps of two."""
    height, width = len(grid), len(grid[0])

    def at(x, y):
        return grid[min(max(y, 0), height - 1)][min(max(x, 0), width - 1)]

    doubled = [[None] * (2 * width) for _ in range(2 * height)]
    for y in range(height):
        for x in range(width):
            p = grid[y][x]
            a, b, c, d = at(x, y - 1), at(x + 1, y), at(x - 1, y), at(x, y + 1)
            doubled[2 * y][2 * x] = a if c == a and c != d and a != b else p
            doubled[2 * y][2 * x + 1] = b if a == b and a != c and b != d else p
            doubled[2 * y + 1][2 * x] = c if d == c and d != b and c != a else p
            doubled[2 * y + 1][2 * x + 1] = d if b == d and b != a and d != c else p
    return doubled


def toolbar_strip_at_twice():
    """The toolbar's images for a screen of twice the density, 32 by 30 each,
    side by side as in the strip; each image is scaled on its own, so that no
    image takes a colour from its neighbour."""
    images = [twice(parse(rows, 16, 15, False)) for rows in TOOLBAR_IMAGES]
    return [sum((image[y] for image in images), []) for y in range(30)]


# The icons are drawn rather than typed: a chart with a red sine curve for the
# program, a sheet of paper for its documents.

def blank(size):
    return [[TRANSPARENT] * size for _ in range(size)]


def fill_rect(grid, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            grid[y][x] = colour


def frame_rect(grid, x0, y0, x1, y1, colour):
    for x in range(x0, x1 + 1):
        grid[y0][x] = grid[y1][x] = colour
    for y in range(y0, y1 + 1):
        grid[y][x0] = grid[y][x1] = colour


def sine_curve(grid, x0, x1, mid, amplitude, thickness, colour):
    """One period across x0..x1, rows joined so the curve has no gaps."""
    previous = None
    span = x1 - x0
    for x in range(x0, x1 + 1):
        y = round(mid - amplitude * math.sin(2 * math.pi * (x - x0) / span))
        top, bottom = (y, y) if previous is None else (min(y, previous), max(y, previous))
        if previous is not None and bottom - top > 1:
            top += 1 if y > previous else 0
            bottom -= 1 if y < previous else 0
        for row in range(top, bottom + thickness):
            grid[row][x] = colour
        previous = y


def application_icon(size):
    k, w, g, s, r, n = 0, 15, 8, 7, 9, 4
    grid = blank(size)
    if size == 32:
        fill_rect(grid, 3, 4, 30, 29, g)            # shadow
        fill_rect(grid, 1, 2, 28, 27, w)
        frame_rect(grid, 1, 2, 28, 27, k)
        for x in range(7, 28, 5):                   # grid lines
            for y in range(3, 27, 2):
                grid[y][x] = s
        for y in range(7, 27, 5):
            for x in range(2, 28, 2):
                grid[y][x] = s
        for x in range(2, 28):                      # axis
            grid[14][x] = n
        for x in range(2, 28, 5):
            grid[13][x] = grid[15][x] = n
        sine_curve(grid, 3, 26, 14, 9, 2, r)
    else:
        fill_rect(grid, 2, 2, 15, 15, g)
        fill_rect(grid, 0, 1, 14, 14, w)
        frame_rect(grid, 0, 1, 14, 14, k)
        for x in range(1, 14):
            grid[7][x] = n
        for x in range(1, 14, 4):
            grid[8][x] = n
        sine_curve(grid, 1, 13, 7, 5, 1, r)
    return grid


def document_icon(size):
    k, w, g, r = 0, 15, 8, 9
    grid = blank(size)
    if size == 32:
        left, top, right, bottom, fold = 5, 1, 26, 30, 7
        lines = range(15, 28, 3)
        wave = (8, 23, 9, 3)
    else:
        left, top, right, bottom, fold = 2, 0, 13, 15, 4
        lines = range(10, 15, 2)
        wave = (3, 10, 6, 2)
    fill_rect(grid, left, top, right, bottom, w)
    frame_rect(grid, left, top, right, bottom, k)
    # The folded corner: the cut-off triangle is transparent, its edge black.
    for i in range(fold):
        for x in range(right - fold + 1 + i, right + 1):
            grid[top + i][x] = TRANSPARENT
        grid[top + i][right - fold + i] = k
    for i in range(fold + 1):
        grid[top + fold][right - fold + i] = k
        grid[top + i][right - fold] = k
    for y in lines:
        for x in range(left + 3, right - 2):
            grid[y][x] = g
    x0, x1, mid, amplitude = wave
    sine_curve(grid, x0, x1, mid, amplitude, 1, r)
    return grid


def pack_4bit_rows(grid, transparent_index):
    """Bottom-up rows of 4-bit indices, each padded to a multiple of four bytes."""
    data = bytearray()
    for row in reversed(grid):
        indices = [transparent_index if i is None else i for i in row]
        if len(indices) % 2:
            indices.append(0)
        packed = bytes((indices[i] << 4) | indices[i + 1] for i in range(0, len(indices), 2))
        data += packed + b'\0' * (-len(packed) % 4)
    return bytes(data)


def pack_mask_rows(grid):
    """The icon's AND mask: one bit per pixel, set where the icon is transparent."""
    data = bytearray()
    for row in reversed(grid):
        bits = 0
        packed = bytearray()
        for x, index in enumerate(row):
            bits = (bits << 1) | (1 if index is None else 0)
            if x % 8 == 7:
                packed.append(bits)
                bits = 0
        data += packed + b'\0' * (-len(packed) % 4)
    return bytes(data)


def palette_bytes():
    return b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)


def info_header(width, height, size_image):
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, size_image, 0, 0, 16, 0)


def bmp_file(grid):
    pixels = pack_4bit_rows(grid, 7)
    header_size = 14 + 40 + 64
    file_header = struct.pack('<2sIHHI', b'BM', header_size + len(pixels), 0, 0, header_size)
    return file_header + info_header(len(grid[0]), len(grid), len(pixels)) + palette_bytes() + pixels


def ico_file(grids):
    images = []
    for grid in grids:
        size = len(grid)
        xor = pack_4bit_rows(grid, 0)
        mask = pack_mask_rows(grid)
        images.append((size, info_header(size, 2 * size, len(xor) + len(mask)) + palette_bytes() + xor + mask))
    directory = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    body = b''
    for size, image in images:
        directory += struct.pack('<BBBBHHII', size, size, 16, 0, 1, 4, len(image), offset + len(body))
        body += image
    return directory + body


def png_file(rgba_rows):
    height = len(rgba_rows)
    width = len(rgba_rows[0])
    raw = b''.join(b'\0' + bytes(c for pixel in row for c in pixel) for row in rgba_rows)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def to_rgba(grid):
    return [[(0, 0, 0, 0) if i is None else PALETTE[i] + (255,) for i in row] for row in grid]


# The scalable application icon for the desktop: the same chart and curve as the
# small icons, drawn as vectors so that it stays sharp at any size.
def application_svg():
    points = []
    for step in range(0, 97):
        x = 24 + 184 * step / 96
        y = 116 - 72 * math.sin(2 * math.pi * step / 96)
        points.append(f"{x:.1f},{y:.1f}")
    grid_lines = ''.join(
        f'<line x1="{x}" y1="20" x2="{x}" y2="212" />' for x in range(56, 224, 40)) + ''.join(
        f'<line x1="12" y1="{y}" x2="220" y2="{y}" />' for y in range(56, 212, 40))
    ticks = ''.join(f'<line x1="{x}" y1="108" x2="{x}" y2="124" />' for x in range(24, 224, 40))
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <rect x="24" y="32" width="224" height="208" fill="#808080" />
  <rect x="8" y="16" width="224" height="208" fill="#ffffff" stroke="#000000" stroke-width="8" />
  <g stroke="#c0c0c0" stroke-width="4">{grid_lines}</g>
  <g stroke="#000080" stroke-width="6">
    <line x1="12" y1="116" x2="228" y2="116" />{ticks}
  </g>
  <polyline fill="none" stroke="#ff0000" stroke-width="14" stroke-linejoin="round" stroke-linecap="round"
            points="{' '.join(points)}" />
</svg>
'''


def preview_sheet(path):
    """Everything at 100 % and 200 % on the toolbar grey and on white, then 400 %."""
    strip = toolbar_strip()
    pictures = [strip, application_icon(32), application_icon(16), document_icon(32), document_icon(16)]
    width, height = 560, 300
    sheet = [[(192, 192, 192, 255)] * width for _ in range(height)]
    for x in range(width // 2, width):
        for y in range(height):
            sheet[y][x] = (255, 255, 255, 255)

    def put(grid, left, top, scale):
        for y, row in enumerate(grid):
            for x, index in enumerate(row):
                if index is None:
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        sheet[top + y * scale + dy][left + x * scale + dx] = PALETTE[index] + (255,)

    for column, background_left in enumerate((4, width // 2 + 4)):
        top = 4
        for scale in (1, 2):
            put(strip, background_left, top, scale)
            top += 15 * scale + 6
        left = background_left
        for grid in pictures[1:]:
            put(grid, left, top, 1)
            put(grid, left, top + 36, 2)
            left += len(grid) * 2 + 8
    put(strip, 4, 190, 4)
    with open(path, 'wb') as file:
        file.write(png_file(sheet))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    desktop = os.path.join(os.path.dirname(here), 'desktop')
    outputs = {
        os.path.join(here, 'toolbar.bmp'): bmp_file(toolbar_strip()),
        os.path.join(here, 'toolbar-2x.bmp'): bmp_file(toolbar_strip_at_twice()),
        os.path.join(here, 'sinuscribe.ico'): ico_file([application_icon(32), application_icon(16)]),
        os.path.join(here, 'document.ico'): ico_file([document_icon(32), document_icon(16)]),
        os.path.join(here, 'sinuscribe.svg'): application_svg().encode(),
        os.path.join(desktop, 'sinuscribe-16.png'): png_file(to_rgba(application_icon(16))),
        os.path.join(desktop, 'sinuscribe-32.png'): png_file(to_rgba(application_icon(32))),
    }
    os.makedirs(desktop, exist_ok=True)
    for path, data in outputs.items():
        with open(path, 'wb') as file:
            file.write(data)
    if len(sys.argv) == 3 and sys.argv[1] == '--preview':
        preview_sheet(sys.argv[2])


if __name__ == '__main__':
    main()
