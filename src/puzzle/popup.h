// The message pop-up over the board: a bump raises it, Space switches its
// text or now and then closes it, the puzzle's drawing shows it.
#pragma once

extern bool message_shown;  // the pop-up text is on screen
extern int message_index;   // which text, whenever message_shown is true

// Raises the pop-up with a text picked at random (one rand() call).
void show_random_message();

// A Space press under the pop-up: about one in 30 closes it, the others show
// another text (one or two rand() calls).
void switch_or_dismiss_popup();
