#pragma once

#include <cstdio>
#include <string>

// The two steps of a save that the platform does its own way: a file
// written beside the real one is put on the disk, then moved over it.
namespace platform {

// Puts what was written to the open file on the disk. False on failure.
bool flushToDisk(std::FILE* f);
// Moves the file at `from` over `to` in one step, replacing it. 0 or an
// errno value.
int moveOver(const std::string& from, const std::string& to);
// Removes a file the player kept, from where the platform keeps it too.
// 0 or an errno value.
int removeKept(const std::string& path);

}  // namespace platform
