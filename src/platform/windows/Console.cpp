#include "platform/Console.h"

#include <windows.h>

namespace {
// A program for the desktop has no console of its own: the text goes where
// its output was sent, else to the console that started it, else into a
// message box.
void tell(DWORD which, const std::string& text, UINT icon) {
    HANDLE out = GetStdHandle(which);
    if (!out || out == INVALID_HANDLE_VALUE || GetFileType(out) == FILE_TYPE_UNKNOWN) {
        out = INVALID_HANDLE_VALUE;
        if (AttachConsole(ATTACH_PARENT_PROCESS))
            out = CreateFileA("CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    }
    DWORD written = 0;
    if (out != INVALID_HANDLE_VALUE &&
        WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
        return;
    MessageBoxA(nullptr, text.c_str(), "Wobbin", MB_OK | icon);
}
}  // namespace

void platform::say(const std::string& text) { tell(STD_OUTPUT_HANDLE, text, MB_ICONINFORMATION); }

void platform::complain(const std::string& text) { tell(STD_ERROR_HANDLE, text, MB_ICONERROR); }
