/*
 * Tests how Game saves and loads its 439-byte high-score file: ten 40-byte rows (16-byte name,
 * score, five award ints) at 0..399, then unlock, difficulty, sound mode, low detail and record
 * score as ints from 400, a 15-byte record name at 420 and the windowed flag at 435. Loading fills
 * state spread over game, display, soundBank and beerUnlocked. Each fixture test runs with a fresh
 * temporary folder as its working folder, so the relative data/high.dat lands there.
 * constructedValues resets that shared state before and after each test. Further tests cover
 * redirected paths in gameFiles, damaged and wrong-length files, and HighScoreTable::moveDown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "app/Display.h"
#include "app/Game.h"
#include "app/GameFiles.h"
#include "sound/SoundBank.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path& p, const Bytes& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

// Little-endian: lowest byte first, and the top byte is cast to unsigned before shifting into the
// sign bit; bytes B3 FF FF FF give -77.
int intAt(const Bytes& b, size_t off) {
    return static_cast<int>(b[off] | b[off + 1] << 8 | b[off + 2] << 16 |
                            static_cast<unsigned>(b[off + 3]) << 24);
}

// The reverse of intAt: 2 becomes 02 00 00 00.
void putIntAt(Bytes& b, size_t off, int v) {
    for (int i = 0; i < 4; i++)
        b[off + i] = static_cast<unsigned char>(static_cast<unsigned>(v) >> (8 * i));
}

// Back to the values everything the file holds has before any file is read.
void constructedValues() {
    for (int i = 0; i < 10; i++) game.highScores[i] = HighScoreEntry();
    beerUnlocked = 0;
    game.difficulty = 0;
    game.lowDetail = 0;
    game.beerRecordScore = 1000;
    std::memset(game.beerRecordName, 0, sizeof game.beerRecordName);
    // This default is 17 characters, longer than the 15 the file keeps, and
    // RecordNamesComeBackAsThemselves expects it back whole.
    std::strcpy(game.beerRecordName, "Quorran the Great");
    soundBank.mode = 1;
    display.windowed = 0;
}

void fillTable() {
    for (int i = 0; i < 10; i++) {
        // Scores run from 10000 down to 1000, and award parity alternates between neighbouring
        // rows, so a row read from the wrong place shows.
        std::snprintf(game.highScores[i].name, 16, "player%d", i);
        game.highScores[i].score = 1000 * (10 - i);
        for (int k = 0; k < 5; k++) game.highScores[i].awards[k] = (i + k) % 2;
    }
}

// Each test runs in a folder of its own with a data/ subfolder.
class HighScoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps runs in separate processes apart; remove_all clears
        // whatever a previous run left.
        dir = fs::temp_directory_path() / ("wobbin_hs_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        old = fs::current_path();
        // The save and load paths are relative, so this makes them land in the test folder;
        // TearDown changes back before it removes the folder.
        fs::current_path(dir);
        constructedValues();
    }
    void TearDown() override {
        fs::current_path(old);
        fs::remove_all(dir);
        constructedValues();
    }
    fs::path dir, old;
};

TEST_F(HighScoreFile, MissingFileKeepsConstructedValuesAndFirstSaveWrites439Bytes) {
    game.loadHighScores();
    EXPECT_STREQ(game.highScores[0].name, "");
    EXPECT_EQ(game.highScores[9].score, 0);
    EXPECT_EQ(game.highScores[9].awards[4], 0);
    EXPECT_EQ(game.beerRecordScore, 1000);
    EXPECT_STREQ(game.beerRecordName, "Quorran the Great");
    EXPECT_EQ(beerUnlocked, 0);
    EXPECT_EQ(soundBank.mode, 1);
    EXPECT_EQ(display.windowed, 0);

    ASSERT_EQ(game.saveHighScores(), 0);
    // 400 bytes of table plus 39 of settings.
    EXPECT_EQ(fs::file_size("data/high.dat"), 439u);
    // The save writes data/high.dat.tmp first and leaves no copy of it behind.
    EXPECT_FALSE(fs::exists("data/high.dat.tmp"));
}

TEST_F(HighScoreFile, LayoutIsByteForByte) {
    fillTable();
    beerUnlocked = 1;
    game.difficulty = 2;
    soundBank.mode = 2;
    game.lowDetail = 1;
    game.beerRecordScore = -77;
    std::strcpy(game.beerRecordName, "Zed");
    display.windowed = 1;
    ASSERT_EQ(game.saveHighScores(), 0);

    Bytes b = readFile("data/high.dat");
    ASSERT_EQ(b.size(), 439u);
    // Row 3 starts at 40 * 3 = 120; its score is at +16 (1000 * (10 - 3) = 7000) and its awards at
    // +20 to +39.
    EXPECT_STREQ(reinterpret_cast<char*>(&b[40 * 3]), "player3");
    EXPECT_EQ(intAt(b, 40 * 3 + 16), 7000);
    for (int k = 0; k < 5; k++) EXPECT_EQ(intAt(b, 40 * 3 + 20 + 4 * k), (3 + k) % 2);
    EXPECT_EQ(intAt(b, 400), 1);
    EXPECT_EQ(intAt(b, 404), 2);
    EXPECT_EQ(intAt(b, 408), 2);
    EXPECT_EQ(intAt(b, 412), 1);
    EXPECT_EQ(intAt(b, 416), -77);
    EXPECT_EQ(std::memcmp(&b[420], "Zed\0", 4), 0);
    // The flag follows the 15-byte name directly, at an offset that is not a multiple of four.
    EXPECT_EQ(intAt(b, 435), 1);
}

TEST_F(HighScoreFile, RoundTripRestoresEverythingAndTheUnlockSurvives) {
    fillTable();
    beerUnlocked = 1;
    game.difficulty = 4;
    soundBank.mode = 0;
    game.lowDetail = 1;
    game.beerRecordScore = 123456;
    // 14 characters plus the terminator fit the 15-byte field.
    std::strcpy(game.beerRecordName, "Fourteen chars");
    display.windowed = 1;
    ASSERT_EQ(game.saveHighScores(), 0);

    constructedValues();
    game.loadHighScores();
    for (int i = 0; i < 10; i++) {
        char expected[16];
        std::snprintf(expected, 16, "player%d", i);
        EXPECT_STREQ(game.highScores[i].name, expected);
        EXPECT_EQ(game.highScores[i].score, 1000 * (10 - i));
        for (int k = 0; k < 5; k++) EXPECT_EQ(game.highScores[i].awards[k], (i + k) % 2);
    }
    EXPECT_EQ(beerUnlocked, 1);
    EXPECT_EQ(game.difficulty, 4);
    EXPECT_EQ(soundBank.mode, 0);
    EXPECT_EQ(game.lowDetail, 1);
    EXPECT_EQ(game.beerRecordScore, 123456);
    EXPECT_STREQ(game.beerRecordName, "Fourteen chars");
    EXPECT_EQ(display.windowed, 1);
}

TEST_F(HighScoreFile, RecordNamesComeBackAsThemselves) {
    // 15 characters fill every byte the file keeps; the default holder's name
    // is longer than that and must come back whole.
    for (const char* name : {"Fifteen chars!!", "Quorran the Great", "A"}) {
        constructedValues();
        // Clearing first stops leftover bytes of the longer default name from lying behind a
        // shorter one.
        std::memset(game.beerRecordName, 0, sizeof game.beerRecordName);
        std::strcpy(game.beerRecordName, name);
        ASSERT_EQ(game.saveHighScores(), 0);
        constructedValues();
        game.loadHighScores();
        EXPECT_STREQ(game.beerRecordName, name);
    }
}

TEST_F(HighScoreFile, NamesAreAlwaysTerminatedAndPrintableAfterALoad) {
    // Filling with 'x' leaves no name with a terminator inside its 16 bytes.
    Bytes b(439, 'x');
    putIntAt(b, 404, 3);
    // Bytes no name entry types, among them a run that stalls Allegro's
    // text routines; the bytes behind a name's end stay as they are.
    const char damaged[] = "\xfd\x80\x80\x80\x80\x80 ok~\x7f\x1f";
    std::memcpy(&b[40], damaged, sizeof damaged);
    b[40 + sizeof damaged] = 0xfd;
    std::memcpy(&b[420], "\x01Zed", 5);
    writeFile("data/high.dat", b);
    game.loadHighScores();
    // Each all-'x' name loads as 15 characters plus a terminator; row 1 keeps the length of the
    // damaged string.
    for (int i = 0; i < 10; i++) EXPECT_EQ(std::strlen(game.highScores[i].name), i == 1 ? 12u : 15u);
    // Each byte of the damaged string that the load does not accept comes back as '?'.
    EXPECT_STREQ(game.highScores[1].name, "?????? ok~??");
    // sizeof counts the string's terminator, so 0xfd sits at name[13], one past the end, and the
    // load leaves it there.
    EXPECT_EQ(static_cast<unsigned char>(game.highScores[1].name[13]), 0xfdu);
    EXPECT_STREQ(game.beerRecordName, "?Zed");
}

TEST_F(HighScoreFile, FourHundredByteFileFillsOnlyTheTable) {
    fillTable();
    ASSERT_EQ(game.saveHighScores(), 0);
    Bytes b = readFile("data/high.dat");
    // Cut to the table alone; none of the settings are present.
    b.resize(400);
    writeFile("data/high.dat", b);

    constructedValues();
    // Values other than the defaults show that settings beyond the file's end are not touched.
    game.difficulty = 2;
    game.lowDetail = 1;
    soundBank.mode = 2;
    game.loadHighScores();
    EXPECT_STREQ(game.highScores[9].name, "player9");
    EXPECT_EQ(game.highScores[9].score, 1000);
    EXPECT_EQ(game.difficulty, 2);
    EXPECT_EQ(game.lowDetail, 1);
    EXPECT_EQ(soundBank.mode, 2);
    EXPECT_EQ(beerUnlocked, 0);
    EXPECT_EQ(game.beerRecordScore, 1000);
    EXPECT_STREQ(game.beerRecordName, "Quorran the Great");
}

TEST_F(HighScoreFile, FieldCutByTheEndGetsTheBytesThatWereThere) {
    // 410 bytes: difficulty (404 to 407) is whole, but the sound-mode int at 408 gets only two of
    // its four bytes.
    Bytes b(410, 0);
    putIntAt(b, 404, 2);
    b[408] = 0x02;  // the low two bytes of the sound mode
    b[409] = 0x00;
    writeFile("data/high.dat", b);
    soundBank.mode = 0x01010101;
    game.loadHighScores();
    EXPECT_EQ(game.difficulty, 2);
    // The two bytes present replace the low half of 0x01010101 and the high half stays, giving
    // 0x01010002.
    EXPECT_EQ(soundBank.mode, 0x01010002);
}

TEST_F(HighScoreFile, SettingsOutOfRangeAreSettled) {
    struct Case { int difficulty, lowDetail, mode; int wantDifficulty, wantDetail, wantMode; };
    // Going by these cases, difficulty 0 becomes 3 and 7 or -1 become 4; lowDetail outside 0 and 1
    // becomes 0; mode outside 0 to 2 becomes 1; values in range stay.
    const Case cases[] = {
        {7, 5, 3, 4, 0, 1},  {0, 1, 0, 3, 1, 0},  {-1, -1, -2, 4, 0, 1},
        {1, 0, 2, 1, 0, 2},  {4, 1, 1, 4, 1, 1},
    };
    for (const Case& c : cases) {
        game.difficulty = c.difficulty;
        game.lowDetail = c.lowDetail;
        soundBank.mode = c.mode;
        game.settleSettings();
        EXPECT_EQ(game.difficulty, c.wantDifficulty) << c.difficulty;
        EXPECT_EQ(game.lowDetail, c.wantDetail) << c.lowDetail;
        EXPECT_EQ(soundBank.mode, c.wantMode) << c.mode;
    }
}

TEST_F(HighScoreFile, FailedSaveKeepsTheOldFile) {
    fillTable();
    ASSERT_EQ(game.saveHighScores(), 0);
    const Bytes before = readFile("data/high.dat");
    game.highScores[0].score = 999999;

    // The temporary file cannot be created.
    fs::create_directory("data/high.dat.tmp");
    EXPECT_EQ(game.saveHighScores(), 1);
    EXPECT_EQ(readFile("data/high.dat"), before);
    fs::remove("data/high.dat.tmp");

    // A full disk, where the platform has a full device: the write itself fails.
    if (fs::exists("/dev/full")) {
        // Opening the link succeeds, but writes to /dev/full fail for lack of space; the link must
        // be gone afterwards.
        fs::create_symlink("/dev/full", "data/high.dat.tmp");
        EXPECT_EQ(game.saveHighScores(), 1);
        EXPECT_EQ(readFile("data/high.dat"), before);
        EXPECT_FALSE(fs::is_symlink("data/high.dat.tmp"));
    }

    // No data folder at all.
    fs::remove_all("data");
    // With no data folder, nothing can be created there.
    EXPECT_EQ(game.saveHighScores(), 1);
}

TEST_F(HighScoreFile, ThePlayersFileGetsItsFoldersAndAFailedSaveSaysSo) {
    // gameFiles is shared state, so it is copied here and restored before the test ends.
    const GameFiles saved = gameFiles;
    // The folders on this path do not exist yet; createHighScoreFolder lets the save make them.
    gameFiles.highScoreFile = gameFiles.highScoreFileRead = (dir / "home/.local/share/wobbin/high.dat").string();
    gameFiles.createHighScoreFolder = true;
    fillTable();
    ASSERT_EQ(game.saveHighScores(), 0);
    EXPECT_EQ(fs::file_size(gameFiles.highScoreFile), 439u);
    constructedValues();
    game.loadHighScores();
    EXPECT_STREQ(game.highScores[0].name, "player0");

    // A file where a folder should be: the save fails and says why.
    writeFile(dir / "blocked", {1});
    // "blocked" is a plain file, so making a folder under it fails with ENOTDIR, and the message
    // carries the path and the system's error text.
    gameFiles.highScoreFile = (dir / "blocked/wobbin/high.dat").string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(game.saveHighScores(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "wobbin: cannot save the high scores to " + gameFiles.highScoreFile + ": Not a directory\n");
    gameFiles = saved;
}

TEST_F(HighScoreFile, ScoresReadBesideTheDataAreSavedInThePlayersFolderAndTheOldFileIsLeftAlone) {
    fillTable();
    ASSERT_EQ(game.saveHighScores(), 0);
    const Bytes old = readFile("data/high.dat");
    const GameFiles saved = gameFiles;
    // Read from beside the data, save into the player's folder: the split highScorePlacesFor gives
    // when the data folder cannot be written.
    gameFiles.highScoreFileRead = "data/high.dat";
    gameFiles.highScoreFile = (dir / "home/wobbin/high.dat").string();
    gameFiles.createHighScoreFolder = true;

    constructedValues();
    game.loadHighScores();
    EXPECT_STREQ(game.highScores[0].name, "player0");
    game.highScores[0].score = 123456;
    ASSERT_EQ(game.saveHighScores(), 0);
    EXPECT_EQ(intAt(readFile(gameFiles.highScoreFile), 16), 123456);
    EXPECT_EQ(readFile("data/high.dat"), old);
    gameFiles = saved;
}

TEST_F(HighScoreFile, AFileOfAnotherLengthIsKeptBesideItBeforeTheFirstSaveReplacesIt) {
    Bytes whole(439);
    // i * 7, truncated to a byte, gives neighbouring offsets different contents.
    for (size_t i = 0; i < whole.size(); i++) whole[i] = static_cast<unsigned char>(i * 7);
    putIntAt(whole, 404, 2);
    // Empty, one byte, table only, one byte short, exact, one byte over, and far over.
    for (const size_t size : {size_t{0}, size_t{1}, size_t{400}, size_t{438}, size_t{439}, size_t{440}, size_t{5000}}) {
        SCOPED_TRACE(size);
        Bytes bytes = whole;
        bytes.resize(size, 0xab);
        writeFile("data/high.dat", bytes);
        fs::remove("data/high.dat.damaged");
        constructedValues();
        game.loadHighScores();
        // Difficulty (404 to 407) is read only when the file reaches 408 bytes.
        EXPECT_EQ(game.difficulty, size >= 408 ? 2 : 0);  // read as far as it goes

        testing::internal::CaptureStderr();
        ASSERT_EQ(game.saveHighScores(), 0);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(fs::file_size("data/high.dat"), 439u);
        if (size == 439) {
            EXPECT_FALSE(fs::exists("data/high.dat.damaged"));
            EXPECT_EQ(said, "");
            continue;
        }
        // The first save after such a load copies the file to high.dat.damaged, says so on stderr,
        // and only then replaces it.
        EXPECT_EQ(readFile("data/high.dat.damaged"), bytes);
        EXPECT_EQ(said, "wobbin: data/high.dat holds " + std::to_string(size) +
                            " bytes, not 439: kept as data/high.dat.damaged before it is replaced\n");
        // Once: the next save replaces a file of the right length.
        testing::internal::CaptureStderr();
        // Now the file has the right length, so the save says nothing and the kept copy stays as
        // it was.
        ASSERT_EQ(game.saveHighScores(), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(readFile("data/high.dat.damaged"), bytes);
    }
}

TEST_F(HighScoreFile, ADamagedFileThatCannotBeKeptIsSaidSoAndTheScoresAreStillSaved) {
    writeFile("data/high.dat", Bytes(100, 0));
    // The folder blocks the copy; the save still writes the scores and reports the failure on a
    // single line.
    fs::create_directory("data/high.dat.damaged");  // in the way of the copy
    fillTable();
    testing::internal::CaptureStderr();
    ASSERT_EQ(game.saveHighScores(), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    // rfind at position 0 checks a prefix only, since the text after it comes from the system.
    EXPECT_EQ(said.rfind("wobbin: data/high.dat holds 100 bytes, not 439, and it could not be kept as "
                         "data/high.dat.damaged: ", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    EXPECT_EQ(fs::file_size("data/high.dat"), 439u);
}

TEST(HighScoreTable, MoveDownOpensAPlaceAndKeepsAwardFlags) {
    for (int place : {0, 3, 9}) {
        HighScoreTable t;
        for (int i = 0; i < 10; i++) {
            std::snprintf(t[i].name, 16, "name%d", i);
            t[i].score = 100 - i;
            // Awards come from the bits of i, so a row moved without its awards would show.
            for (int k = 0; k < 5; k++) t[i].awards[k] = (i >> (k % 4)) & 1;
        }
        // Rows after place move down by one and the last row falls off, while place keeps its old
        // content; at place 9 nothing moves.
        t.moveDown(place);
        for (int i = 0; i < 10; i++) {
            int from = i <= place ? i : i - 1;  // place keeps its old content
            char expected[16];
            std::snprintf(expected, 16, "name%d", from);
            EXPECT_STREQ(t[i].name, expected) << "place " << place << " row " << i;
            EXPECT_EQ(t[i].score, 100 - from);
            for (int k = 0; k < 5; k++) EXPECT_EQ(t[i].awards[k], (from >> (k % 4)) & 1);
        }
    }
}

}  // namespace
