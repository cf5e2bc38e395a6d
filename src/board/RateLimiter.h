#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

// How often each client may ask for something, kept in memory only: a
// bucket of `burst` requests a client address, refilled at `perMinute`.
// The board writes no address anywhere.
class RateLimiter {
public:
    RateLimiter(double perMinute, double burst) : perMinute(perMinute), burst(burst) {}

    // True when the client may go on; else `retryAfter` says in how many
    // seconds it may.
    bool allow(const std::string& client, int& retryAfter);

private:
    struct Bucket {
        double tokens;
        std::chrono::steady_clock::time_point at;
    };
    // Full buckets are forgotten, so the map holds only recent clients.
    void forgetFull(std::chrono::steady_clock::time_point now);

    double perMinute;
    double burst;
    std::mutex lock;
    std::unordered_map<std::string, Bucket> buckets;
    std::chrono::steady_clock::time_point lastSweep{};
};
