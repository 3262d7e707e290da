// The web: the data files are in the page's own file system, in the folder
// the game starts in.
#include "shell/data_folder.h"

std::string enter_data_folder() {
    return "";
}
