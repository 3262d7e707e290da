"""Runs the real game for the tests, the benchmarks and the package check.

This folder is the harness's core, what every platform shares: what a game
under test is, on any platform, and the waits on it (game_under_test); the
one choice of the platform's backend and screen (backends); the game as a
process (game, Linux's backend) on a private X server (xserver); the one
table of key names (keys); the processes they start and what they leave
(processes); keys and screen reads on whichever screen (session); a
screen's pixels (image); the frames and screen regions the game should
show (frames, expected, layout), its setup log and board (board), its
sound (sound), the damaged data files it must refuse (damage), the way
through a puzzle game (puzzle_play), and the one unittest base (case).
`python3 -m harness` is its command line for shell scripts; settings finds
the game and the harness's tools. harness_suites.cmake registers a suite.

A cross-built platform's backend is in that platform's folder,
platforms/NAME/harness/, and joins this package there (the path below):
Windows' the game through Wine (wine, wine_prefix), the web's the page in
a browser (browser and its page drivers). A suite's registration puts its
platform's folder on the path beside tests/."""
import pkgutil

# Every folder named harness on the path is part of this one package.
__path__ = pkgutil.extend_path(__path__, __name__)
