"""Lighthouse's audit of the web build's page, mobile and desktop, with
Debian's Chromium: each category's score (performance, accessibility,
best practices, SEO) and the timings behind performance (first and largest
contentful paint, total blocking time, cumulative layout shift, speed
index). The page is served from 127.0.0.1 as a static host serves it:
compressing by type (PageServer's compress), or, with --plain, as
python3 -m http.server does. Lighthouse is the npm package pinned by
platforms/web/bench/lighthouse/package-lock.json, installed with npm ci into the
folder given (LIGHTHOUSE_MODULES, its node_modules).

Usage: web_lighthouse.py PAGE_FOLDER LIGHTHOUSE_MODULES [--plain] [--runs N]"""
import argparse
import json
import os
import statistics
import subprocess
import tempfile

from harness.browser import COMPRESSED_TYPES, PageServer

CHROMIUM = "/usr/bin/chromium"
CATEGORIES = ("performance", "accessibility", "best-practices", "seo")
# Each timing's audit, its name here, and how it is written.
TIMINGS = (("first-contentful-paint", "FCP", lambda ms: "%.1f s" % (ms / 1000)),
           ("largest-contentful-paint", "LCP", lambda ms: "%.1f s" % (ms / 1000)),
           ("total-blocking-time", "TBT", lambda ms: "%.0f ms" % ms),
           ("cumulative-layout-shift", "CLS", lambda shift: "%.3f" % shift),
           ("speed-index", "SI", lambda ms: "%.1f s" % (ms / 1000)))
# The audits that cost a score are listed, from the first report.
LISTED_BELOW = 0.9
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
    try:
        with tempfile.TemporaryDirectory(prefix="lighthouse-") as folder:
            for form_factor in ("mobile", "desktop"):
                reports = [audit(lighthouse, server.url("index.html"), form_factor, folder)
                           for _ in range(arguments.runs)]
                scores = {name: statistics.median(round(100 * report["categories"][name]["score"])
                                                  for report in reports)
                          for name in CATEGORIES}
                timings = ["%s %s" % (label, written(statistics.median(
                    report["audits"][key]["numericValue"] for report in reports)))
                    for key, label, written in TIMINGS]
                print("%s (%s server, median of %d): %s; %s" % (
                    form_factor, "plain" if arguments.plain else "compressing", len(reports),
                    ", ".join("%s %d" % (name, scores[name]) for name in CATEGORIES),
                    ", ".join(timings)), flush=True)
                for key, result in sorted(reports[0]["audits"].items()):
                    if result.get("score") is not None and result["score"] < LISTED_BELOW and \
                            result.get("scoreDisplayMode") in ("binary", "numeric", "metricSavings"):
                        print("    below %.1f: %s (%s)" % (LISTED_BELOW, key,
                                                         result.get("displayValue", "")))
    finally:
        server.stop()


if __name__ == "__main__":
    main()
