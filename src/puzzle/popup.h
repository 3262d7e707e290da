// The message pop-up over the board: a bump raises it, Space switches its
// text or now and then closes it, the puzzle's drawing shows it.
#pragma once

extern bool message_shown;  // the pop-up text is on screen
extern int message_index;   // which text, whenever message_shown is true

// Raises the pop-up with a text picked at random (one rand() call).
void show_random_message();

// A Space press under the pop-up. Its rand() calls, like show_random_message's,
// continue the sequence the setup seeded: the seed and the keys fix every
// text a game shows.
void switch_or_dismiss_popup();
