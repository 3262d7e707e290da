/* Takes the front from the game as another program does when the player
 * switches to it (Alt+Tab): a window of its own, brought to the front and
 * held there; the tests run it in the game's Wine prefix, beside the game.
 *
 *   switch_away.exe SECONDS [MARKS]
 *
 * Prints "front" once its window is the foreground window and holds the
 * front for SECONDS, answering its messages; then gives it back to the
 * window that had it before, as Alt+Tab back does: prints "minimized" when
 * that window was (full screen is, when it loses the front) and "back",
 * restores it and brings it to the front, and closes its own window. Each
 * line goes to the file MARKS too, when given, as it happens, for a test
 * that times them. Exit status: 0 when it held the front and gave it back,
 * 1 when it never got it (within 10 s), 2 when the window before did not
 * take it back, 3 on wrong use. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

enum { poll_ms = 20, front_wait_ms = 10000 };

static FILE *marks;

static void mark(const char *what) {
    puts(what);
    fflush(stdout);
    if (marks != NULL) {
        fprintf(marks, "%s\n", what);
        fflush(marks);
    }
}

static void answer_messages(void) {
    MSG message;
    while (PeekMessageW(&message, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

int main(int argc, char **argv) {
    if (argc < 2 || argc > 3 || atof(argv[1]) <= 0) {
        fputs("usage: switch_away.exe SECONDS [MARKS]\n", stderr);
        return 3;
    }
    const DWORD hold_ms = (DWORD)(atof(argv[1]) * 1000);
    if (argc == 3 && (marks = fopen(argv[2], "w")) == NULL) {
        return 3;
    }
    HWND before = GetForegroundWindow();
    HWND window = CreateWindowExW(WS_EX_APPWINDOW, L"Static", L"switched away",
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320, 240, NULL, NULL,
                                  GetModuleHandleW(NULL), NULL);
    if (window == NULL) {
        return 1;
    }
    DWORD waited = 0;
    while (GetForegroundWindow() != window) {
        if (waited > front_wait_ms) {
            return 1;
        }
        SetForegroundWindow(window);
        answer_messages();
        Sleep(poll_ms);
        waited += poll_ms;
    }
    mark("front");
    for (DWORD held = 0; held < hold_ms; held += poll_ms) {
        answer_messages();
        Sleep(poll_ms);
    }
    /* A full-screen window that lost the front was minimized (DirectDraw
     * does so): Alt+Tab restores it as it brings it back. */
    const BOOL minimized = IsIconic(before);
    if (minimized) {
        mark("minimized");
    }
    mark("back");
    if (minimized) {
        ShowWindow(before, SW_RESTORE);
    }
    SetForegroundWindow(before);
    answer_messages();
    DestroyWindow(window);
    answer_messages();
    return before != NULL && GetForegroundWindow() == before ? 0 : 2;
}
