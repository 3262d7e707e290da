#!/usr/bin/env python3
"""Start-up failures of the real game, each run as a process of its own.

Usage: startup_failures.py GAME SOURCE_DIR

Every case gets a scratch working folder with copies of the data files, one of
them missing or damaged, and a PATH without xmessage so that the game's message
box is printed instead of waiting for a click.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

GAME, SOURCE_DIR = sys.argv[1], sys.argv[2]
DATA_FILES = ["bmp/spritesheet.bmp", "bmp/font.pcx", "wav/bgsound.wav"]
FAILURES = []
PASSED = []


def start_x_server():
    """Starts Xvfb on a free display number and returns (process, display)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as announced:
        number = announced.readline().strip()
    if not number:
        server.kill()
        sys.exit("Xvfb did not start")
    return server, ":" + number


def scratch_folder(remove=None, replace=None):
    folder = tempfile.mkdtemp(prefix="kestrelle-startup-")
    for name in DATA_FILES:
        os.makedirs(os.path.join(folder, os.path.dirname(name)), exist_ok=True)
        if name == remove:
            continue
        target = os.path.join(folder, name)
        if replace and name in replace:
            with open(target, "wb") as out:
                out.write(replace[name])
        else:
            shutil.copy(os.path.join(SOURCE_DIR, name), target)
    return folder


def quiet_path():
    """A PATH holding nothing, so the library prints its messages."""
    return tempfile.mkdtemp(prefix="kestrelle-path-")


def run_game(folder, display, seconds=20):
    env = {"PATH": quiet_path(), "HOME": folder}
    if display:
        env["DISPLAY"] = display
    try:
        done = subprocess.run([GAME], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=seconds)
    except subprocess.TimeoutExpired as expired:
        return None, expired.stdout or b"", expired.stderr or b""
    return done.returncode, done.stdout, done.stderr


def tiny_bmp(width, height):
    """A 24-bit BMP of one colour: valid, but too small for the tiles."""
    row = (width * 3 + 3) // 4 * 4
    pixels = (b"\x40\x80\xc0" * width + b"\0" * (row - width * 3)) * height
    header = (b"BM" + (54 + len(pixels)).to_bytes(4, "little") + b"\0\0\0\0" +
              (54).to_bytes(4, "little"))
    info = ((40).to_bytes(4, "little") + width.to_bytes(4, "little") +
            height.to_bytes(4, "little") + (1).to_bytes(2, "little") +
            (24).to_bytes(2, "little") + b"\0" * 24)
    return header + info + pixels


def expect(case, condition, detail):
    if condition:
        print(f"ok   {case}")
        PASSED.append(case)
    else:
        print(f"FAIL {case}: {detail}")
        FAILURES.append(case)


def check_no_display():
    code, out, err = run_game(scratch_folder(), None)
    lines = err.decode(errors="replace").strip().splitlines()
    expect("no display: exit status 1", code == 1, f"status {code}")
    expect("no display: one line on standard error", len(lines) == 1 and "kestrelle" in lines[0],
           repr(lines))


def check_refused_file(display, case, folder, file_name):
    code, out, err = run_game(folder, display)
    text = out.decode(errors="replace")
    expect(f"{case}: exit status 1", code == 1, f"status {code}, output {text!r}")
    expect(f"{case}: message names {file_name}", f"Error loading {file_name}" in text, repr(text))


def main():
    check_no_display()
    server, display = start_x_server()
    try:
        check_refused_file(display, "font missing", scratch_folder(remove="bmp/font.pcx"),
                           "bmp/font.pcx")
        check_refused_file(display, "sprite sheet missing",
                           scratch_folder(remove="bmp/spritesheet.bmp"), "bmp/spritesheet.bmp")
        check_refused_file(display, "sprite sheet too small",
                           scratch_folder(replace={"bmp/spritesheet.bmp": tiny_bmp(499, 200)}),
                           "bmp/spritesheet.bmp")
    finally:
        server.terminate()
        server.wait(timeout=10)
    print(f"{len(PASSED)} passed, {len(FAILURES)} failed")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
