#!/usr/bin/env python3
"""Writes the fixtures of this folder from the documented layouts (binary ones byte by byte).

Run from this folder: python3 make_fixtures.py
"""
import math
import struct


def pstr(text, n):
    raw = text.encode("latin-1")[:n]
    return bytes([len(raw)]) + raw + bytes(n - len(raw))


def put(block, offset, data):
    block[offset:offset + len(data)] = data


def intensity(c, g):
    # Smooth, asymmetric enough to show a misplaced plane.
    return round(300.0 * math.cos(math.radians(g)) ** 2 + c / 3.0 + 1.0, 3) if g <= 90 else 0.0


def binary_record(path, block_flags):
    c_angles = [0.0, 30.0, 60.0, 90.0]
    gammas = [0.0, 15.0, 30.0, 45.0, 60.0, 75.0, 90.0]
    mc, ng = len(c_angles), len(gammas)
    header = bytearray(4096)
    sizes = {0: 1024, 1: 640, 2: 768, 3: 1664}
    header_size = sum(sizes[p] for p in range(4) if block_flags & (1 << p))
    put(header, 0, struct.pack("<hh", header_size, block_flags))
    # The short name is the file's base name, as a record written under that name carries it.
    put(header, 4, pstr(path.split(".")[0][:12], 12))
    put(header, 17, struct.pack("<d", 38000.5))
    put(header, 25, pstr("Fixture Lighting", 80))
    put(header, 106, pstr("Square downlight", 80))
    put(header, 187, pstr("SQ-100", 80))
    header[473] = 2
    put(header, 475, struct.pack("<7h", 600, 600, 0, 80, 80, 80, 80))
    put(header, 489, struct.pack("<7h", 560, 560, 0, 10, 10, 10, 10))
    header[503] = 1
    lamp = bytes([2]) + pstr("T5 28W", 40) + struct.pack("<ff", 2600.0, 5200.0) \
        + pstr("840", 16) + pstr("1B", 6) + struct.pack("<h", 62)
    put(header, 504, lamp)
    put(header, 884, struct.pack("<HHffffff", mc, ng, 0.0, 30.0, 90.0, 0.0, 15.0, 90.0))
    header[912] = 4
    put(header, 914, struct.pack("<f", 71.5))
    put(header, 932, pstr("2004-01-01 / fixture", 78))
    put(header, 1024, struct.pack("<ff", 1000.0, 715.0))
    put(header, 1052, pstr("A41", 7))
    put(header, 1390, pstr("-X", 255)[:20])
    header[1664] = 1
    put(header, 1670, pstr("Operator", 78))
    put(header, 1749, pstr("R-2004-17", 78))
    put(header, 2525, pstr("Comment one", 72))
    put(header, 3400, pstr("Louvre", 80))
    put(header, 4092, struct.pack("<i", 1234))

    out = bytearray(pstr("101", 3))
    out += struct.pack("<HHIHI", ng, mc, 25 + (mc + 1) * (ng + 1) * 4, header_size, 0)
    out += pstr("BMXLUM", 6)
    assert len(out) == 25
    out += struct.pack("<%df" % (ng + 1), 0.0, *gammas)
    for c in c_angles:
        out += struct.pack("<%df" % (ng + 1), c, *[intensity(c, g) for g in gammas])
    starts = [0, 1024, 1664, 2432]
    for p in range(4):
        if block_flags & (1 << p):
            out += header[starts[p]:starts[p] + sizes[p]]
    with open(path, "wb") as f:
        f.write(out)


def lum_container(path, grid_flags):
    """Legacy LUM file: the matrix and the 1036-byte descriptive record in a tiled array."""
    mc, ng = 3, 7
    if grid_flags:
        gammas = [0.0, 10.0, 20.0, 40.0, 60.0, 90.0, 180.0]
    else:
        gammas = [30.0 * j for j in range(ng)]
    rows_per_tile, cols_per_tile, tiles_down, tiles_across = 8, 4, 5, 2
    n_rows, n_cols = rows_per_tile * tiles_down, cols_per_tile * tiles_across
    cells = [[bytes(4)] * n_cols for _ in range(n_rows)]

    def fcell(v):
        return struct.pack("<f", v)

    a, b = mc, ng  # the record starts below the matrix and is ng + 1 cells wide
    cells[0][0] = struct.pack("<I", a)
    for j in range(1, ng + 1):
        cells[0][j] = fcell(gammas[j - 1] if grid_flags else 0.0)
    for i in range(1, mc + 1):
        c = 90.0 * (i - 1)
        for j in range(1, ng + 1):
            cells[i][j] = fcell(intensity(c, gammas[j - 1]) if gammas[j - 1] <= 90 else 2.0)
    cells[a + 1][1] = struct.pack("<I", b)

    rec = bytearray(1036)
    put(rec, 0, pstr("LUMFIX.LUM", 12))
    put(rec, 13, pstr("14/03/1998", 10))
    put(rec, 24, pstr("10.30.00", 8))
    put(rec, 33, pstr("Wall washer", 40))
    put(rec, 74, pstr("Old Maker", 40))
    for k, text in enumerate(["first", "second", "third"]):
        put(rec, 115 + 41 * k, pstr(text + " comment", 40))
    put(rec, 238, pstr("Editor Name", 40))
    put(rec, 279, pstr("HIT 70W lamp name longer than 25", 40))
    put(rec, 320, pstr("legacy one", 40))
    put(rec, 361, pstr("legacy two", 40))
    rec[402] = 2
    put(rec, 404, struct.pack("<ffff", 230.0, 0.35, 6500.0, 1.5))
    put(rec, 420, struct.pack("<f", 1000.0))
    put(rec, 428, struct.pack("<fffffff", 650.0, 50.0, 600.0, 65.0, 0.92, 0.5, 0.25))
    put(rec, 456, pstr("A52", 7))
    put(rec, 468, struct.pack("<10f", *[float(k) for k in range(10)]))
    put(rec, 588, struct.pack("<10f", *[100.0 + k for k in range(10)]))
    put(rec, 636, struct.pack("<ff", 12.0, 11.0))
    put(rec, 669, struct.pack("<f", 0.9))
    rec[704] = 2
    rec[705] = grid_flags
    put(rec, 706, pstr("second lamp", 25))
    put(rec, 836, struct.pack("<4f", 6400.0, 0.0, 0.0, 0.0))
    put(rec, 925, struct.pack("<f", 81.6))
    rec[929] = 1
    put(rec, 930, struct.pack("<8h", 40, 150, 1200, 0, 60, 160, 1250, 0))
    put(rec, 946, struct.pack("<ffffH", 7.0, 0.0, 180.0, 90.0, mc))
    put(rec, 964, struct.pack("<fffH", gammas[0], gammas[-1], 0.0 if grid_flags else 30.0, ng))
    put(rec, 986, struct.pack("<f", 3.0))
    rec[990] = 9
    put(rec, 996, pstr("HIT-CE 70W", 30))
    put(rec, 1027, struct.pack("<ff", 6600.0, 13200.0))
    for k in range(1, 260):
        row = (k + 2) // (b + 1) + a + 1
        col = (k + 2) % (b + 1)
        cells[row][col] = bytes(rec[4 * (k - 1):4 * k])

    n_tiles = tiles_down * tiles_across
    tile_bytes = 4 * rows_per_tile * cols_per_tile
    out = bytearray(struct.pack("<HHHH", rows_per_tile, cols_per_tile, tiles_down, tiles_across))
    out += bytes(2) + struct.pack("<HH", tile_bytes, n_tiles) + bytes(4) + pstr("VARRAY", 6)
    assert len(out) == 25
    out += bytes(4 * n_tiles)
    for r in range(n_tiles):
        r0, c0 = (r // tiles_across) * rows_per_tile, (r % tiles_across) * cols_per_tile
        for s in range(tile_bytes // 4):
            out += cells[r0 + s % rows_per_tile][c0 + s // rows_per_tile]
    with open(path, "wb") as f:
        f.write(out)


def tagged_binary(path):
    """Tagged binary measurement file: items in the documented order."""
    out = bytearray()

    def text(t, oem=True):
        raw = t.encode("cp850" if oem else "latin-1")
        nonlocal out
        out += bytes([len(raw)]) + b"\x00\x00\x00" + raw + (b"\x00" if len(raw) % 2 else b"")

    def i16(*values):
        nonlocal out
        out += struct.pack("<%dh" % len(values), *values)

    def f64(*values):
        nonlocal out
        out += struct.pack("<%dd" % len(values), *values)

    mc, ng = 4, 5  # planes 0, 90, 180, 270; gamma 0..180 in 45 degree steps
    out += struct.pack("<I", 0x01008487)
    out += struct.pack("<63i", *range(63))
    i16(7, 8)
    text("Pendelleuchte Stra\u00dfe")          # 4 luminaire name (OEM)
    text("PL-42")                            # 5 luminaire number
    text("QT 100W")                          # 6 lamp type
    text("M-99-1")                           # 7 report number
    text("Schulz")                           # 8 editor
    text("03.02.99", oem=False)              # 9 date, not converted
    text("first comment")                    # 10
    for k in range(4):                       # 11-14 lamp names
        text("lamp %d" % (k + 1))
    f64(1500.0)                              # 15 flux per lamp
    f64(1490.0, 1480.0, 0.0, 0.0)            # 16 lamp fluxes
    i16(0, 300)                              # 17 length
    i16(120)                                 # 18 width
    i16(80)                                  # 19 height
    i16(0)                                   # 20 diameter
    i16(2)                                   # 21 lamp count
    i16(105)                                 # 22 wattage per lamp
    i16(0)                                   # 23
    i16(ng)                                  # 24
    i16(mc)                                  # 25
    for j in range(ng):                      # 26 raw intensities, gamma by gamma
        i16(*[100 * (ng - j) + 10 * k for k in range(mc)])
    f64(*[0.5 * (j + 1) for j in range(ng)]) # 27 multipliers
    i16(0)                                   # 28 first gamma x 10
    i16(1800)                                # 29 last gamma x 10
    i16(450)                                 # 30 gamma step x 10
    i16(*range(39))                          # 31
    text("skipped")
    i16(*range(9))
    f64(*[1.0] * (2 * mc))
    f64(*[212.6] + [0.0] * (mc - 1))         # 32 power
    f64(*[2.0] * (7 * mc + 1))               # 33
    i16(*range(13))
    for t in ["one", "second comment", "third comment", "fourth comment", "fifth comment", "six"]:
        text(t)                              # 34
    i16(*range(16))                          # 35
    f64(1.0, 2.0, 3.0)
    i16(*range(38))
    text("a")
    text("bb")
    text("ccc")
    f64(4.0)
    with open(path, "wb") as f:
        f.write(out)


def mqv_lines(values, per_line, first_key="*CANDELAC="):
    """The intensity list: the key line, then continuation lines marked with '~'."""
    lines = []
    for k in range(0, len(values), per_line):
        part = ",".join(values[k:k + per_line])
        lines.append((first_key if k == 0 else "~") + part)
    return lines


def mqv_full(path):
    """24 planes of 15 degrees, gamma 0..90 in 15 degree steps, arm position 1, CR LF."""
    lines = [
        "*FORMATYP=MQV",
        "*FILENAME=lvk0815 ; R-2003-11",
        "*MESDATIP=010203,1430,Meier",
        "*MESZWECK=Katalog",
        "*LEUCHTNR=0815-A",
        "  *leuchnam=Rasterleuchte 4x18W",
        "*LEUCHAUS=weiss = RAL 9016 ~ matt",
        "*LEUCHHER=Beispiel GmbH",
        "*LGESLBHD=625,625,90,0",
        "*LLFLLB/D=560,550,0",
        "*LLFLVH4S=10,12,14,16",
        "*LABDECKG= Spiegelraster ",
        "*LREFLEKT=Aluminium",
        "*LARTSYMM=sym,2",
        "*LKOMMENT=erste Zeile",
        "~zweite Zeile",
        "",
        "~  dritte Zeile  ",
        "*LAMPZAHL=4",
        "*LAMPETYP=T8 18W a,T8 18W b;T8 18W c,T8 18W d",
        "*LPPHIM/N=1300/1350,1310/1350;1290,1300",
        "*CWINZSED=1;0,345,15",
        "*GWINZSED=1;0,90,15",
        "*CGWINANZ=24,7",
        "*MESBEFIX=0,2.5,1",
        "*UIPMEANS=230.1=0.35=72.5",
        "*UIPPEAKS=1.2/3.4",
        "*MSLAMPDA=L1,B1,T8 18W/840,18,f5,f6,f7,f8;L2,B2,T8 18W/830,18;L3,,T8 c,18;L4,B4,T8 d,19",
    ]
    # Item m of gamma column j is 5.2 * (100 j + m): divided by the lamp flux sum of 5200 lm
    # it is 100 j + m cd/klm. Signs are dropped.
    values = []
    for j in range(1, 8):
        for m in range(1, 25):
            v = 5.2 * (100 * j + m)
            values.append(("-" if m == 5 else "") + ("%.1f" % v))
    lines += mqv_lines(values, 20)
    lines.append("*LEUCHNAM=second name is not taken")
    lines.append("*LZBEHOER=Pendelabhaengung")  # the last line, without a line end
    with open(path, "wb") as f:
        f.write("\r\n".join(lines).encode("latin-1"))


def mqv_sweep(path):
    """One plane swept through the full circle in one degree steps, LF line ends."""
    lines = [
        "*LARTSYMM=x,0",
        "*CGWINANZ=1,361",
        "*CWINZSED=0",
        "*GWINZSED=1;0,360,1",
    ]
    c0 = ["%d" % (1000 + g) for g in range(1, 181)]           # gamma 1..180 on the C0 side
    c180 = ["%d" % (2000 + g) for g in range(179, -1, -1)]    # gamma 179..0 on the C180 side
    lines += mqv_lines(c0, 30)
    lines += ["~" + ",".join(c180[k:k + 30]) for k in range(0, 180, 30)]
    with open(path, "wb") as f:
        f.write(("\n".join(lines) + "\n").encode("latin-1"))


def mqv_gamma_list(path):
    """Two gamma intervals, four planes, no arm position (mirrored), CR line ends."""
    lines = [
        "*LARTSYMM=x,0",
        "*CGWINANZ=4,7",
        "*CWINZSED=1;0,270,90",
        "*GWINZSED=2;0,10,5;10,90,20",
    ]
    values = ["%d" % (10 * j + m) for j in range(1, 8) for m in range(1, 5)]
    lines += mqv_lines(values, 10)
    with open(path, "wb") as f:
        f.write(("\r".join(lines) + "\r").encode("latin-1"))


def ltli(path, columns, number_text, texts, values):
    """LTLI: nine 4-character integer columns, the mark, a number text, four text lines and the
    intensities in 4-character columns, 17 to a line (the last line may be shorter)."""
    first = "".join("%4s" % c for c in columns) + "LTLI" + number_text
    lines = [first] + texts
    for k in range(0, len(values), 17):
        lines.append("".join("%4d" % v for v in values[k:k + 17]))
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("latin-1"))


if __name__ == "__main__":
    binary_record("record_full.bin", 15)
    binary_record("record_parts12.bin", 3)
    lum_container("container.lum", 0)
    lum_container("container_gammalist.lum", 1)
    tagged_binary("measurement.tbn")
    mqv_full("protocol.mqv")
    mqv_sweep("sweep.mqv")
    mqv_gamma_list("gammalist.mqv")
    # Full range 0..360 in 90 degree steps, gamma 0..90 in 30: 5 planes, no turn (-90).
    ltli("full.ltl", [17, 360, 90, 90, 30, -90, 60, 30, 5], "",
         [" LT-17 ", "Leuchten AG", "Wallwasher", "full circle"],
         [100 * g + k for g in range(1, 5) for k in range(1, 6)])
    # Quarter, orientation 0: planes stored in reverse; the number is the text.
    ltli("quarter.ltl", [-1, 90, 60, 45, 30, 0, 120, 40, 8], "Q-88/A  ",
         ["LT-Q", "Maker", "Quarter", ""], [10 * g + k for g in range(1, 4) for k in range(1, 4)])
    # Half, orientation 90: symmetric to C0-C180, planes in reverse.
    ltli("half.ltl", [5, 180, 60, 90, 30, 90, 0, 0, 0], "",
         ["LT-H", "Maker", "Half", "c"], [10 * g + k for g in range(1, 4) for k in range(1, 4)])
