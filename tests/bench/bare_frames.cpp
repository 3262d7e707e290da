// The library calls of each frame, written out flat: what drawing the frame
// costs with no game code around it.
#include "frame_cases.h"

#include "shell/game.h"

void intro_case::bare() {
    clear_to_color(buffer, color_black);
    textout_centre_ex(buffer, game_font, "brendolt presents", 160, 40, color_white, -1);
    blit(buffer, screen, 0, 0, 0, 0, 1024, 768);
}

void title_idle_case::bare() {
    clear_to_color(buffer, color_black);
    const int white = makecol(255, 255, 255);
    textout_right_ex(buffer, game_font, "kestrelle", 700, 40, white, -1);
    textout_ex(buffer, game_font, " START ", 310, 420, color_black, white);
    textout_ex(buffer, game_font, " Exit ", 310, 440, white, -1);
    blit(buffer, screen, 0, 0, 0, 0, 1024, 768);
}

void title_blink_case::bare() {
    clear_to_color(buffer, color_black);
    const int white = makecol(255, 255, 255);
    textout_right_ex(buffer, game_font, "kestrelle", 700, 40, white, -1);
    textout_ex(buffer, game_font, " Exit ", 310, 440, white, -1);
    blit(buffer, screen, 0, 0, 0, 0, 1024, 768);
}

void puzzle_case::bare() {
    clear_to_color(buffer, color_black);
    masked_blit(sprite_sheet, buffer, 200, 0, 0, 200, 100, 100);
    masked_blit(sprite_sheet, buffer, 300, 100, 100, 600, 100, 100);
    masked_blit(sprite_sheet, buffer, 0, 100, 200, 400, 100, 100);
    masked_blit(sprite_sheet, buffer, 0, 0, 300, 0, 100, 100);
    masked_blit(sprite_sheet, buffer, 200, 100, 400, 500, 100, 100);
    masked_blit(sprite_sheet, buffer, 300, 0, 500, 200, 100, 100);
    masked_blit(sprite_sheet, buffer, 100, 100, 600, 400, 100, 100);
    masked_blit(sprite_sheet, buffer, 100, 0, 700, 100, 100, 100);
    masked_blit(sprite_sheet, buffer, 400, 100, 800, 600, 100, 100);
    masked_blit(sprite_sheet, buffer, 400, 0, 900, 300, 100, 100);
    blit(buffer, screen, 0, 0, 0, 0, 1024, 768);
}

void puzzle_text9_case::bare() {
    clear_to_color(buffer, color_black);
    masked_blit(sprite_sheet, buffer, 200, 0, 0, 200, 100, 100);
    masked_blit(sprite_sheet, buffer, 300, 100, 100, 600, 100, 100);
    masked_blit(sprite_sheet, buffer, 0, 100, 200, 400, 100, 100);
    masked_blit(sprite_sheet, buffer, 0, 0, 300, 0, 100, 100);
    masked_blit(sprite_sheet, buffer, 200, 100, 400, 500, 100, 100);
    masked_blit(sprite_sheet, buffer, 300, 0, 500, 200, 100, 100);
    masked_blit(sprite_sheet, buffer, 100, 100, 600, 400, 100, 100);
    masked_blit(sprite_sheet, buffer, 100, 0, 700, 100, 100, 100);
    masked_blit(sprite_sheet, buffer, 400, 100, 800, 600, 100, 100);
    masked_blit(sprite_sheet, buffer, 400, 0, 900, 300, 100, 100);
    const int white = makecol(255, 255, 255);
    const int black = makecol(0, 0, 0);
    textout_ex(buffer, font,
               "Duis autem vel eum iriure dolor in hendrerit in vulputate velit esse molestie "
               "consequat, vel illum",
               100, 100, white, black);
    textout_ex(buffer, font,
               "dolore eu feugiat nulla facilisis at vero eros et accumsan et iusto odio dignissim "
               "qui blandit",
               100, 110, white, black);
    textout_ex(buffer, font,
               "praesent luptatum zzril delenit augue duis dolore te feugait nulla facilisi. ", 100,
               120, white, black);
    blit(buffer, screen, 0, 0, 0, 0, 1024, 768);
}

void score_case::bare() {
    clear_to_color(buffer, color_black);
    textout_centre_ex(buffer, game_font, "your final score was:", 300, 50, color_white, -1);
    textout_centre_ex(buffer, game_font, "score:0", 300, 70, color_white, -1);
    blit(buffer, screen, 0, 0, 0, 0, 1024, 768);
}
