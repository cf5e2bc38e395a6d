#pragma once

#include <vector>

// Where the game's 800x600 picture goes on today's screens: a window at a
// whole scale that fits the desktop, or the whole desktop with the picture
// as large as it fits at 4:3, centred between black bars.
class ScreenLayout {
public:
    static constexpr int kPictureW = 800;
    static constexpr int kPictureH = 600;
    static constexpr int kMaxScale = 8;
    // Left free around a window for the desktop's panels and title bars.
    static constexpr int kPanelRoom = 96;

    struct Rect {
        int x, y, w, h;
        bool operator==(const Rect& o) const {
            return x == o.x && y == o.y && w == o.w && h == o.h;
        }
    };

    // The largest whole scale whose window fits the desktop with room for
    // panels; 1 on a small or unknown (0x0) desktop.
    static int fittingScale(int desktopW, int desktopH);
    // The player's scale (0: none chosen) as it can be on this desktop: the
    // largest that fits when none was chosen or the chosen one is too large.
    static int windowScale(int chosen, int desktopW, int desktopH);
    // The picture on a screen of this size: as large as fits at 4:3, centred.
    static Rect picture(int screenW, int screenH);
    // The options' choices of screen, in the order they step through: full
    // screen (0), then the window at the largest scale that fits, then the
    // smaller ones down to 1.
    static std::vector<int> screenChoices(int desktopW, int desktopH);
};
