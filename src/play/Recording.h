#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One recorded game as its replay file holds it: the seed and the settings
// it started from, the input of every tick, the play loop's events, world
// digests along the way and how it ended. The file format is written out in
// the README; encode and decode are its only writer and reader.
struct Recording {
    // Format 2 adds the data file's mark; format 1 files still replay.
    static constexpr std::uint16_t kFormat = 2;
    // A world digest every second of play, so a replay that goes apart is
    // caught within a second of where it did.
    static constexpr std::uint32_t kDigestTicks = 330;

    // Ticks in a row with the same input (TickInput bits).
    struct Run {
        std::uint16_t bits;
        std::uint32_t ticks;
    };

    enum EventKind : std::uint8_t {
        START = 1,       // ENTER or button 0 in the ready state, after `tick` ticks
        LEAVE = 2,       // ESC in the ready state after `tick` ticks: the game ends
        PAUSE = 3,       // the pause screen opened in tick `tick`; play went on
        PAUSE_QUIT = 4,  // the same, but the player quit: the game ends
    };
    struct Event {
        EventKind kind;
        std::uint32_t tick;
        std::uint32_t pausedTicks;  // how long the pause screen stayed (pauses only)
    };

    enum Ending : std::uint8_t { DIED = 1, SURFACED = 2, QUIT = 3 };

    std::uint16_t format = kFormat;  // as read, and as encode writes it
    std::uint32_t seed = 0;
    // The FNV-1a hash of the data file the game was played with (format 2
    // on; 0 in a format 1 file): the sprites' sizes are part of the rules.
    std::uint64_t dataDigest = 0;
    int difficulty = 3;  // 1 Very Easy .. 4 Hard!
    int lowDetail = 0;
    int beerChallenge = 0;
    // Kept by a world reset from the game before; it changes what can hurt.
    int graceFromPower = 0;
    std::vector<Run> runs;
    std::vector<Event> events;
    std::vector<std::uint32_t> digests;  // after 0, 330, 660, ... ticks
    int ending = 0;
    std::uint32_t ticks = 0;
    std::int32_t score = 0;
    std::uint32_t checkpointsPassed = 0;
    std::uint64_t finalDigest = 0;

    // Appends one tick's input.
    void addInput(std::uint16_t bits);
    // The number of digests a game of these ticks and this ending has: one
    // per kDigestTicks ticks run to their end, counting the start.
    std::size_t expectedDigests() const;

    std::vector<std::uint8_t> encode() const;
    // Reads a file's bytes into `out`: an empty string when they hold a
    // recording this game can replay, else what is wrong, in a few words.
    static std::string decode(const std::vector<std::uint8_t>& bytes, Recording& out);

    // The file itself: an empty string, or what went wrong.
    std::string save(const std::string& path) const;
    // Whether a file can be written there, before a game is played into it
    // (an existing file is left as it is).
    static std::string canSave(const std::string& path);
    static std::string load(const std::string& path, Recording& out);
};
