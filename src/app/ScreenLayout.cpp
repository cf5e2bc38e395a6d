/*
 * Works out window scales and the full-screen picture rectangle from the 800x600 picture and a
 * desktop or screen size, all in integer steps.
 */
#include "app/ScreenLayout.h"

#include <algorithm>

int ScreenLayout::fittingScale(int desktopW, int desktopH) {
    // Grows while the next scale plus kPanelRoom fits both ways: on 1920x1080, scale 2 needs
    // 600*2+96 = 1296 rows, more than 1080, so it stays 1.
    int scale = 1;
    while (scale < kMaxScale && kPictureW * (scale + 1) + kPanelRoom <= desktopW &&
           kPictureH * (scale + 1) + kPanelRoom <= desktopH)
        scale++;
    return scale;
}

int ScreenLayout::windowScale(int chosen, int desktopW, int desktopH) {
    const int fits = fittingScale(desktopW, desktopH);
    return chosen >= 1 && chosen <= fits ? chosen : fits;
}

std::vector<int> ScreenLayout::screenChoices(int desktopW, int desktopH) {
    std::vector<int> choices = {0};
    for (int k = fittingScale(desktopW, desktopH); k >= 1; k--) choices.push_back(k);
    return choices;
}

ScreenLayout::Rect ScreenLayout::picture(int screenW, int screenH) {
    // Full height unless that is wider than the screen; whole pixels of 4:3.
    const int w = std::min(screenW, screenH * kPictureW / kPictureH);
    const int h = w * kPictureH / kPictureW;
    // On 1920x1080: w = min(1920, 1440) = 1440, h = 1080, so the picture starts at (240, 0).
    return {(screenW - w) / 2, (screenH - h) / 2, w, h};
}
