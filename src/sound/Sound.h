#pragma once

// The game's sounds by the event that starts them: the value is the sound
// bank's slot. Some slots serve more than one event.
enum Sound : int {
    SOUND_READY = 0,             // the game waits for the start key
    SOUND_START_POWER = 1,       // play starts; also the power tune
    SOUND_CLEAN_CHECKPOINT = 2,  // a checkpoint passed with no hit since the last
    SOUND_HIT = 3,               // a harmful actor hits; the menu cursor moves
    SOUND_GOOD = 4,              // life pack, pink starfish, a plain kill
    SOUND_BLACK_STAR = 5,
    SOUND_BARREL_HIT = 6,
    SOUND_CONFIRM = 7,           // menu confirm and changes; the bubble dies
    SOUND_GAME_OVER = 8,
    SOUND_END_LATE = 9,          // the end screen's 1400th tick
    SOUND_RELEASE = 10,          // the intro fish lets the bubble go
    SOUND_YELLOW_STAR = 11,
    SOUND_NAME_ENTRY = 12,
    SOUND_COMBO_15 = 13,
    SOUND_MARTIAL_ARTS = 14,
    SOUND_KING = 15,
    SOUND_BIG_BOY = 16,
    SOUND_CAPTAIN_PLANET = 17,
    SOUND_OPPORTUNITY = 18,
    SOUND_MUSIC = 19,
    SOUND_BEER_JINGLE = 20,      // the Beer Challenge unlocked or started
    SOUND_VICTORY = 21,
    SOUND_LASER_PICKUP = 22,     // blue starfish or laser pack
    SOUND_LASER_SHOT = 23,
    SOUND_BEER = 24,
    SOUND_MINE = 25,
};
