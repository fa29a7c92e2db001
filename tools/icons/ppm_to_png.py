"""Makes PNG files of the PPM (P6) pictures given, each beside its picture (icon-192.ppm gives
icon-192.png): the web page's icons, drawn by the game itself (page_icons.cpp), for a build that has
no libpng. Python's own modules only.

Usage: ppm_to_png.py PICTURE.ppm..."""

import struct
import sys
import zlib


def read_ppm(path):
    with open(path, 'rb') as f:
        data = f.read()
    fields = []
    at = 0
    # The header: "P6", width, height and the largest value, each after blanks.
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    if fields[0] != b'P6' or fields[3] != b'255':
        raise ValueError('%s is not an 8-bit PPM picture' % path)
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1:]
    if len(pixels) != width * height * 3:
        raise ValueError('%s holds %d bytes of pixels, not %d' % (path, len(pixels), width * height * 3))
    return width, height, pixels


def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)


def png(width, height, pixels):
    rows = b''.join(b'\0' + pixels[y * width * 3:(y + 1) * width * 3] for y in range(height))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))


def main():
    for path in sys.argv[1:]:
        with open(path[:-len('.ppm')] + '.png', 'wb') as out:
            out.write(png(*read_ppm(path)))


if __name__ == '__main__':
    main()
