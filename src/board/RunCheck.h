#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "play/Recording.h"

// Whether a recorded game counts: it replays, with the game's own code and
// the data file the board serves, to the score, ticks, ending and every
// digest it records. A bot's game replays too: a run that counts is one
// that happened, not one a person played.
class RunCheck {
public:
    struct Verdict {
        bool verified = false;
        std::string reason;  // why not
        std::int32_t score = 0;
        std::uint32_t ticks = 0;
        int ending = 0;
        int climbed = 0;
        int checkpoints = 0;
        int awards = 0;  // bit k: award k
    };

    // The most ticks a recording may hold: the slowest climb of its level
    // and a wait of ten minutes in the ready state.
    static std::uint32_t longestGame(int difficulty);
    // Refused before it is queued: damaged, of another format or data file,
    // or longer than any game. Empty when it may be replayed.
    static std::string admissible(const std::vector<std::uint8_t>& bytes, std::uint64_t dataDigest,
                                  Recording& recording);
    // Replays it here (after HeadlessGame::start).
    static Verdict replay(const Recording& recording);
    // Replays it in a child process with at most `cpuSeconds` of the
    // processor and three times that of the clock: a recording that would
    // hang or crash the replay harms only that child.
    static Verdict replayApart(const Recording& recording, int cpuSeconds);
    // The same for any work (a test's stand-in for a replay that hangs or
    // crashes).
    static Verdict inChild(const std::function<Verdict()>& work, int cpuSeconds);
};
