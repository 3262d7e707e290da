#include "puzzle/popup.h"

#include "puzzle/messages.h"

#include <cstdlib>

bool message_shown = false;
int message_index = 0;

namespace {

// About one Space press in this many dismisses the pop-up.
constexpr int dismiss_odds = 30;

}  // namespace

void show_random_message() {
    message_shown = true;
    message_index = std::rand() % message_count;
}

void switch_or_dismiss_popup() {
    if (std::rand() % dismiss_odds != 0) {
        // A step of 1 to 12 places never lands on the text already shown.
        const int step = std::rand() % (message_count - 1);
        message_index = (step + message_index + 1) % message_count;
    } else {
        message_shown = false;
    }
}
