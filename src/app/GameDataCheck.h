#pragma once

#include <allegro.h>

#include <cstddef>
#include <cstdint>
#include <string>

// Allegro's datafile loader trusts every count and size it reads, so a
// damaged file makes it read past its buffers or allocate nonsense and
// crash. These checks walk the file's structure against its length first:
// the magic numbers, the object count, each object's property chunks and
// header, each size, and inside pictures and fonts the dimensions that
// decide how much the loader reads. Each object must also be of the type the
// entry table expects. Damage that only changes pixels, glyph bits or sound
// bytes passes; the sound layer copes with damaged sounds itself.
//
// Both return an empty string when the loader can be given the file, else a
// short description of the first problem found.
std::string checkGameDataImage(const unsigned char* image, std::size_t length);
// The file's check also gives the hash of its bytes (gameDataDigest).
std::string checkGameDataFile(const std::string& path, std::uint64_t* digest = nullptr);

// The game's one way to load its data file: the checks above, Allegro's
// loader, then the entry table's checks. nullptr with `problem` set when the
// file cannot be read, is damaged or does not match the table.
DATAFILE* loadGameData(const std::string& path, std::string& problem);
