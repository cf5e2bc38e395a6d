#pragma once

#include <string>

// The board's tables: one a difficulty and one of the Beer Challenge, as
// the game's own table and record keep them apart.
struct Category {
    static constexpr int kCount = 5;  // 1 to 4 the difficulties, 5 the Beer Challenge
    static const char* label(int category) {
        static const char* const labels[] = {"", "Very Easy", "Easy", "Normal", "Hard!", "Beer Challenge"};
        return category >= 1 && category <= kCount ? labels[category] : "";
    }
    static const char* slug(int category) {
        static const char* const slugs[] = {"", "very-easy", "easy", "normal", "hard", "beer-challenge"};
        return category >= 1 && category <= kCount ? slugs[category] : "";
    }
    // 0 when the slug names none.
    static int fromSlug(const std::string& slug) {
        for (int c = 1; c <= kCount; c++)
            if (slug == Category::slug(c)) return c;
        return 0;
    }
};
