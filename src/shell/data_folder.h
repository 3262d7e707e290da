// Where the game finds its data files: it reads bmp/ and wav/ by paths
// relative to the working folder, which the platform may first move to the
// folder that holds them.
#pragma once

#include <string>

// Makes the working folder one that holds bmp/ and wav/ where the platform
// knows a better place than the folder the game was started in (Windows:
// beside the game's .exe, for a game started from a shortcut without a
// folder of its own, or as administrator, which starts it in System32).
// Returns, when neither folder holds them, a line saying where the game
// looked, for the message of the first file that is missing; otherwise "".
std::string enter_data_folder();
