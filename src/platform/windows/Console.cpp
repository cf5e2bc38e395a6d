#include "platform/Console.h"

#include <windows.h>

namespace {
// Windows' own line ends, for Notepad and the console alike.
std::string windowsLines(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

// A program for the desktop has no console of its own: the text goes where
// its output was sent, else to the console that started it. False when
// there is neither.
bool write(DWORD which, const std::string& text) {
    HANDLE out = GetStdHandle(which);
    HANDLE opened = INVALID_HANDLE_VALUE;
    if (!out || out == INVALID_HANDLE_VALUE || GetFileType(out) == FILE_TYPE_UNKNOWN) {
        // A second attach fails as the console is already there.
        if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) return false;
        opened = CreateFileA("CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (opened == INVALID_HANDLE_VALUE) return false;
        out = opened;
    }
    const std::string lines = windowsLines(text);
    DWORD written = 0;
    const bool ok = WriteFile(out, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
    if (opened != INVALID_HANDLE_VALUE) CloseHandle(opened);
    return ok;
}
}  // namespace

// Started from the desktop, the answer comes in a message box.
void platform::say(const std::string& text, const std::string& boxText) {
    if (!write(STD_OUTPUT_HANDLE, text))
        MessageBoxA(nullptr, (boxText.empty() ? text : boxText).c_str(), "Wobbin", MB_OK | MB_ICONINFORMATION);
}

void platform::complain(const std::string& text) {
    if (!write(STD_ERROR_HANDLE, text)) MessageBoxA(nullptr, text.c_str(), "Wobbin", MB_OK | MB_ICONERROR);
}

void platform::note(const std::string& text) { write(STD_ERROR_HANDLE, text); }

std::string platform::programName() { return "wobbin.exe"; }

std::string platform::manual() { return "README.txt"; }
