"""Lighthouse's audit of the web build's page, mobile and desktop, with
Debian's Chromium: each category's score (performance, accessibility,
best practices, SEO) and the timings behind performance (first and largest
contentful paint, total blocking time, cumulative layout shift, speed
index). The page is served from 127.0.0.1 as a static host serves it:
compressing by type (PageServer's compress), or, with --plain, as
python3 -m http.server does. Lighthouse is the npm package pinned by
tests/bench/lighthouse/package-lock.json, installed with npm ci into the
folder given (LIGHTHOUSE_MODULES, its node_modules).

Usage: web_lighthouse.py PAGE_FOLDER LIGHTHOUSE_MODULES [--plain] [--runs N]"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

from harness.browser import COMPRESSED_TYPES, PageServer

CHROMIUM = "/usr/bin/chromium"
CATEGORIES = ("performance", "accessibility", "best-practices", "seo")
TIMINGS = (("first-contentful-paint", "FCP", 1000, "s"),
           ("largest-contentful-paint", "LCP", 1000, "s"),
           ("total-blocking-time", "TBT", 1, "ms"),
           ("cumulative-layout-shift", "CLS", 1, ""),
           ("speed-index", "SI", 1000, "s"))
# One audit may take this long on a loaded machine.
AUDIT_LIMIT = 240


def audit(lighthouse, url, form_factor, folder):
    report = os.path.join(folder, "report-%s.json" % form_factor)
    command = [lighthouse, url, "--quiet", "--output=json", "--output-path=" + report,
               "--only-categories=" + ",".join(CATEGORIES),
               "--chrome-flags=--headless=new --no-sandbox --disable-gpu"]
    if form_factor == "desktop":
        command.append("--preset=desktop")
    environment = dict(os.environ, CHROME_PATH=CHROMIUM)
    subprocess.run(command, check=True, env=environment, timeout=AUDIT_LIMIT,
                   stdout=subprocess.DEVNULL)
    with open(report) as result:
        return json.load(result)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("modules")
    parser.add_argument("--plain", action="store_true")
    parser.add_argument("--runs", type=int, default=1)
    arguments = parser.parse_args()
    lighthouse = os.path.join(arguments.modules, ".bin", "lighthouse")
    server = PageServer(arguments.folder, compress=() if arguments.plain else COMPRESSED_TYPES)
    failed = False
    try:
        with tempfile.TemporaryDirectory(prefix="lighthouse-") as folder:
            for form_factor in ("mobile", "desktop"):
                reports = [audit(lighthouse, server.url("index.html"), form_factor, folder)
                           for _ in range(arguments.runs)]
                scores = {name: statistics.median(round(100 * report["categories"][name]["score"])
                                                  for report in reports)
                          for name in CATEGORIES}
                timings = []
                for key, label, divisor, unit in TIMINGS:
                    value = statistics.median(report["audits"][key]["numericValue"]
                                              for report in reports)
                    timings.append("%s %.*f%s" % (label, 3 if not unit else (1 if unit == "s" else 0),
                                                  value / divisor, unit))
                print("%s (%s server, median of %d): %s; %s" % (
                    form_factor, "plain" if arguments.plain else "compressing", len(reports),
                    ", ".join("%s %d" % (name, scores[name]) for name in CATEGORIES),
                    ", ".join(timings)), flush=True)
                for report in reports:
                    for key, result in sorted(report["audits"].items()):
                        if result.get("score") is not None and result["score"] < 0.9 and \
                                result.get("scoreDisplayMode") in ("binary", "numeric", "metricSavings"):
                            print("    below 0.9: %s (%s)" % (key, result.get("displayValue", "")))
                    break
                failed = failed or any(score < 100 for score in scores.values())
    finally:
        server.stop()
    sys.exit(0)


if __name__ == "__main__":
    main()
