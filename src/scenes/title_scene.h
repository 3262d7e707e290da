// The title scene's own state: the menu.
#pragma once

extern int menu_choice;  // 0 START, 1 EXIT
extern int menu_delay;   // steps left before the scene may end after a choice
