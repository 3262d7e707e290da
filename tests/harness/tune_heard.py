"""The tune heard from its beginning as a game starts, at the mixer's level:
what every suite that starts a game and listens asks of its sound."""
from . import sound

# Allegro mixes a voice at centre pan and full volume at about half the
# sample's own level; "within reason" is a wide band around that.
LEVEL_RATIO = (0.3, 0.8)
# How much of the tune's start the sound heard is likened to, and how far
# either way it is looked for.
START_SECONDS = 0.15
START_SLACK = 0.03
LIKENESS = 0.9


def assert_tune_starts(case, capture, tune, earliest, latest, what):
    """The tune (a sound.Tune) from its beginning, at its own level, in
    `capture` from a moment between `earliest` and `latest`; returns that
    moment."""
    onset = capture.onset(earliest, latest, sound.SILENT * 4)
    case.assertIsNotNone(onset, "%s: no sound by %.2f s" % (what, latest))
    tune_onset = tune.onset(sound.SILENT * 8) or 0.0
    heard = capture.made_after(onset, 1.0)
    ratio = sound.rms(heard) / sound.rms(tune.seconds(tune_onset, tune_onset + 1.0))
    case.note("%s: level %.2f of the tune's" % (what, ratio))
    case.assertTrue(LEVEL_RATIO[0] <= ratio <= LEVEL_RATIO[1],
                    "%s: level %.2f of the tune's" % (what, ratio))
    # The beginning of the tune, not some other part of it or other sound.
    heard_start = sound.resampled(capture.made_after(onset - 0.01, 0.3), sound.CAPTURE_RATE,
                                  tune.rate)
    score, _ = sound.best_correlation(heard_start,
                                      tune.seconds(tune_onset, tune_onset + START_SECONDS),
                                      int(START_SLACK * tune.rate))
    case.assertGreater(score, LIKENESS, "%s: the start does not sound like the tune's start" % what)
    return onset
