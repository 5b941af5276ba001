#!/usr/bin/env python3
"""Draws the program's pictures from the shapes below, with the standard library only.

    python3 resources/draw_images.py

writes resources/fighter.gif (46 x 87, GIF89a, 256-colour table, index 0
transparent), resources/icon-64.png (64 x 64, 24-bit, the window's icon), the
same two pictures as XPM for the window to compile in (fighter.xpm,
icon-64.xpm: Qt reads XPM without any image plugin) and, from the same drawing, the desktop and web icons resources/icons/icon-N.png (and
icon-maskable-512.png, the web app's icon for masks of any shape), the
Windows icon resources/vostrimel.ico, the macOS icon resources/vostrimel.icns and
the Windows installer's pictures (installer-side.bmp, installer-header.bmp).
Edit the shapes and run it again; the results are committed so a build needs no
image tools.
"""
import math
import os
import struct
import zlib

WIDTH, HEIGHT = 46, 87

# Palette index -> colour. Index 0 is transparent; its RGB is the window's orange.
PALETTE = {
    0: (255, 128, 0),   # transparent
    1: (42, 22, 14),    # outline
    2: (255, 206, 158), # skin
    3: (222, 160, 112), # skin in shadow
    4: (36, 30, 44),    # hair
    5: (214, 24, 36),   # headband
    6: (250, 250, 246), # gi
    7: (186, 196, 214), # gi in shadow
    8: (24, 24, 28),    # belt
    9: (255, 255, 0),   # yellow (icon burst)
    10: (255, 176, 32), # light orange (icon burst)
}


def blank():
    return [[0] * WIDTH for _ in range(HEIGHT)]


def ellipse(img, cx, cy, rx, ry, colour):
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0:
                img[y][x] = colour


def capsule(img, x0, y0, x1, y1, radius, colour):
    """A thick line with round ends: limbs."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1
    for y in range(HEIGHT):
        for x in range(WIDTH):
            px, py = x + 0.5, y + 0.5
            t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length2))
            if (px - x0 - t * dx) ** 2 + (py - y0 - t * dy) ** 2 <= radius * radius:
                img[y][x] = colour


def polygon(img, points, colour):
    for y in range(HEIGHT):
        for x in range(WIDTH):
            px, py = x + 0.5, y + 0.5
            inside = False
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
                    inside = not inside
            if inside:
                img[y][x] = colour


def rect(img, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            img[y][x] = colour


def outline(img):
    """Every transparent pixel beside the figure becomes outline."""
    out = [row[:] for row in img]
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if img[y][x] != 0:
                continue
            for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                if 0 <= nx < WIDTH and 0 <= ny < HEIGHT and img[ny][nx] not in (0, 1):
                    out[y][x] = 1
                    break
    return out


def fighter():
    """A karateka in a fighting stance: front fist forward, rear fist guarding the chin."""
    img = blank()
    # Legs in a wide stance, bare feet.
    capsule(img, 19, 47, 11, 64, 4.6, 6)
    capsule(img, 11, 64, 7, 79, 4.0, 7)
    capsule(img, 28, 47, 35, 64, 4.6, 6)
    capsule(img, 35, 64, 39, 79, 4.0, 6)
    ellipse(img, 6.5, 82.5, 4.5, 2.6, 3)
    ellipse(img, 40.5, 82.5, 4.5, 2.6, 2)
    # Torso and belt.
    polygon(img, [(14, 22), (33, 22), (31, 45), (16, 45)], 6)
    polygon(img, [(14, 22), (20, 22), (19, 45), (16, 45)], 7)
    polygon(img, [(20.5, 21), (27.5, 21), (24, 30)], 2)
    rect(img, 16, 43, 31, 46, 8)
    capsule(img, 29, 46, 30, 52, 1.0, 8)
    capsule(img, 27, 46, 26, 51, 1.0, 8)
    # Rear arm: elbow down, fist at the chin.
    capsule(img, 15, 24, 9, 33, 3.4, 7)
    capsule(img, 9, 33, 15, 26, 2.6, 3)
    ellipse(img, 16, 25, 3.2, 3.0, 3)
    # Front arm: fist forward at chest height.
    capsule(img, 32, 24, 38, 31, 3.4, 6)
    capsule(img, 38, 31, 41, 24, 2.6, 2)
    ellipse(img, 41.5, 22.5, 3.4, 3.2, 2)
    # Neck and head.
    rect(img, 22, 17, 26, 21, 3)
    ellipse(img, 24, 11.5, 6.2, 7.2, 2)
    # Hair: a spiky crown above the headband.
    ellipse(img, 24, 8.0, 6.6, 4.6, 4)
    polygon(img, [(17, 6), (19, 0), (22, 4)], 4)
    polygon(img, [(21, 4), (25, -1), (27, 4)], 4)
    polygon(img, [(26, 4), (30, 0), (31, 7)], 4)
    rect(img, 17, 9, 31, 10, 5)
    # Headband tails flying back.
    polygon(img, [(18, 9), (10, 8), (8, 12), (12, 11), (18, 11)], 5)
    polygon(img, [(18, 10), (11, 14), (13, 15), (18, 11)], 5)
    # Face: eyes and a determined mouth.
    img[13][26] = 1
    img[13][22] = 1
    img[12][21] = 1
    img[12][27] = 1
    rect(img, 23, 16, 25, 16, 3)
    img = outline(img)
    # Fold lines: the gi's lapels and the split of the trousers.
    capsule(img, 20.5, 21, 24, 30, 0.5, 1)
    capsule(img, 27.5, 21, 24, 30, 0.5, 1)
    return img


def icon():
    """The fighter's upper body in front of a yellow burst on orange, 64 x 64."""
    size = 64
    figure = fighter()
    pixels = [[PALETTE[0]] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            angle = math.atan2(y - 31.5, x - 31.5)
            reach = 27 + 5 * math.cos(angle * 12)
            distance = math.hypot(x - 31.5, y - 31.5)
            if distance <= reach:
                pixels[y][x] = PALETTE[10] if distance > reach - 5 else PALETTE[9]
    left, top = 9, 4
    for y in range(min(HEIGHT, size - top)):
        for x in range(WIDTH):
            if figure[y][x] != 0:
                pixels[top + y][left + x] = PALETTE[figure[y][x]]
    return pixels


# The icon at 16 px, drawn pixel by pixel for its size (a downscale of the
# 64 px one is a blur): the fighter's head and shoulders on the burst. One
# character a pixel, from PALETTE: . leaves the burst, o outline, s skin,
# S skin in shadow, h hair, r headband, w gi, g gi in shadow, b belt.
ICON_16 = (
    "................",
    ".....ohhhho.....",
    "....ohhhhhho....",
    ".rrrorrrrrro....",
    "..r.osssssso....",
    "....osossoso....",
    "....ossSSsso....",
    ".....osssso.....",
    "...oowwsswwoo...",
    "..owwwwsswwwwo..",
    "..ogwwwwwwwwwso.",
    ".osgwwwwwwwwwsso",
    ".osgwwwwwwwwwoo.",
    ".oogwwwwwwwwwo..",
    "...gbbbbbbbbbo..",
    "...gwwwwbwwwwo..",
)
ICON_16_COLOURS = {"o": 1, "s": 2, "S": 3, "h": 4, "r": 5, "w": 6, "g": 7, "b": 8}


def icon_16():
    """The 16 px icon: a burst with whole pixels (yellow, a light orange rim,
    eight points) on orange, and ICON_16 over it."""
    size = 16
    pixels = [[PALETTE[0]] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            angle = math.atan2(y - 7.5, x - 7.5)
            reach = 6.9 + 1.2 * math.cos(angle * 8)
            distance = math.hypot(x - 7.5, y - 7.5)
            if distance <= reach:
                pixels[y][x] = PALETTE[10] if distance > reach - 1.5 else PALETTE[9]
    for y, row in enumerate(ICON_16):
        for x, symbol in enumerate(row):
            if symbol != ".":
                pixels[y][x] = PALETTE[ICON_16_COLOURS[symbol]]
    return pixels


def icon_at(drawing, size):
    """The icon at a size: drawn for 16 px, from the 64 px drawing otherwise."""
    return icon_16() if size == 16 else resized(drawing, size)


def maskable_icon():
    """The icon for masks of any shape (circle, squircle, rounded square),
    84 x 84: the 64-pixel icon's burst and figure in the middle, inside the
    circle of 40% of the size that every mask keeps, on orange to the edges,
    and the figure's body continued down to the bottom edge."""
    size, inset = 84, 10
    figure = fighter()
    pixels = [[PALETTE[0]] * size for _ in range(size)]
    drawing = icon()
    for y in range(64):
        for x in range(64):
            pixels[inset + y][inset + x] = drawing[y][x]
    left, top = inset + 9, inset + 4
    for y in range(min(HEIGHT, size - top)):
        for x in range(WIDTH):
            if figure[y][x] != 0:
                pixels[top + y][left + x] = PALETTE[figure[y][x]]
    return pixels


def lzw(indices, min_code_size=8):
    """GIF's variable-length LZW, clearing the dictionary when it fills."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code, width):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    def reset():
        return {bytes([i]): i for i in range(clear)}, end + 1, min_code_size + 1

    table, next_code, width = reset()
    emit(clear, width)
    current = b""
    for value in indices:
        candidate = current + bytes([value])
        if candidate in table:
            current = candidate
            continue
        emit(table[current], width)
        if next_code == 4096:
            emit(clear, width)
            table, next_code, width = reset()
        else:
            table[candidate] = next_code
            if next_code == (1 << width) and width < 12:
                width += 1
            next_code += 1
        current = bytes([value])
    if current:
        emit(table[current], width)
    emit(end, width)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def write_gif(path, img):
    colours = bytearray()
    for i in range(256):
        colours += bytes(PALETTE.get(i, (0, 0, 0)))
    data = lzw([value for row in img for value in row])
    blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255]
                      for i in range(0, len(data), 255))
    with open(path, "wb") as f:
        f.write(b"GIF89a" + struct.pack("<HHBBB", WIDTH, HEIGHT, 0xF7, 0, 0))
        f.write(bytes(colours))
        # Graphic control extension: colour index 0 is transparent.
        f.write(b"\x21\xF9\x04\x01\x00\x00\x00\x00")
        f.write(b"\x2C" + struct.pack("<HHHHB", 0, 0, WIDTH, HEIGHT, 0))
        f.write(b"\x08" + blocks + b"\x00\x3B")


XPM_SYMBOLS = "".join(chr(c) for c in range(35, 127) if chr(c) not in '\\"')


def write_xpm(path, name, pixels, transparent=None):
    """A C array of strings that QPixmap reads as it stands; `transparent` is
    the colour shown as None."""
    colours = sorted(set(p for row in pixels for p in row))
    symbol = {c: XPM_SYMBOLS[i] for i, c in enumerate(colours)}
    lines = ['"%d %d %d 1"' % (len(pixels[0]), len(pixels), len(colours))]
    for c in colours:
        value = "None" if c == transparent else "#%02X%02X%02X" % c
        lines.append('"%s c %s"' % (symbol[c], value))
    lines += ['"%s"' % "".join(symbol[p] for p in row) for row in pixels]
    with open(path, "w") as f:
        f.write("/* XPM */\n/* Drawn by draw_images.py; edit the drawing there. */\n")
        f.write("static const char* const %s[] = {\n" % name)
        f.write(",\n".join(lines) + "};\n")


def png_bytes(pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in pixels)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_png(path, pixels):
    with open(path, "wb") as f:
        f.write(png_bytes(pixels))


def resized(pixels, size):
    """Whole multiples by repeating pixels (pixel art stays crisp); smaller
    sizes by averaging the area each new pixel covers."""
    old = len(pixels)
    if size % old == 0:
        factor = size // old
        return [[pixels[y // factor][x // factor] for x in range(size)] for y in range(size)]
    scale = old / size
    out = []
    for y in range(size):
        row = []
        for x in range(size):
            total, weight = [0.0, 0.0, 0.0], 0.0
            y0, y1, x0, x1 = y * scale, (y + 1) * scale, x * scale, (x + 1) * scale
            for sy in range(int(y0), min(old, math.ceil(y1))):
                wy = min(y1, sy + 1) - max(y0, sy)
                for sx in range(int(x0), min(old, math.ceil(x1))):
                    w = wy * (min(x1, sx + 1) - max(x0, sx))
                    for c in range(3):
                        total[c] += pixels[sy][sx][c] * w
                    weight += w
            row.append(tuple(round(t / weight) for t in total))
        out.append(row)
    return out


def bmp_icon_frame(pixels):
    """An icon frame as Windows' shell draws small sizes right: a 32-bit
    BITMAPINFOHEADER bitmap, bottom row first, in BGRA with alpha, followed by
    its 1-bit AND mask (all clear: the alpha decides)."""
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, 255)) for row in reversed(pixels) for r, g, b in row)
    mask_row = ((size + 31) // 32) * 4
    return header + colour + bytes(mask_row * size)


# Windows' sizes at 100% to 250% scale (20 and 40 px: the small icon at
# 125% and 250%), and 256 px for the largest views.
ICO_BMP_SIZES = (16, 20, 24, 32, 40, 48, 64)
ICO_PNG_SIZE = 256


def write_ico(path, pixels):
    """The Windows icon: BMP frames with alpha at the small sizes and PNG only
    at 256 px, Windows' own convention; some shells swap red and blue when they
    draw a small PNG frame."""
    sizes = ICO_BMP_SIZES + (ICO_PNG_SIZE,)
    images = [bmp_icon_frame(icon_at(pixels, size)) for size in ICO_BMP_SIZES]
    images.append(png_bytes(resized(pixels, ICO_PNG_SIZE)))
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, image in zip(sizes, images):
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
        data += image
    with open(path, "wb") as f:
        f.write(header + entries + data)


def write_bmp(path, pixels):
    """A 24-bit bottom-up BMP, as the installer's pages take their pictures."""
    height, width = len(pixels), len(pixels[0])
    row_padding = bytes((4 - width * 3 % 4) % 4)
    body = b"".join(b"".join(bytes((b, g, r)) for r, g, b in row) + row_padding
                    for row in reversed(pixels))
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 54 + len(body), 0, 0, 54))
        f.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835,
                            0, 0))
        f.write(body)


def installer_side_picture(figure):
    """The installer's welcome and finish pages' picture, 164 x 314: the
    fighter at three times his size on the orange, a yellow band beneath him."""
    width, height, scale = 164, 314, 3
    pixels = [[PALETTE[0]] * width for _ in range(height)]
    for y in range(height - 24, height - 12):
        pixels[y] = [PALETTE[10]] * width
    left, top = (width - WIDTH * scale) // 2, height - 16 - HEIGHT * scale
    for y in range(HEIGHT * scale):
        for x in range(WIDTH * scale):
            index = figure[y // scale][x // scale]
            if index != 0:
                pixels[top + y][left + x] = PALETTE[index]
    return pixels


def installer_header_picture(drawing):
    """The picture in the corner of the installer's other pages, 150 x 57:
    the icon at 48 px on white, as the header's own background is."""
    width, height, size = 150, 57, 48
    pixels = [[(255, 255, 255)] * width for _ in range(height)]
    small = resized(drawing, size)
    left, top = width - size - 4, (height - size) // 2
    for y in range(size):
        pixels[top + y][left:left + size] = small[y]
    return pixels


def write_icns(path, pixels):
    """A macOS icon with PNG images of 16 to 512 pixels."""
    kinds = [(b"icp4", 16), (b"icp5", 32), (b"icp6", 64), (b"ic07", 128), (b"ic08", 256),
             (b"ic09", 512)]
    body = b""
    for kind, size in kinds:
        image = png_bytes(icon_at(pixels, size))
        body += kind + struct.pack(">I", len(image) + 8) + image
    with open(path, "wb") as f:
        f.write(b"icns" + struct.pack(">I", len(body) + 8) + body)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    figure = fighter()
    write_gif(os.path.join(here, "fighter.gif"), figure)
    write_xpm(os.path.join(here, "fighter.xpm"), "fighter_xpm",
              [[PALETTE[i] for i in row] for row in figure], transparent=PALETTE[0])
    drawing = icon()
    write_png(os.path.join(here, "icon-64.png"), drawing)
    write_xpm(os.path.join(here, "icon-64.xpm"), "icon_64_xpm", drawing)
    os.makedirs(os.path.join(here, "icons"), exist_ok=True)
    for size in (16, 24, 32, 48, 128, 256):
        write_png(os.path.join(here, "icons", "icon-%d.png" % size), icon_at(drawing, size))
    # The web page's icons, which a browser installs it as an app with.
    for size in (192, 512):
        write_png(os.path.join(here, "icons", "icon-%d.png" % size), resized(drawing, size))
    write_png(os.path.join(here, "icons", "icon-maskable-512.png"), resized(maskable_icon(), 512))
    write_ico(os.path.join(here, "vostrimel.ico"), drawing)
    write_bmp(os.path.join(here, "installer-side.bmp"), installer_side_picture(figure))
    write_bmp(os.path.join(here, "installer-header.bmp"), installer_header_picture(drawing))
    write_icns(os.path.join(here, "vostrimel.icns"), drawing)
