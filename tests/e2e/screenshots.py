"""Takes the README's screenshots by playing the game: the caption, the
title, a board and a pop-up, as PNG files in the folder E2E_SCREENSHOTS."""
import os
import unittest

import board as board_model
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
        routes = [board_model.route_to_bump(board, player, piece)
                  for piece in range(10) if piece != player]
        route = min((r for r in routes if r), key=len)
        for direction in route[:-1]:
            board = self.slide(game, board, player, direction)
        what, _ = self.press_and_watch(game, route[-1], board, expect_change=True)
        self.assertEqual(what, "popup")
        self.shoot(self.screen(), "popup")
        self.leave_puzzle(game)
        self.quit_from_title(game)


if __name__ == "__main__":
    unittest.main()
