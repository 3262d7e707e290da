#include "puzzle/messages.h"

// Text 10 ends with a space of its own; it belongs to the text.
const char *const messages[message_count] = {
    "Lorem ipsum dolor sit amet, consectetuer adipiscing elit.",
    "Nullam ante sapien, vestibulum nonummy, pulvinar sed, luctus ut, lacus.",
    "Duis pharetra consequat dui.",
    "Cum sociis natoque penatibus et magnis dis parturient montes, nascetur ridiculus mus.",
    "Nullam vitae justo id mauris lobortis interdum.",
    "Integer convallis dolor at augue iaculis malesuada.",
    "Donec bibendum ipsum ut ante porta fringilla.",
    "Sed diam nonummy nibh euismod tincidunt ut laoreet dolore magna aliquam erat volutpat.",
    "Ut wisi enim ad minim veniam, quis nostrud exerci tation ullamcorper suscipit lobortis "
    "nisl ut aliquip ex ea commodo consequat.",
    "Duis autem vel eum iriure dolor in hendrerit in vulputate velit esse molestie consequat, "
    "vel illum dolore eu feugiat nulla facilisis at vero eros et accumsan et iusto odio "
    "dignissim qui blandit praesent luptatum zzril delenit augue duis dolore te feugait nulla "
    "facilisi.",
    "Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut aliquip ex ea "
    "commodo consequat. ",
    "Duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore eu fugiat "
    "nulla pariatur.",
    "Excepteur sint occaecat cupidatat non proident, sunt in culpa qui officia deserunt mollit "
    "anim id est laborum.",
};
