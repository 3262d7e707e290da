"""Lighthouse's audit of the web build's page, mobile and desktop, with
Debian's Chromium (harness/lighthouse.py): each category's score
(performance, accessibility, best practices, SEO) and the timings behind
performance (first and largest contentful paint, total blocking time,
cumulative layout shift, speed index), medians of a few audits. The page
is served from 127.0.0.1 as a static host serves it: compressing by type
(PageServer's compress), or, with --plain, as python3 -m http.server does.
LIGHTHOUSE_MODULES is the node_modules folder of the Lighthouse the web
build installs (build/web/lighthouse/node_modules).

Usage: web_lighthouse.py PAGE_FOLDER LIGHTHOUSE_MODULES [--plain] [--runs N]"""
import argparse
import statistics
import tempfile

from harness.browser import COMPRESSED_TYPES, PageServer
from harness.lighthouse import CATEGORIES, FORM_FACTORS, TIMINGS, audit, scores, timings, written

# The audits that cost a score are listed, from the first report.
LISTED_BELOW = 0.9


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("modules")
    parser.add_argument("--plain", action="store_true")
    parser.add_argument("--runs", type=int, default=1)
    arguments = parser.parse_args()
    server = PageServer(arguments.folder, compress=() if arguments.plain else COMPRESSED_TYPES)
    try:
        with tempfile.TemporaryDirectory(prefix="lighthouse-") as folder:
            for form_factor in FORM_FACTORS:
                reports = [audit(arguments.modules, server.url("index.html"), form_factor, folder)
                           for _ in range(arguments.runs)]
                median_scores = {name: statistics.median(scores(report)[name]
                                                         for report in reports)
                                 for name in CATEGORIES}
                median_timings = {label: statistics.median(timings(report)[label]
                                                           for report in reports)
                                  for _, label, _ in TIMINGS}
                print("%s (%s server, median of %d): %s" % (
                    form_factor, "plain" if arguments.plain else "compressing", len(reports),
                    written(median_scores, median_timings)), flush=True)
                for key, result in sorted(reports[0]["audits"].items()):
                    if result.get("score") is not None and result["score"] < LISTED_BELOW and \
                            result.get("scoreDisplayMode") in ("binary", "numeric", "metricSavings"):
                        print("    below %.1f: %s (%s)" % (LISTED_BELOW, key,
                                                         result.get("displayValue", "")))
    finally:
        server.stop()


if __name__ == "__main__":
    main()
