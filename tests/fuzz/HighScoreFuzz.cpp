// The high-score file: whatever it holds, the table loaded from it draws on
// the high-score screen, and the name entry's qualification finds new scores
// a place and makes room for them without losing the entries below.
#include <allegro.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "app/Display.h"
#include "app/Game.h"
#include "app/GameData.h"
#include "app/GameDataCheck.h"
#include "sound/SoundBank.h"

namespace {
constexpr int kPlaces = HighScoreTable::kPlaces;

// What a fresh install holds before its file is read.
void freshTable() {
    for (int i = 0; i < kPlaces; i++) game.highScores[i] = HighScoreEntry();
    game.beerRecordScore = 1000;
    std::memset(game.beerRecordName, 0, sizeof game.beerRecordName);
    std::strcpy(game.beerRecordName, "Quorran the Great");
    game.difficulty = 0;
    game.lowDetail = 0;
    soundBank.mode = 1;
    beerUnlocked = 0;
}

bool sameEntry(const HighScoreEntry& a, const HighScoreEntry& b) {
    return std::strcmp(a.name, b.name) == 0 && a.score == b.score &&
           std::memcmp(a.awards, b.awards, sizeof a.awards) == 0;
}

// A new score as the name entry files it: its place, the entries from there
// one place down, the new one in the place.
void enter(int score) {
    HighScoreEntry before[kPlaces];
    for (int i = 0; i < kPlaces; i++) before[i] = game.highScores[i];
    const int place = game.highScores.placeFor(score);
    if (place == HighScoreTable::kNoPlace) {
        for (const HighScoreEntry& e : before) fuzz::require(score < e.score, "a score that reaches a place gets one");
        return;
    }
    for (int i = 0; i < place; i++) fuzz::require(score < before[i].score, "a new score goes in the first place it reaches");
    fuzz::require(score >= before[place].score, "a new score reaches its place");
    game.highScores.moveDown(place);
    for (int i = 0; i < kPlaces; i++) {
        const HighScoreEntry& now = game.highScores[i];
        fuzz::require(now.name[15] == 0, "a moved name stays ended");
        if (i != place)
            fuzz::require(sameEntry(now, before[i < place ? i : i - 1]), "the entries around a new one keep their order");
    }
    HighScoreEntry& e = game.highScores[place];
    std::memset(e.name, 0, sizeof e.name);
    std::strcpy(e.name, "WWWWWWWWWWWWWWW");  // a full name of wide letters
    e.score = score;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startHeadlessAllegro();
    std::string problem;
    gameData = loadGameData(WOBBIN_DATA_FILE, problem);
    if (!gameData) {
        std::fprintf(stderr, "the data file %s cannot be used: %s\n", WOBBIN_DATA_FILE, problem.c_str());
        std::exit(2);
    }
    display.loadSprites();
    game.buffer = create_bitmap(800, 600);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    freshTable();
    game.readHighScores(data, size);
    game.settleSettings();
    for (int i = 0; i < kPlaces; i++) fuzz::require(game.highScores[i].name[15] == 0, "a loaded name is ended");
    fuzz::require(std::memchr(game.beerRecordName, 0, sizeof game.beerRecordName) != nullptr,
                  "the loaded record name is ended");
    fuzz::require(game.difficulty >= 1 && game.difficulty <= 4 && game.lowDetail >= 0 && game.lowDetail <= 1 &&
                      soundBank.mode >= 0 && soundBank.mode <= 2,
                  "the loaded settings are settled in range");
    clear_bitmap(game.buffer);
    game.drawHighScoreTable();

    // The tenth place's score always qualifies; the lowest number only
    // where the table holds it.
    enter(game.highScores[kPlaces - 1].score);
    fuzz::require(game.highScores.placeFor(game.highScores[kPlaces - 1].score) != HighScoreTable::kNoPlace,
                  "the last entry's score qualifies");
    enter(INT_MIN);
    game.drawHighScoreTable();
    return 0;
}
