"""A whole game, won: every piece the player's piece can reach greeted by a
bump, then the final score (the number of slides) and back to the title."""
import time
import unittest

import board as board_model
import expected
from puzzle_play import PuzzleTestCase

ATTEMPTS = 3


class WinningTest(PuzzleTestCase):
    def setUp(self):
        super().setUp()
        self.score_frames = {}

    def score_frame(self, score):
        if score not in self.score_frames:
            self.score_frames[score] = expected.score_frame(score)
        return self.score_frames[score]

    def test_greeting_every_reachable_piece_wins(self):
        game = self.launch()
        self.skip_caption(game)
        for attempt in range(ATTEMPTS):
            board, _ = self.start_puzzle(game, 17 * attempt)
            player, board, slides, bumped, _ = self.find_player(game, board, self.score_frame)
            if player == "ended":
                self.note("the game was won while looking for the player's piece")
                break
            if player is not None:
                self.play_to_the_end(game, board, player, slides, bumped)
                break
            self.leave_puzzle(game)
            time.sleep(1.0)  # the board is seeded by the clock's second
        else:
            self.fail("no board out of %d told which piece is the player's" % ATTEMPTS)
        self.press_until("space", lambda image: image == self.title_start,
                         "title with START selected after the score", game)
        self.quit_from_title(game)

    def play_to_the_end(self, game, board, player, slides, bumped):
        to_greet = board_model.reachable_pieces(board, player)
        self.assertTrue(set(bumped) <= to_greet, "bumped only reachable pieces")
        to_greet -= set(bumped)
        self.note("player's piece %d; %d piece(s) to greet, %d greeted while looking"
                  % (player, len(to_greet), len(set(bumped))))
        popups = 0
        while to_greet:
            routes = {piece: board_model.route_to_bump(board, player, piece) for piece in to_greet}
            piece = min(to_greet, key=lambda p: (len(routes[p]), p))
            for direction in routes[piece][:-1]:
                board = self.slide(game, board, player, direction)
                slides += 1
            to_greet.remove(piece)
            if to_greet:
                text = self.bump(game, routes[piece][-1])
                popups += 1
                self.dismiss_popup(game, text, board)
            else:
                self.x.key_down(routes[piece][-1])
                try:
                    self.wait_for_final_score(game, slides)
                finally:
                    self.x.key_up(routes[piece][-1])
        self.note("won with %d slides after %d pop-ups" % (slides, popups))

    def wait_for_final_score(self, game, slides):
        deadline = time.monotonic() + 3.0
        wanted = self.score_frame(slides)
        while True:
            image = self.screen()
            if image == wanted:
                return
            if time.monotonic() > deadline or not game.running():
                break
        shown = [score for score in range(max(0, slides - 10), slides + 11)
                 if image == self.score_frame(score)]
        self.fail_with(image, "the final score screen with score:%d did not come; %s"
                       % (slides, "it shows score:%d" % shown[0] if shown else
                          "the screen differs within %r" % (image.differences(wanted),)),
                       expected_frame=wanted)


if __name__ == "__main__":
    unittest.main()
