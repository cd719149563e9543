"""A compound file (OLE2, version 3) written by hand, for tests that need one no library writes:
its streams in sectors of their own (each padded to 512 bytes; a stream under 4096 bytes would
belong in the mini stream, which this writer has not) and a directory whose tree is given."""
import struct

NO_STREAM = 0xFFFFFFFF


def compound_file(streams, root_child=1, siblings=None, sizes=None):
    """`streams`: (name, bytes) pairs, directory entries 1, 2 … The root entry's child is entry
    `root_child`; entry i's right sibling is siblings[i - 1] (by default the next entry), its left
    sibling none. sizes[i - 1], when given, is the size entry i claims (by default its own)."""
    streams = [(name, data, sizes[i] if sizes else len(data)) for i, (name, data) in enumerate(streams)]
    if siblings is None:
        siblings = [i + 2 if i + 1 < len(streams) else NO_STREAM for i in range(len(streams))]
    free, end, fat_sector = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD
    fat = [fat_sector, end]  # sector 0 holds the FAT, sector 1 the directory
    starts = []
    for _, data, _ in streams:
        count = -(-len(data) // 512)
        starts.append(len(fat))
        fat += [len(fat) + i + 1 for i in range(count - 1)] + [end]
    assert len(fat) <= 128, "one FAT sector"
    fat += [free] * (128 - len(fat))

    def entry(name, kind, left, right, child, start, size):
        encoded = (name + "\0").encode("utf-16-le") if name else b""
        return (encoded.ljust(64, b"\0") + struct.pack("<HBBIII", len(encoded), kind, 1, left, right, child)
                + b"\0" * 16 + b"\0" * 4 + b"\0" * 16 + struct.pack("<IQ", start, size))

    directory = entry("Root Entry", 5, NO_STREAM, NO_STREAM, root_child, end, 0)
    for i, (name, _, size) in enumerate(streams):
        directory += entry(name, 2, NO_STREAM, siblings[i], NO_STREAM, starts[i], size)
    assert len(directory) <= 512, "one directory sector"
    directory = directory.ljust(512, b"\0")
    header = (bytes.fromhex("D0CF11E0A1B11AE1") + b"\0" * 16 + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6)
              + b"\0" * 6 + struct.pack("<IIIIIIIII", 0, 1, 1, 0, 4096, end, 0, end, 0)
              + struct.pack("<I", 0) + struct.pack("<I", free) * 108)
    return header + struct.pack("<128I", *fat) + directory + b"".join(
        data.ljust(-(-len(data) // 512) * 512, b"\0") for _, data, _ in streams)
