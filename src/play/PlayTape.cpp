/*
 * Runs one game's recording or replay as the play loop reports to it. begin fixes the seed and
 * settings and ready takes the first digest; each tick then draws its input through tickInput and
 * closes with tickEnded, which notes or checks a digest every Recording::kDigestTicks ticks.
 * passEnds and passKeys keep the ready state's keys at the same tick count, paused and
 * recordedPause cover the pause screen, and end seals the game. In a replay, run, runTicks, event
 * and digest are cursors into the recording that advance with ticks. Any mismatch calls apart,
 * which fixes outcome at the first tick found; after that a recording passes live input through
 * unnoted and a replay hands back nothing.
 */
#include "play/PlayTape.h"

#include <cstdio>
#include <utility>

#include "app/Game.h"
#include "app/GameData.h"
#include "play/World.h"
#include "play/WorldDigest.h"

namespace {
// START and LEAVE are taken at the end of a pass in the ready state; the pause kinds are taken
// inside a tick, so eventDue can ask for the first kind only.
bool passLevel(int kind) { return kind == Recording::START || kind == Recording::LEAVE; }
}  // namespace

PlayTape::PlayTape(Mode mode, std::string path, Recording recording)
    : mode(mode), path(std::move(path)), recording(std::move(recording)) {}

std::uint32_t PlayTape::begin(std::uint32_t freshSeed) {
    begun = true;
    Recording& r = recording;
    // A recording starts from an empty Recording, so nothing from an earlier game stays in it; the
    // seed is the given one when set, else the caller's fresh one.
    if (mode == kRecord) {
        r = Recording{};
        r.seed = seed.value_or(freshSeed);
        r.dataDigest = gameDataDigest;
        r.difficulty = game.difficulty;
        r.lowDetail = game.lowDetail;
        r.beerChallenge = game.beerActive;
        r.graceFromPower = world.graceFromPower;
        return r.seed;
    }
    // A replay overwrites the game's settings with the recorded ones, so the same seed builds the
    // same world.
    game.difficulty = r.difficulty;
    game.lowDetail = r.lowDetail;
    game.beerActive = r.beerChallenge;
    world.graceFromPower = r.graceFromPower;
    return r.seed;
}

void PlayTape::ready() { takeDigest(); }

// The low half of the world digest: plenty to tell two worlds apart.
void PlayTape::takeDigest() {
    const auto digestNow = static_cast<std::uint32_t>(worldDigest());
    if (mode == kRecord) {
        recording.digests.push_back(digestNow);
        return;
    }
    // Digests past the recorded count are not checked here; end compares the count consumed with
    // the recorded count.
    if (digest < recording.digests.size() && recording.digests[digest++] != digestNow) apart(ticks);
}

TickInput PlayTape::tickInput(TickInput live) {
    // Once the game has ended or gone apart, a recording still passes the live input on and a
    // replay hands back empty input.
    if (!begun || outcome != kUnderWay) return mode == kRecord ? live : TickInput{};
    if (mode == kRecord) {
        ticks++;
        recording.addInput(live.bits);
        return live;
    }
    // An event the last tick or pass should have taken was not taken.
    if (event < recording.events.size() && recording.events[event].tick <= ticks)
        apart(recording.events[event].tick);
    // ticks counts ticks begun, so the check above compares an event's tick with the ticks already
    // run.
    ticks++;
    if (run == recording.runs.size()) {
        apart(recording.ticks);  // the recorded game had ended by now
        return TickInput{};
    }
    TickInput input;
    input.bits = recording.runs[run].bits;
    // Run-length reading: for a run of 3 ticks, three calls return its bits, and the third moves
    // to the next run and resets runTicks.
    if (++runTicks == recording.runs[run].ticks) {
        run++;
        runTicks = 0;
    }
    return input;
}

bool PlayTape::tickEnded() {
    // The digest comes after a completed tick whose count is a multiple of kDigestTicks; with the
    // one taken in ready this gives 1 + completed / kDigestTicks digests.
    if (begun && outcome == kUnderWay && ticks % Recording::kDigestTicks == 0) takeDigest();
    return outcome != kApart;
}

bool PlayTape::eventDue(bool passLevelOnly) const {
    if (event >= recording.events.size()) return false;
    const Recording::Event& e = recording.events[event];
    // An event whose tick equals the ticks run so far belongs between that tick and the next.
    return e.tick == ticks && (!passLevelOnly || passLevel(e.kind));
}

// The play loop stops running ticks while a recorded START or LEAVE is due, so passKeys meets it
// at the same tick count it was recorded at.
bool PlayTape::passEnds() const { return mode == kReplay && outcome == kUnderWay && eventDue(true); }

int PlayTape::passKeys(bool isReady, int live) {
    if (!begun || outcome != kUnderWay) return mode == kRecord ? live : 0;
    if (mode == kRecord) {
        // Each key is stamped with the ticks begun so far.
        if (live & kStart) recording.events.push_back({Recording::START, ticks, 0});
        if (live & kLeave) recording.events.push_back({Recording::LEAVE, ticks, 0});
        return live;
    }
    int keys = 0;
    // Every due ready-state event is taken; one that is due while the game is not in the ready
    // state means the replay has gone apart, and its keys are then withheld.
    while (eventDue(true)) {
        keys |= recording.events[event++].kind == Recording::START ? kStart : kLeave;
        if (!isReady) apart(ticks);
    }
    return isReady ? keys : 0;
}

void PlayTape::paused(std::uint32_t pausedTicks, bool quit) {
    if (!begun || outcome != kUnderWay) return;
    // pausedTicks is kept only for display; the replay does not spend game ticks on it.
    recording.events.push_back({quit ? Recording::PAUSE_QUIT : Recording::PAUSE, ticks, pausedTicks});
}

bool PlayTape::recordedPause(std::uint32_t& pausedTicks, bool& quit) {
    if (outcome != kUnderWay) return false;
    // A replayed pause needs the next event to be a pause stamped at this very tick.
    if (!eventDue(false) || passLevel(recording.events[event].kind)) {
        apart(ticks);
        return false;
    }
    const Recording::Event& e = recording.events[event++];
    pausedTicks = e.pausedTicks;
    quit = e.kind == Recording::PAUSE_QUIT;
    return true;
}

void PlayTape::stop() {
    // A reached or apart outcome is kept; leaving only marks a replay still under way.
    if (outcome == kUnderWay) outcome = kStopped;
}

void PlayTape::end(int ending) {
    // Only the first end counts; later calls change nothing.
    if (!begun || outcome != kUnderWay) return;
    Recording& r = recording;
    if (mode == kRecord) {
        r.ending = ending;
        r.ticks = ticks;
        r.score = world.score;
        r.checkpointsPassed = static_cast<std::uint32_t>(world.checkpointsPassed);
        r.finalDigest = worldDigest();
        // An empty path keeps the recording in memory and reports it as kKept.
        if (path.empty()) {
            outcome = kKept;
            return;
        }
        const std::string failure = r.save(path);
        outcome = failure.empty() ? kWritten : kNotWritten;
        // Said at once: the game goes on to its end screens.
        if (outcome == kWritten && announces)
            std::printf("recorded %s: score %d, %u ticks\n", path.c_str(), r.score, r.ticks);
        else if (outcome == kNotWritten)
            std::fprintf(stderr, "wobbin: cannot write %s: %s\n", path.c_str(), failure.c_str());
        std::fflush(stdout);
        return;
    }
    // A replay is reached only if the ending, length, score, checkpoints and final digest all
    // match and every recorded event and digest was used.
    const bool same = ending == r.ending && ticks == r.ticks && world.score == r.score &&
                      static_cast<std::uint32_t>(world.checkpointsPassed) == r.checkpointsPassed &&
                      worldDigest() == r.finalDigest && event == r.events.size() &&
                      digest == r.digests.size();
    // On a mismatch the earlier of the two lengths is reported: a replay ending at tick 500 of a
    // 620-tick recording goes apart at 500.
    if (same)
        outcome = kReached;
    else
        apart(ticks < r.ticks ? ticks : r.ticks);
}

void PlayTape::apart(std::uint32_t tick) {
    // The first divergence wins, so apartTick names where the two worlds first parted.
    if (outcome != kUnderWay) return;
    outcome = kApart;
    apartTick = tick;
}

// The return value is the exit status: 1 for an unwritten recording or a replay that went apart,
// else 0.
int PlayTape::report() const {
    const Recording& r = recording;
    switch (outcome) {
    case kWritten:
    case kKept:
        return 0;
    case kNotWritten:
        return 1;
    case kReached:
        std::printf("replayed %s: score %d, %u ticks\n", path.c_str(), r.score, r.ticks);
        return 0;
    case kApart:
        std::fprintf(stderr, "wobbin: the replay of %s went apart at tick %u\n", path.c_str(), apartTick);
        return 1;
    case kStopped:
        std::printf("left the replay of %s at tick %u of %u\n", path.c_str(), ticks, r.ticks);
        return 0;
    case kUnderWay:
        break;
    }
    // A recording still under way means begin was never reached.
    if (mode == kRecord) std::fprintf(stderr, "wobbin: no game was played; %s was not written\n", path.c_str());
    return 0;
}
