/*
 * Checks CommandLine::parse over argument lists, with the program name first as in argv. Each
 * result carries an action (play, help, version or mistake), the display choice, scale, record and
 * replay files, board address and a mistake message. Later options override earlier ones, and the
 * first mistake decides the action. The help tests check that the full help and the short
 * message-box help name every option, the data-file places, and the program and manual as the
 * platform names them. They also check that each full-help line fits in 79 columns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "app/CommandLine.h"
#include "platform/Console.h"
#include "platform/PlayerFolders.h"

namespace {

// Puts "wobbin" in front as argv[0], so tests list only the options; the vector must outlive the
// parse call, which reads argv through data().
CommandLine parse(std::initializer_list<const char*> args) {
    std::vector<const char*> argv = {"wobbin"};
    argv.insert(argv.end(), args);
    return CommandLine::parse(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, DisplayModeForThisStart) {
    EXPECT_EQ(parse({}).action, CommandLine::kPlay);
    // -1 means neither display option was given.
    EXPECT_EQ(parse({}).windowed, -1);
    EXPECT_EQ(parse({"--windowed"}).windowed, 1);
    EXPECT_EQ(parse({"--fullscreen"}).windowed, 0);
    EXPECT_EQ(parse({"--fullscreen", "--windowed"}).windowed, 1);  // the last one counts
    EXPECT_EQ(parse({"--windowed"}).action, CommandLine::kPlay);
}

TEST(CommandLine, ScaleIsAWholeNumberFromOneToEightAndMeansAWindow) {
    struct Row {
        std::vector<const char*> args;
        int scale;  // 0: a mistake
    };
    // 1 and 8 are the bounds that pass; 0 and 9 are out of range. A trailing letter, a word, a
    // negative number and a missing value all fail too.
    for (const Row& r : {Row{{"--scale", "1"}, 1}, Row{{"--scale=8"}, 8}, Row{{"--scale", "0"}, 0},
                         Row{{"--scale", "9"}, 0}, Row{{"--scale", "2x"}, 0}, Row{{"--scale=two"}, 0},
                         Row{{"--scale", "-2"}, 0}, Row{{"--scale"}, 0}}) {
        std::vector<const char*> argv = {"wobbin"};
        argv.insert(argv.end(), r.args.begin(), r.args.end());
        const CommandLine line = CommandLine::parse(static_cast<int>(argv.size()), argv.data());
        // back() is the value, or the lone option when the value is missing.
        SCOPED_TRACE(r.args.back());
        // A row's scale of 0 expects a mistake, any other value expects play.
        EXPECT_EQ(line.action, r.scale ? CommandLine::kPlay : CommandLine::kMistake);
        EXPECT_EQ(line.scale, r.scale);
        if (r.scale) {
            EXPECT_EQ(line.windowed, 1);
        } else {
            // Every bad scale gets a message that names the allowed range.
            EXPECT_NE(line.mistake.find("1 to 8"), std::string::npos) << line.mistake;
        }
    }
    // A later --fullscreen overrides the window that --scale asked for.
    EXPECT_EQ(parse({"--scale", "2", "--fullscreen"}).windowed, 0);
}

TEST(CommandLine, HelpVersionAndMistakesInTheOrderGiven) {
    EXPECT_EQ(parse({"--help"}).action, CommandLine::kHelp);
    EXPECT_EQ(parse({"-h"}).action, CommandLine::kHelp);
    EXPECT_EQ(parse({"--windowed", "--version"}).action, CommandLine::kVersion);

    // The unknown option decides the action even though --help follows it, and the message quotes
    // it.
    CommandLine unknown = parse({"--bogus", "--help"});
    EXPECT_EQ(unknown.action, CommandLine::kMistake);
    EXPECT_EQ(unknown.mistake, "unknown option '--bogus'");
    EXPECT_EQ(parse({"-w"}).mistake, "unknown option '-w'");
    EXPECT_EQ(parse({"level2"}).mistake, "unexpected argument 'level2'");
    // After "--", arguments are no longer taken as options.
    EXPECT_EQ(parse({"--", "--windowed"}).mistake, "unexpected argument '--windowed'");
}

TEST(CommandLine, RecordAndReplayTakeAFile) {
    struct Case {
        std::initializer_list<const char*> args;
        const char* record;
        const char* replay;
        const char* mistake;
    };
    // The case with both files still fills both fields, but the pair is a mistake.
    const Case cases[] = {
        {{"--record", "game.wbr"}, "game.wbr", "", ""},
        {{"--replay=game.wbr", "--windowed"}, "", "game.wbr", ""},
        {{"--windowed", "--record", "--fullscreen"}, "--fullscreen", "", ""},  // the next argument is the file
        {{"--record"}, "", "", "option '--record' needs a file name"},
        {{"--replay="}, "", "", "option '--replay' needs a file name"},
        {{"--record", "a", "--replay", "b"}, "a", "b", "--record and --replay cannot be used together"},
        {{"--recorder"}, "", "", "unknown option '--recorder'"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.args);
        // The first argument traces the case.
        SCOPED_TRACE(*c.args.begin());
        EXPECT_EQ(line.recordFile, c.record);
        EXPECT_EQ(line.replayFile, c.replay);
        EXPECT_EQ(line.mistake, c.mistake);
        // An empty expected mistake means the parse should end in play.
        EXPECT_EQ(line.action, *c.mistake ? CommandLine::kMistake : CommandLine::kPlay);
    }
}

TEST(CommandLine, BoardTakesAnAddress) {
    EXPECT_EQ(parse({"--board", "http://127.0.0.1:8765/"}).board, "http://127.0.0.1:8765/");
    EXPECT_EQ(parse({"--board=https://board.example/"}).board, "https://board.example/");
    // A missing value, an address without a scheme and an ftp address are all rejected. Only the
    // http and https forms above pass.
    for (auto args : {std::vector<const char*>{"--board"}, {"--board", "board.example"}, {"--board=ftp://x/"}}) {
        std::vector<const char*> argv = {"wobbin"};
        argv.insert(argv.end(), args.begin(), args.end());
        const CommandLine line = CommandLine::parse(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(line.action, CommandLine::kMistake) << args.back();
        EXPECT_NE(line.mistake.find("the board's address"), std::string::npos) << line.mistake;
    }
}

TEST(CommandLine, HelpNamesEveryPlaceTheDataFileIsLookedFor) {
    // helpText lists each data-file path it is given.
    const std::string help = CommandLine::helpText({"/here/data/wobbin.dat", "/usr/share/wobbin/data/wobbin.dat"});
    for (const char* text : {"--windowed", "--fullscreen", "--scale N", "--record FILE", "--replay FILE",
                             "--version", "Esc", "/here/data/wobbin.dat", "/usr/share/wobbin/data/wobbin.dat",
                             "wobbin.cfg", "high.dat"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
    // The platform's own text about player files is included whole.
    EXPECT_NE(help.find(platform::playerFilesHelp()), std::string::npos);
}

TEST(CommandLine, HelpNamesTheProgramAndItsManualAsThePlatformDoes) {
    const std::string help = CommandLine::helpText({});
    // rfind with position 0 is a prefix test: the help must start with the usage line.
    EXPECT_EQ(help.rfind("Usage: " + platform::programName() + " [OPTION]...\n", 0), 0u) << help;
    EXPECT_NE(help.find("(see " + platform::manual() + ")"), std::string::npos);
    // Each newline-ended line is measured; text after the last newline is not.
    for (std::size_t at = 0, end; (end = help.find('\n', at)) != std::string::npos; at = end + 1)
        EXPECT_LE(end - at, 79u) << help.substr(at, end - at);
}

TEST(CommandLine, TheMessageBoxHelpIsShortAndSaysWhereTheRestIs) {
    const std::string box = CommandLine::helpBoxText();
    EXPECT_EQ(box.rfind("Usage: " + platform::programName() + " [OPTION]...\n", 0), 0u) << box;
    for (const char* text : {"--windowed", "--fullscreen", "--scale N", "--record FILE", "--replay FILE", "--version"})
        EXPECT_NE(box.find(text), std::string::npos) << text;
    EXPECT_NE(box.find(platform::manual()), std::string::npos);
    // The box sends the reader to the program's --help for the rest.
    EXPECT_NE(box.find(platform::programName() + " --help"), std::string::npos);
    // A message box grows a line a line: a third of the whole help's.
    const auto lines = [](const std::string& t) { return std::count(t.begin(), t.end(), '\n'); };
    // A box of at most 14 lines, and at most a third as many as the full help.
    EXPECT_LE(lines(box), 14);
    EXPECT_LE(lines(box) * 3, lines(CommandLine::helpText({"a", "b"})));
}

}  // namespace
