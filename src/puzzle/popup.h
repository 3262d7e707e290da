// The message pop-up.
#pragma once

// Raises the pop-up with a text picked at random (one rand() call).
void show_random_message();
