// Linux: the launcher starts the game in its data folder, and a game run by
// hand is started in the folder that holds bmp/ and wav/.
#include "shell/data_folder.h"

std::string enter_data_folder() {
    return "";
}
