#!/usr/bin/env python3
"""Writes one release zip: release-zip.py OUT.zip NAME=FILE [NAME=FILE ...]

The entries are deflated and stored in the order given, with a fixed time
stamp (2026-01-01 00:00), so the same files give the same bytes on every run.

Every unzip tool must find each file under its own name. Windows' own unzip
(Explorer's compressed folders) reads an entry's name in the system's code
page and, on Windows 7 at least, pays no heed to the flag that marks a name as
UTF-8; the archivers made for Chinese systems store the name in code page 936
for it, and add the UTF-8 name in the Info-ZIP Unicode Path extra field
(0x7075), which 7-Zip, WinRAR, Bandizip and Info-ZIP's unzip read. A name
outside ASCII is stored that way here: its code page 936 bytes, the UTF-8 flag
clear, and the extra field (version 1, the CRC-32 of the stored name bytes,
the UTF-8 name) in both the local and the central header.
"""
import struct
import sys
import zlib

DOS_TIME = 0  # 00:00:00
DOS_DATE = ((2026 - 1980) << 9) | (1 << 5) | 1  # 2026-01-01
VERSION_NEEDED = 20  # deflate
VERSION_MADE_BY = (3 << 8) | 20  # Unix attributes, zip 2.0
EXTERNAL_ATTR = 0o100644 << 16  # a regular file, rw-r--r--
UNICODE_PATH = 0x7075


def stored_name(name):
    """The name's bytes as the headers hold them, and their extra field."""
    try:
        return name.encode("ascii"), b""
    except UnicodeEncodeError:
        pass
    local = name.encode("cp936")  # a name code page 936 lacks cannot be stored for Windows' unzip
    field = struct.pack("<BI", 1, zlib.crc32(local)) + name.encode("utf-8")
    return local, struct.pack("<HH", UNICODE_PATH, len(field)) + field


def deflate(data):
    packer = zlib.compressobj(zlib.Z_DEFAULT_COMPRESSION, zlib.DEFLATED, -15)
    return packer.compress(data) + packer.flush()


def write_zip(path, entries):
    body = bytearray()
    directory = bytearray()
    for name, data in entries:
        raw, extra = stored_name(name)
        packed = deflate(data)
        crc = zlib.crc32(data)
        offset = len(body)
        common = struct.pack("<HHHHHIIIHH", VERSION_NEEDED, 0, 8, DOS_TIME, DOS_DATE, crc, len(packed), len(data),
                             len(raw), len(extra))
        body += b"PK\x03\x04" + common + raw + extra + packed
        directory += (b"PK\x01\x02" + struct.pack("<H", VERSION_MADE_BY) + common +
                      struct.pack("<HHHII", 0, 0, 0, EXTERNAL_ATTR, offset) + raw + extra)
    end = b"PK\x05\x06" + struct.pack("<HHHHIIH", 0, 0, len(entries), len(entries), len(directory), len(body), 0)
    with open(path, "wb") as out:
        out.write(bytes(body) + bytes(directory) + end)


def main(argv):
    if len(argv) < 3 or not all("=" in arg for arg in argv[2:]):
        sys.exit("usage: release-zip.py OUT.zip NAME=FILE [NAME=FILE ...]")
    entries = []
    for arg in argv[2:]:
        name, file = arg.split("=", 1)
        with open(file, "rb") as f:
            entries.append((name, f.read()))
    write_zip(argv[1], entries)


if __name__ == "__main__":
    main(sys.argv)
