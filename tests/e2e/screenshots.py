"""Takes the README's screenshots by playing the game: the caption, the
title, a board and a pop-up, as PNG files in the folder E2E_SCREENSHOTS."""
import os
import unittest

from puzzle_play import PuzzleTestCase


class Screenshots(PuzzleTestCase):
    def shoot(self, image, name):
        path = os.path.join(os.environ["E2E_SCREENSHOTS"], "screenshot-%s.png" % name)
        image.save_png(path)
        self.note("wrote " + path)

    def test_take_screenshots(self):
        game = self.launch()
        caption, _ = self.wait_for_frame(self.caption, "caption", 10.0, game)
        self.shoot(caption, "caption")
        self.press("x")
        title, _ = self.wait_for_frame(self.title_start, "title", 3.0, game)
        self.shoot(title, "title")
        board, frame = self.start_puzzle(game)
        self.shoot(frame, "board")
        player, board, _, _, _ = self.find_player(game, board)
        self.assertIsNotNone(self.bump_nearest(game, board, player), "no piece within reach")
        self.shoot(self.screen(), "popup")
        self.leave_puzzle(game)
        self.quit_from_title(game)


if __name__ == "__main__":
    unittest.main()
