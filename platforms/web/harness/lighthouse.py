"""One Lighthouse audit of a page, with Debian's Chromium: its report, as
Lighthouse writes it in JSON, of the categories it scores here
(performance, accessibility, best practices, SEO), as a phone sees the
page (Lighthouse's own, with its simulated slow 4G and 4x CPU slowdown) or
a desktop. Lighthouse is the npm package pinned by
platforms/web/bench/lighthouse/package-lock.json, which the web build
installs (its lighthouse/node_modules). Chromium runs headless and without
its sandbox, which it refuses as root."""
import json
import os
import subprocess

CHROMIUM = "/usr/bin/chromium"
CATEGORIES = ("performance", "accessibility", "best-practices", "seo")
FORM_FACTORS = ("mobile", "desktop")
# Each timing's audit, its name here, and how it is written.
TIMINGS = (("first-contentful-paint", "FCP", lambda ms: "%.1f s" % (ms / 1000)),
           ("largest-contentful-paint", "LCP", lambda ms: "%.1f s" % (ms / 1000)),
           ("total-blocking-time", "TBT", lambda ms: "%.0f ms" % ms),
           ("cumulative-layout-shift", "CLS", lambda shift: "%.3f" % shift),
           ("speed-index", "SI", lambda ms: "%.1f s" % (ms / 1000)))
# One audit may take this long on a loaded machine.
AUDIT_LIMIT = 240


class AuditFailed(Exception):
    pass


def audit(modules, url, form_factor, folder):
    """The report of one audit of url, as form_factor ("mobile" or
    "desktop") sees it, written into folder. A report with a runtime error
    (no paint, the page not loaded) is an AuditFailed, with Lighthouse's
    words."""
    report = os.path.join(folder, "report-%s.json" % form_factor)
    command = [os.path.join(modules, ".bin", "lighthouse"), url, "--quiet", "--output=json",
               "--output-path=" + report, "--only-categories=" + ",".join(CATEGORIES),
               "--chrome-flags=--headless=new --no-sandbox --disable-gpu"]
    if form_factor == "desktop":
        command.append("--preset=desktop")
    environment = dict(os.environ, CHROME_PATH=CHROMIUM)
    subprocess.run(command, check=True, env=environment, timeout=AUDIT_LIMIT,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    with open(report) as result:
        found = json.load(result)
    error = found.get("runtimeError")
    unscored = [name for name in CATEGORIES if found["categories"][name]["score"] is None]
    if error or unscored:
        # A category goes unscored when an audit in it fails (NO_LCP: the
        # browser reported no largest contentful paint).
        words = error["message"] if error else "%s unscored: %s" % (", ".join(unscored), ", ".join(
            sorted({result.get("errorMessage", "")[:80] for result in found["audits"].values()
                    if result.get("scoreDisplayMode") == "error"})))
        raise AuditFailed("Lighthouse could not audit %s (%s): %s" % (url, form_factor, words))
    return found


def scores(report):
    """Each category's score, 0 to 100, as Lighthouse shows it."""
    return {name: round(100 * report["categories"][name]["score"]) for name in CATEGORIES}


def timings(report):
    """Each timing's value (ms, or the layout shift), by its name here."""
    return {label: report["audits"][key]["numericValue"] for key, label, _ in TIMINGS}


def written(found_scores, found_timings):
    """Scores and timings (as scores() and timings() give them), on one
    line."""
    return "%s; %s" % (", ".join("%s %d" % (name, found_scores[name]) for name in CATEGORIES),
                       ", ".join("%s %s" % (label, write(found_timings[label]))
                                 for _, label, write in TIMINGS))


def summary(report):
    """The scores and the timings of one report, on one line."""
    return written(scores(report), timings(report))
