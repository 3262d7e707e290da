"""Runs the real game for the tests, the benchmarks and the package check.

What a game under test is, on any platform, and the waits on it
(game_under_test); the one choice of the platform's screen and game
(backends); the game as a process (game) on a private X server (xserver),
or through Wine (wine: the Windows game; wine_prefix: its prefixes); the
web build's page in a browser (browser), through one page driver a browser
engine (browser_chromium, browser_firefox, browser_webkit) on their one
base (page_driver), with Firefox's sound server (sound_server) and
WebKit's scripts put before the page's own (page_injector); the one table
of key names (keys); the processes they start and what they leave
(processes); keys and screen reads on whichever screen (session); a
screen's pixels (image); the frames and screen regions the game should
show (frames, expected, layout), its setup log and board (board), its
sound (sound), the damaged data files it must refuse (damage), the way
through a puzzle game (puzzle_play), and the one unittest base (case).
`python3 -m harness` is its command line for shell scripts; settings finds
the game and the harness's tools. harness_suites.cmake registers a suite."""
