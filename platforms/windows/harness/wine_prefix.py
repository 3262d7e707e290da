"""A Wine prefix ready to run the Windows build quietly, made once and then
copied for each run (see wine.py).

  python3 -m harness.wine_prefix DIR

makes DIR such a prefix unless it is one already, and exits with 0;

  python3 -m harness.wine_prefix --run DIR SECONDS PROGRAM [ARGUMENTS...]

runs a Windows program in it under a time limit (the Windows build's
emulator for its unit tests). The prefix is made beside DIR and renamed
into place when whole, under a lock on DIR's parent folder, so callers
running at once wait for one making and a maker stopped halfway leaves no
half prefix behind. Its settings:
  - no Mono or Gecko installer prompts, no menu entries or file types
    written into a home;
  - a crash ends the program with a backtrace on standard error instead of
    a dialog that waits for a click (WineDbg ShowCrashDialog=0);
  - Direct3D drawn through GDI, which keeps 60 frames a second without a GPU;
  - sound through ALSA, so that the harness's sound tap hears it;
  - the user's folders (Documents, Desktop...) plain folders in the prefix,
    not links into the home of whoever made it.
"""
import fcntl
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

from . import processes

# wineboot -i took 16 s on an idle 2-core machine; allow for a busy one.
WINEBOOT_TIMEOUT = 240
COMMAND_TIMEOUT = 120
LOCK_TIMEOUT = 2 * WINEBOOT_TIMEOUT + 60

# Named for wine and the prefix at every call: Mono, Gecko and menu entries
# off, no debug channels (nor the launcher's hint about 32-bit Wine).
DLL_OVERRIDES = "mscoree,mshtml=;winemenubuilder.exe=d"

SETTINGS = r"""REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Direct3D]
"renderer"="gdi"

[HKEY_CURRENT_USER\Software\Wine\Drivers]
"Audio"="alsa"

[HKEY_CURRENT_USER\Software\Wine\DllOverrides]
"mscoree"=""
"mshtml"=""
"winemenubuilder.exe"=""

"""

# Written last into a finished prefix: which Wine made it with which settings.
MARKER = ".kestrelle-prefix"


class PrefixError(RuntimeError):
    pass


def program(name):
    found = shutil.which(name)
    if not found:
        raise PrefixError("%s is not installed (Debian packages wine and wine64)" % name)
    return found


def environment(prefix, home):
    """What every wine and wineserver command for `prefix` is given. No
    TMPDIR: Wine 10 (Debian 13) aborts at start whenever it is set, to any
    folder. The server folder then lies in /tmp, named after the prefix."""
    return {"WINEPREFIX": prefix, "WINEARCH": "win64", "WINEDLLOVERRIDES": DLL_OVERRIDES,
            "WINEDEBUG": "-all", "HOME": home}


def with_environment(env):
    """This process's environment with `env` over it, less TMPDIR."""
    merged = dict(os.environ, **env)
    merged.pop("TMPDIR", None)
    return merged


def run_for_output(command, env, timeout, what):
    """A wine command under a time limit, with its whole process group ended
    when the limit is passed: its status and output. The prefix's programs
    that outlive a command ended in time are left to end with its server,
    which writes the registry as it goes."""
    status, output = processes.run_for_output(command, timeout, end_left=False,
                                              env=with_environment(env))
    if status is None:
        raise PrefixError("%s did not end within %d s" % (what, timeout))
    return status, output


def run(command, env, timeout, what):
    """As run_for_output, for a command that must succeed."""
    status, output = run_for_output(command, env, timeout, what)
    if status != 0:
        raise PrefixError("%s failed with status %d: %s" % (what, status, output.strip()))


def end_server(env, timeout=COMMAND_TIMEOUT):
    """Ends the prefix's wine server and every program of it, and waits
    until it is gone (its registry then is on disk)."""
    server = program("wineserver")
    for option in ("-k", "-w"):
        try:
            subprocess.run([server, option], env=with_environment(env), timeout=timeout,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        except subprocess.TimeoutExpired:
            pass


def wine_version():
    result = subprocess.run([program("wine"), "--version"], capture_output=True,
                            env=dict(os.environ, WINEDEBUG="-all"), timeout=COMMAND_TIMEOUT)
    return result.stdout.decode(errors="replace").strip()


def marker_text():
    digest = hashlib.sha256((DLL_OVERRIDES + SETTINGS).encode()).hexdigest()[:16]
    return "%s settings %s\n" % (wine_version(), digest)


def is_ready(folder, wanted=None):
    try:
        with open(os.path.join(folder, MARKER)) as marker:
            found = marker.read()
    except OSError:
        return False
    return found == (wanted or marker_text()) and all(
        os.path.isfile(os.path.join(folder, name)) for name in ("system.reg", "user.reg"))


def windows_path(path):
    """A Unix path as Wine's drive Z: shows it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def unlink_user_folders(prefix):
    """wineboot links the user's Documents, Desktop and the like to the home
    it was given; here they become plain folders."""
    users = os.path.join(prefix, "drive_c", "users")
    for user in os.listdir(users):
        for name in os.listdir(os.path.join(users, user)):
            path = os.path.join(users, user, name)
            if os.path.islink(path):
                os.remove(path)
                os.mkdir(path)


def build(prefix, work):
    """A new prefix at `prefix` (which must not exist), using `work` for its
    home."""
    home = os.path.join(work, "home")
    os.makedirs(home)
    env = environment(prefix, home)
    try:
        run([program("wine"), "wineboot", "-i"], env, WINEBOOT_TIMEOUT, "wineboot -i")
        settings = os.path.join(work, "settings.reg")
        with open(settings, "w", newline="\r\n") as file:
            file.write(SETTINGS)
        run([program("wine"), "regedit", "/S", windows_path(settings)], env, COMMAND_TIMEOUT,
            "regedit")
    finally:
        end_server(env)
    unlink_user_folders(prefix)
    # Names the server folder of this making, which is gone now.
    server_note = os.path.join(prefix, "wineserver")
    if os.path.lexists(server_note):
        os.remove(server_note)


def put_in_place(made, folder):
    """Renames the finished prefix to `folder`; a stale prefix of ours there
    (older Wine or settings) is replaced, an empty folder too, anything else
    is left alone."""
    if os.path.isdir(folder) and not os.path.islink(folder):
        if not os.listdir(folder):
            os.rmdir(folder)
        elif os.path.exists(os.path.join(folder, MARKER)):
            old = tempfile.mkdtemp(prefix=".%s.old-" % os.path.basename(folder),
                                   dir=os.path.dirname(folder))
            os.rename(folder, os.path.join(old, "prefix"))
            shutil.rmtree(old, ignore_errors=True)
        else:
            raise PrefixError("%s is a folder but not a prefix made here; remove it first"
                              % folder)
    elif os.path.lexists(folder):
        raise PrefixError("%s exists and is not a folder" % folder)
    os.rename(made, folder)


def lock(folder, timeout=LOCK_TIMEOUT):
    """Holds the lock of the folder's parent; released when the returned file
    is closed."""
    handle = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
    deadline = time.monotonic() + timeout
    while True:
        try:
            fcntl.flock(handle, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return handle
        except BlockingIOError:
            if time.monotonic() > deadline:
                os.close(handle)
                raise PrefixError("another maker held the lock on %s for %d s"
                                  % (folder, timeout))
            time.sleep(0.2)


def make_prefix(folder):
    """Makes `folder` a ready prefix unless it is one already. Returns the
    seconds the making took (0 when it was ready)."""
    folder = os.path.abspath(folder)
    wanted = marker_text()
    if is_ready(folder, wanted):
        return 0.0
    parent = os.path.dirname(folder)
    os.makedirs(parent, exist_ok=True)
    handle = lock(parent)
    try:
        if is_ready(folder, wanted):  # made by the caller we waited for
            return 0.0
        started = time.monotonic()
        work = tempfile.mkdtemp(prefix=".%s.making-" % os.path.basename(folder), dir=parent)
        try:
            made = os.path.join(work, "prefix")
            build(made, work)
            with open(os.path.join(made, MARKER), "w") as marker:
                marker.write(wanted)
            put_in_place(made, folder)
        finally:
            shutil.rmtree(work, ignore_errors=True)
        return time.monotonic() - started
    finally:
        os.close(handle)


def run_program(folder, seconds, command):
    """Runs a Windows program in the ready prefix `folder` under a time
    limit, as CMake's emulator for the Windows build's tests: its output,
    then its status."""
    env = environment(os.path.abspath(folder), os.environ.get("HOME") or folder)
    status, output = processes.run_for_output([program("wine")] + command, seconds,
                                              env=with_environment(env))
    sys.stdout.write(output)
    if status is None:
        print("wine_prefix: %s did not end within %g s" % (command[0], seconds), file=sys.stderr)
        return 1
    return status


def main(arguments):
    if len(arguments) >= 4 and arguments[0] == "--run":
        try:
            return run_program(arguments[1], float(arguments[2]), arguments[3:])
        except (PrefixError, ValueError) as error:
            print("wine_prefix: %s" % error, file=sys.stderr)
            return 1
    if len(arguments) != 1 or arguments[0].startswith("-"):
        print("usage: python3 -m harness.wine_prefix DIR\n"
              "       python3 -m harness.wine_prefix --run DIR SECONDS PROGRAM [ARGUMENTS...]",
              file=sys.stderr)
        return 2
    try:
        took = make_prefix(arguments[0])
    except (PrefixError, OSError, subprocess.SubprocessError) as error:
        print("wine_prefix: %s" % error, file=sys.stderr)
        return 1
    if took:
        print("made the Wine prefix %s in %.1f s" % (arguments[0], took))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
