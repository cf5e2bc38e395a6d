// Writes the game's data file: wobbin_datagen <regular.ttf> <bold.ttf> <sound dir> <out.dat>
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Art.h"
#include "DatafileWriter.h"
#include "FontRasterizer.h"
#include "app/GameData.h"

namespace {

// Pixel sizes chosen for the line heights the screens are laid out for:
// 17 px lines for the instructions, 24 for menus, 45 for titles.
constexpr int kSmallPixels = 13;
constexpr int kTextPixels = 20;
constexpr int kTitlePixels = 38;

// Fails when the file cannot be opened or is empty, so an empty sound is reported like a missing
// one.
bool readFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

// Reverse lookup in kSoundSlotEntry: returns the first of the 26 slots that names this entry, or
// -1 if none does.
int soundSlotOf(int entryIndex) {
    for (int s = 0; s < 26; s++)
        if (entry::kSoundSlotEntry[s] == entryIndex) return s;
    return -1;
}

}  // namespace

// Exits with 2 on wrong arguments, 1 on any failure, and 0 after the whole file is written.
int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <regular.ttf> <bold.ttf> <sound dir> <out.dat>\n", argv[0]);
        return 2;
    }
    const std::string regular = argv[1], bold = argv[2], soundDir = argv[3], outPath = argv[4];
    // SYSTEM_NONE starts Allegro with no display or input, which is enough for memory bitmaps.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "cannot start Allegro\n");
        return 1;
    }
    // Bitmaps created from here on are 16-bit, as the paint helpers expect.
    set_color_depth(16);

    // Entry -> object name (for the dat tool's listings) and drawing.
    const std::map<int, std::pair<const char*, std::function<BITMAP*()>>> pictures = {
        {0, {"AWARD_ICONS", art::awardIcons}},
        {5, {"TEEN", art::teen}},
        {7, {"FISH_1", [] { return art::fish(1); }}},
        {9, {"BUBBLE", [] { return art::bubble(false); }}},
        {11, {"BUBBLE_LASER", [] { return art::bubble(true); }}},
        {13, {"CHECKPOINT", [&] { return art::checkpointBanner(bold); }}},
        {14, {"EDGE_PROP", art::edgeProps}},
        {17, {"FISH_2", [] { return art::fish(2); }}},
        {18, {"FISH_3", [] { return art::fish(3); }}},
        {19, {"FISH_4", [] { return art::fish(4); }}},
        {25, {"RISER", art::riser}},
        {28, {"LOGO", [&] { return art::logo(bold); }}},
        {29, {"FISH_5", [] { return art::fish(5); }}},
        {31, {"MINE", art::mine}},
        {36, {"SIDE_DECORATION", art::sideDecoration}},
        {39, {"POWERUPS", art::powerups}},
        {41, {"START_PROMPT", [&] { return art::startPrompt(bold); }}},
        {42, {"FLOOR_TILE", art::floorTile}},
        {43, {"STRAND", art::strand}},
        {44, {"FISH_8", [] { return art::fish(8); }}},
        {46, {"FISH_6", [] { return art::fish(6); }}},
        {47, {"FISH_7", [] { return art::fish(7); }}},
        {49, {"END_SUN", art::sun}},
        {51, {"BARREL", art::barrel}},
        {52, {"FISH_9", [] { return art::fish(9); }}},
        {53, {"WALL_BLOCK", art::wallBlock}},
        {54, {"END_WAVES", art::waves}},
        {56, {"END_ISLAND", art::island}},
    };
    struct FontSpec {
        const char* name;
        // Points at the strings above, which outlive the map.
        const std::string* path;
        int pixels;
    };
    // The text and title fonts come from the bold file, the small font from the regular one.
    const std::map<int, FontSpec> fonts = {
        {entry::kFontText, {"FONT_TEXT", &bold, kTextPixels}},
        {entry::kFontTitle, {"FONT_TITLE", &bold, kTitlePixels}},
        {entry::kFontSmall, {"FONT_SMALL", &regular, kSmallPixels}},
    };

    DatafileWriter writer;
    // Entries are written in index order, and each entry's type picks its source. at throws
    // std::out_of_range if a bitmap or font entry has no row in its map.
    for (int i = 0; i < entry::kCount; i++) {
        if (entry::kTypes[i] == DAT_BITMAP) {
            const auto& [pictureName, draw] = pictures.at(i);
            BITMAP* bmp = draw();
            if (!bmp) {
                std::fprintf(stderr, "cannot draw the picture of entry %d\n", i);
                return 1;
            }
            writer.addBitmap(bmp, pictureName);
            destroy_bitmap(bmp);
        } else if (entry::kTypes[i] == DAT_FONT) {
            const FontSpec& spec = fonts.at(i);
            // A font that fails to open stops the run before anything is saved.
            FontRasterizer raster(*spec.path, spec.pixels);
            if (!raster.ok()) {
                std::fprintf(stderr, "cannot open the font %s\n", spec.path->c_str());
                return 1;
            }
            // Characters 32 to 126, the printable ASCII range.
            writer.addFont(raster.monoFont(32, 126), spec.name);
        } else {
            const int slot = soundSlotOf(i);
            char file[32];
            // Slot 19 is read as a .bin file and all others as .wav. Names are zero-padded, so
            // slot 7 reads slot07.wav.
            std::snprintf(file, sizeof file, slot == 19 ? "slot%02d.bin" : "slot%02d.wav", slot);
            std::vector<unsigned char> bytes;
            // slot is only checked after the name is formatted, so a -1 slot still gives a
            // printable name for the message.
            if (slot < 0 || !readFile(soundDir + "/" + file, bytes)) {
                std::fprintf(stderr, "cannot read the sound %s/%s for entry %d\n", soundDir.c_str(), file, i);
                return 1;
            }
            // Only the music entry is length-checked: it must reach past kMusicOffset +
            // kMusicLength bytes.
            if (i == entry::kMusic && bytes.size() < entry::kMusicOffset + entry::kMusicLength) {
                std::fprintf(stderr, "the music %s/%s is %zu bytes, shorter than %d\n", soundDir.c_str(), file,
                             bytes.size(), entry::kMusicOffset + entry::kMusicLength);
                return 1;
            }
            char name[32];
            // Sound objects are named by slot, not by entry index.
            std::snprintf(name, sizeof name, "SOUND_SLOT_%02d", slot);
            writer.addData(bytes, name);
        }
    }
    if (!writer.save(outPath)) {
        std::remove(outPath.c_str());  // no half-written file for the game to trip over
        std::fprintf(stderr, "cannot write %s\n", outPath.c_str());
        return 1;
    }
    return 0;
}
