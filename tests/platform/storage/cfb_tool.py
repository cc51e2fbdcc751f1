#!/usr/bin/python3
"""Independent view of compound files for the storage tests.

dump FILE      every element as olefile reads it: "D<TAB>path" for storages,
               "F<TAB>path<TAB>hex" for streams, sorted by path.
check-tree FILE  checks that every sibling tree is a red-black tree in the format's
               name order (length, then upper case); prints "ok" or the first fault.
make-v4 FILE   writes a version-4 file (4096-byte sectors) by hand from the format's
               description and checks that olefile reads it back.
"""
import struct
import sys

import olefile


def dump(path):
    ole = olefile.OleFileIO(path)
    lines = []
    for entry in ole.listdir(streams=True, storages=True):
        name = "/".join(entry)
        if ole.get_type(entry) == olefile.STGTY_STORAGE:
            lines.append("D\t" + name)
        else:
            lines.append("F\t" + name + "\t" + ole.openstream(entry).read().hex())
    ole.close()
    for line in sorted(lines):
        print(line)


def name_key(name):
    units = name.encode("utf-16-le")
    upper = "".join(c.upper() if len(c.upper()) == 1 else c for c in name)
    return (len(units) // 2, upper.encode("utf-16-be"))


def check_siblings(ole, sid):
    """In-order names and black height of the tree at sid; raises on a fault."""
    if sid == NOSTREAM:
        return [], 1
    e = ole.direntries[sid]
    left, left_black = check_siblings(ole, e.sid_left)
    right, right_black = check_siblings(ole, e.sid_right)
    if left_black != right_black:
        raise ValueError("unequal black heights under " + e.name)
    if e.color == 0:
        for child in (e.sid_left, e.sid_right):
            if child != NOSTREAM and ole.direntries[child].color == 0:
                raise ValueError("red child of red " + e.name)
    return left + [e.name] + right, left_black + (e.color == 1)


def check_tree(path):
    ole = olefile.OleFileIO(path)
    pending = [0]
    while pending:
        storage = ole.direntries[pending.pop()]
        if storage.sid_child == NOSTREAM:
            continue
        if ole.direntries[storage.sid_child].color != 1:
            raise SystemExit("red root under " + storage.name)
        names, _ = check_siblings(ole, storage.sid_child)
        keys = [name_key(n) for n in names]
        if keys != sorted(keys) or len(set(keys)) != len(keys):
            raise SystemExit("siblings out of order under " + storage.name)
        for kid in storage.kids:
            if kid.entry_type == olefile.STGTY_STORAGE:
                pending.append(kid.sid)
    print("ok")


END, FREE, FATSECT, NOSTREAM = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFF
SECTOR = 4096


def entry(name, kind, colour, left, right, child, start, size):
    units = name.encode("utf-16-le")
    raw = units + b"\0\0"
    return (raw.ljust(64, b"\0") + struct.pack("<HBBIII", len(raw), kind, colour, left, right, child)
            + b"\0" * 16 + b"\0" * 4 + b"\0" * 16 + struct.pack("<IQ", start, size))


V4_STREAMS = {"Small": bytes(range(100)), "Big": bytes((i * 7) % 251 for i in range(5000)),
              "Sub/Inner": b"inner data"}


def make_v4(path):
    small, big, inner = V4_STREAMS["Small"], V4_STREAMS["Big"], V4_STREAMS["Sub/Inner"]
    # Sectors: 0 FAT, 1 directory, 2 mini FAT, 3 mini stream, 4-5 "Big".
    mini = small.ljust(128, b"\0") + inner.ljust(64, b"\0")
    fat = [FATSECT, END, END, END, 5, END] + [FREE] * (SECTOR // 4 - 6)
    minifat = [1, END, END] + [FREE] * (SECTOR // 4 - 3)
    # Sibling order: Big < Sub (same length) < Small; Sub is the tree's root.
    entries = [
        entry("Root Entry", 5, 1, NOSTREAM, NOSTREAM, 2, 3, len(mini)),
        entry("Big", 2, 0, NOSTREAM, NOSTREAM, NOSTREAM, 4, len(big)),
        entry("Sub", 1, 1, 1, 3, 4, 0, 0),
        entry("Small", 2, 0, NOSTREAM, NOSTREAM, NOSTREAM, 0, len(small)),
        entry("Inner", 2, 1, NOSTREAM, NOSTREAM, NOSTREAM, 2, len(inner)),
    ]
    directory = b"".join(entries)
    empty = entry("", 0, 0, NOSTREAM, NOSTREAM, NOSTREAM, 0, 0)
    directory += empty * ((SECTOR - len(directory)) // 128)
    header = (bytes.fromhex("D0CF11E0A1B11AE1") + b"\0" * 16
              + struct.pack("<HHHHH", 0x3E, 4, 0xFFFE, 12, 6) + b"\0" * 6
              + struct.pack("<IIIIIIIII", 1, 1, 1, 0, 4096, 2, 1, END, 0)
              + struct.pack("<I", 0) + struct.pack("<I", FREE) * 108)
    data = (header.ljust(SECTOR, b"\0") + struct.pack("<%dI" % len(fat), *fat) + directory
            + struct.pack("<%dI" % len(minifat), *minifat) + mini.ljust(SECTOR, b"\0")
            + big.ljust(2 * SECTOR, b"\0"))
    with open(path, "wb") as out:
        out.write(data)
    ole = olefile.OleFileIO(path)
    assert ole.sector_size == SECTOR
    for name, content in V4_STREAMS.items():
        assert ole.openstream(name.split("/")).read() == content, name
    ole.close()


if __name__ == "__main__":
    {"dump": dump, "check-tree": check_tree, "make-v4": make_v4}[sys.argv[1]](sys.argv[2])
