#include "platform/SafeSave.h"

#include <cerrno>
#include <cstdio>

#include "Page.h"

// The page's files live in memory; what the player keeps is copied into the
// browser's storage once it stands in place.
bool platform::flushToDisk(std::FILE*) { return true; }

int platform::moveOver(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return errno;
    return wobbin_page_keep_files();
}
