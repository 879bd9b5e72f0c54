#!/usr/bin/env python3
"""The almanac's JSON from the real vemo, read by Python's json module: every
day of 2024 and 2025 through --date --json, the lists of --terms and
--festivals (of one year and of --years), --year, and the zh object in both
scripts. Prints each problem; exit
status 1 when there is one. argv[1]: the vemo binary."""
import concurrent.futures
import datetime
import json
import re
import subprocess
import sys

vemo = sys.argv[1]
problems = []


def run(*args):
    done = subprocess.run([vemo, *args], capture_output=True, text=True, stdin=subprocess.DEVNULL)
    if done.returncode != 0:
        problems.append(f"{' '.join(args)}: status {done.returncode} {done.stderr.strip()}")
        return None
    try:
        return json.loads(done.stdout)
    except json.JSONDecodeError as e:
        problems.append(f"{' '.join(args)}: not JSON ({e}): {done.stdout[:200]!r}")
        return None


def check(what, ok):
    if not ok:
        problems.append(what)


STEM_BRANCH = re.compile(r"^(Jia|Yi|Bing|Ding|Wu|Ji|Geng|Xin|Ren|Gui)-(Zi|Chou|Yin|Mao|Chen|Si|Wu|Wei|Shen|You|Xu|Hai)$")
ZH_GANZHI = re.compile(r"^[甲乙丙丁戊己庚辛壬癸][子丑寅卯辰巳午未申酉戌亥]年[甲乙丙丁戊己庚辛壬癸][子丑寅卯辰巳午未申酉戌亥]月"
                       r"[甲乙丙丁戊己庚辛壬癸][子丑寅卯辰巳午未申酉戌亥]日$")

# Every day of two years: the old keys, then the new ones with their types.
# One call a day, a few at a time: under the sanitizers each start is slow.
terms_seen, festivals_seen = [], []
days = [datetime.date(2024, 1, 1) + datetime.timedelta(days=n) for n in range(731)]
with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
    answers = list(pool.map(lambda day: run("--lunar-2100", "--date", day.isoformat(), "--json"), days))
for day, d in zip(days, answers):
    if d is not None:
        at = day.isoformat()
        check(f"{at}: keys {list(d)}", list(d) == ["date", "weekday", "lunar", "zodiac", "ganzhi", "term",
                                                   "festivals", "zh"])
        check(f"{at}: date", d["date"] == at)
        check(f"{at}: ganzhi {d['ganzhi']}", all(STEM_BRANCH.match(d["ganzhi"][k]) for k in ("year", "month", "day")))
        check(f"{at}: term {d['term']!r}", d["term"] is None or isinstance(d["term"], str))
        check(f"{at}: festivals", isinstance(d["festivals"], list) and all(isinstance(f, str) for f in d["festivals"]))
        zh = d["zh"]
        check(f"{at}: zh keys {list(zh)}", list(zh) == ["lunar", "ganzhi", "term", "festivals"])
        check(f"{at}: zh ganzhi {zh['ganzhi']}", ZH_GANZHI.match(zh["ganzhi"]) is not None)
        check(f"{at}: zh term", (zh["term"] is None) == (d["term"] is None))
        check(f"{at}: zh festivals", len(zh["festivals"]) == len(d["festivals"]))
        if d["term"]:
            terms_seen.append((at, d["term"]))
        festivals_seen += [(at, f) for f in d["festivals"]]

# The days agree with the lists of the same years.
for year in ("2024", "2025"):
    terms = run("--terms", year, "--json")
    festivals = run("--lunar-2100", "--festivals", year, "--json")
    if terms is None or festivals is None:
        continue
    check(f"{year}: 24 terms", len(terms) == 24)
    for t in terms:
        check(f"{year}: term keys {list(t)}", list(t) == ["date", "time", "name", "zh"])
        check(f"{year}: time {t['time']}", re.match(r"^([01]\d|2[0-3]):[0-5]\d$", t["time"]) is not None)
    check(f"{year}: terms in date order", [t["date"] + t["time"] for t in terms] ==
          sorted(t["date"] + t["time"] for t in terms))
    check(f"{year}: the days' terms", [(t["date"], t["name"]) for t in terms] ==
          [x for x in terms_seen if x[0].startswith(year)])
    for f in festivals:
        check(f"{year}: festival keys {list(f)}", list(f) == ["date", "name", "zh"])
    check(f"{year}: the days' festivals", [(f["date"], f["name"]) for f in festivals] ==
          [x for x in festivals_seen if x[0].startswith(year)])

# Known answers, and the zh object in the script asked for.
d = run("--lunar-2100", "--date", "2026-12-22", "--json")
check(f"2026-12-22: {d}", d is not None and d["ganzhi"] == {"year": "Bing-Wu", "month": "Geng-Zi", "day": "Geng-Wu"}
      and d["term"] == "Winter Solstice" and d["festivals"] == ["Winter Solstice"]
      and d["zh"] == {"lunar": "冬月十四", "ganzhi": "丙午年庚子月庚午日", "term": "冬至", "festivals": ["冬至"]})
d = run("--lunar-2100", "--date", "2024-02-09", "--json", "--traditional")
check(f"2024-02-09 traditional: {d}", d is not None and d["festivals"] == ["New Year's Eve"]
      and d["zh"]["lunar"] == "臘月三十" and d["zh"]["festivals"] == ["除夕"])
d = run("--lunar-2100", "--from-lunar", "2023-02-01", "--leap", "--json", "--chinese")
check(f"2023 leap 2-1: {d}", d is not None and d["date"] == "2023-03-22" and d["zh"]["lunar"] == "闰二月初一")
t = run("--terms", "2025", "--json", "--traditional")
check(f"2025 terms traditional: {t}", t is not None and t[4] == {"date": "2025-03-05", "time": "16:07",
                                                                "name": "Insects Awaken", "zh": "驚蟄"})

# Several years in one array, equal to the years one by one; --year's object.
both = run("--lunar-2100", "--festivals", "--years", "2024..2025", "--json")
one = [run("--lunar-2100", "--festivals", y, "--json") for y in ("2024", "2025")]
check("--festivals --years 2024..2025", both is not None and None not in one and both == one[0] + one[1])
y = run("--lunar-2100", "--year", "2025", "--json")
if y is not None:
    check(f"--year 2025 keys {list(y)}", list(y) == ["year", "ganzhi", "zodiac", "zh", "first", "last", "days",
                                                    "months", "terms", "festivals"])
    check("--year 2025 months", len(y["months"]) == 13 and y["months"][6] ==
          {"month": 6, "leap": True, "first": "2025-07-25", "days": 29, "uncertain": False})
    check("--year 2025 days", sum(m["days"] for m in y["months"]) == y["days"] == 384)
    check("--year 2025 terms", all(y["first"] <= t["date"] <= y["last"] for t in y["terms"]))
    check("--year 2025 festivals", [f["name"] for f in y["festivals"]][0] == "Spring Festival"
          and y["festivals"][-1] == {"date": "2026-02-16", "name": "New Year's Eve", "zh": "除夕"})

for p in problems[:40]:
    print(p)
print("almanac JSON:", f"{len(problems)} problems" if problems else "read back whole")
sys.exit(1 if problems else 0)
