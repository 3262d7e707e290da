"""Where the game, its data files and the harness's helpers are.

Run by ctest, the suites get every path from the environment that their
registration gives (harness_suites.cmake); a program run by hand gets the
same through tools/scripts/with_harness.sh. The data files come that one
way; for the rest, the defaults find the repository around this folder and
the build in build/full/ (or in KESTRELLE_BUILD).
"""
import os
import tempfile

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def build_dir():
    return os.environ.get("KESTRELLE_BUILD") or os.path.join(SOURCE_DIR, "build", "full")


def tools_build_dir():
    return os.environ.get("KESTRELLE_TOOLS_BUILD") or build_dir()


_DEFAULTS = {
    # What runs the game (backends.py): the platform, and the browser
    # engine of the web's.
    "KESTRELLE_PLATFORM": lambda: "linux",
    "KESTRELLE_BROWSER": lambda: "chromium",
    "KESTRELLE_SOURCE_DIR": lambda: SOURCE_DIR,
    "KESTRELLE_GAME": lambda: os.path.join(build_dir(), "kestrelle"),
    # The harness's programs, built for this machine: in the build, or in
    # a cross-built platform's side build (KESTRELLE_TOOLS_BUILD).
    "KESTRELLE_SOUND_TAP": lambda: os.path.join(tools_build_dir(), "tests", "harness",
                                                "libsound_tap.so"),
    "KESTRELLE_EXPECTED_FRAME": lambda: os.path.join(tools_build_dir(), "tests", "e2e",
                                                     "e2e_expected_frame"),
}


def setting(name, default=None):
    """A setting from the environment, else its default: this module's, or
    `default()` for a setting of one platform's module."""
    value = os.environ.get(name)
    if value:
        return value
    if name in _DEFAULTS:
        return _DEFAULTS[name]()
    if default is not None:
        return default()
    raise RuntimeError("%s is not set (the tests are run through ctest, a program by hand "
                       "through tools/scripts/with_harness.sh)" % name)


def repo_file(relative):
    return os.path.join(setting("KESTRELLE_SOURCE_DIR"), relative)


def scratch_folder(prefix):
    """A new folder for one run's files, named PREFIX...: under the build
    tree when run by ctest (KESTRELLE_SCRATCH), so that even a run killed
    outright leaves nothing elsewhere; else in the system's temporary
    folder. Its maker removes it."""
    root = os.environ.get("KESTRELLE_SCRATCH")
    if root:
        os.makedirs(root, exist_ok=True)
    return tempfile.mkdtemp(prefix=prefix, dir=root)
