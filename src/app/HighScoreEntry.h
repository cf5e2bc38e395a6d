#pragma once

// One row of the high-score table: 40 bytes in the file, in this order.
struct HighScoreEntry {
    char name[16] = {};  // up to 15 characters; byte 15 is always 0
    int score = 0;
    int awards[5] = {};  // KING, CAPTAIN PLANET, BIG BOY, MARTIAL ARTS, OPPORTUNITY
};
