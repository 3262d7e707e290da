// Counts the pixels that are not black in rectangles of the X screen, so a
// test can tell which scene the game shows without reading its memory.
// Usage: screen_probe X Y WIDTH HEIGHT [X Y WIDTH HEIGHT ...]
// Prints one count per rectangle, on one line. The screen is read once.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
    if (argc < 5 || (argc - 1) % 4 != 0) {
        std::fprintf(stderr, "usage: %s X Y WIDTH HEIGHT [X Y WIDTH HEIGHT ...]\n", argv[0]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "screen_probe: no display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes screen_size;
    XGetWindowAttributes(display, root, &screen_size);
    XImage *image = XGetImage(display, root, 0, 0, static_cast<unsigned>(screen_size.width),
                              static_cast<unsigned>(screen_size.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        std::fprintf(stderr, "screen_probe: cannot read the screen\n");
        return 1;
    }
    for (int arg = 1; arg + 3 < argc; arg += 4) {
        const int left = std::atoi(argv[arg]);
        const int top = std::atoi(argv[arg + 1]);
        const int right = left + std::atoi(argv[arg + 2]);
        const int bottom = top + std::atoi(argv[arg + 3]);
        long lit = 0;
        for (int y = top; y < bottom && y < screen_size.height; ++y) {
            for (int x = left; x < right && x < screen_size.width; ++x) {
                if (x >= 0 && y >= 0 && XGetPixel(image, x, y) != 0) {
                    ++lit;
                }
            }
        }
        std::printf(arg == 1 ? "%ld" : " %ld", lit);
    }
    std::printf("\n");
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
