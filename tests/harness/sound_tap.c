/*
 * An ALSA output that behaves like a sound card playing in real time and
 * keeps everything it plays in a file, so that a test can hear the game.
 *
 * Frames are taken at the card's real pace (a timer, not as fast as the
 * program can write) and appended to the file as raw signed 16-bit
 * little-endian stereo at 44100 Hz. When the program falls behind, the gap
 * that a card would fill with silence is written as zeros, so frame i of the
 * file is the sound heard at i / 44100 seconds after playback began. The
 * CLOCK_MONOTONIC time of that start, in nanoseconds, is written to
 * "<file>.start", and each stretch of such silence to "<file>.gaps" as a
 * line "<first frame> <frames>", so that the sound the program made can be
 * told from the gaps a busy machine left in it.
 *
 * Configuration (in an .asoundrc):
 *   pcm_type.sound_tap { lib "/path/to/libasound_module_pcm_sound_tap.so" }
 *   pcm.!default { type sound_tap file "/path/to/capture.raw" }
 */
/* Built only as a loadable module: ALSA then looks the entry up by name. */
#ifndef PIC
#define PIC
#endif
#include <alsa/asoundlib.h>
#include <alsa/pcm_external.h>

#include <errno.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

enum { tap_rate = 44100, tap_channels = 2, tap_frame_bytes = 4 };

struct sound_tap {
    snd_pcm_ioplug_t io;
    char *path;
    FILE *out;
    FILE *gaps;
    int timer_fd;
    int64_t start_ns;     /* monotonic time of the first played frame */
    uint64_t written;     /* frames taken from the program */
    uint64_t consumed;    /* of those, frames already played */
    uint64_t file_frames; /* frames in the file: written plus silence */
    uint64_t stream_base; /* frames in the file when the stream began */
};

static int64_t now_ns(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
}

static void write_silence(struct sound_tap *tap, uint64_t frames) {
    static const char zeros[4096];
    if (tap->gaps != NULL) {
        fprintf(tap->gaps, "%llu %llu\n", (unsigned long long)tap->file_frames,
                (unsigned long long)frames);
        fflush(tap->gaps);
    }
    uint64_t bytes = frames * tap_frame_bytes;
    while (bytes > 0) {
        size_t chunk = bytes < sizeof zeros ? (size_t)bytes : sizeof zeros;
        fwrite(zeros, 1, chunk, tap->out);
        bytes -= chunk;
    }
    tap->file_frames += frames;
}

/* Moves the play position up to now. */
static void catch_up(struct sound_tap *tap) {
    if (tap->io.state != SND_PCM_STATE_RUNNING && tap->io.state != SND_PCM_STATE_DRAINING) {
        return;
    }
    const uint64_t due = (uint64_t)((now_ns() - tap->start_ns) * (__int128)tap_rate / 1000000000);
    if (due > tap->file_frames) {
        /* The program fell behind: a card would have played silence. */
        write_silence(tap, due - tap->file_frames);
        fflush(tap->out);
    }
    const uint64_t queued = tap->file_frames - due; /* all of it this stream's */
    uint64_t played = tap->written - queued;
    /* The position is reported modulo the buffer size: never let it move a
     * whole buffer in one report, or the move would look like none. */
    const uint64_t most = tap->io.buffer_size - 1;
    if (played > tap->consumed + most) {
        played = tap->consumed + most;
    }
    if (played > tap->consumed) {
        tap->consumed = played;
    }
}

static snd_pcm_sframes_t tap_pointer(snd_pcm_ioplug_t *io) {
    struct sound_tap *tap = io->private_data;
    catch_up(tap);
    return (snd_pcm_sframes_t)(tap->consumed % io->buffer_size);
}

static snd_pcm_sframes_t tap_transfer(snd_pcm_ioplug_t *io, const snd_pcm_channel_area_t *areas,
                                      snd_pcm_uframes_t offset, snd_pcm_uframes_t size) {
    struct sound_tap *tap = io->private_data;
    const char *frames =
        (const char *)areas[0].addr + (areas[0].first + offset * areas[0].step) / 8;
    fwrite(frames, tap_frame_bytes, size, tap->out);
    tap->written += size;
    tap->file_frames += size;
    return (snd_pcm_sframes_t)size;
}

static int arm_timer(struct sound_tap *tap, long period_ns) {
    struct itimerspec every = {{0, period_ns}, {0, period_ns}};
    return timerfd_settime(tap->timer_fd, 0, &every, NULL);
}

static int tap_prepare(snd_pcm_ioplug_t *io) {
    struct sound_tap *tap = io->private_data;
    tap->written = 0;
    tap->consumed = 0;
    tap->stream_base = tap->file_frames;
    /* Wake pollers once per period, as a card's interrupt would. */
    long period_ns = (long)((int64_t)io->period_size * 1000000000 / tap_rate);
    return arm_timer(tap, period_ns > 0 ? period_ns : 1000000);
}

static int tap_start(snd_pcm_ioplug_t *io) {
    struct sound_tap *tap = io->private_data;
    /* The stream's first frame, at the file position where prepare left
     * it, begins to play now. (A program restarts a stream only after an
     * error that the tap never reports; the time line would then start
     * afresh from the restart.) */
    tap->start_ns = now_ns() - (int64_t)(tap->stream_base * 1000000000 / tap_rate);
    char start_path[4096];
    snprintf(start_path, sizeof start_path, "%s.start", tap->path);
    FILE *start = fopen(start_path, "w");
    if (start != NULL) {
        fprintf(start, "%lld\n", (long long)tap->start_ns);
        fclose(start);
    }
    return 0;
}

static int tap_stop(snd_pcm_ioplug_t *io) {
    struct sound_tap *tap = io->private_data;
    fflush(tap->out);
    return 0;
}

static int tap_poll_revents(snd_pcm_ioplug_t *io, struct pollfd *pfd, unsigned int nfds,
                            unsigned short *revents) {
    struct sound_tap *tap = io->private_data;
    (void)nfds;
    uint64_t expirations;
    if (pfd[0].revents & POLLIN) {
        ssize_t ignored = read(tap->timer_fd, &expirations, sizeof expirations);
        (void)ignored;
    }
    catch_up(tap);
    const uint64_t queued = tap->written - tap->consumed;
    const uint64_t room = io->buffer_size - queued;
    *revents = room >= io->period_size ? POLLOUT : 0;
    return 0;
}

static int tap_close(snd_pcm_ioplug_t *io) {
    struct sound_tap *tap = io->private_data;
    if (tap->out != NULL) {
        fclose(tap->out);
    }
    if (tap->gaps != NULL) {
        fclose(tap->gaps);
    }
    close(tap->timer_fd);
    free(tap->path);
    free(tap);
    return 0;
}

static const snd_pcm_ioplug_callback_t tap_callbacks = {
    .start = tap_start,
    .stop = tap_stop,
    .pointer = tap_pointer,
    .transfer = tap_transfer,
    .close = tap_close,
    .prepare = tap_prepare,
    .poll_revents = tap_poll_revents,
};

static int set_constraints(snd_pcm_ioplug_t *io) {
    static const unsigned int accesses[] = {SND_PCM_ACCESS_RW_INTERLEAVED,
                                            SND_PCM_ACCESS_MMAP_INTERLEAVED};
    static const unsigned int formats[] = {SND_PCM_FORMAT_S16_LE};
    int err;
    if ((err = snd_pcm_ioplug_set_param_list(io, SND_PCM_IOPLUG_HW_ACCESS, 2, accesses)) < 0 ||
        (err = snd_pcm_ioplug_set_param_list(io, SND_PCM_IOPLUG_HW_FORMAT, 1, formats)) < 0 ||
        (err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_CHANNELS, tap_channels,
                                               tap_channels)) < 0 ||
        (err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_RATE, tap_rate, tap_rate)) <
            0 ||
        (err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_PERIOD_BYTES, 256,
                                               64 * 1024)) < 0 ||
        (err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_PERIODS, 2, 64)) < 0 ||
        (err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_BUFFER_BYTES, 512,
                                               1024 * 1024)) < 0) {
        return err;
    }
    return 0;
}

SND_PCM_PLUGIN_DEFINE_FUNC(sound_tap) {
    (void)root;
    const char *path = NULL;
    snd_config_iterator_t i, next;
    snd_config_for_each(i, next, conf) {
        snd_config_t *entry = snd_config_iterator_entry(i);
        const char *id;
        if (snd_config_get_id(entry, &id) < 0) {
            continue;
        }
        if (strcmp(id, "comment") == 0 || strcmp(id, "type") == 0 || strcmp(id, "hint") == 0) {
            continue;
        }
        if (strcmp(id, "file") == 0 && snd_config_get_string(entry, &path) >= 0) {
            continue;
        }
        SNDERR("Unknown field %s", id);
        return -EINVAL;
    }
    if (path == NULL) {
        SNDERR("sound_tap needs a file");
        return -EINVAL;
    }
    if (stream != SND_PCM_STREAM_PLAYBACK) {
        return -ENOTSUP;
    }

    struct sound_tap *tap = calloc(1, sizeof *tap);
    if (tap == NULL) {
        return -ENOMEM;
    }
    tap->path = strdup(path);
    tap->out = fopen(path, "ab");
    char gaps_path[4096];
    snprintf(gaps_path, sizeof gaps_path, "%s.gaps", path);
    tap->gaps = fopen(gaps_path, "a");
    tap->timer_fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (tap->path == NULL || tap->out == NULL || tap->timer_fd < 0) {
        int err = tap->out == NULL ? -errno : -ENOMEM;
        if (tap->out != NULL) fclose(tap->out);
        if (tap->gaps != NULL) fclose(tap->gaps);
        if (tap->timer_fd >= 0) close(tap->timer_fd);
        free(tap->path);
        free(tap);
        return err;
    }

    tap->io.version = SND_PCM_IOPLUG_VERSION;
    tap->io.name = "sound tap";
    tap->io.callback = &tap_callbacks;
    tap->io.private_data = tap;
    tap->io.poll_fd = tap->timer_fd;
    tap->io.poll_events = POLLIN;
    tap->io.mmap_rw = 0;

    int err = snd_pcm_ioplug_create(&tap->io, name, stream, mode);
    if (err < 0) {
        fclose(tap->out);
        if (tap->gaps != NULL) fclose(tap->gaps);
        close(tap->timer_fd);
        free(tap->path);
        free(tap);
        return err;
    }
    if ((err = set_constraints(&tap->io)) < 0) {
        snd_pcm_ioplug_delete(&tap->io);
        return err;
    }
    *pcmp = tap->io.pcm;
    return 0;
}

SND_PCM_PLUGIN_SYMBOL(sound_tap);
