#pragma once

#include <cstddef>
#include <string>

// A file written beside its place and renamed over it, so a failed write
// (a full disk, a read-only folder) never loses what was there.
class SafeFile {
public:
    // 0 or an errno value.
    static int write(const std::string& path, const void* bytes, std::size_t size);
};
