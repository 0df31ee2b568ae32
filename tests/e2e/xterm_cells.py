#!/usr/bin/env python3
"""The pixel work of the tests in a real xterm (see xterm_lib.sh).

  xterm_cells.py calib
        the calibration text: every character of code page 437 (as Unicode) and
        ASCII, in lines of at most 80, plain, then bold (SGR 1).
  xterm_cells.py learn SHOT COLS ROWS GLYPHS
        learns the glyphs' bitmaps from a screenshot of the calibration text
        (plain from row 1, bold below it) into the file GLYPHS.
  xterm_cells.py read SHOT COLS ROWS GLYPHS
        a screenshot (PPM) as a dump: ROWS lines of text (a cell of one colour is
        a space, an unknown glyph '?'), then ROWS lines of COLS cells, each
        BACKGROUND/INK in hex (the most common colour of the cell and the other
        one; INK '-' when the cell has one colour).
  xterm_cells.py ref
        reads a tmux capture-pane -e on standard input; prints ROWS lines of text,
        then ROWS lines of COLS cells FG,BG: the PC colours 0-15 (an ANSI colour,
        a 256-colour index or a direct colour counts as the PC colour nearest it),
        and ",5" after a blinking cell's.
  xterm_cells.py same REF DUMP [ROW_OFFSET]
        whether the DUMP's text is REF's (from row 1 + ROW_OFFSET on), a digit for any
        digit, a cell of no ink (a space, a full block, hidden text) for any such,
        a half block for the other half: status 1 with the rows that differ.
  xterm_cells.py contrast REF ROW_OFFSET DUMP [DUMP...]
        the WCAG contrast of each inked cell of REF (a character with ink in a
        colour other than its background) in the VGA palette and in the DUMP (the
        xterm's row r shows REF's row r + ROW_OFFSET; a blinking cell is taken
        in its lit half, the best of all the DUMPs); prints the worst cell and
        a summary; status 1 when some cell has less than 0.85x the VGA contrast
        or less than 1.8, 3 when none has but a blinking cell was lit in no
        DUMP (another may find it lit), 2 when the DUMP is not REF's screen.
"""
import sys

VGA = ["000000", "0000AA", "00AA00", "00AAAA", "AA0000", "AA00AA", "AA5500", "AAAAAA",
       "555555", "5555FF", "55FF55", "55FFFF", "FF5555", "FF55FF", "FFFF55", "FFFFFF"]
# ANSI colour n (0 black, 1 red, 2 green, 3 yellow, 4 blue ...) as a PC colour.
ANSI_TO_PC = [0, 4, 2, 6, 1, 5, 3, 7]
# Characters of no ink: a cell showing one colour.
NO_INK = {" ", "\u00a0", "\u2588"}
SAME = {"▐": "▌", "▄": "▀", "▓": "░"}
LOW = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂"


def rgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def luminance(h):
    def lin(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(c) for c in rgb(h))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    if la < lb:
        la, lb = lb, la
    return (la + 0.05) / (lb + 0.05)


def nearest_pc(r, g, b):
    return min(range(16), key=lambda i: sum((x - y) ** 2 for x, y in zip((r, g, b), rgb(VGA[i]))))


def index_rgb(n):  # xterm's 256 colours, 16 and up
    if n < 232:
        n -= 16
        steps = [0, 95, 135, 175, 215, 255]
        return steps[n // 36], steps[n // 6 % 6], steps[n % 6]
    v = 8 + 10 * (n - 232)
    return v, v, v


def index_pc(n):
    if n < 8:
        return ANSI_TO_PC[n]
    if n < 16:
        return ANSI_TO_PC[n - 8] + 8
    return nearest_pc(*index_rgb(n))


def calib_chars():
    return "".join(chr(c) for c in range(33, 127)) + LOW + bytes(range(128, 255)).decode("cp437")


def calib_lines():
    """Every glyph plain, side by side; then bold, each after a space (xterm draws bold
    by drawing a glyph again a pixel to the right, into the first pixel column of the
    next cell, so a bold glyph is learned with nothing before it)."""
    chars = calib_chars()
    spaced = " ".join(chars)
    return ([chars[i:i + 80] for i in range(0, len(chars), 80)],
            [spaced[i:i + 80] for i in range(0, len(spaced), 80)])


def load_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:  # P6 W H MAX, comments skipped
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    if fields[0] != b"P6":
        sys.exit(f"{path}: not a P6 PPM")
    w, h, mx = int(fields[1]), int(fields[2]), int(fields[3])
    px = data[pos:]
    if mx > 255:  # two bytes a sample: keep the high byte
        px = px[0::2]
    return w, h, px


def grid(path, cols, rows):
    """Each cell's pixels as a list of hex colours, row by row."""
    w, h, px = load_ppm(path)
    cw, ch = w // cols, h // rows
    bx, by = (w - cols * cw) // 2, (h - rows * ch) // 2
    if cw < 4 or ch < 6 or bx != by:
        sys.exit(f"{path}: {w}x{h} is no grid of {cols}x{rows} cells with one border")
    cells = []
    for r in range(rows):
        line = []
        for c in range(cols):
            pix = []
            for y in range(by + r * ch, by + (r + 1) * ch):
                o = (y * w + bx + c * cw) * 3
                row = px[o:o + cw * 3]
                pix.extend(row[i:i + 3].hex().upper() for i in range(0, cw * 3, 3))
            line.append(pix)
        cells.append(line)
    return cells, cw


def colours(pix):
    count = {}
    for p in pix:
        count[p] = count.get(p, 0) + 1
    order = sorted(count, key=lambda k: -count[k])
    return order[0], (order[1] if len(order) > 1 else None)


def mask(pix, bg):
    return "".join("0" if p == bg else "1" for p in pix)


def trimmed(m, cw):
    """A mask without its first pixel column, and that column."""
    return ("".join(b for i, b in enumerate(m) if i % cw), m[0::cw])


def learn(shot, cols, rows, out):
    cells, cw = grid(shot, cols, rows)
    plain, bold = calib_lines()
    glyphs = {}
    screen_bg = colours([p for line in cells for pix in line for p in pix])[0]
    # The calibration is drawn in the default colours: the background is the
    # screen's most common colour.
    last = len(plain + bold) - 1
    if colours(cells[last][len(bold[-1].rstrip()) - 1])[1] is None:
        sys.exit("the calibration's last glyph is not drawn yet")
    for row, text in enumerate(plain + bold):
        for c, ch in enumerate(text):
            if ch == " ":
                continue
            pix = cells[row][c]
            if colours(pix)[1] is None:
                continue
            glyphs.setdefault(mask(pix, screen_bg), ch)
    # Where a run of bold text has a character that the bold font lacks, xterm draws
    # the run in the plain font twice, a pixel apart: learn those glyphs too.
    for m, ch in list(glyphs.items()):
        over = "".join("1" if b == "1" or (i % cw and m[i - 1] == "1") else "0" for i, b in enumerate(m))
        glyphs.setdefault(over, ch)
    if len(glyphs) < 300:
        sys.exit(f"only {len(glyphs)} glyphs learned: the calibration was not on the screen")
    with open(out, "w", encoding="utf-8") as f:
        for m, ch in glyphs.items():
            f.write(f"{m} {ord(ch)}\n")


def recognise(m, glyphs, by_trim, cw):
    """The glyph of a cell's mask: the same bitmap, else one that differs only in
    the first pixel column, where the cell has more ink (a bold neighbour's)."""
    if m in glyphs:
        return glyphs[m]
    rest, first = trimmed(m, cw)
    best = None
    for full, ch in by_trim.get(rest, ()):
        col = full[0::cw]
        if all(b == "0" or f == "1" for b, f in zip(col, first)):
            n = col.count("1")
            if best is None or n > best[0]:
                best = (n, ch)
    return best[1] if best else None


def read(shot, cols, rows, gpath):
    glyphs = {}
    with open(gpath, encoding="utf-8") as f:
        for line in f:
            m, code = line.split()
            glyphs[m] = chr(int(code))
    cells, cw = grid(shot, cols, rows)
    by_trim = {}
    for m, ch in glyphs.items():
        by_trim.setdefault(trimmed(m, cw)[0], []).append((m, ch))
    text, cols_out = [], []
    for line in cells:
        t, cl = "", []
        for pix in line:
            bg, ink = colours(pix)
            if ink is None:
                t += " "
                cl.append(f"{bg}/-")
                continue
            m = mask(pix, bg)
            inv = "".join("1" if b == "0" else "0" for b in m)
            t += recognise(m, glyphs, by_trim, cw) or recognise(inv, glyphs, by_trim, cw) or "?"
            cl.append(f"{bg}/{ink}")
        text.append(t)
        cols_out.append(" ".join(cl))
    sys.stdout.write("\n".join(text + cols_out) + "\n")


def parse_ref(lines):
    text, attrs = [], []
    for line in lines:
        fg = bg = None  # (kind, value): ("pc", n) or None for the default
        bold = rev = blink = False
        t, a, i = "", [], 0
        while i < len(line):
            if line.startswith("\x1b[", i):
                j = i + 2
                while j < len(line) and not line[j].isalpha():
                    j += 1
                if j < len(line) and line[j] == "m":
                    ps = [int(p) if p.isdigit() else 0 for p in line[i + 2:j].replace(":", ";").split(";")]
                    k = 0
                    while k < len(ps):
                        p = ps[k]
                        if p == 0:
                            fg = bg = None
                            bold = rev = blink = False
                        elif p == 1:
                            bold = True
                        elif p == 22:
                            bold = False
                        elif p == 5:
                            blink = True
                        elif p == 25:
                            blink = False
                        elif p == 7:
                            rev = True
                        elif p == 27:
                            rev = False
                        elif 30 <= p <= 37:
                            fg = ("ansi", p - 30)
                        elif 90 <= p <= 97:
                            fg = ("pc", ANSI_TO_PC[p - 90] + 8)
                        elif 40 <= p <= 47:
                            bg = ("pc", ANSI_TO_PC[p - 40])
                        elif 100 <= p <= 107:
                            bg = ("pc", ANSI_TO_PC[p - 100] + 8)
                        elif p == 39:
                            fg = None
                        elif p == 49:
                            bg = None
                        elif p in (38, 48) and k + 1 < len(ps):
                            if ps[k + 1] == 5 and k + 2 < len(ps):
                                v = ("pc", index_pc(ps[k + 2]))
                                k += 2
                            elif ps[k + 1] == 2 and k + 4 < len(ps):
                                v = ("pc", nearest_pc(*ps[k + 2:k + 5]))
                                k += 4
                            else:
                                v = None
                            if p == 38:
                                fg = v
                            else:
                                bg = v
                        k += 1
                i = j + 1
                continue
            # The default colours count as the PC's own, light grey on black; a bold
            # ANSI colour as its bright one, as the program draws bright with 8 colours.
            f = 7 if fg is None else (fg[1] + (8 if bold else 0) if fg[0] == "ansi" else fg[1])
            b = 0 if bg is None else bg[1]
            if rev:
                f, b = b, f
            t += line[i]
            a.append(f"{f},{b}" + (",5" if blink else ""))
            i += 1
        while len(a) < 80:
            t += " "
            a.append("7,0")
        text.append(t)
        attrs.append(" ".join(a))
    sys.stdout.write("\n".join(text + attrs) + "\n")


def split_dump(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")[:-1]
    n = len(lines) // 2
    return lines[:n], [l.split(" ") for l in lines[n:]]


def report(ref, offset, dumps):
    rtext, rcells = split_dump(ref)
    xtext, xcells = split_dump(dumps[0])
    # A blinking cell is measured in its lit half: the best of all the dumps.
    more = [split_dump(d)[1] for d in dumps[1:]]
    cells, bad, unlit = [], [], []
    misread = 0
    for r in range(len(xtext)):
        rr = r + offset
        if rr >= len(rtext):
            break
        for c in range(len(xtext[r])):
            want, got = rtext[rr][c], xtext[r][c]
            want = " " if want in NO_INK else want
            # A half block is the other half in swapped colours: the same picture.
            want, got = (SAME.get(want, want), SAME.get(got, got))
            if got != " " and got != want and not (want.isdigit() and got.isdigit()):
                misread += 1
                if misread <= 3:
                    print(f"row {rr + 1} col {c + 1}: '{want}' read as '{got}'")
    if misread > len(xtext) * len(xtext[0]) // 50:
        print(f"not the same screen: {misread} inked cells differ from the reference's characters")
        return 2
    for r in range(len(xtext)):
        rr = r + offset
        if rr >= len(rtext):
            break
        for c in range(len(xcells[r])):
            ch = rtext[rr][c]
            attr = rcells[rr][c].split(",")
            f, b = int(attr[0]), int(attr[1])
            if ch in NO_INK or f == b:
                continue
            vga = contrast(VGA[f], VGA[b])
            bg, ink = xcells[r][c].split("/")
            seen = 1.0 if ink == "-" else contrast(bg, ink)
            if len(attr) > 2:
                for other in more:
                    obg, oink = other[r][c].split("/")
                    if oink != "-" and contrast(obg, oink) > seen:
                        bg, ink, seen = obg, oink, contrast(obg, oink)
            cell = (seen, vga, rr + 1, c + 1, ch, f, b, bg, ink)
            if len(attr) > 2 and ink == "-":
                unlit.append(cell)  # not seen lit yet: measured in no shot
                continue
            cells.append(cell)
            if seen < 0.85 * vga or seen < 1.8:
                bad.append(cell)
    if not cells:
        print("no inked cell")
        return 1

    def show(cell):
        seen, vga, r, c, ch, f, b, bg, ink = cell
        return (f"row {r} col {c} '{ch}' PC {f} on {b} (#{VGA[f]} on #{VGA[b]}, {vga:.2f}) "
                f"shows #{ink} on #{bg}: {seen:.2f} ({seen / vga:.2f}x)")
    worst = min(bad or cells, key=lambda cell: cell[0] / cell[1])
    lowest = min(cells)
    print(f"{len(cells)} inked cells ({misread} read as another character), {len(bad)} below 0.85x their VGA contrast or 1.8; "
          f"worst against the PC: {show(worst)}; lowest: {show(lowest)}")
    if unlit:
        print(f"  {len(unlit)} blinking cells not seen lit in {len(dumps)} shots, first: {show(unlit[0])}")
    pairs = {}
    for cell in bad:
        key = (cell[5], cell[6], cell[7], cell[8])
        pairs[key] = pairs.get(key, 0) + 1
    for (f, b, bg, ink), n in sorted(pairs.items(), key=lambda kv: -kv[1])[:8]:
        seen = 1.0 if ink == "-" else contrast(bg, ink)
        print(f"  {n} cells of PC {f} on {b} ({contrast(VGA[f], VGA[b]):.2f}) show #{ink} on #{bg} ({seen:.2f})")
    return 1 if bad else 3 if unlit else 0


def same(ref, dump, offset):
    rtext, rcells = split_dump(ref)
    xtext, _ = split_dump(dump)
    differ = 0

    def norm(ch):
        ch = " " if ch in NO_INK else SAME.get(ch, ch)
        return "#" if ch.isdigit() else ch
    for r, got in enumerate(xtext):
        rr = r + offset
        if rr >= len(rtext):
            print(f"row {r + 1} is below the reference's last row")
            return 1
        attrs = [rcells[rr][c].split(",") for c in range(len(rtext[rr]))]
        want = "".join(" " if a[0] == a[1] else norm(ch) for a, ch in zip(attrs, rtext[rr]))
        # A blinking cell (SGR 5, the PC's blink bit) may be in its dark half.
        got = "".join(want[c] if len(attrs[c]) > 2 and ch == " " else norm(ch) for c, ch in enumerate(got))
        if want != got:
            differ += 1
            print(f"xterm row {r + 1} is not the PC's row {rr + 1}:\n  PC:    {want}\n  xterm: {got}")
    return 1 if differ else 0


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    cmd = argv[1]
    if cmd == "calib":
        plain, bold = calib_lines()
        print("\n".join(plain) + "\n\x1b[1m" + "\n".join(bold) + "\x1b[0m")
    elif cmd == "learn":
        learn(argv[2], int(argv[3]), int(argv[4]), argv[5])
    elif cmd == "read":
        read(argv[2], int(argv[3]), int(argv[4]), argv[5])
    elif cmd == "ref":
        parse_ref(sys.stdin.read().split("\n")[:25])
    elif cmd == "same":
        return same(argv[2], argv[3], int(argv[4]) if len(argv) > 4 else 0)
    elif cmd == "contrast":
        return report(argv[2], int(argv[3]), argv[4:])
    else:
        sys.exit(__doc__)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
