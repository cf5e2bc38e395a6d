#include <allegro.h>

#include <cstdio>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/GameFiles.h"

int main(int argc, char** argv) {
    const CommandLine line = CommandLine::parse(argc, argv);
    switch (line.action) {
        case CommandLine::kHelp:
            gameFiles.locate();
            std::fputs(CommandLine::helpText(gameFiles.dataFilePlaces()).c_str(), stdout);
            return 0;
        case CommandLine::kVersion:
            std::fputs(CommandLine::versionText().c_str(), stdout);
            return 0;
        case CommandLine::kMistake:
            std::fprintf(stderr, "wobbin: %s\nTry 'wobbin --help' for more information.\n",
                         line.mistake.c_str());
            return 2;
        case CommandLine::kPlay:
            break;
    }
    game.startWindowed = line.windowed;
    game.startScale = line.scale;
    game.run();
    game.shutdown();
    return 0;
}
END_OF_MAIN()
