#pragma once

// Index into World::awards; also the order of the award icons.
enum Award {
    AWARD_KING = 0,
    AWARD_CAPTAIN_PLANET = 1,
    AWARD_BIG_BOY = 2,
    AWARD_MARTIAL_ARTS = 3,
    AWARD_OPPORTUNITY = 4,
};
