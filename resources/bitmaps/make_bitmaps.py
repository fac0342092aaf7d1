#!/usr/bin/env python3
"""Draws the add-in's button bitmaps: a coloured tile with a short white caption.

Bar bitmaps (101-131, 16x16) sit on their mask colour, which Office shows as transparent;
ribbon bitmaps (2000-2027, 2100-2102) are 32-bit with alpha. Run from this folder."""
import struct
import zlib

FONT = {  # 3x5 glyphs, rows top to bottom, bit 2 = left column
    'A': [2, 5, 7, 5, 5], 'B': [6, 5, 6, 5, 6], 'C': [3, 4, 4, 4, 3], 'D': [6, 5, 5, 5, 6],
    'E': [7, 4, 6, 4, 7], 'F': [7, 4, 6, 4, 4], 'G': [3, 4, 5, 5, 3], 'H': [5, 5, 7, 5, 5],
    'I': [7, 2, 2, 2, 7], 'L': [4, 4, 4, 4, 7], 'M': [5, 7, 7, 5, 5], 'N': [6, 5, 5, 5, 5],
    'O': [2, 5, 5, 5, 2], 'P': [6, 5, 6, 4, 4], 'R': [6, 5, 6, 5, 5], 'S': [3, 4, 2, 1, 6],
    'T': [7, 2, 2, 2, 2], 'U': [5, 5, 5, 5, 7], 'V': [5, 5, 5, 5, 2], 'X': [5, 5, 2, 5, 5],
    'Z': [7, 1, 2, 4, 7], '0': [7, 5, 5, 5, 7], '1': [2, 6, 2, 2, 7], '2': [6, 1, 2, 4, 7],
    '3': [6, 1, 2, 1, 6], '5': [7, 4, 6, 1, 6], '6': [3, 4, 6, 5, 2], '+': [0, 2, 7, 2, 0],
    '-': [0, 0, 7, 0, 0], '>': [4, 2, 1, 2, 4], '?': [6, 1, 2, 0, 2], '=': [0, 7, 0, 7, 0],
}

BAR = {101: 'F2', 102: 'F3', 103: 'X2', 104: 'PF', 106: 'AT', 107: 'E', 108: 'IS', 109: '+2',
       110: '>', 111: '=', 112: 'C', 113: 'BR', 114: 'BL', 115: 'EM', 116: 'UP', 117: 'DN',
       118: 'P', 121: 'H', 122: '1', 123: 'C', 124: 'IV', 125: '>', 126: '+', 127: '-',
       128: 'S', 129: 'B', 130: 'P', 131: 'Z'}
RIBBON = {2000: ('F2', 48), 2001: ('F3', 48), 2002: ('X2', 48), 2003: ('C', 24), 2004: ('BR', 24),
          2005: ('BL', 24), 2006: ('EM', 24), 2007: ('DN', 24), 2008: ('UP', 24), 2009: ('P', 48),
          2010: ('OR', 48), 2011: ('PF', 48), 2012: ('G', 48), 2013: ('A', 16), 2014: ('=', 16),
          2015: ('E', 16), 2016: ('I', 16), 2017: ('V', 16), 2018: ('>', 16), 2019: ('?', 24),
          2020: ('?', 24), 2021: ('H', 48), 2022: ('S', 24), 2023: ('UP', 24), 2024: ('?', 24),
          2025: ('?', 24), 2026: ('?', 48), 2027: ('X', 16), 2100: ('B', 48), 2101: ('P', 80),
          2102: ('Z', 32)}
COLOURS = [(46, 112, 196), (196, 72, 52), (48, 148, 86), (140, 84, 180), (220, 140, 30)]


def png(width, height, pixels):
    raw = b''.join(b'\0' + bytes(c for p in pixels[y * width:(y + 1) * width] for c in p) for y in range(height))
    chunk = lambda tag, data: struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def icon(number, text, size, background):
    colour = COLOURS[number % len(COLOURS)]
    pixels = [background] * (size * size)
    inset, radius = max(1, size // 16), max(1, size // 6)
    for y in range(inset, size - inset):
        for x in range(inset, size - inset):
            dx = max(inset + radius - x, 0, x - (size - inset - 1 - radius))
            dy = max(inset + radius - y, 0, y - (size - inset - 1 - radius))
            if dx * dx + dy * dy <= radius * radius:
                pixels[y * size + x] = colour + (255,)
    scale = max(1, (size - 4 * inset) // (4 * len(text)))
    width = (4 * len(text) - 1) * scale
    left, top = (size - width) // 2, (size - 5 * scale) // 2
    for i, ch in enumerate(text):
        for row, bits in enumerate(FONT[ch]):
            for col in range(3):
                if bits >> (2 - col) & 1:
                    for sy in range(scale):
                        for sx in range(scale):
                            x, y = left + (4 * i + col) * scale + sx, top + row * scale + sy
                            pixels[y * size + x] = (255, 255, 255, 255)
    return png(size, size, pixels)


for number in range(101, 132):
    text = BAR.get(number, '?')
    background = (0, 0, 0, 255) if number == 102 else (240, 240, 240, 255) if number >= 129 else (236, 233, 216, 255)
    open(f'{number}.png', 'wb').write(icon(number, text, 16, background))
for number, (text, size) in RIBBON.items():
    open(f'{number}.png', 'wb').write(icon(number, text, size, (0, 0, 0, 0)))
