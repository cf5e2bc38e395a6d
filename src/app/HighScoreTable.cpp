#include "app/HighScoreTable.h"

HighScoreTable::HighScoreTable() {
    for (HighScoreEntry*& e : entries) e = new HighScoreEntry();
}

HighScoreTable::~HighScoreTable() { release(); }

void HighScoreTable::release() {
    for (HighScoreEntry*& e : entries) {
        delete e;
        e = nullptr;
    }
}

int HighScoreTable::placeFor(int score) const {
    for (int i = 0; i < kPlaces; i++)
        if (score >= entries[i]->score) return i;
    return kNoPlace;
}

void HighScoreTable::moveDown(int place) {
    for (int i = kPlaces - 1; i > place; i--) {
        HighScoreEntry& to = *entries[i];
        const HighScoreEntry& from = *entries[i - 1];
        // The name is copied up to and including its terminator; the bytes
        // behind it keep what they held, as the file has always stored them.
        int c = 0;
        do {
            to.name[c] = from.name[c];
        } while (from.name[c++] != 0 && c < 16);
        to.score = from.score;
        for (int k = 0; k < 5; k++) to.awards[k] = from.awards[k];
    }
}
