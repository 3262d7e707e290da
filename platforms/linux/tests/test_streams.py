"""The game with a standard stream that leads nowhere: standard output a pipe
whose reader has gone or closed outright, standard error closed. Only the
setup log may notice; two games and EXIT go as they always do."""
import unittest

from harness import board as board_model
from harness import puzzle_play as play
from harness.case import RealGameTestCase


class StreamsTest(RealGameTestCase):
    def shows_a_board(self, image):
        return board_model.is_whole_board(play.read_board(image))

    def play_two_games_and_exit(self, game):
        self.reach_title(game)
        for _ in range(2):
            if self.session.start_game(game) is None:
                self.give_up(game, "a game", "no blink after START")
            self.wait_for(self.shows_a_board, "a board", 5.0, game)
            self.leave_puzzle(game)
        self.choose_exit(game)
        self.assertEqual(game.watch_exit(5.0), 0, "exit status after EXIT")
        self.assertEqual(game.left_behind(), [])

    def test_two_games_and_exit_whatever_the_streams(self):
        for stream, how in (("stdout", "broken"), ("stdout", "closed"), ("stderr", "closed")):
            with self.subTest(stream=stream, how=how):
                game = self.launch(**{stream: how})
                self.play_two_games_and_exit(game)
                game.stop()  # collects the last output
                if stream == "stderr":
                    self.assertEqual(len(game.stdout_lines()), 2 * board_model.SETUP_LOG_LINES,
                                     "both setup logs, whole, on standard output")


if __name__ == "__main__":
    unittest.main()
