/*
 * Implements Turns with emscripten fibers on a single thread. start captures the director's
 * running context, builds a game fiber over a 1 MiB stack and swaps into it; after that, toGame
 * and toDirector swap between the two. The game's code runs inside entry, which sets gameEnded
 * once it returns.
 */
#include <emscripten/fiber.h>

#include <vector>

#include "Turns.h"

// emscripten's fibers, which unwind and rewind the stack as the page's
// waits do (ASYNCIFY).
struct Turns::Strand {
    static constexpr std::size_t kStackBytes = 1 << 20;
    emscripten_fiber_t director;
    emscripten_fiber_t game;
    std::vector<char> directorRewind = std::vector<char>(kStackBytes);
    std::vector<char> gameStack = std::vector<char>(kStackBytes);
    std::vector<char> gameRewind = std::vector<char>(kStackBytes);
    std::function<void()> run;
    bool gameEnded = false;

    static void entry(void* self) {
        auto* s = static_cast<Strand*>(self);
        s->run();
        s->gameEnded = true;
        // Swapping back keeps entry from returning, and toGame never swaps to this fiber again
        // once gameEnded is set.
        emscripten_fiber_swap(&s->game, &s->director);
    }
};

Turns::Turns() : strand(new Strand) {}

Turns::~Turns() = default;

void Turns::start(std::function<void()> game) {
    Strand& s = *strand;
    s.run = std::move(game);
    // The director's fiber comes from the running context, so every swap back resumes the director
    // right here.
    emscripten_fiber_init_from_current_context(&s.director, s.directorRewind.data(), s.directorRewind.size());
    emscripten_fiber_init(&s.game, Strand::entry, &s, s.gameStack.data(), s.gameStack.size(),
                          s.gameRewind.data(), s.gameRewind.size());
    emscripten_fiber_swap(&s.director, &s.game);
}

void Turns::toGame() {
    if (!strand->gameEnded) emscripten_fiber_swap(&strand->director, &strand->game);
}

void Turns::toDirector() { emscripten_fiber_swap(&strand->game, &strand->director); }

bool Turns::ended() const { return strand->gameEnded; }

// The game fiber has swapped back for the last time once ended() holds, so there is nothing left
// to wait for.
void Turns::join() {}
