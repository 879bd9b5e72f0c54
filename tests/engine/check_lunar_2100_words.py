#!/usr/bin/env python3
"""Compares the lunar words 2001-2100 in engine/core/lunar_table.h, and their
year labels, with the list they were copied from (Hong Kong Observatory
calendar). Prints every difference; exit status 1 when there is one."""
import pathlib
import re
import sys

LIST = """
2001-2009: 0x0D954 0x0D4A0 0x0DA50 0x07552 0x056A0 0x0ABB7 0x025D0 0x092D0 0x0CAB5
2010-2019: 0x0A950 0x0B4A0 0x0BAA4 0x0AD50 0x055D9 0x04BA0 0x0A5B0 0x15176 0x052B0 0x0A930
2020-2029: 0x07954 0x06AA0 0x0AD50 0x05B52 0x04B60 0x0A6E6 0x0A4E0 0x0D260 0x0EA65 0x0D530
2030-2039: 0x05AA0 0x076A3 0x096D0 0x04AFB 0x04AD0 0x0A4D0 0x1D0B6 0x0D250 0x0D520 0x0DD45
2040-2049: 0x0B5A0 0x056D0 0x055B2 0x049B0 0x0A577 0x0A4B0 0x0AA50 0x1B255 0x06D20 0x0ADA0
2050-2059: 0x14B63 0x09370 0x049F8 0x04970 0x064B0 0x168A6 0x0EA50 0x06AA0 0x1A6C4 0x0AAE0
2060-2069: 0x092E0 0x0D2E3 0x0C960 0x0D557 0x0D4A0 0x0DA50 0x05D55 0x056A0 0x0A6D0 0x055D4
2070-2079: 0x052D0 0x0A9B8 0x0A950 0x0B4A0 0x0B6A6 0x0AD50 0x055A0 0x0ABA4 0x0A5B0 0x052B0
2080-2089: 0x0B273 0x06930 0x07337 0x06AA0 0x0AD50 0x14B55 0x04B60 0x0A570 0x054E4 0x0D160
2090-2099: 0x0E968 0x0D520 0x0DAA0 0x16AA6 0x056D0 0x04AE0 0x0A9D4 0x0A2D0 0x0D150 0x0F252
2100: 0x0D520
"""


def expected():
    words = {}
    for line in LIST.strip().splitlines():
        label, values = line.split(":")
        first = int(label.split("-")[0])
        for i, w in enumerate(values.split()):
            words[first + i] = int(w, 16)
    return words


def in_source(path):
    text = path.read_text()
    body = re.search(r"lunar_year_info\[lunar_max_years\] = \{(.*?)\n\};", text, re.S).group(1)
    words, problems = {}, []
    year = 1900
    for line in body.splitlines():
        code, _, comment = line.partition("//")
        row = [int(w, 16) for w in re.findall(r"0x[0-9A-Fa-f]+", code)]
        if not row:
            continue
        label = re.match(r"\s*(\d{4})(?:-(\d{4}))?", comment)
        last = year + len(row) - 1
        want = (year, last)
        got = (int(label.group(1)), int(label.group(2) or label.group(1))) if label else None
        if got != want:
            problems.append(f"row for {year}-{last} is labelled {comment.strip()!r}")
        for w in row:
            words[year] = w
            year += 1
    return words, problems


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    words, problems = in_source(root / "engine" / "core" / "lunar_table.h")
    if len(words) != 201:
        problems.append(f"{len(words)} words in the table, not 201")
    for year, w in expected().items():
        if words.get(year) != w:
            have = words.get(year)
            problems.append(f"{year}: source {have:#07x} list {w:#07x}" if have is not None else f"{year}: missing")
    for p in problems:
        print(p)
    print("lunar words 2001-2100:", "DIFFER" if problems else "match the list (100 words, 201 in all)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
