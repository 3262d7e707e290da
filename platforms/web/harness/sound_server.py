"""A private sound server for a browser that plays only through one, as
on a player's desktop: PulseAudio with a null sink (it plays to nothing,
at a device's pace), on a socket in a scratch folder, for the programs
given its environment. Started before the browser, ended after it."""
import os
import subprocess
import time

from . import processes

START_LIMIT = 10.0


class SoundServerError(RuntimeError):
    pass


class PrivateSoundServer:
    def __init__(self, folder):
        self.folder = os.path.abspath(folder)
        self.process = None

    def start(self, environment):
        """Starts the server with `environment` (which marks it as the
        caller's) and returns what a client's environment needs to reach
        it."""
        runtime = os.path.join(self.folder, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        socket = os.path.join(runtime, "native")
        server_environment = dict(environment, HOME=self.folder, XDG_RUNTIME_DIR=runtime)
        with open(os.path.join(self.folder, "pulseaudio.log"), "w") as log:
            self.process = processes.start(
                ["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                 "-n", "--load=module-null-sink sink_name=kestrelle",
                 "--load=module-native-protocol-unix socket=%s auth-anonymous=1" % socket,
                 "--log-target=stderr"],
                stdin=subprocess.DEVNULL, stdout=log, stderr=log, env=server_environment)
        deadline = time.monotonic() + START_LIMIT
        while not os.path.exists(socket):
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.stop()
                raise SoundServerError("the sound server did not start (see %s)"
                                       % os.path.join(self.folder, "pulseaudio.log"))
            time.sleep(0.02)
        return {"PULSE_SERVER": "unix:" + socket, "XDG_RUNTIME_DIR": runtime}

    def stop(self):
        if self.process is not None:
            processes.stop_group(self.process)
            self.process = None
