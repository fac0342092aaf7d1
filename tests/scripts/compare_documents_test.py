"""compare-documents: the same documents pass, pictures within the tolerance pass, drawings whose
data differs only in the names the drawing model drew pass, and anything else (text, a picture's
size, pixels beyond the tolerance, a picture it cannot decode, a typed name, a number, which label a
line joins) is reported."""
import base64
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

TOOL = sys.argv.pop(1) if len(sys.argv) > 1 else "scripts/compare-documents"


def png(pixels):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    width, height = len(pixels[0]), len(pixels)
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def wmf(pixels):
    """A metafile stretching a 24-bit bottom-up DIB, as Word's copy for older readers is written."""
    width, height = len(pixels[0]), len(pixels)
    stride = (width * 3 + 3) // 4 * 4
    dib = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, stride * height, 3780, 3780, 0, 0)
    for row in reversed(pixels):
        line = b"".join(bytes(p[::-1]) for p in row)
        dib += line + b"\0" * (stride - len(line))
    params = struct.pack("<IH8H", 0x00CC0020, 0, height, width, 0, 0, height, width, 0, 0) + dib
    records = struct.pack("<IH", 3 + len(params) // 2, 0x0F43) + params + struct.pack("<IH", 3, 0)
    return struct.pack("<HHHIHIH", 1, 9, 0x0300, (18 + len(records)) // 2, 0, 3 + len(params) // 2, 0) + records


def rtf(text, pictures):
    body = "".join("{\\pict%s\\picw%d\\pich%d\n%s}" % ("\\pngblip" if p[:4] == b"\x89PNG" else "\\wmetafile8",
                                                         w, h, p.hex()) for p, w, h in pictures)
    return ("{\\rtf1\\ansi %s%s\\par}" % (text, body)).encode()


def html(text, pictures):
    return ("<p>%s%s</p>" % (text, "".join('<img src="data:image/png;base64,%s">' % base64.b64encode(p).decode()
                                           for p, _, _ in pictures))).encode()


def drawing(first, second, swapped=False, x=30):
    """A drawing's description: labels named `first` and `second`, the second at x, and a line from
    the first to the second (or back), as base64 in the code page as the add-in writes it."""
    label = "{\\rtf1\\ansi\\ansicpg936 {\\f0\\fs20 %s}}"
    start, end = (second, first) if swapped else (first, second)
    data = ("VLMR:SM://Start@SM2\r\n10,20Line:0,0,%d,0,10,0,1,%s,%s|Text:%s,0,0,%s|%s,%d,0,%s,1Arc:\r\n//End" %
            (x, start, end, label % "乙醇", first, label % "CH3", x, second))
    return base64.b64encode(data.encode("gbk")).decode()


def described(html_or_rtf, alt):
    if html_or_rtf == "html":
        return '<img alt="%s">' % alt
    return "{\\*\\picprop{\\sp{\\sn wzDescription}{\\sv %s}}}" % alt


def picture(width, height, colour=(0, 0, 0), odd=()):
    """A white picture with a black diagonal; the pixels listed in `odd` take `colour`."""
    return [[colour if (x, y) in odd else (0, 0, 0) if x == y else (255, 255, 255) for x in range(width)]
            for y in range(height)]


class CompareDocuments(unittest.TestCase):
    def outcome(self, ours, theirs):
        with tempfile.TemporaryDirectory() as folder:
            paths = [os.path.join(folder, name) for name in ("ours", "theirs")]
            for path, data in zip(paths, (ours, theirs)):
                with open(path, "wb") as f:
                    f.write(data)
            run = subprocess.run([sys.executable, TOOL] + paths, capture_output=True, text=True)
            return run.returncode, run.stdout

    def test_cases(self):
        base = picture(10, 10)
        near = [[tuple(min(255, c + 30) for c in p) for p in row] for row in base]  # every channel 30 off
        three_off = picture(10, 10, (0, 0, 255), {(1, 2), (3, 4), (5, 6)})  # 3% of the pixels
        one_off = picture(10, 10, (0, 0, 255), {(1, 2)})  # 1%
        cases = [
            # what, ours, theirs, expected exit status, what the report says
            ("the same bytes", rtf("H2O", [(png(base), 10, 10)]), rtf("H2O", [(png(base), 10, 10)]), 0, ""),
            ("pixels within the tolerance, PNG and metafile",
             rtf("H2O", [(png(base), 10, 10), (wmf(base), 265, 265)]),
             rtf("H2O", [(png(near), 10, 10), (wmf(one_off), 265, 265)]), 0, ""),
            ("pixels within the tolerance in HTML", html("H2O", [(png(base), 10, 10)]),
             html("H2O", [(png(one_off), 10, 10)]), 0, ""),
            ("pixels beyond the tolerance", rtf("H2O", [(png(base), 10, 10)]),
             rtf("H2O", [(png(three_off), 10, 10)]), 1, "picture 1: 3 of 100 pixels"),
            ("a metafile beyond the tolerance", rtf("", [(wmf(base), 265, 265)]),
             rtf("", [(wmf(three_off), 265, 265)]), 1, "picture 1: 3 of 100 pixels"),
            ("the text", rtf("H2O", [(png(base), 10, 10)]), rtf("H2O2", [(png(base), 10, 10)]), 1, "the text"),
            ("a picture's size", rtf("", [(png(base), 10, 10)]), rtf("", [(png(picture(10, 9)), 10, 10)]), 1,
             "picture 1 is 10 x 10 against 10 x 9"),
            ("a picture it cannot decode", rtf("", [(b"\xff\xd8\xff\x01", 1, 1)]),
             rtf("", [(b"\xff\xd8\xff\x02", 1, 1)]), 1, "cannot be compared by its pixels"),
        ]
        # The same drawing as another run names it, and drawings that differ in more than that.
        ours = drawing("Text 16041130", "Text 12061339")
        for form, write in (("rtf", rtf), ("html", html)):
            def document(alt):
                return write("H2O" + described(form, alt), [(png(base), 10, 10)])
            cases += [
                (form + ": only the generated names", document(ours),
                 document(drawing("Text 15661692", "Text 16411685")), 0, ""),
                (form + ": a name a user typed", document(drawing("Text 16041130", "Ring")),
                 document(drawing("Text 16041130", "Ring 2")), 1, "the text differs"),
                (form + ": a number", document(ours), document(drawing("Text 16041130", "Text 12061339", x=31)), 1,
                 "the text differs"),
                (form + ": which label the line starts at", document(ours),
                 document(drawing("Text 15661692", "Text 16411685", swapped=True)), 1, "the text differs"),
            ]
        for what, ours, theirs, status, said in cases:
            with self.subTest(what):
                rc, out = self.outcome(ours, theirs)
                self.assertEqual(rc, status, out)
                self.assertIn(said, out)


if __name__ == "__main__":
    unittest.main()
