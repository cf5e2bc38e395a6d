#include <allegro.h>

#include <cctype>
#include <cstring>

#include "app/Colors.h"
#include "app/Display.h"
#include "app/FramePacer.h"
#include "app/FrameTimer.h"
#include "app/Game.h"
#include "app/GameData.h"
#include "app/Input.h"
#include "frontend/ShadowText.h"
#include "frontend/Transitions.h"
#include "platform/TextEntry.h"
#include "play/World.h"
#include "sound/SoundBank.h"

namespace {
constexpr int kNameSize = 16;     // 15 characters and the terminator
constexpr int kLastIndex = 14;    // a 16th character replaces the 15th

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

bool isAsciiLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(int c) { return c >= '0' && c <= '9'; }

// What a keystroke types into a name: a letter, a digit or a space, or 0.
// The keyboard layout decides where it gives one of those; a letter key it
// gives nothing printable in ASCII for (another alphabet) types its own
// letter, and a digit key types its digit with or without shift, since the
// fonts hold nothing else.
int typedCharacter(int character, int scancode) {
    if (isAsciiLetter(character) || isDigit(character) || character == ' ') return character;
    if (scancode >= KEY_A && scancode <= KEY_Z) {
        const int letter = 'a' + (scancode - KEY_A);
        return key_shifts & KB_SHIFT_FLAG ? std::toupper(letter) : letter;
    }
    if (scancode >= KEY_0 && scancode <= KEY_9) return '0' + (scancode - KEY_0);
    return 0;
}

// Applies one keystroke of the keyboard buffer; true when it is ENTER and
// the name is not empty. The keys here are the keys themselves, whatever
// the bindings: a name is typed, and ENTER ends it.
bool applyKeystroke(NameField& name, int character, int scancode) {
    if (scancode == KEY_ENTER || scancode == KEY_ENTER_PAD) return name.text[0] != 0;
    if (scancode == KEY_BACKSPACE) {
        name.backspace();
    } else if (const int c = typedCharacter(character, scancode)) {
        name.append(static_cast<char>(c));
    }
    return false;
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
    if (!keepsFiles) return;  // a score that cannot be kept is not asked a name
    int place = HighScoreTable::kNoPlace;
    if (beerActive) {
        if (world.score <= beerRecordScore) return;
    } else {
        place = highScores.placeFor(world.score);
        if (place == HighScoreTable::kNoPlace) return;
        highScores.moveDown(place);
    }

    prepareBackdrop(buffer, beerActive != 0);
    soundBank.play(SOUND_NAME_ENTRY, 0);
    NameField name;
    input::waitRelease(KeyBindings::START);
    // The keyboard buffer keeps every keystroke in order, overlapping ones
    // and the desktop's key repeat included; what was typed during the game
    // does not count.
    clear_keybuf();

    // There is no way to cancel: only ENTER with a name ends the entry.
    platform::textEntryStarts();
    FramePacer pacer;
    for (bool done = false; !done;) {
        while (!done && keypressed()) {
            int scancode = 0;
            const int character = ureadkey(&scancode);
            done = applyKeystroke(name, character, scancode);
        }
        if (done) break;
        if (pacer.frameDue()) {
            pacer.draw([&] {
                drawName(buffer, name.text);
                present();
            });
        }
        pacer.waitTick();
        pacer.ticksRan(pendingTicks.exchange(0));
    }
    platform::textEntryEnds();
    input::waitRelease(KeyBindings::START);

    if (beerActive) {
        std::memcpy(beerRecordName, name.text, kNameSize);
        beerRecordScore = world.score;
    } else {
        HighScoreEntry& e = highScores[place];
        std::memcpy(e.name, name.text, kNameSize);
        e.score = world.score;
        for (int k = 0; k < 5; k++) e.awards[k] = world.awards[k];
    }
    typedName = name.text;
    saveHighScores();
    madeHighScore = 1;
}
