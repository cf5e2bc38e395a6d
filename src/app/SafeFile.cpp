/*
 * Writes the bytes to path plus ".tmp", pushes them to disk, and only then renames that file over
 * path; any failure removes the temporary file and returns an errno value.
 */
#include "app/SafeFile.h"

#include <cerrno>
#include <cstdio>

#include "platform/SafeSave.h"

int SafeFile::write(const std::string& path, const void* bytes, std::size_t size) {
    const std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return errno;
    int error = 0;
    auto check = [&error](bool ok) {
        // Keeps only the first failure; a step that fails with errno still 0 reports EIO.
        if (!ok && !error) error = errno ? errno : EIO;
    };
    errno = 0;
    check(std::fwrite(bytes, 1, size, f) == size);
    check(std::fflush(f) == 0);
    check(platform::flushToDisk(f));
    check(std::fclose(f) == 0);
    if (!error) error = platform::moveOver(temp, path);
    if (error) std::remove(temp.c_str());
    return error;
}
