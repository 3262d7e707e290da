"""Takes the README's screenshots of the desktop game by playing it: the
intro, the title, a board and a pop-up, as PNG files in the folder
KESTRELLE_SCREENSHOTS (tools/scripts/screenshots.sh, which also has the
touch suite take the phone's)."""
import os
import unittest

from harness import puzzle_play as play
from harness import frames
from harness.case import RealGameTestCase


class Screenshots(RealGameTestCase):
    def shoot(self, image, name):
        path = os.path.join(os.environ["KESTRELLE_SCREENSHOTS"], "screenshot-%s.png" % name)
        image.save_png(path)
        self.note("wrote " + path)

    def test_take_screenshots(self):
        game = self.launch()
        intro, _ = self.wait_for_frame(frames.intro_frame(), "the intro", 10.0, game)
        self.shoot(intro, "intro")
        self.press("x")
        title, _ = self.wait_for_frame(frames.title_frame("start"), "title", 3.0, game)
        self.shoot(title, "title")
        board, frame, _ = play.start_puzzle(self, game)
        self.shoot(frame, "board")
        player, board, _, _, _ = play.find_player(self, game, board)
        self.assertIsNotNone(play.bump_nearest(self, game, board, player), "no piece within reach")
        self.shoot(self.screen(), "popup")
        self.leave_puzzle(game)
        self.quit_from_title(game)


if __name__ == "__main__":
    unittest.main()
