/*
 *      Web digital sound: the library's own mixer, its output queued as
 *      Web Audio buffers about 100 ms ahead of what plays. The queue is
 *      topped up at each yield. A browser starts sound only after a
 *      gesture it counts as the player's (a key, a click, a finger that
 *      lifts; the page lists the events, page.gestures), so the audio
 *      context is made at the first and resumed at each one until it runs;
 *      until then nothing is mixed and the voices wait where they are.
 *
 *      A phone takes the sound away (a call, another app) and gives the
 *      page back a context that may never run again: closed, interrupted,
 *      refusing to resume, or saying it runs with its clock stood still.
 *      Such a context is made anew, and the mixer goes on from where it
 *      is. Every promise the context gives is answered here: a refusal is
 *      the browser's, never the program's end.
 *
 *      The context plays at its own rate (48 kHz on most devices), not the
 *      mixer's. A buffer at the mixer's rate would be resampled on its
 *      own, and where two meet a frame could be lost or doubled, a click;
 *      so the mixer's output is read at the context's rate here, on one
 *      line through all the buffers, and each buffer starts on one of the
 *      context's frames, just where the one before ends.
 */

#include <emscripten.h>

#include "allegro.h"
#include "allegro/internal/aintern.h"
#include "allegro/platform/aintweb.h"


#define FRAMES_PER_BUFFER  1024
#define DEFAULT_FREQUENCY  44100


EM_JS(int, web_audio_exists, (void), {
   return (typeof AudioContext !== 'undefined' ||
           typeof webkitAudioContext !== 'undefined') ? 1 : 0;
});


/* The sound's state is page.sound from here on. The audio context is made
 * at the first of the page's gestures, and resumed at each one, and
 * whenever the page shows again, until it runs; a hidden page pauses it.
 * One that cannot run again is made anew there (renew). */
EM_JS(void, web_audio_open, (void), {
   var page = Module['page'];
   var sound = { context: null, next: 0, lead: 0.1, broken: false };
   var failed = false;
   /* A promise of the context's whose refusal is the browser's word, not
    * the program's end. */
   function answered(promise) {
      if (promise && promise.then) promise.then(null, function() {});
   }
   sound.answered = answered;
   sound.renew = function() {
      var old = sound.context;
      if (old && old.state != 'closed') answered(old.close());
      var Context = window.AudioContext || window.webkitAudioContext;
      sound.context = new Context();
      sound.next = 0;
      sound.broken = false;
      sound.still_from = null;
   };
   function start() {
      if (failed || document.hidden) return;
      try {
         var state = sound.context ? sound.context.state : 'none';
         if (state == 'none' || state == 'closed' || state == 'interrupted' || sound.broken)
            sound.renew();
         var context = sound.context;
         if (context.state == 'running') return;
         /* Refused for want of a gesture, it is asked again at the next;
          * refused otherwise (InvalidStateError on iOS after a call), the
          * context is made anew there. */
         var resumed = context.resume();
         if (resumed) resumed.then(null, function(e) {
            if (sound.context === context && (!e || e.name != 'NotAllowedError'))
               sound.broken = true;
         });
      } catch (e) {
         failed = true;
         console.error('no sound: ' + e);
      }
   }
   var gestures = page.gestures;
   function visibility() {
      if (!sound.context) return;
      if (document.hidden) answered(sound.context.suspend());
      else start();
   }
   gestures.forEach(function(kind) { window.addEventListener(kind, start, true); });
   document.addEventListener('visibilitychange', visibility);
   sound.unhook = function() {
      gestures.forEach(function(kind) { window.removeEventListener(kind, start, true); });
      document.removeEventListener('visibilitychange', visibility);
   };
   page.sound = sound;
});


EM_JS(void, web_audio_close, (void), {
   var page = Module['page'];
   var sound = page.sound;
   if (!sound) return;
   sound.unhook();
   if (sound.context && sound.context.state != 'closed')
      sound.answered(sound.context.close());
   delete page.sound;
});


/* True while less than the lead is queued, in a running context. */
EM_JS(int, web_audio_wants_more, (void), {
   var sound = Module['page'].sound;
   if (!sound || !sound.context) return 0;
   if (sound.context.state != 'running') {
      sound.still_from = null;
      return 0;
   }
   var now = sound.context.currentTime;
   var rate = sound.context.sampleRate;
   /* A clock that stands still while the context says it runs (iOS after
    * an interruption) plays nothing queued: the context is made anew.
    * Measured only over yields that come close together, so that a page
    * the browser held still is not taken for a still clock. */
   var moment = performance.now();
   if (sound.still_from == null || now != sound.clock || moment - sound.seen > 500)
      sound.still_from = moment;
   sound.clock = now;
   sound.seen = moment;
   if (moment - sound.still_from > 2500) {
      sound.renew();
      sound.answered(sound.context.resume());
      return 0;
   }
   /* Fallen behind (a stall): start again a little ahead, on a frame. */
   if (sound.next < now) sound.next = Math.ceil((now + 0.02) * rate) / rate;
   return (sound.next - now < sound.lead) ? 1 : 0;
});


/* Queues one mixed buffer: interleaved signed 16-bit stereo at the mixer's
 * rate, read at the context's on a straight line between the mixer's
 * frames. sound.place is where the next frame read falls among the mixer's,
 * counted from this buffer's first: -1 is the last frame of the one before
 * (sound.last), kept for that. A test may set the page's sound_tap to an
 * array (or anything with a push), which then gets a copy of each buffer
 * as mixed, and the mixer's rate. */
EM_JS(void, web_audio_queue, (const short *samples, int frames, int frequency), {
   var page = Module['page'];
   var sound = page.sound;
   var data = HEAP16.subarray(samples >> 1, (samples >> 1) + frames * 2);
   if (page['sound_tap']) page['sound_tap'].push(Int16Array.from(data), frequency);
   var rate = sound.context.sampleRate;
   var step = frequency / rate;
   var place = sound.place || 0;
   var last = sound.last || [0, 0];
   var count = Math.max(0, Math.ceil((frames - 1 - place) / step));
   var buffer = sound.context.createBuffer(2, count, rate);
   var left = buffer.getChannelData(0);
   var right = buffer.getChannelData(1);
   for (var i = 0; i < count; i++, place += step) {
      var at = Math.floor(place);
      var part = place - at;
      var before_left = at < 0 ? last[0] : data[2 * at];
      var before_right = at < 0 ? last[1] : data[2 * at + 1];
      left[i] = (before_left + (data[2 * at + 2] - before_left) * part) / 32768;
      right[i] = (before_right + (data[2 * at + 3] - before_right) * part) / 32768;
   }
   sound.place = place - frames;
   sound.last = [data[2 * frames - 2], data[2 * frames - 1]];
   var source = sound.context.createBufferSource();
   source.buffer = buffer;
   source.connect(sound.context.destination);
   source.start(sound.next);
   /* Counted in whole frames: the next buffer starts just on one. */
   sound.next = (Math.round(sound.next * rate) + count) / rate;
});


static short *mix_buffer = NULL;


/* The data files the page brings once the program has started (page.later,
 * alweb.h): until one has come, it is a stand-in of its own format with one
 * silent frame. A voice started on a sample loaded from a stand-in waits
 * for its file here, the page and the game's timer going on meanwhile,
 * then the sample takes the file's own samples, whose voice it then is;
 * where the file could not come, it stays the one silent frame. */
#define LATER_COMING  0
#define LATER_IN      1
#define LATER_FAILED  2
#define LATER_USED    3

EM_JS(int, web_later_count, (void), {
   var later = Module['page'].later;
   return later ? later.names.length : 0;
});


EM_JS(int, web_later_state, (int index), {
   return ['coming', 'in', 'failed', 'used'].indexOf(Module['page'].later.states[index]);
});


EM_JS(void, web_later_name, (int index, char *name, int size), {
   stringToUTF8(Module['page'].later.names[index], name, size);
});


EM_JS(void, web_later_used, (int index), {
   Module['page'].later.states[index] = 'used';
});


static int same_format(AL_CONST SAMPLE *a, AL_CONST SAMPLE *b)
{
   return a->bits == b->bits && a->stereo == b->stereo && a->freq == b->freq;
}


/* One frame of silence: the library keeps its samples unsigned, silence
 * the middle value. */
static int one_silent_frame(AL_CONST SAMPLE *spl)
{
   int i;

   if (spl->len != 1)
      return FALSE;
   for (i = 0; i < (spl->stereo ? 2 : 1); i++) {
      if (spl->bits == 8 ? ((unsigned char *)spl->data)[i] != 0x80
                         : ((unsigned short *)spl->data)[i] != 0x8000)
         return FALSE;
   }
   return TRUE;
}


/* The stand-in's sample takes the file's samples (the sample the program
 * holds stays the same one); the file's sample goes, with the frame. */
static void take_samples(SAMPLE *spl, SAMPLE *file)
{
   void *frame = spl->data;

   spl->data = file->data;
   spl->len = file->len;
   spl->loop_start = file->loop_start;
   spl->loop_end = file->loop_end;
   file->data = frame;
   destroy_sample(file);
}


static void bring_later_sample(SAMPLE *spl)
{
   int index;

   if (!one_silent_frame(spl))
      return;
   for (index = 0; index < web_later_count(); index++) {
      char name[256];
      SAMPLE *file;

      if (web_later_state(index) == LATER_USED)
         continue;
      web_later_name(index, name, sizeof(name));
      /* A stand-in has its file's format: on disk is the one or the other. */
      file = load_wav(name);
      if (!file || !same_format(file, spl)) {
         if (file)
            destroy_sample(file);
         continue;
      }
      destroy_sample(file);
      while (web_later_state(index) == LATER_COMING)
         _web_yield();
      file = web_later_state(index) == LATER_IN ? load_wav(name) : NULL;
      if (file && same_format(file, spl))
         take_samples(spl, file);
      else if (file)
         destroy_sample(file);
      web_later_used(index);
      return;
   }
}


static void web_init_voice(int voice, AL_CONST SAMPLE *spl)
{
   /* The program's sample, which the library hands its driver as const. */
   bring_later_sample((SAMPLE *)spl);
   _mixer_init_voice(voice, spl);
}


/* Keeps the lead queued. */
static int web_sound_poll(const WEB_WAIT *wait)
{
   (void)wait;
   _web_tell_page_work(WEB_WORK_SOUND, TRUE);
   while (web_audio_wants_more()) {
      _mix_some_samples((uintptr_t)mix_buffer, 0, TRUE);
      web_audio_queue(mix_buffer, FRAMES_PER_BUFFER, _sound_freq);
   }
   _web_tell_page_work(WEB_WORK_SOUND, FALSE);
   return FALSE;
}


/* Found in every page, with or without Web Audio: a browser without it
 * fails the start instead, with the reason, so that install_sound fails
 * and the program can say why it is silent (a driver not found would leave
 * it silent without a word). */
static int web_sound_detect(int input)
{
   return input ? FALSE : TRUE;
}


static int web_sound_init(int input, int voices)
{
   if (input)
      return -1;
   if (!web_audio_exists()) {
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("This browser has no Web Audio"));
      return -1;
   }

   _sound_bits = 16;
   _sound_stereo = TRUE;
   if (_sound_freq <= 0)
      _sound_freq = DEFAULT_FREQUENCY;

   mix_buffer = _AL_MALLOC_ATOMIC(FRAMES_PER_BUFFER * 2 * sizeof(short));
   if (!mix_buffer)
      return -1;

   digi_web.voices = voices;
   if (_mixer_init(FRAMES_PER_BUFFER * 2, _sound_freq, TRUE, TRUE, &digi_web.voices) != 0) {
      _AL_FREE(mix_buffer);
      mix_buffer = NULL;
      return -1;
   }

   web_audio_open();
   _web_yield_register(WEB_YIELD_SOUND, web_sound_poll);
   return 0;
}


static void web_sound_exit(int input)
{
   if (input || !mix_buffer)
      return;
   _web_yield_register(WEB_YIELD_SOUND, NULL);
   web_audio_close();
   _mixer_exit();
   _AL_FREE(mix_buffer);
   mix_buffer = NULL;
}


static int web_sound_buffer_size(void)
{
   return FRAMES_PER_BUFFER;
}


DIGI_DRIVER digi_web =
{
   DIGI_WEB,
   empty_string,
   empty_string,
   "Web Audio",
   0,
   0,
   MIXER_MAX_SFX,
   MIXER_DEF_SFX,

   web_sound_detect,
   web_sound_init,
   web_sound_exit,
   NULL,
   NULL,

   NULL,
   NULL,
   web_sound_buffer_size,
   web_init_voice,
   _mixer_release_voice,
   _mixer_start_voice,
   _mixer_stop_voice,
   _mixer_loop_voice,

   _mixer_get_position,
   _mixer_set_position,

   _mixer_get_volume,
   _mixer_set_volume,
   _mixer_ramp_volume,
   _mixer_stop_volume_ramp,

   _mixer_get_frequency,
   _mixer_set_frequency,
   _mixer_sweep_frequency,
   _mixer_stop_frequency_sweep,

   _mixer_get_pan,
   _mixer_set_pan,
   _mixer_sweep_pan,
   _mixer_stop_pan_sweep,

   _mixer_set_echo,
   _mixer_set_tremolo,
   _mixer_set_vibrato,
   0, 0,
   NULL, NULL, NULL, NULL, NULL, NULL
};
