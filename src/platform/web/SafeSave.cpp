#include "platform/SafeSave.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "Page.h"

// The page's files live in memory; once a file stands in place, its folder
// is kept in the browser's storage, whole (the settings Allegro wrote into
// wobbin.cfg with it).
bool platform::flushToDisk(std::FILE*) { return true; }

int platform::moveOver(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return errno;
    return wobbin_page_keep_folder(std::filesystem::path(to).parent_path().c_str());
}

int platform::removeKept(const std::string& path) {
    if (std::remove(path.c_str()) != 0) return errno;
    return wobbin_page_keep_folder(std::filesystem::path(path).parent_path().c_str());
}
