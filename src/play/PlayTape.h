#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "play/Recording.h"
#include "play/TickInput.h"

// Records the next game played into a file, or replays a recorded one,
// through the real play loop. The play loop asks it for each tick's input
// and tells it the ready state's keys, the pause screen and the end; a
// recording notes them, a replay hands back the recorded ones and checks the
// world against the recorded digests as it goes.
class PlayTape {
public:
    enum Mode { kRecord, kReplay };
    enum Outcome {
        kUnderWay,  // nothing recorded yet, or the replay runs
        kWritten,   // the recording is in its file
        kNotWritten,
        kKept,      // the recording is done, kept in memory (no file named)
        kReached,  // the replay came to the recorded end
        kApart,    // the replay went apart from the recording at apartTick
        kStopped,  // the viewer left the replay
    };
    // The ready state's keys at the end of a pass.
    static constexpr int kStart = 1;
    static constexpr int kLeave = 2;
    // A replay shows a pause for as long as it lasted, but two seconds at most.
    static constexpr std::uint32_t kLongestPauseShown = 660;

    PlayTape(Mode mode, std::string path, Recording recording = {});

    bool replaying() const { return mode == kReplay; }
    // The game began and has ended (or the replay went apart or was left).
    bool over() const { return outcome != kUnderWay; }

    // A game begins. A recording notes the seed (its own, when it has one)
    // and settings; a replay puts its own in place. The seed to use.
    std::uint32_t begin(std::uint32_t freshSeed);
    // The world is reset for it: the first digest.
    void ready();
    // This tick's input: the live one, noted; or the recorded one.
    TickInput tickInput(TickInput live);
    // A tick ran to its end. False once a replay has gone apart.
    bool tickEnded();
    // In a replay a pass ends where a recorded event of the ready state
    // sits, so it comes after the same tick as it did.
    bool passEnds() const;
    // The ready state's keys (kStart, kLeave) at the end of a pass: noted,
    // or the recorded ones. `ready`: the game is in the ready state.
    int passKeys(bool ready, int live);
    // The pause screen of a recording: how long it stayed, how it ended.
    void paused(std::uint32_t pausedTicks, bool quit);
    // The pause screen of a replay: the recorded one of this tick. False
    // (the replay went apart) when there is none.
    bool recordedPause(std::uint32_t& pausedTicks, bool& quit);
    // The viewer left the replay.
    void stop();
    // The game ended (a Recording::Ending): a recording is written and
    // announced, a replay is checked against the recorded end.
    void end(int ending);

    // After the run: says how a replay ended (a recording said so as it was
    // written); the exit status.
    int report() const;

    Mode mode;
    // The recording's file; none keeps it in memory.
    std::string path;
    // The seed a recording plays on, when it is given one (a board's
    // ticket's); else the fresh one.
    std::optional<std::uint32_t> seed;
    // A written recording is announced on stdout (not by the tool that
    // records the test games, which writes many).
    bool announces = true;
    // A replay shows each pause for as long as it lasted (shortened);
    // replayed with nobody watching, pauses take no time.
    bool showsPauses = true;
    Recording recording;
    Outcome outcome = kUnderWay;
    std::uint32_t ticks = 0;  // ticks begun
    std::uint32_t apartTick = 0;

private:
    void apart(std::uint32_t tick);
    // Notes the world digest, or checks it against the recorded one.
    void takeDigest();
    // The next recorded event sits at the ticks run so far (and is one of
    // the ready state's, when asked).
    bool eventDue(bool passLevelOnly) const;

    bool begun = false;
    std::size_t run = 0;  // replay: the run being read
    std::uint32_t runTicks = 0;  // ticks read from it
    std::size_t event = 0;  // replay: the next event
    std::size_t digest = 0;  // replay: the next digest
};
