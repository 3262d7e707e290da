"""Runs the real game for the tests, the benchmarks and the package check:
the processes it starts and what they leave (processes), a private X server
(xserver), the game in a scratch folder with a chosen environment, standard
streams and sound tap (game), keys and screen reads (session), the frames
and screen regions the game should show (frames), and the one unittest base
(case). `python3 -m harness` is its command line for shell scripts."""
