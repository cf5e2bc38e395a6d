/*
 * Checks that the console calls end lines the Windows way, turning each bare \n into \r\n and
 * leaving \r\n as it is, and that the program and manual names are the Windows ones. writtenTo
 * swaps a standard handle for a file, runs the call, puts the handle back and returns the file's
 * bytes.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/Console.h"

namespace {

namespace fs = std::filesystem;

// What a call wrote to a standard handle sent into a file, as a shell's
// "> file" or "2> file" sends it.
template <typename Write>
std::string writtenTo(DWORD which, Write write) {
    const fs::path file = fs::temp_directory_path() / "wobbin_console.txt";
    HANDLE h = CreateFileA(file.string().c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    HANDLE saved = GetStdHandle(which);
    // The call writes through the current handle, so swapping it sends the output to the file.
    SetStdHandle(which, h);
    write();
    SetStdHandle(which, saved);
    CloseHandle(h);
    // Binary, so the \r\n pairs are read exactly as written.
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    in.close();
    // The stream is closed first, since Windows will not remove an open file.
    fs::remove(file);
    return bytes;
}

TEST(Console, LinesEndAsWindowsEndsThem) {
    struct Row {
        const char* text;
        const char* written;
    };
    for (const Row& r : {Row{"one\ntwo\n", "one\r\ntwo\r\n"}, Row{"\n\n", "\r\n\r\n"},
                         Row{"kept\r\nas is\r\n", "kept\r\nas is\r\n"}, Row{"no end", "no end"}}) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(writtenTo(STD_OUTPUT_HANDLE, [&] { platform::say(r.text, "a box"); }), r.written);
        EXPECT_EQ(writtenTo(STD_ERROR_HANDLE, [&] { platform::complain(r.text); }), r.written);
        EXPECT_EQ(writtenTo(STD_ERROR_HANDLE, [&] { platform::note(r.text); }), r.written);
    }
}

TEST(Console, TheProgramIsWobbinExeWithItsReadme) {
    EXPECT_EQ(platform::programName(), "wobbin.exe");
    EXPECT_EQ(platform::manual(), "README.txt");
}

}  // namespace
