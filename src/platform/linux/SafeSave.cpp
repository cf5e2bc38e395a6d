/*
 * Saving through a replacement file: fsync flushes it, rename moves it over the old one; failures
 * return errno, success 0.
 */
#include "platform/SafeSave.h"

#include <cerrno>

#include <unistd.h>

bool platform::flushToDisk(std::FILE* f) { return fsync(fileno(f)) == 0; }

int platform::moveOver(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int platform::removeKept(const std::string& path) { return std::remove(path.c_str()) == 0 ? 0 : errno; }
