#include <gtest/gtest.h>

#include "actors/Random.h"

namespace {

// The numbers the GNU C library's rand() gives after srand(seed): its first,
// its second and its thousandth. Seeds 0 and 1 start alike; seeds from 2^31
// up start from a negative word.
TEST(Random, GivesTheSequenceOfTheCLibrarysRand) {
    struct Row {
        unsigned seed;
        int first, second, thousandth;
    };
    for (const Row& r : {Row{1u, 1804289383, 846930886, 1143565421}, Row{0u, 1804289383, 846930886, 1143565421},
                         Row{42u, 71876166, 708592740, 896784309},
                         Row{2147483647u, 1065668062, 2142264300, 1698607095},
                         Row{2147483648u, 1336741213, 1210407648, 193932953},
                         Row{4294967295u, 254925627, 1205188300, 1892540048},
                         Row{123456789u, 1965102536, 1639725855, 643607403}}) {
        SCOPED_TRACE(r.seed);
        seedRandom(r.seed);
        EXPECT_EQ(nextRandom(), r.first);
        EXPECT_EQ(nextRandom(), r.second);
        for (int i = 2; i < 999; i++) nextRandom();
        EXPECT_EQ(nextRandom(), r.thousandth);
    }
}

// One roll takes one number and uses its upper 15 of 31 bits.
TEST(Random, RangeScalesTheUpperFifteenBits) {
    seedRandom(1);  // first 1804289383: upper 15 bits 27531
    EXPECT_EQ(randomRange(0, 32768), 27531);
    EXPECT_EQ(nextRandom(), 846930886);
    seedRandom(1);
    EXPECT_EQ(randomRange(10, 0), 2);  // from 10 down: 10 + trunc(27531 * -10 / 32768)
}

}  // namespace
