#pragma once

#include <functional>
#include <memory>

// Two strands of code that take turns, only one running at a time: the
// director's, which starts the other, and the game's. On a desktop the game
// runs on a thread of its own; in a page, which has no threads, on a fiber.
class Turns {
public:
    Turns();
    ~Turns();
    Turns(const Turns&) = delete;
    Turns& operator=(const Turns&) = delete;

    // The director starts the game's strand and waits until it hands over.
    void start(std::function<void()> game);
    // The director gives the game its turn and waits until it hands back.
    void toGame();
    // The game hands the turn back and waits for its next.
    void toDirector();
    // Whether the game's strand has returned.
    bool ended() const;
    // Waits for the ended game's strand to be gone.
    void join();

private:
    struct Strand;
    std::unique_ptr<Strand> strand;
};
