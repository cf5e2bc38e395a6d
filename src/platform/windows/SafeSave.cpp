/*
 * Makes a saved file last: flushes the Windows buffers behind a C stream, then moves the new file
 * over the old one, turning Windows errors into errno values.
 */
#include "platform/SafeSave.h"

#include <cerrno>

#include <io.h>
#include <windows.h>

bool platform::flushToDisk(std::FILE* f) {
    const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)));
    return h != INVALID_HANDLE_VALUE && FlushFileBuffers(h);
}

// rename() on Windows will not replace a file that exists.
int platform::moveOver(const std::string& from, const std::string& to) {
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    // Any error without a case here becomes EIO.
    switch (GetLastError()) {
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return EACCES;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ENOENT;
        case ERROR_DISK_FULL:
            return ENOSPC;
        default:
            return EIO;
    }
}

// remove sets errno, which is returned as it is.
int platform::removeKept(const std::string& path) { return std::remove(path.c_str()) == 0 ? 0 : errno; }
