"""A whole game, won: every piece the player's piece can reach greeted by a
bump, then the final score (the number of slides) and back to the title.

The walk is planned once, on the board the screen shows when the player's
piece is known: the route with the fewest slides that bumps every piece
still to greet."""
import time
import unittest

from harness import board as board_model
from harness import expected
from harness import puzzle_play as play
from harness import frames
from harness.case import RealGameTestCase

# The last greeting stays up to be read, as every other does: this long
# (120 logic steps) after the winning bump it must still show.
LAST_GREETING_SECONDS = 2.0
# A tap the game missed is made again; a second one it saw would leave the
# final score for the title.
SPACE_TRIES = 3


class WinningTest(RealGameTestCase):
    def test_greeting_every_reachable_piece_wins(self):
        game = self.launch()
        self.reach_title(game)
        def try_board(board, frame):
            player, board, slides, bumped, _ = play.find_player(self, game, board,
                                                                frames.score_frame)
            if player == "ended":
                self.note("the game was won while looking for the player's piece")
                return True
            if player is None:
                return None
            self.play_to_the_end(game, board, player, slides, bumped)
            return True

        board, frame, _ = play.start_puzzle(self, game)
        play.on_some_board(self, game, board, frame, try_board,
                           "told which piece is the player's")
        title = frames.title_frame("start")
        self.press_expecting("space", lambda image: image == title,
                             "title with START selected after the score", game)
        self.quit_from_title(game)

    def play_to_the_end(self, game, board, player, slides, bumped):
        to_greet = board_model.reachable_pieces(board, player)
        self.assertTrue(set(bumped) <= to_greet, "bumped only reachable pieces")
        to_greet -= set(bumped)
        self.assertTrue(to_greet, "every reachable piece greeted, yet no final score")
        legs = legs_of(board, player, board_model.greeting_route(board, player, to_greet))
        self.note("player's piece %d; %d piece(s) to greet, %d greeted while looking"
                  % (player, len(to_greet), len(set(bumped))))
        spaces = 0
        for leg in legs[:-1]:
            text, board = play.walk_and_bump(self, game, board, player, leg)
            spaces += play.dismiss_popup(self, game, text, board)
        board = play.walk(self, game, board, player, legs[-1][:-1])
        slides += sum(len(leg) - 1 for leg in legs)
        self.win(game, legs[-1][-1], slides)
        self.note("won with %d slides after %d pop-ups, closed with %d Space presses"
                  % (slides, len(legs) - 1, spaces))

    def win(self, game, direction, slides):
        """The last bump: its pop-up stays up, then Space brings the final
        score screen showing `slides`."""
        text = play.bump(self, game, direction)
        time.sleep(LAST_GREETING_SECONDS)
        region = expected.message_region()
        still = play.message_on(self.screen(region))
        self.check_running(game, "the last greeting")
        self.assertEqual(still, text, "the last greeting did not stay on screen")
        # The game ends when the closing Space is let go: a tap, then a look.
        wanted = frames.score_frame(slides)
        for _ in range(SPACE_TRIES):
            self.press("space")
            image = self.screen()
            if image == wanted:
                return
            if play.message_on(image.crop(*region)) != text:
                break  # the tap was seen, and something else came
        self.check_running(game, "the final score")
        shown = [score for score in range(max(0, slides - 10), slides + 11)
                 if image == frames.score_frame(score)]
        self.fail_with(image, "the final score screen with score:%d did not come; %s"
                       % (slides, "it shows score:%d" % shown[0] if shown else
                          "the screen differs within %r" % (image.differences(wanted),)),
                       expected_frame=wanted)


def legs_of(board, player, route):
    """The route cut after each bump: the walk to each piece in turn."""
    legs, leg = [], []
    for direction in route:
        leg.append(direction)
        if board_model.outcome(board, player, direction) == "bump":
            legs.append(leg)
            leg = []
        else:
            board = board_model.slid(board, player, direction)
    return legs


if __name__ == "__main__":
    unittest.main()
