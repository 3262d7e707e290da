/* Reads the message box a Windows program shows and presses its OK button,
 * as a player would: the tests run it in the game's Wine prefix, beside the
 * game.
 *
 *   message_box.exe SECONDS
 *
 * Waits up to SECONDS for a message box (a visible top-level dialog), prints
 * its title on the first line and its text after it (UTF-8, lines ended by
 * LF as the text has them), and presses OK. Exit status: 0 when a box was
 * read and went on OK, 1 when none came, 2 when the box stayed up after OK,
 * 3 on wrong use. */
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { text_size = 4096, poll_ms = 50, close_wait_ms = 5000 };

static HWND found_box;
static HWND found_text;

static BOOL CALLBACK look_at_window(HWND window, LPARAM unused) {
    (void)unused;
    wchar_t class_name[64];
    if (IsWindowVisible(window) && GetClassNameW(window, class_name, 64) > 0 &&
        wcscmp(class_name, L"#32770") == 0) {
        found_box = window;
        return FALSE;
    }
    return TRUE;
}

/* The box's text is its one static control that holds text (the other
 * shows the icon). */
static BOOL CALLBACK look_at_control(HWND control, LPARAM unused) {
    (void)unused;
    wchar_t class_name[64];
    if (GetClassNameW(control, class_name, 64) > 0 && _wcsicmp(class_name, L"Static") == 0 &&
        GetWindowTextLengthW(control) > 0) {
        found_text = control;
        return FALSE;
    }
    return TRUE;
}

static void print_text(HWND window) {
    static wchar_t wide[text_size];
    static char narrow[text_size * 3];
    int length = GetWindowTextW(window, wide, text_size);
    int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, length, narrow, sizeof narrow, NULL, NULL);
    fwrite(narrow, 1, (size_t)bytes, stdout);
}

int main(int argc, char **argv) {
    if (argc != 2 || atof(argv[1]) <= 0) {
        fputs("usage: message_box.exe SECONDS\n", stderr);
        return 3;
    }
    _setmode(_fileno(stdout), _O_BINARY);
    const DWORD wait_ms = (DWORD)(atof(argv[1]) * 1000);
    const DWORD started = GetTickCount();
    while (found_box == NULL) {
        EnumWindows(look_at_window, 0);
        if (found_box == NULL) {
            if (GetTickCount() - started > wait_ms) {
                return 1;
            }
            Sleep(poll_ms);
        }
    }
    print_text(found_box);
    fputc('\n', stdout);
    EnumChildWindows(found_box, look_at_control, 0);
    if (found_text != NULL) {
        print_text(found_text);
    }
    fflush(stdout);
    /* A click on OK, not a message that only looks like one. */
    PostMessageW(GetDlgItem(found_box, IDOK), BM_CLICK, 0, 0);
    for (DWORD waited = 0; IsWindow(found_box) && IsWindowVisible(found_box); waited += poll_ms) {
        if (waited > close_wait_ms) {
            return 2;
        }
        Sleep(poll_ms);
    }
    return 0;
}
