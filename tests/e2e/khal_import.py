#!/usr/bin/python3
"""A file of vemo --ics imported into a real calendar client, khal, in a
scratch configuration: every event listed on its own day, and a second import
of the file in the other script updating the events instead of doubling
them. Skipped where khal is not installed.

Usage: khal_import.py VEMO
"""
import datetime
import os
import shutil
import subprocess
import sys
import tempfile

if shutil.which("khal") is None:
    print("SKIP: khal is not installed")
    sys.exit(77)
import icalendar  # python3-icalendar, which khal itself needs

VEMO = sys.argv[1]
FAMILY = ("08-15 Grandma's birthday\n"
          "L04-23 Born in the leap fourth month\n"
          "12-30 Last day of the year\n"
          "01-01 Commas, semicolons; a back\\slash\n")
YEARS = "2023..2024"


def main():
    with tempfile.TemporaryDirectory() as tmp:
        folder = os.path.join(tmp, "calendar")
        os.mkdir(folder)
        config = os.path.join(tmp, "config")
        with open(config, "w") as f:
            f.write("[calendars]\n[[lunar]]\npath = %s\ntype = calendar\n"
                    "[locale]\ntimeformat = %%H:%%M\ndateformat = %%Y-%%m-%%d\nlongdateformat = %%Y-%%m-%%d\n"
                    "datetimeformat = %%Y-%%m-%%d %%H:%%M\nlongdatetimeformat = %%Y-%%m-%%d %%H:%%M\n"
                    "[default]\ndefault_calendar = lunar\n" % folder)
        family = os.path.join(tmp, "family.txt")
        with open(family, "w") as f:
            f.write(FAMILY)
        env = dict(os.environ, XDG_CONFIG_HOME=tmp, XDG_DATA_HOME=tmp, LANG="C.UTF-8", LC_ALL="C.UTF-8")

        def khal(*args):
            return subprocess.run(["khal", "-c", config] + list(args), env=env, capture_output=True, text=True,
                                  timeout=120)

        def ics(*more):
            path = os.path.join(tmp, "lunar%d.ics" % len(os.listdir(tmp)))
            with open(path, "wb") as f:
                subprocess.run([VEMO, "--lunar-2100", "--ics", "--festivals", "--terms", "--anniversaries", family,
                                "--years", YEARS] + list(more), stdout=f, check=True, timeout=60)
            return path

        def expected(path):
            calendar = icalendar.Calendar.from_ical(open(path, "rb").read())
            return sorted("%s %s %s" % (e.decoded("DTSTART"), e.decoded("DTEND") - datetime.timedelta(days=1),
                                        e["SUMMARY"]) for e in calendar.walk("VEVENT"))

        def listed():
            run = khal("list", "--format", "{start-date} {end-date} {title}", "--day-format", "", "2023-01-01",
                       "2024-12-31")
            if run.returncode != 0:
                raise SystemExit("FAIL: khal list: " + run.stderr)
            return sorted(line for line in run.stdout.splitlines() if line)

        failed = False
        for script in ([], ["--chinese"]):
            path = ics(*script)
            run = khal("import", "--batch", path)
            if run.returncode != 0:
                print("FAIL: khal import %s: %s" % (script, run.stderr), file=sys.stderr)
                return 1
            want, got = expected(path), listed()
            if want != got:
                print("FAIL: khal lists other days than the file %s:" % script, file=sys.stderr)
                for line in sorted(set(want) ^ set(got))[:20]:
                    print("  " + line, file=sys.stderr)
                failed = True
            # The second import replaced the events of the first: one file an event.
            if len(os.listdir(folder)) != len(want):
                print("FAIL: %d events in the calendar, %d in the file" % (len(os.listdir(folder)), len(want)),
                      file=sys.stderr)
                failed = True
        if failed:
            return 1
        print("PASS khal_import (%d events)" % len(want))
        return 0


sys.exit(main())
