// high.dat (where GameFiles puts it): 439 bytes, no header, every integer
// 32-bit little-endian.
//   0  ten 40-byte records (name 16, score 4, five award flags 4 each)
// 400  beerUnlocked   404 difficulty   408 sound mode   412 lowDetail
// 416  beerRecordScore   420 first 15 bytes of beerRecordName   435 windowed
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/Display.h"
#include "app/Game.h"
#include "app/GameFiles.h"
#include "app/SafeFile.h"
#include "platform/Console.h"
#include "platform/PlayerFolders.h"
#include "platform/SafeSave.h"
#include "sound/SoundBank.h"

namespace {
constexpr const char* kDefaultRecordName = "Quorran the Great";
constexpr int kFileSize = 439;
constexpr int kRecordNameBytes = 15;

void putInt(unsigned char* p, int value) {
    unsigned v = static_cast<unsigned>(value);
    for (int i = 0; i < 4; i++) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

int getInt(const unsigned char* p) {
    unsigned v = 0;
    for (int i = 0; i < 4; i++) v |= static_cast<unsigned>(p[i]) << (8 * i);
    return static_cast<int>(v);
}

// The file image of everything the file holds, as it stands in memory.
void encode(const Game& g, unsigned char* image) {
    for (int i = 0; i < HighScoreTable::kPlaces; i++) {
        unsigned char* rec = image + 40 * i;
        std::memcpy(rec, g.highScores[i].name, 16);
        putInt(rec + 16, g.highScores[i].score);
        for (int k = 0; k < 5; k++) putInt(rec + 20 + 4 * k, g.highScores[i].awards[k]);
    }
    putInt(image + 400, beerUnlocked);
    putInt(image + 404, g.difficulty);
    putInt(image + 408, soundBank.mode);
    putInt(image + 412, g.lowDetail);
    putInt(image + 416, g.beerRecordScore);
    std::memcpy(image + 420, g.beerRecordName, kRecordNameBytes);
    putInt(image + 435, display.windowed);
}

// A name holds what the name entry types and the fonts draw; any other byte
// before its end (a damaged file) shows as '?'. Allegro reads text as UTF-8,
// and some runs of such bytes stall its text routines for ever.
void keepPrintable(char* name) {
    for (; *name; name++) {
        const auto c = static_cast<unsigned char>(*name);
        if (c < ' ' || c > '~') *name = '?';
    }
}

void decode(Game& g, const unsigned char* image) {
    for (int i = 0; i < HighScoreTable::kPlaces; i++) {
        const unsigned char* rec = image + 40 * i;
        std::memcpy(g.highScores[i].name, rec, 16);
        g.highScores[i].name[15] = 0;
        keepPrintable(g.highScores[i].name);
        g.highScores[i].score = getInt(rec + 16);
        for (int k = 0; k < 5; k++) g.highScores[i].awards[k] = getInt(rec + 20 + 4 * k);
    }
    beerUnlocked = getInt(image + 400);
    g.difficulty = getInt(image + 404);
    soundBank.mode = getInt(image + 408);
    g.lowDetail = getInt(image + 412);
    g.beerRecordScore = getInt(image + 416);
    std::memcpy(g.beerRecordName, image + 420, kRecordNameBytes);
    // The file keeps only 15 bytes of the record name. The untouched default
    // holder's name is longer than that and is kept whole; any other name is
    // ended at 15 characters, so it is not followed by the default's tail.
    if (std::memcmp(g.beerRecordName, kDefaultRecordName, kRecordNameBytes) == 0)
        std::strcpy(g.beerRecordName, kDefaultRecordName);
    else
        g.beerRecordName[kRecordNameBytes] = 0;
    keepPrintable(g.beerRecordName);
    display.windowed = getInt(image + 435);
}

// A file of another length than the table's is damaged, or was never the
// game's: the save would replace whatever it holds beyond what was read, so
// it is kept beside it first, once (the save leaves a file of the right
// length).
void keepIfDamaged(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size == kFileSize) return;
    const std::string kept = path + ".damaged";
    std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing, ec);
    const std::string found = "wobbin: " + path + " holds " + std::to_string(size) + " bytes, not " +
                              std::to_string(kFileSize);
    platform::note(ec ? found + ", and it could not be kept as " + kept + ": " + ec.message() + "\n"
                      : found + ": kept as " + kept + " before it is replaced\n");
}

}  // namespace

void Game::loadHighScores() {
    std::FILE* f = std::fopen(gameFiles.highScoreFileRead.c_str(), "rb");
    if (!f) return;
    unsigned char bytes[kFileSize];
    const std::size_t got = std::fread(bytes, 1, kFileSize, f);
    std::fclose(f);
    readHighScores(bytes, got);
}

void Game::readHighScores(const unsigned char* bytes, std::size_t size) {
    if (size == 0) return;
    // A short file fills only the bytes it reaches; every other field keeps its value.
    unsigned char image[kFileSize];
    encode(*this, image);
    std::memcpy(image, bytes, std::min<std::size_t>(size, kFileSize));
    decode(*this, image);
}

int Game::saveHighScores() {
    if (!keepsFiles) return 0;
    unsigned char image[kFileSize];
    encode(*this, image);
    const std::string& path = gameFiles.highScoreFile;
    int error = gameFiles.createHighScoreFolder ? platform::makeFoldersFor(path) : 0;
    if (!error) keepIfDamaged(path);
    if (!error) error = SafeFile::write(path, image, kFileSize);
    if (!error) return 0;
    // The game goes on, but the player learns that the scores were not kept.
    std::fprintf(stderr, "wobbin: cannot save the high scores to %s: %s\n", path.c_str(),
                 std::strerror(error));
    return 1;
}

void Game::settleSettings() {
    if (difficulty < 0 || difficulty > 4) difficulty = 4;
    // 0 means no difficulty was ever chosen (a fresh install): every score
    // would be 0 and the options label empty, so it starts on Normal.
    if (difficulty == 0) difficulty = 3;
    if (lowDetail < 0 || lowDetail > 1) lowDetail = 0;
    if (soundBank.mode < 0 || soundBank.mode > 2) soundBank.mode = 1;
}
