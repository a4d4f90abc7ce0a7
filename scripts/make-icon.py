#!/usr/bin/env python3
"""Draws Velmora's icon (a white envelope on a blue rounded square) and writes it
as a single 59 x 60 image with 32 bits per pixel: app/velmora.ico."""
import struct
import sys

W, H = 59, 60


def inside_rounded(x, y, r=12):
    cx = min(max(x, r), W - 1 - r)
    cy = min(max(y, r), H - 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def pixel(x, y):  # (b, g, r, a), y counted from the top
    if not inside_rounded(x, y):
        return (0, 0, 0, 0)
    shade = 200 - y  # a little lighter at the top
    blue = (min(255, 180 + shade // 4), min(255, 110 + shade // 5), 30, 255)
    left, right, top, bottom = 10, 48, 17, 43
    if left <= x <= right and top <= y <= bottom:
        # the flap: two lines from the top corners meeting in the middle
        mid = (left + right) / 2
        flap_y = top + (mid - abs(x - mid)) * 0.6
        if abs(y - flap_y) < 1.6 or x in (left, right) or y in (top, bottom):
            return (150, 90, 20, 255)
        return (255, 255, 255, 255)
    return blue


def main(path):
    xor = bytearray()
    for row in range(H - 1, -1, -1):  # bottom-up
        for x in range(W):
            xor += bytes(pixel(x, row))
    mask_stride = ((W + 31) // 32) * 4
    and_mask = bytes(mask_stride * H)  # alpha decides; the mask shows all
    header = struct.pack('<IiiHHIIiiII', 40, W, H * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    image = header + bytes(xor) + and_mask
    icondir = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', W, H, 0, 0, 1, 32, len(image), 6 + 16)
    with open(path, 'wb') as out:
        out.write(icondir + entry + image)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'app/velmora.ico')
