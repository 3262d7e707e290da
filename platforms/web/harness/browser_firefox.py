"""The page in Firefox (Debian's firefox-esr), headless, over WebDriver
BiDi, which Firefox speaks itself: a small node program (firefox_bridge/,
puppeteer-core pinned by its lock file, installed by the web build) takes
one JSON command a line and answers each, and this driver talks to it
over pipes.

Firefox runs an audio context only with a sound server, as a player's
desktop has one: the driver starts a private PulseAudio for it.

The bridge, the browser and the sound server carry the driver's mark
(page_driver.py) in their environment, by which processes() finds them and
close() ends what is left. The bridge is given the command and page-load
limits.
"""
import base64
import itertools
import json
import os
import queue
import shutil
import subprocess
import threading

from . import keys, processes
from .page_driver import (CLOSE_LIMIT, COMMAND_LIMIT, PAGE_LOAD_LIMIT, UNSEEN_KEY_UPS,
                          CommandTimeout, PageDriverBase, let_go_unseen)
from .settings import setting
from .sound_server import PrivateSoundServer

FIREFOX = "/usr/bin/firefox-esr"
BRIDGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "firefox_bridge", "bridge.js")
# The bridge answers every command within COMMAND_LIMIT; this one is for a
# bridge that answers nothing at all.
ANSWER_LIMIT = COMMAND_LIMIT + 5


class BridgeError(RuntimeError):
    pass


def bridge_modules():
    """The bridge's node modules, where the web build installs them: in
    firefox_bridge/ beside the game's page (platforms/web/tests/CMakeLists.txt)."""
    return os.path.join(os.path.dirname(setting("KESTRELLE_GAME")), "firefox_bridge",
                        "node_modules")


class PageDriver(PageDriverBase):
    def __init__(self, scratch_folder, display, options=None):
        super().__init__(scratch_folder, display, options)
        self.sound = PrivateSoundServer(os.path.join(self.folder, "sound"))
        self.bridge = None
        self.answers = queue.Queue()
        self.numbers = itertools.count()
        self.lock = threading.Lock()
        self.held = set()

    def open(self, url, before_page_scripts):
        os.makedirs(self.folder, exist_ok=True)
        modules = bridge_modules()
        if not os.path.isdir(os.path.join(modules, "puppeteer-core")):
            raise BridgeError("no puppeteer-core in %s (the web build installs it)" % modules)
        environment = self.marked()
        environment.update(self.sound.start(environment))
        environment["NODE_PATH"] = modules
        profile = os.path.join(self.folder, "profile")
        os.makedirs(profile, exist_ok=True)
        # The browser dies with the bridge, as the bridge dies with the
        # tests: the bridge starts it in a process group of its own.
        launcher = os.path.join(self.folder, "firefox")
        with open(launcher, "w") as script:
            script.write('#!/bin/sh\nexec %s --pdeathsig KILL -- %s "$@"\n'
                         % (shutil.which("setpriv") or "/usr/bin/setpriv", FIREFOX))
        os.chmod(launcher, 0o755)
        with open(self._log(), "w") as log:
            self.bridge = processes.start(
                [shutil.which("node") or "node", BRIDGE], stdin=subprocess.PIPE,
                stdout=subprocess.PIPE, stderr=log, env=environment)
        threading.Thread(target=self._read_answers, args=(self.bridge.stdout,),
                         daemon=True).start()
        width, height = self.options.window
        self._command("open", executable=launcher, profile=profile, url=url,
                      scripts=[UNSEEN_KEY_UPS] + list(before_page_scripts), width=width,
                      height=height, view=self.options.view and list(self.options.view),
                      touch=self.options.touch, command_limit_ms=COMMAND_LIMIT * 1000,
                      page_load_limit_ms=PAGE_LOAD_LIMIT * 1000)

    def set_view(self, view, safe_area=None):
        if safe_area is not None:
            self.cannot("emulate a phone's safe area")
        self._command("view", view=list(view))

    def screenshot(self):
        return base64.b64decode(self._command("screenshot"))

    def _log(self):
        return os.path.join(self.folder, "bridge.log")

    def _read_answers(self, stream):
        for line in stream:
            self.answers.put(json.loads(line))
        self.answers.put(None)

    def _command(self, op, limit=ANSWER_LIMIT, **fields):
        with self.lock:
            if self.bridge is None or self.bridge.poll() is not None:
                raise BridgeError("the Firefox bridge has gone")
            number = next(self.numbers)
            fields.update(id=number, op=op)
            try:
                self.bridge.stdin.write((json.dumps(fields) + "\n").encode())
                self.bridge.stdin.flush()
            except OSError:
                raise BridgeError("the Firefox bridge has gone (see %s)" % self._log())
            while True:
                try:
                    answer = self.answers.get(timeout=limit)
                except queue.Empty:
                    self.hung = True
                    raise CommandTimeout("Firefox did not answer %s in %d s" % (op, limit))
                if answer is None:
                    raise BridgeError("the Firefox bridge ended during %s (see %s)"
                                      % (op, self._log()))
                if answer["id"] == number:
                    break
        if "error" in answer:
            if answer.get("timeout"):
                self.hung = True
                raise CommandTimeout("Firefox: %s: %s" % (op, answer["error"]))
            raise BridgeError("Firefox: %s: %s" % (op, answer["error"]))
        return answer.get("value")

    def script(self, source, *arguments):
        return self._command("script", source=source, args=list(arguments))

    def key_down(self, name):
        self._command("key", down=True, value=keys.key(name).webdriver)
        self.held.add(name)

    def key_up(self, name):
        self.held.discard(name)
        self._command("key", down=False, value=keys.key(name).webdriver)

    def click(self, x, y):
        self._command("click", x=x, y=y)

    # A finger of the touch screen (a page opened with touch), named by the
    # caller, at a point of the page.
    def finger_down(self, name, x, y):
        self._command("finger", name=name, actions=[
            {"type": "pointerMove", "x": round(x), "y": round(y)},
            {"type": "pointerDown", "button": 0}])

    def finger_move(self, name, x, y):
        self._command("finger", name=name, actions=[
            {"type": "pointerMove", "x": round(x), "y": round(y)}])

    def finger_up(self, name):
        self._command("finger", name=name, actions=[{"type": "pointerUp", "button": 0}])

    def scripts_in_frame(self, frame_id):
        self._command("scripts_in_frame", frame_id=frame_id)

    def open_second_tab(self):
        self._command("open_second_tab")

    def to_second_tab(self):
        self._command("to_second_tab")
        let_go_unseen(self, self.held)

    def to_page_tab(self):
        self._command("to_page_tab")

    def close(self):
        if self.bridge is not None:
            try:
                self._command("close", limit=CLOSE_LIMIT)
            except (CommandTimeout, BridgeError, OSError):
                pass  # ended outright below
            processes.stop_group(self.bridge)
            self.bridge = None
        self.sound.stop()
        processes.kill(self.processes())
