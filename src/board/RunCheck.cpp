/*
 * Decides whether a recording counts. admissible rejects it cheaply from its decoded header, and
 * replay runs it through the headless game and compares the outcome. inChild runs such work in a
 * forked child under processor and clock limits. The child returns its verdict over a pipe, packed
 * as seven 8-byte numbers followed by the reason text, and the parent turns a timeout, a kill or a
 * bad exit into a refusal.
 */
#include "board/RunCheck.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "play/HeadlessGame.h"
#include "play/World.h"

namespace {
// Added to the slowest climb's ticks to give the bound that longestGame returns.
constexpr std::uint32_t kLongestReadyWait = 10 * 60 * 330;

// The verdict through the child's pipe: its numbers, then the reason.
std::vector<std::uint8_t> pack(const RunCheck::Verdict& v) {
    std::vector<std::uint8_t> out;
    for (std::int64_t n : {std::int64_t{v.verified}, std::int64_t{v.score}, std::int64_t{v.ticks},
                           std::int64_t{v.ending}, std::int64_t{v.climbed}, std::int64_t{v.checkpoints},
                           std::int64_t{v.awards}}) {
        // Each number goes out as 8 bytes, least significant first; a negative passes as its
        // two's-complement bits, so a score of -1 is eight 0xFF bytes, and unpack turns them back
        // into -1.
        for (int i = 0; i < 8; i++) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(n) >> (8 * i)));
    }
    out.insert(out.end(), v.reason.begin(), v.reason.end());
    return out;
}

bool unpack(const std::vector<std::uint8_t>& in, RunCheck::Verdict& v) {
    constexpr std::size_t kNumbers = 7;
    // Anything shorter than the seven numbers cannot be a verdict; whatever follows them is the
    // reason, which may be empty.
    if (in.size() < kNumbers * 8) return false;
    std::int64_t n[kNumbers];
    for (std::size_t k = 0; k < kNumbers; k++) {
        std::uint64_t u = 0;
        for (int i = 0; i < 8; i++) u |= static_cast<std::uint64_t>(in[k * 8 + i]) << (8 * i);
        n[k] = static_cast<std::int64_t>(u);
    }
    v.verified = n[0] != 0;
    v.score = static_cast<std::int32_t>(n[1]);
    v.ticks = static_cast<std::uint32_t>(n[2]);
    v.ending = static_cast<int>(n[3]);
    v.climbed = static_cast<int>(n[4]);
    v.checkpoints = static_cast<int>(n[5]);
    v.awards = static_cast<int>(n[6]);
    v.reason.assign(in.begin() + kNumbers * 8, in.end());
    return true;
}

RunCheck::Verdict refused(std::string reason) {
    RunCheck::Verdict v;
    v.reason = std::move(reason);
    return v;
}
}  // namespace

std::uint32_t RunCheck::longestGame(int difficulty) {
    return static_cast<std::uint32_t>(World::slowestClimbTicks(difficulty)) + kLongestReadyWait;
}

std::string RunCheck::admissible(const std::vector<std::uint8_t>& bytes, std::uint64_t dataDigest,
                                 Recording& recording) {
    // The checks run cheapest first, and the decoded recording is left in the caller's object for
    // the replay.
    const std::string problem = Recording::decode(bytes, recording);
    if (!problem.empty()) return "its recording is " + problem;
    if (recording.format != Recording::kFormat)
        return "it was recorded in format " + std::to_string(recording.format) + ", and the board takes format " +
               std::to_string(Recording::kFormat);
    if (recording.dataDigest != dataDigest) return "it was played with another data file";
    if (recording.ticks > longestGame(recording.difficulty))
        return "it is longer than any game can be (" + std::to_string(recording.ticks) + " ticks)";
    return "";
}

RunCheck::Verdict RunCheck::replay(const Recording& recording) {
    const HeadlessGame::Replayed r = HeadlessGame::replay(recording);
    if (r.outcome != PlayTape::kReached) {
        // Apart only at its very end: the world ran as recorded, but its
        // last claims do not hold.
        if (r.apartTick == recording.ticks && r.ticks == recording.ticks && r.score != recording.score)
            return refused("it replays to a score of " + std::to_string(r.score) + ", not " +
                           std::to_string(recording.score));
        return refused("it replays differently from tick " + std::to_string(r.apartTick));
    }
    Verdict v;
    v.verified = true;
    v.score = r.score;
    v.ticks = r.ticks;
    v.ending = r.ending;
    v.climbed = r.climbed;
    v.checkpoints = r.checkpoints;
    // The five award flags become bits, so awards 0 and 2 give 0b101, that is 5.
    for (int k = 0; k < 5; k++) v.awards |= (r.awards[k] ? 1 : 0) << k;
    return v;
}

RunCheck::Verdict RunCheck::replayApart(const Recording& recording, int cpuSeconds) {
    return inChild([&recording] { return replay(recording); }, cpuSeconds);
}

RunCheck::Verdict RunCheck::inChild(const std::function<Verdict()>& work, int cpuSeconds) {
    int fds[2];
    // O_CLOEXEC keeps the pipe ends out of any program that a thread starts with exec.
    if (pipe2(fds, O_CLOEXEC) != 0) return refused("the board could not replay it now");
    // Read before fork so the child can tell whether its parent died before the death signal was
    // set; in that case getppid no longer returns this pid.
    const pid_t board = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return refused("the board could not replay it now");
    }
    if (pid == 0) {
        close(fds[0]);
        // A replay whose board is gone has nobody to tell, and must not keep
        // what the board held (its folder's lock) from a board started anew.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != board) _exit(1);
        // The soft limit sends SIGXCPU after cpuSeconds of processor time, and the hard limit
        // sends SIGKILL one second later. A core limit of zero keeps a crashing replay from
        // writing a core file.
        const rlimit cpu{static_cast<rlim_t>(cpuSeconds), static_cast<rlim_t>(cpuSeconds) + 1};
        const rlimit core{0, 0};
        setrlimit(RLIMIT_CPU, &cpu);
        setrlimit(RLIMIT_CORE, &core);
        // Requests come first: a replay takes only the processor time that
        // nothing else wants.
        const sched_param idle{};
        sched_setscheduler(0, SCHED_IDLE, &idle);
        // The _exit calls end the child without running atexit handlers or flushing the stdio
        // buffers it copied from the parent.
        const std::vector<std::uint8_t> out = pack(work());
        std::size_t sent = 0;
        while (sent < out.size()) {
            const ssize_t n = write(fds[1], out.data() + sent, out.size() - sent);
            // An interrupted write is retried; any other failure ends the child with status 1,
            // which the parent reports as a failed replay.
            if (n <= 0 && errno != EINTR) _exit(1);
            if (n > 0) sent += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    // The parent closes its write end so that read sees end of file once the child has exited or
    // closed its own end.
    close(fds[1]);
    std::vector<std::uint8_t> answer;
    bool late = false;
    // The clock deadline is three times the processor limit: with cpuSeconds 5, the parent waits
    // at most 15 seconds, which also covers a child that waits without using the processor.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3 * cpuSeconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            late = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        // A poll timeout comes back here, and the next pass finds the deadline passed.
        if (ready <= 0) continue;
        std::uint8_t chunk[4096];
        const ssize_t n = read(fds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // A read of 0 is end of file: the child has written everything and exited, or has died.
        if (n <= 0) break;
        answer.insert(answer.end(), chunk, chunk + n);
    }
    close(fds[0]);
    if (late) kill(pid, SIGKILL);
    int status = 0;
    // The child is reaped even after the kill, so it does not linger as a zombie.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    Verdict v;
    // SIGKILL counts as too long whether it came from the hard CPU limit or from the kill above.
    if (late || (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL)))
        return refused("its replay took longer than the board allows");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !unpack(answer, v))
        return refused("its replay failed");
    return v;
}
