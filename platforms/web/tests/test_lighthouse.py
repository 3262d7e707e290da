"""Lighthouse's audit of the page as a static host serves it, from a plain
server (as python3 -m http.server) and from one that compresses by type
(as many static hosts), as a phone sees it and as a desktop does, one
audit each (harness/lighthouse.py, with Debian's Chromium): accessibility,
best practices and SEO at 100, and nothing on the page moving (layout
shift 0). Performance is held by its timings rather than its score alone,
with room for a loaded machine, whose slower tasks Lighthouse's simulation
counts: the first and the largest contentful paint and the total blocking
time each within a limit, below which the score is at least the one
given. The page whose largest words came only once the program started
(its largest contentful paint 5.7 s, performance 79, on a phone) fails."""
import os
import tempfile
import unittest

from harness.browser import COMPRESSED_TYPES, PageServer
from harness.lighthouse import FORM_FACTORS, audit, scores, summary, timings
from harness.settings import setting
from web_case import require_web_build

# The categories that have no room: 100 on any machine.
FULL_MARKS = ("accessibility", "best-practices", "seo")
# Each form factor's least performance score and its timings' limits (ms),
# with room for a loaded machine: a quiet one gives 99 to 100, and on a
# phone FCP 0.6 to 0.8 s, LCP 1.7 to 2.0 s (the program's downloads, which
# Lighthouse counts as the first paint's), TBT 40 to 50 ms; on a desktop
# 100, FCP 0.2 s, LCP 0.4 to 0.5 s, TBT 0.
PERFORMANCE = {
    "mobile": {"score": 95, "FCP": 1200, "LCP": 2300, "TBT": 200},
    "desktop": {"score": 97, "FCP": 600, "LCP": 1000, "TBT": 100},
}
SERVERS = (("a plain server", ()), ("a compressing server", COMPRESSED_TYPES))


class LighthouseTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        require_web_build()
        cls.modules = setting("KESTRELLE_LIGHTHOUSE")
        if not os.path.isfile(os.path.join(cls.modules, ".bin", "lighthouse")):
            raise AssertionError("no Lighthouse in %s (the web build installs it)" % cls.modules)

    def test_the_page_audits_at_100_with_nothing_moving(self):
        page_folder = os.path.dirname(setting("KESTRELLE_GAME"))
        for server_name, compress in SERVERS:
            server = PageServer(page_folder, compress=compress)
            try:
                for form_factor in FORM_FACTORS:
                    with self.subTest(server=server_name, form_factor=form_factor), \
                            tempfile.TemporaryDirectory(prefix="lighthouse-") as folder:
                        report = audit(self.modules, server.url("index.html"), form_factor, folder)
                        self.check(report, form_factor, server_name)
            finally:
                server.stop()

    def check(self, report, form_factor, server_name):
        line = "%s, %s: %s" % (form_factor, server_name, summary(report))
        print("    " + line, flush=True)
        found, timed, limits = scores(report), timings(report), PERFORMANCE[form_factor]
        for category in FULL_MARKS:
            self.assertEqual(found[category], 100, "%s below 100: %s" % (category, line))
        self.assertEqual(timed["CLS"], 0, "the page moved: " + line)
        for timing in ("FCP", "LCP", "TBT"):
            self.assertLessEqual(timed[timing], limits[timing],
                                 "%s over %d ms: %s" % (timing, limits[timing], line))
        self.assertGreaterEqual(found["performance"], limits["score"],
                                "performance below %d: %s" % (limits["score"], line))


if __name__ == "__main__":
    unittest.main()
