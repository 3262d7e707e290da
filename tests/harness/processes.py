"""The processes the harness starts, and the ones they leave.

Every process the tests start runs in a process group of its own and dies
with the test process, even when that is killed outright (the kernel sends
the signal), and is stopped at exit otherwise. Ending one ends its whole
group. What is left is found by walking /proc: by process group, or by a
variable in the environment (a Wine prefix's programs, which leave their
group).
"""
import atexit
import os
import shutil
import signal
import subprocess
import tempfile

_DIE_WITH_TESTS = [shutil.which("setpriv") or "/usr/bin/setpriv", "--pdeathsig", "KILL", "--"]
_running = []


def start(command, tied=True, **options):
    """Starts a command in a process group of its own, tied to the test
    process unless `tied` is false (where the extra start of setpriv would
    be measured); it is stopped at exit either way."""
    prefix = _DIE_WITH_TESTS if tied else []
    process = subprocess.Popen(prefix + command, process_group=0, **options)
    _running.append(process)
    return process


@atexit.register
def _stop_all():
    for process in list(_running):
        stop_group(process)


def stop_group(process, grace=2.0):
    """Ends a process started by start(), and whatever it left running in
    its process group."""
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
    kill(group_members(process.pid))
    if process in _running:
        _running.remove(process)


def kill(pids):
    for pid in pids:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


def run_for_output(command, timeout, errors=True, end_left=True, **options):
    """Runs a command under a time limit, its group ended when it is
    passed, and whatever it left in its group ended after it unless
    `end_left` is false. Returns its exit status (None when the limit was
    passed) and its standard output, with its standard error unless `errors`
    is false, as text. (The output goes through a file: programs started on
    the side, Wine's, keep a pipe open long after the command.)"""
    with tempfile.TemporaryFile() as output:
        process = start(command, stdin=subprocess.DEVNULL, stdout=output,
                        stderr=output if errors else subprocess.DEVNULL, **options)
        try:
            status = process.wait(timeout)
        except subprocess.TimeoutExpired:
            status = None
        if status is None or end_left:
            stop_group(process)
        elif process in _running:
            _running.remove(process)
        output.seek(0)
        return status, output.read().decode(errors="replace")


def live_processes(environment_entry=None):
    """(pid, process group) of every live process, or of those whose
    environment holds `environment_entry` ("NAME=value")."""
    wanted = None if environment_entry is None else b"\0" + os.fsencode(environment_entry) + b"\0"
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            if wanted is not None:
                with open("/proc/%s/environ" % entry, "rb") as environ:
                    if wanted not in b"\0" + environ.read() + b"\0":
                        continue
            with open("/proc/%s/stat" % entry) as stat:
                # After the name come state, ppid, pgrp.
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if fields[0] not in ("Z", "X"):
            found.append((int(entry), int(fields[2])))
    return found


def group_members(group):
    """The live processes of a process group."""
    return [pid for pid, pgrp in live_processes() if pgrp == group]


def with_variable(name, value):
    """The live processes whose environment sets `name` to `value`."""
    return [pid for pid, _ in live_processes("%s=%s" % (name, value))]
