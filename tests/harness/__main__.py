"""The harness's command line, for shell scripts.

  python3 -m harness title-then-escape [--path PATH] [--work DIR]
                                       [--wine-prefix DIR] -- COMMAND [ARGUMENTS...]
      Starts COMMAND on a private X server, from an empty folder (or DIR),
      with no environment but DISPLAY and PATH (default: PATH as it is),
      waits for the title screen, leaves with Escape and waits for the end.
      Fails unless the game shows its title and then ends with status 0.
      COMMAND is a program of the platform (KESTRELLE_PLATFORM): for
      windows, a Windows program, run through Wine in a copy of the
      harness's ready prefix or in the prefix given (an installed game's).
      Its sound card is the sound tap: a game with no card at all may stop
      to say so.
"""
import argparse
import os
import sys
import time

from .session import Session, wait_until


def title_then_escape(arguments):
    with Session() as session:
        started = time.monotonic()
        options = {"wine_prefix": arguments.wine_prefix} if arguments.wine_prefix else {}
        game = session.launch(data_files=False, command=arguments.command,
                              env={"HOME": None, "PATH": arguments.path}, work=arguments.work,
                              **options)
        # On its title, once the intro is over.
        wait = 30 + game.start_allowance
        seen = wait_until(lambda: session.title_showing() or not game.running(), wait)
        problem = None
        if not game.running():
            problem = "the game ended before its title screen (status %r)" % game.exit_within(1)
        elif not seen:
            problem = "no title screen after %d s" % wait
        else:
            print("title screen after %.1f s" % (time.monotonic() - started))
            status = session.leave(game)
            if status == "timeout":
                problem = "the game did not end on Escape"
            elif status != 0:
                problem = "the game ended with status %r" % status
        game.stop()
        if problem:
            sys.stderr.write("".join(line + "\n" for line in game.stdout_lines() +
                                     game.stderr_lines()))
            print("FAIL: " + problem, file=sys.stderr)
            return 1
        return 0


def main():
    parser = argparse.ArgumentParser(prog="python3 -m harness")
    commands = parser.add_subparsers(dest="what", required=True)
    title = commands.add_parser("title-then-escape",
                                help="start a command, wait for the title, leave with Escape")
    title.add_argument("--path", default=os.environ.get("PATH", ""))
    title.add_argument("--work", help="the folder to run in, as it is")
    title.add_argument("--wine-prefix", help="for a Windows program: the Wine prefix to run in, as it is")
    title.add_argument("command", nargs="+")
    arguments = parser.parse_args()
    return title_then_escape(arguments)


if __name__ == "__main__":
    sys.exit(main())
