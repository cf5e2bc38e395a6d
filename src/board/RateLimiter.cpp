/*
 * Keeps a token bucket per client under one mutex. allow refills a bucket for the time that has
 * passed, spends one token, and once a minute sweeps out buckets that have filled again.
 */
#include "board/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr auto kSweepEvery = std::chrono::seconds(60);
}

bool RateLimiter::allow(const std::string& client, int& retryAfter) {
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> hold(lock);
    if (now - lastSweep > kSweepEvery) forgetFull(now);
    // A new client starts with burst tokens.
    auto [it, fresh] = buckets.try_emplace(client, Bucket{burst, now});
    Bucket& b = it->second;
    if (!fresh) {
        const double minutes = std::chrono::duration<double>(now - b.at).count() / 60.0;
        b.tokens = std::min(burst, b.tokens + minutes * perMinute);
        b.at = now;
    }
    if (b.tokens >= 1.0) {
        b.tokens -= 1.0;
        return true;
    }
    // With perMinute 30 and 0.4 tokens left, the wait is ceil(0.6 × 60 / 30) = 2 seconds.
    retryAfter = static_cast<int>(std::ceil((1.0 - b.tokens) * 60.0 / perMinute));
    return false;
}

void RateLimiter::forgetFull(std::chrono::steady_clock::time_point now) {
    lastSweep = now;
    for (auto it = buckets.begin(); it != buckets.end();) {
        const double minutes = std::chrono::duration<double>(now - it->second.at).count() / 60.0;
        // A bucket that would be full now is the same as a fresh one, so erasing it loses nothing.
        if (it->second.tokens + minutes * perMinute >= burst)
            it = buckets.erase(it);
        else
            ++it;
    }
}
