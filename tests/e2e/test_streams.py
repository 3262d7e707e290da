"""The game with a standard stream that leads nowhere: standard output a pipe
whose reader has gone or closed outright, standard error closed. Only the
setup log may notice; two games and EXIT go as they always do."""
import os
import subprocess
import unittest

import board as board_model
from game_case import GameTestCase
from game_process import GameProcess, _LineReader, setting
from xserver import start_process

STREAM_NUMBERS = {"stdout": 1, "stderr": 2}


class OddStreamGame(GameProcess):
    """A game started with `stream` (stdout or stderr) either "closed" or
    "broken": a pipe whose reading end is closed before the game starts. The
    other stream is read as usual."""

    def __init__(self, display, stream, how):
        super().__init__(display)
        self.stream, self.how = stream, how

    def start(self):
        game = os.path.abspath(setting("KESTRELLE_GAME"))
        command = [game]
        streams = {"stdout": subprocess.PIPE, "stderr": subprocess.PIPE}
        write_end = None
        if self.how == "closed":
            command = ["/bin/sh", "-c", 'exec "$0" %d>&-' % STREAM_NUMBERS[self.stream], game]
        else:
            read_end, write_end = os.pipe()
            os.close(read_end)
            streams[self.stream] = write_end
        self.process = start_process(
            command, cwd=self.work, env={"HOME": self.home, "PATH": self.no_programs,
                                         "DISPLAY": self.display},
            stdin=subprocess.DEVNULL, **streams)
        if write_end is not None:
            os.close(write_end)
        readers = {}
        for name in ("stdout", "stderr"):
            source = getattr(self.process, name) or open(os.devnull, "rb")
            readers[name] = _LineReader(source)
            readers[name].start()
        self.out, self.err = readers["stdout"], readers["stderr"]
        return self


class StreamsTest(GameTestCase):
    def shows_a_board(self, image):
        return board_model.is_whole_board(self.read_board(image))

    def play_two_games_and_exit(self, game):
        self.skip_caption(game)
        for _ in range(2):
            self.press_until("space", lambda image: image != self.title_start,
                             "blink after START", game)
            self.wait_for(self.shows_a_board, "a board", 5.0, game)
            self.leave_puzzle(game)
        self.press_until("down", lambda image: image == self.title_exit,
                         "title with EXIT selected", game)
        self.press_until("space", lambda image: image != self.title_exit, "blink after EXIT", game)
        self.assertEqual(game.watch_exit(5.0), 0, "exit status after EXIT")
        self.assertEqual(game.left_behind(), [])

    def test_two_games_and_exit_whatever_the_streams(self):
        for stream, how in (("stdout", "broken"), ("stdout", "closed"), ("stderr", "closed")):
            with self.subTest(stream=stream, how=how):
                game = OddStreamGame(self.x_server.display, stream, how)
                self.games.append(game)
                game.start()
                self.play_two_games_and_exit(game)
                game.stop()  # collects the last output
                if stream == "stderr":
                    self.assertEqual(len(game.stdout_lines()), 2 * 17,
                                     "both setup logs, whole, on standard output")


if __name__ == "__main__":
    unittest.main()
