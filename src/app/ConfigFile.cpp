#include "app/ConfigFile.h"

#include <allegro.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/KeyBindings.h"
#include "app/ScreenLayout.h"

namespace {
constexpr const char* kSection = "window";
constexpr const char* kScale = "scale";
constexpr const char* kKeys = "keys";
}  // namespace

int ConfigFile::readWindowScale(const std::string& path) {
    if (path.empty()) return 0;
    // Allegro's own settings stay as they are: its config is put back after.
    push_config_state();
    set_config_file(path.c_str());
    const char* text = get_config_string(kSection, kScale, nullptr);
    int scale = 0;
    char rest = 0;
    // Only a whole number counts: "2" is a scale, "2x" or "two" are not.
    if (text && std::sscanf(text, "%d %c", &scale, &rest) != 1) scale = 0;
    pop_config_state();
    return scale >= 1 && scale <= ScreenLayout::kMaxScale ? scale : 0;
}

bool ConfigFile::writeWindowScale(const std::string& path, int scale) {
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec) return false;
    push_config_state();
    set_config_file(path.c_str());
    set_config_int(kSection, kScale, scale);
    flush_config_file();
    pop_config_state();
    // Allegro says nothing when the write fails: read it back.
    return readWindowScale(path) == scale;
}

std::vector<std::string> ConfigFile::readKeyBindings(const std::string& path, KeyBindings& keys) {
    std::optional<std::string> names[KeyBindings::kActions];
    if (!path.empty()) {
        push_config_state();
        set_config_file(path.c_str());
        for (int a = 0; a < KeyBindings::kActions; a++) {
            const char* name = KeyBindings::configName(static_cast<KeyBindings::Action>(a));
            if (const char* text = get_config_string(kKeys, name, nullptr)) names[a] = text;
        }
        pop_config_state();
    }
    return keys.bind(names);
}
