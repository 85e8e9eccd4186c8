#!/usr/bin/env python3
"""Writes tasks.ptk, the task file the task file tests read.

The offsets are typed out here from the file layout (block offset + slot
number * cell size), independently of the program's own table, so that a
wrong offset in the program cannot hide behind a round trip.

Records (slot numbers in the file):
  0   slot time "01:01:01"      ignored: cell 0 carries no slot
  2   a complete weekday task   Polish message, Wednesday and Friday set,
                                Monday byte 2 (not 1, so not imported)
  5   program and shutdown      every day, program path of 199 bytes
  7   disarmed record           message and start date but no slot time
  9   sparse task               start date of 6 characters, mode 0,
                                program path filling its whole 200-byte cell
                                with no zero byte, Sunday set
  10  slot time of 7 characters counted as a task, never imported
  11  slot time "02:02:02"      ignored: cell 11 carries no slot
"""

import pathlib
import struct

SIZE = 124_200

TIME, START, FIRED = (0, 10), (1_000, 10), (2_000, 10)
MESSAGE, PROGRAM = (3_000, 1_000), (103_000, 200)
MODE, SHUTDOWN = (123_000, 4), (123_400, 1)
MON, TUE, WED, THU, FRI, SAT, SUN = ((123_500 + 100 * i, 1) for i in range(7))

image = bytearray(SIZE)


def put(block, slot, data: bytes):
    offset, cell = block
    assert len(data) <= cell
    start = offset + slot * cell
    image[start:start + len(data)] = data


def text(block, slot, value: str):
    put(block, slot, value.encode("cp1250") + b"\0")


text(TIME, 0, "01:01:01")
text(TIME, 11, "02:02:02")

text(TIME, 2, "08:15:00")
text(START, 2, "03/01/26")
text(FIRED, 2, "03/02/26")
text(MESSAGE, 2, "Zażółć gęślą jaźń\r\nŁódź, Śląsk")
put(MODE, 2, struct.pack("<i", 3))
put(MON, 2, b"\x02")
put(WED, 2, b"\x01")
put(FRI, 2, b"\x01")

text(TIME, 5, "12:00:00")
text(START, 5, "04/15/26")
text(PROGRAM, 5, "/opt/" + "p" * 194)
put(MODE, 5, struct.pack("<i", 2))
put(SHUTDOWN, 5, b"\x01")

text(START, 7, "05/05/26")
text(MESSAGE, 7, "Wyłączony")
put(MODE, 7, struct.pack("<i", 1))

text(TIME, 9, "23:59:00")
text(START, 9, "7/1/26")
text(MESSAGE, 9, "Ostatnie")
put(PROGRAM, 9, b"/srv/" + b"q" * 195)
text(PROGRAM, 10, "NEIGHBOUR")
put(SUN, 9, b"\x01")

text(TIME, 10, "7:30:00")

pathlib.Path(__file__).with_name("tasks.ptk").write_bytes(image)
