/*
 * Turns bytes into padded base64 text, each group of three bytes giving four characters from the
 * table below, with '=' for each byte the last group lacks.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Standard base64, padded: how a recording travels inside JSON to the board.
struct Base64 {
    static std::string encode(const std::vector<std::uint8_t>& bytes) {
        static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        // Each started group of three bytes gives four characters: 5 bytes reserve (5 + 2) / 3 * 4
        // = 8.
        out.reserve((bytes.size() + 2) / 3 * 4);
        for (std::size_t i = 0; i < bytes.size(); i += 3) {
            const std::uint32_t n = bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                                    (i + 2 < bytes.size() ? bytes[i + 2] : 0);
            out.push_back(digits[n >> 18 & 63]);
            out.push_back(digits[n >> 12 & 63]);
            // A last group of one byte ends in two '=', a last group of two bytes in one.
            out.push_back(i + 1 < bytes.size() ? digits[n >> 6 & 63] : '=');
            out.push_back(i + 2 < bytes.size() ? digits[n & 63] : '=');
        }
        return out;
    }
};
