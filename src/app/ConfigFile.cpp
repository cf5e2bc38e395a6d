#include "app/ConfigFile.h"

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <system_error>

#include "app/KeyBindings.h"
#include "app/ScreenLayout.h"

namespace {
constexpr const char* kSection = "window";
constexpr const char* kScale = "scale";
constexpr const char* kKeys = "keys";
constexpr const char* kBoard = "board";
// Far beyond any settings file; a larger one is not read.
constexpr std::uintmax_t kLargestFile = 1 << 20;

// Allegro's config reader is safe with ASCII only: it reads UTF-8, loops
// for ever on some bytes UTF-8 never holds, and writes past its line buffer
// when a character of several bytes reaches the buffer's end. So it is only
// ever given ASCII: any other byte (a note in another language, a damaged
// file) becomes a '?', and the rest of the file is read and kept as it is.
std::string asciiOnly(const char* text, std::size_t length) {
    std::string ascii(text, length);
    for (char& c : ascii)
        if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    return ascii;
}

bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The file's bytes; false when it cannot be read or is far too large.
bool readText(const std::string& path, std::string& text) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kLargestFile) return false;
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

// The scale in the config Allegro was just given.
int scaleInConfig() {
    const char* text = get_config_string(kSection, kScale, nullptr);
    int scale = 0;
    char rest = 0;
    // Only a whole number counts: "2" is a scale, "2x" or "two" are not.
    if (text && std::sscanf(text, "%d %c", &scale, &rest) != 1) scale = 0;
    return scale >= 1 && scale <= ScreenLayout::kMaxScale ? scale : 0;
}
}  // namespace

int ConfigFile::readWindowScale(const std::string& path) {
    std::string text;
    if (path.empty() || !readText(path, text)) return 0;
    return readWindowScale(text.data(), static_cast<int>(text.size()));
}

int ConfigFile::readWindowScale(const char* text, int length) {
    if (length <= 0) return 0;
    const std::string ascii = asciiOnly(text, static_cast<std::size_t>(length));
    // Allegro's own settings stay as they are: its config is put back after.
    push_config_state();
    set_config_data(ascii.data(), static_cast<int>(ascii.size()));
    const int scale = scaleInConfig();
    pop_config_state();
    return scale;
}

namespace {
// Writes one setting through Allegro's config routines, keeping every other
// line; false when it could not be written.
bool writeSetting(const std::string& path, const std::function<void()>& set) {
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec) return false;
    // A file Allegro cannot be given as it is gets its other bytes made
    // '?' first; one that cannot be read at all is replaced.
    std::string text;
    if (!readText(path, text)) {
        std::filesystem::remove(path, ec);
    } else if (!isAscii(text)) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << asciiOnly(text.data(), text.size());
        if (!out) return false;
    }
    push_config_state();
    set_config_file(path.c_str());
    set();
    flush_config_file();
    pop_config_state();
    return true;
}
}  // namespace

bool ConfigFile::writeWindowScale(const std::string& path, int scale) {
    // Allegro says nothing when the write fails: read it back.
    return writeSetting(path, [scale] { set_config_int(kSection, kScale, scale); }) &&
           readWindowScale(path) == scale;
}

ConfigFile::Board ConfigFile::readBoard(const std::string& path) {
    std::string text;
    if (path.empty() || !readText(path, text)) return {};
    return readBoard(text.data(), static_cast<int>(text.size()));
}

ConfigFile::Board ConfigFile::readBoard(const char* text, int length) {
    Board board;
    if (length <= 0) return board;
    const std::string ascii = asciiOnly(text, static_cast<std::size_t>(length));
    push_config_state();
    set_config_data(ascii.data(), static_cast<int>(ascii.size()));
    board.url = get_config_string(kBoard, "url", "");
    board.name = get_config_string(kBoard, "name", "");
    const std::string send = get_config_string(kBoard, "send", "yes");
    board.sending = send != "no" && send != "0" && send != "off";
    pop_config_state();
    if (board.url.rfind("http://", 0) != 0 && board.url.rfind("https://", 0) != 0) board.url.clear();
    return board;
}

bool ConfigFile::writeBoardSending(const std::string& path, bool sending) {
    return writeSetting(path, [sending] { set_config_string(kBoard, "send", sending ? "yes" : "no"); }) &&
           readBoard(path).sending == sending;
}

std::vector<std::string> ConfigFile::readKeyBindings(const std::string& path, KeyBindings& keys) {
    std::string text;
    if (path.empty() || !readText(path, text)) text.clear();
    return readKeyBindings(text.data(), static_cast<int>(text.size()), keys);
}

std::vector<std::string> ConfigFile::readKeyBindings(const char* text, int length, KeyBindings& keys) {
    std::optional<std::string> names[KeyBindings::kActions];
    if (length > 0) {
        const std::string ascii = asciiOnly(text, static_cast<std::size_t>(length));
        push_config_state();
        set_config_data(ascii.data(), static_cast<int>(ascii.size()));
        for (int a = 0; a < KeyBindings::kActions; a++) {
            const char* name = KeyBindings::configName(static_cast<KeyBindings::Action>(a));
            if (const char* value = get_config_string(kKeys, name, nullptr)) names[a] = value;
        }
        pop_config_state();
    }
    return keys.bind(names);
}
