#pragma once

#include "app/HighScoreEntry.h"

// Ten records, best first; among equal scores the newer stands above.
class HighScoreTable {
public:
    static constexpr int kPlaces = 10;
    static constexpr int kNoPlace = -1;

    HighScoreTable();
    ~HighScoreTable();
    HighScoreTable(const HighScoreTable&) = delete;
    HighScoreTable& operator=(const HighScoreTable&) = delete;

    HighScoreEntry& operator[](int place) { return *entries[place]; }
    const HighScoreEntry& operator[](int place) const { return *entries[place]; }

    // The place a new score takes: the first whose score it reaches, so an
    // equal score goes above the older one; kNoPlace when it reaches none.
    int placeFor(int score) const;
    // Opens place p for a new entry: places p..8 move one down, place 9 is lost.
    void moveDown(int place);
    // Frees the records; called by the shutdown.
    void release();

private:
    HighScoreEntry* entries[kPlaces];
};
