// Windows: a shortcut without "Start in", "Run as administrator" (which
// starts a program in System32) or a terminal elsewhere starts the game in
// a folder without its data; the data is then beside the .exe, where the
// zip and the installer put it.
#include "shell/data_folder.h"

#include <allegro.h>
// After allegro.h, which the Windows header needs before it.
#include <winalleg.h>

#include <string>

namespace {

bool is_folder(const std::wstring &path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A folder with a trailing separator, or "" for the working folder itself.
bool holds_data(const std::wstring &folder) {
    return is_folder(folder + L"bmp") && is_folder(folder + L"wav");
}

std::wstring working_folder() {
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    std::wstring path(size, L'\0');
    path.resize(GetCurrentDirectoryW(size, path.data()));
    return path;
}

// The folder of the .exe, with its trailing separator; "" when it cannot be
// had. Paths may be longer than MAX_PATH.
std::wstring game_folder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return L"";
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// In UTF-8, the library's text format, which the message box is shown in.
std::string utf8(const std::wstring &text) {
    if (text.empty()) {
        return "";
    }
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace

std::string enter_data_folder() {
    if (holds_data(L"")) {
        return "";
    }
    const std::wstring beside_game = game_folder();
    if (!beside_game.empty() && holds_data(beside_game) &&
        SetCurrentDirectoryW(beside_game.c_str())) {
        return "";
    }
    const std::wstring here = working_folder();
    std::string looked = "Looked for bmp\\ and wav\\ in " + utf8(here);
    const std::wstring here_with_separator = here + L"\\";
    const bool elsewhere =
        CompareStringOrdinal(beside_game.c_str(), -1, here_with_separator.c_str(), -1, TRUE) !=
        CSTR_EQUAL;
    if (!beside_game.empty() && elsewhere) {
        looked += " and beside the game in " + utf8(beside_game);
    }
    return looked;
}
