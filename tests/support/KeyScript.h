#pragma once

#include <allegro.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/Input.h"

// Scripted key states for the game's waits: steps run at numbered polls,
// counted from 0. A poll beyond the limit means a wait would never end.
class KeyScript {
public:
    explicit KeyScript(int limit = 20000) : limit(limit) {}
    ~KeyScript() { input::setScript({}); }
    KeyScript(const KeyScript&) = delete;
    KeyScript& operator=(const KeyScript&) = delete;

    KeyScript& at(int poll, std::function<void()> step) {
        steps[poll].push_back(std::move(step));
        return *this;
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
    KeyScript& install() {
        input::setScript([this] {
            if (polls >= limit) throw std::runtime_error("a wait outlasted its script");
            if (every) every();
            if (auto it = steps.find(polls); it != steps.end())
                for (auto& step : it->second) step();
            polls++;
        });
        return *this;
    }

    int polls = 0;

private:
    int limit;
    std::function<void()> every;
    std::map<int, std::vector<std::function<void()>>> steps;
};
