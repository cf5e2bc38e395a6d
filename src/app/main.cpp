#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/GameFiles.h"
#include "play/PlayTape.h"
#include "platform/Console.h"
#include "play/Recording.h"

int main(int argc, char** argv) {
    const CommandLine line = CommandLine::parse(argc, argv);
    switch (line.action) {
        case CommandLine::kHelp:
            gameFiles.locate();
            platform::say(CommandLine::helpText(gameFiles.dataFilePlaces()), CommandLine::helpBoxText());
            return 0;
        case CommandLine::kVersion:
            platform::say(CommandLine::versionText());
            return 0;
        case CommandLine::kMistake:
            platform::complain("wobbin: " + line.mistake + "\nTry '" + platform::programName() +
                               " --help' for more information.\n");
            return 2;
        case CommandLine::kPlay:
            break;
    }
    // A file that cannot be replayed, or a recording that could not be
    // written, is said before any window opens.
    std::unique_ptr<PlayTape> tape;
    if (!line.replayFile.empty()) {
        Recording recording;
        const std::string problem = Recording::load(line.replayFile, recording);
        if (!problem.empty()) {
            std::fprintf(stderr, "wobbin: %s: %s\n", line.replayFile.c_str(), problem.c_str());
            return 1;
        }
        tape = std::make_unique<PlayTape>(PlayTape::kReplay, line.replayFile, std::move(recording));
    } else if (!line.recordFile.empty()) {
        const std::string problem = Recording::canSave(line.recordFile);
        if (!problem.empty()) {
            std::fprintf(stderr, "wobbin: cannot write %s: %s\n", line.recordFile.c_str(), problem.c_str());
            return 1;
        }
        tape = std::make_unique<PlayTape>(PlayTape::kRecord, line.recordFile);
    }
    game.tape = tape.get();
    game.keepsFiles = !tape;
    game.startWindowed = line.windowed;
    game.startScale = line.scale;
    game.startBoard = line.board;
    game.run();
    game.shutdown();
    // Through exit, as the fatal path ends: in a page, a main that has
    // slept returns to nothing that would end the program.
    std::exit(tape ? tape->report() : 0);
}
END_OF_MAIN()
