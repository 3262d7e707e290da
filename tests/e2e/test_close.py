"""Alt+F4, the way a desktop player closes a game's window: at every stage
the game ends as EXIT ends it, with status 0 and nothing of it left
running; during a puzzle game its tune plays until then, and its sound
card closes with it. Played by every platform whose game has a window of
its own (game_suites.cmake)."""
import time
import unittest

from harness import puzzle_play as play
from harness import sound
from harness.case import RealGameTestCase


class CloseTest(RealGameTestCase):
    def test_alt_f4_at_each_stage_ends_the_game_as_exit_does(self):
        for reach in play.STAGES:
            with self.subTest(stage=reach.__name__):
                game = self.launch()
                try:
                    reach(self, game)
                    self.assertEqual(self.session.close_window(game), 0, "exit status")
                    self.assertEqual(game.left_behind(), [], "processes left behind")
                finally:
                    game.stop()

    def test_alt_f4_during_a_game_ends_it_and_its_tune_cleanly(self):
        game = self.launch()
        self.reach_title(game)
        play.start_puzzle(self, game)
        time.sleep(1.5)  # the tune plays a while
        status = self.session.close_window(game)
        self.assertEqual(status, 0, "exit status after Alt+F4")
        pressed_at = self.session.last_press.down_at
        # A crash would leave a debugger, a hung game its helpers.
        self.assertEqual(game.left_behind(), [], "processes left behind")
        game.stop()  # collects the last output
        self.assertEqual(game.complaints(), [], "complaints on standard error")
        capture = game.sound()
        self.assertIsNotNone(capture, "the game never opened the sound card")
        self.assertGreater(capture.loudest(pressed_at - 0.5, pressed_at), sound.SILENT,
                           "the tune was not playing before Alt+F4")
        # What the game had queued in the card's buffer (Allegro's ALSA
        # driver fills up to about 190 ms ahead) is cut off as it closes.
        self.assertLessEqual(capture.end, game.exited_at + game.sound_lag,
                             "the sound card was still playing after the game ended")


if __name__ == "__main__":
    unittest.main()
