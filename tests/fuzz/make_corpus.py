#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into corpus/<target>/.

Each seed is a small input in the target's own format (see the comment at
the top of each *Fuzzer.cpp); the fuzzer mutates from there. Run again after
changing a format; the seeds are kept in the repository.
"""

import pathlib
import shutil
import struct

here = pathlib.Path(__file__).parent
corpus = here / "corpus"

# Task file blocks in file order, as their cell size shows.
TIME, START, FIRED, MESSAGE, PROGRAM, MODE, SHUTDOWN = range(7)
MON, TUE, WED, THU, FRI, SAT, SUN = range(7, 14)
WHOLE, LONGER, SHORT, MISSING, FOLDER = range(5)


def cp1250(text):
    return text.encode("cp1250")


def task_file(armed=(), leftovers=False, shape=WHOLE, length=0, patches=()):
    mask = sum(1 << (slot - 1) for slot in armed) | (1 << 10 if leftovers else 0)
    data = struct.pack("<HB", mask, shape) + length.to_bytes(3, "little")
    for patch in patches:
        block, cell, payload = patch[:3]
        start = patch[3] if len(patch) > 3 else 0
        data += bytes([block, cell]) + start.to_bytes(2, "little") + bytes([len(payload)]) + payload
    return data


def weekday_task(cell, time=b"08:15:00"):
    return [
        (TIME, cell, time),
        (START, cell, b"03/01/26"),
        (FIRED, cell, b"03/02/26"),
        (MESSAGE, cell, cp1250("Zażółć gęślą jaźń\r\nŁódź, Śląsk")),
        (MODE, cell, struct.pack("<i", 3)),
        (MON, cell, b"\x02"),
        (WED, cell, b"\x01"),
        (FRI, cell, b"\x01"),
    ]


program_task = [
    (TIME, 5, b"12:00:00"),
    (START, 5, b"04/15/26"),
    (PROGRAM, 5, b"/opt/" + b"p" * 194),
    (MODE, 5, struct.pack("<i", 2)),
    (SHUTDOWN, 5, b"\x01"),
]
sparse_task = [
    (TIME, 9, b"23:59:00"),
    (START, 9, b"7/1/26"),
    (MESSAGE, 9, b"Ostatnie"),
    (PROGRAM, 9, b"/srv/" + b"q" * 195),
    (PROGRAM, 10, b"NEIGHBOUR"),
    (SUN, 9, b"\x01"),
    (MODE, 9, b"\xff\xff\xff\xff"),
]
odd_cells = [
    (TIME, 0, b"01:01:01"),
    (TIME, 11, b"02:02:02"),
    (TIME, 99, b"03:03:03"),
    (TIME, 10, b"7:30:00"),
    (START, 7, b"05/05/26"),
    (MESSAGE, 7, cp1250("Wyłączony")),
    (MESSAGE, 99, b"x" * 255),
]

taskfile = {
    "empty-store-whole-file": task_file(
        patches=weekday_task(2) + program_task + sparse_task + odd_cells),
    "armed-1-and-3": task_file(
        armed=(1, 3), leftovers=True,
        patches=weekday_task(2) + program_task + sparse_task),
    "no-room": task_file(
        armed=range(1, 9),
        patches=weekday_task(1) + weekday_task(4) + [(TIME, 6, b"x"), (TIME, 8, b"12345678")]),
    "exactly-full": task_file(armed=range(1, 9), patches=weekday_task(4) + weekday_task(10)),
    "short-file": task_file(shape=SHORT, length=1_000, patches=weekday_task(3)),
    "cut-in-a-message": task_file(shape=SHORT, length=6_010, patches=weekday_task(3)),
    "longer-file": task_file(shape=LONGER, length=300, patches=weekday_task(6)),
    "no-file": task_file(shape=MISSING),
    "folder": task_file(shape=FOLDER),
    "message-without-zero": task_file(
        patches=[(TIME, 1, b"10:00:00"), (TIME, 2, b"1234567890"), (START, 2, b"0123456789"),
                 (TIME, 3, b"11:00:00")]
        + [(MESSAGE, 1, b"\x9c" * 250, start) for start in range(0, 1000, 250)]
        + [(PROGRAM, 3, b"/" * 200), (MODE, 3, b"\x00\x00\x00\x80")]),
}

polish = "Zażółć gęślą jaźń — ŁÓDŹ, Śląsk € „cudzysłów” ™ …"
windows1250 = {
    "polish-utf8": polish.encode("utf-8"),
    "polish-1250": cp1250(polish),
    "every-byte": bytes(range(256)),
    "outside-1250": "Cześć ☺ ä ß ñ 日本 𝄞 ?".encode("utf-8"),
    "broken-utf8": b"a\xc5b\xe2\x82c\xf0\x9d\x84d\x80\xbf\xfe\xff\xc0\xaf\xed\xa0\x80e",
    "crlf-lines": "Dentysta o 18:30\r\nZadzwonić\r\n".encode("utf-8"),
}

# Hive values: name, type, data (see HiveValuesFuzzer.cpp).
T1, T2, T4, T0, T3, T5, TNEG, TBIG = range(8)


def slot_name(stem, slot):
    return bytes([stem, slot])


def raw_name(name):
    return bytes([0x80 | len(name)]) + name


def null():
    return b"\x00"


def integer(value, width=4):
    return bytes([1, {1: 0, 4: 1, 8: 2}[width]]) + value.to_bytes(width, "little", signed=True)


def real(value):
    return b"\x02" + struct.pack("<d", value)


def text(data, blob=False):
    return bytes([3, 1 if blob else 0]) + len(data).to_bytes(2, "little") + data


def value(name, type_, data):
    return name + bytes([type_]) + data


GODZINA, DATA_ROZP, DATA, WIADOMOSC, URUCHOM, TRYB, WYLACZ, POWT = range(8)
PN, WT, SR, CZW, PT, SOB, ND, GODZINA_CAPS = range(8, 16)

hive_values = {
    "one-good-slot": b"".join([
        value(slot_name(GODZINA, 3), T1, text(b"17:45:00")),
        value(slot_name(DATA_ROZP, 3), T1, text(b"12/14/26")),
        value(slot_name(WIADOMOSC, 3), T1, text("Zażółć gęślą jaźń\r\n☺".encode())),
        value(slot_name(URUCHOM, 3), T2, text(b"/usr/bin/" + b"p" * 250)),
        value(slot_name(TRYB, 3), T4, integer(3)),
        value(slot_name(WYLACZ, 3), T4, integer(1, 1)),
        value(slot_name(SR, 3), T4, integer(-1, 8)),
        value(slot_name(POWT, 3), T1, text(b"18:15:00")),
    ]),
    "wrong-types": b"".join([
        value(slot_name(GODZINA, 1), T4, integer(945)),
        value(slot_name(TRYB, 2), T1, text(b"abc")),
        value(slot_name(PN, 4), T4, text(b"1")),
        value(slot_name(WIADOMOSC, 5), T3, text(b"x")),
        value(slot_name(ND, 6), T0, integer(1)),
    ]),
    "odd-data": b"".join([
        value(slot_name(WIADOMOSC, 1), T1, null()),
        value(slot_name(WIADOMOSC, 2), T1, integer(-7, 8)),
        value(slot_name(WIADOMOSC, 3), T2, real(2.5)),
        value(slot_name(WIADOMOSC, 4), T1, text(b"a\x00b\xff\xfe" + b"\xc5" * 1100, blob=True)),
        value(slot_name(TRYB, 7), T4, integer(2**40 + 3, 8)),
        value(slot_name(TRYB, 8), T4, real(3.0)),
        value(slot_name(TRYB, 9), T4, null()),
        value(slot_name(DATA, 10), TNEG, text(b"12/14/26")),
    ]),
    "names": b"".join([
        value(slot_name(GODZINA_CAPS, 2), T1, text(b"08:00:00")),
        value(slot_name(GODZINA, 0), T1, text(b"01:00:00")),
        value(slot_name(GODZINA, 11), T1, text(b"02:00:00")),
        value(raw_name(b"godzina 5"), T1, text(b"05:00:00")),
        value(raw_name("Wiadomość 5".encode()), TBIG, text(b"x")),
        value(raw_name(b""), T4, integer(1)),
        value(raw_name(b"Godzina 5\x00x"), T5, integer(1)),
    ]),
}

for name, seeds in (("taskfile", taskfile), ("windows1250", windows1250),
                    ("hive_values", hive_values)):
    folder = corpus / name
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    for seed, data in seeds.items():
        (folder / seed).write_bytes(data)
