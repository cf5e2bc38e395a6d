#pragma once

#include <allegro.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/Input.h"

// Scripted key states for the game's waits: steps run at numbered polls,
// counted from 0. Once its last step (or its end) has passed, a script allows
// only a few more polls: a wait or loop still polling after them would never
// end, and the poll throws.
class KeyScript {
public:
    static constexpr int kPollsAfterTheEnd = 200;

    KeyScript() = default;
    ~KeyScript() { input::setScript({}); }
    KeyScript(const KeyScript&) = delete;
    KeyScript& operator=(const KeyScript&) = delete;

    KeyScript& at(int poll, std::function<void()> step) {
        steps[poll].push_back(std::move(step));
        return end(poll);
    }
    KeyScript& down(int poll, std::initializer_list<int> keys) {
        return at(poll, [v = std::vector<int>(keys)] { for (int k : v) key[k] = 1; });
    }
    KeyScript& up(int poll, std::initializer_list<int> keys) {
        return at(poll, [v = std::vector<int>(keys)] { for (int k : v) key[k] = 0; });
    }
    // Runs at every poll, before that poll's own steps.
    KeyScript& everyPoll(std::function<void()> step) {
        every = std::move(step);
        return *this;
    }
    // The script goes on to this poll even where it has no step there.
    KeyScript& end(int poll) {
        last = std::max(last, poll);
        return *this;
    }
    KeyScript& install() {
        input::setScript([this] {
            if (polls > last + kPollsAfterTheEnd)
                throw std::runtime_error(
                    "the key script ran out: poll " + std::to_string(polls) + " comes " +
                    std::to_string(kPollsAfterTheEnd) + " polls after its end at poll " +
                    std::to_string(last) + ", so a wait or loop of the game never ended");
            if (every) every();
            if (auto it = steps.find(polls); it != steps.end())
                for (auto& step : it->second) step();
            polls++;
        });
        return *this;
    }

    int polls = 0;

private:
    int last = -1;  // the last poll the script reaches
    std::function<void()> every;
    std::map<int, std::vector<std::function<void()>>> steps;
};
