#include <allegro.h>

#include <cctype>
#include <cstring>

#include "app/Colors.h"
#include "app/Display.h"
#include "app/Game.h"
#include "app/GameData.h"
#include "app/Input.h"
#include "frontend/ShadowText.h"
#include "frontend/Transitions.h"
#include "play/World.h"
#include "sound/SoundBank.h"

namespace {
constexpr int kNameSize = 16;     // 15 characters and the terminator
constexpr int kLastIndex = 14;    // a 16th character replaces the 15th
constexpr int kRepeatPasses = 35; // a held key is taken once per 35 passes
// A pass lasts at least this long. Counted in bare passes, the repeat would
// take a short tap twice on a fast machine (35 passes can be 50 ms); paced,
// a held key repeats about every 0.4 s on any machine.
constexpr int kPassMs = 10;
constexpr int kNoPlace = -1;

static_assert(KEY_Z + 1 == KEY_0 && KEY_0 + 9 == KEY_9,
              "the letter keys run straight into the digit keys");

// The name and where the next character goes.
struct NameField {
    char text[kNameSize] = {};
    int index = 0;

    // Appends while there is room; once the name is full, replaces its last
    // character.
    void append(char c) {
        text[index++] = c;
        text[index] = 0;
        if (index > kLastIndex) index = kLastIndex;
    }

    void backspace() {
        if (index == kLastIndex && text[kLastIndex]) {
            text[kLastIndex] = 0;
        } else if (index > 0) {
            text[--index] = 0;
        }
    }
};

// The letter keys A to Z, then the digit keys: the first one held.
int firstCharacterKey() {
    for (int k = KEY_A; k <= KEY_9; k++)
        if (key[k]) return k;
    return 0;
}

// The layout's character for a letter or digit key. Where the layout gives
// nothing printable in ASCII (another alphabet, an unmapped key) the key's
// own letter or digit stands in: the fonts hold nothing else, and a 0 would
// cut the name short.
int keyCharacter(int k) {
    const int c = scancode_to_ascii(k);
    if (c > ' ' && c < 127) return c;
    return k <= KEY_Z ? 'a' + (k - KEY_A) : '0' + (k - KEY_0);
}

bool typingKeyHeld() { return firstCharacterKey() || key[KEY_SPACE] || key[KEY_BACKSPACE]; }

// Applies the keys held in this pass; the passes to skip before keys are
// read again (0 when nothing was held).
int applyKeys(NameField& name) {
    int repeat = 0;
    if (const int k = firstCharacterKey()) {
        int c = keyCharacter(k);
        if (key[KEY_LSHIFT] || key[KEY_RSHIFT]) c = std::toupper(c);
        name.append(static_cast<char>(c));
        repeat = kRepeatPasses;
    }
    if (key[KEY_SPACE]) {
        name.append(' ');
        repeat = kRepeatPasses;
    }
    if (key[KEY_BACKSPACE]) {
        name.backspace();
        repeat = kRepeatPasses;
    }
    return repeat;
}

// The darkened picture with the titles, made once so each pass only copies it.
void prepareBackdrop(BITMAP* buffer, bool beerChallenge) {
    tintRect(buffer, 0, 0, 800, 600, -120, -120, -90);
    stipple(buffer, 0);
    BITMAP* backdrop = display.backdrop;
    blit(buffer, backdrop, 0, 0, 0, 0, 800, 600);
    FONT* title = gameFont(entry::kFontTitle);
    if (beerChallenge) shadowTextCentre(backdrop, title, "Beer Challenge", 400, 500, colorWhite);
    shadowTextCentre(backdrop, title, "Hi Score!", 400, 20, colorWhite);
    shadowTextCentre(backdrop, title, "enter your name", 400, 210, colorHighlight);
}

void drawName(BITMAP* buffer, const char* name) {
    blit(display.backdrop, buffer, 0, 0, 0, 0, 800, 600);
    FONT* title = gameFont(entry::kFontTitle);
    textprintf_centre_ex(buffer, title, 403, 303, makecol(0, 120, 224), -1, "%s", name);
    textprintf_centre_ex(buffer, title, 400, 300, colorWhite, -1, "%s", name);
    const int half = text_length(title, name) / 2;
    textout_ex(buffer, title, "_", 405 + half, 303, 0, -1);
    textout_ex(buffer, title, "_", 400 + half, 300, colorHighlight, -1);
}
}  // namespace

void Game::enterHighScore() {
    int place = kNoPlace;
    if (beerActive) {
        if (world.score <= beerRecordScore) return;
    } else {
        // An equal score goes above the older one.
        for (int i = 0; i < HighScoreTable::kPlaces && place == kNoPlace; i++)
            if (world.score >= highScores[i].score) place = i;
        if (place == kNoPlace) return;
        highScores.moveDown(place);
    }

    prepareBackdrop(buffer, beerActive != 0);
    soundBank.play(SOUND_NAME_ENTRY, 0);
    NameField name;
    int repeat = 0;
    input::waitRelease(KEY_ENTER);

    // There is no way to cancel: only ENTER with a name ends the entry.
    while (!(key[KEY_ENTER] && name.text[0])) {
        // The repeat only holds back a key that is still down: a key let go
        // may be typed again at once, so quick typing is never lost.
        if (!typingKeyHeld())
            repeat = 0;
        else if (repeat > 0)
            repeat--;
        if (repeat == 0) repeat = applyKeys(name);
        drawName(buffer, name.text);
        present();
        input::sleepMs(kPassMs);
    }
    input::waitRelease(KEY_ENTER);

    if (beerActive) {
        std::memcpy(beerRecordName, name.text, kNameSize);
        beerRecordScore = world.score;
    } else {
        HighScoreEntry& e = highScores[place];
        std::memcpy(e.name, name.text, kNameSize);
        e.score = world.score;
        for (int k = 0; k < 5; k++) e.awards[k] = world.awards[k];
    }
    saveHighScores();
    madeHighScore = 1;
}
