#pragma once

#include <string>
#include <vector>

// Where the game's two files are: the data file it reads and the high-score
// file it keeps. The data file is looked for under the working folder, then
// beside the program, then in the install's data folder. The high-score file
// stays beside the data file when the player may write there (a build folder,
// a copy unpacked anywhere); for an installed game it lives in the player's
// own data folder.
class GameFiles {
public:
    // Where the high-score file is read from at start and saved to: one
    // file, or two while the scores move to the player's folder (see
    // highScorePlacesFor).
    struct HighScorePlaces {
        std::string read;
        std::string saved;
        // The saved file's folders are created by the first save (they are
        // the player's own, not the game's).
        bool createFolder = false;
    };

    std::string dataFile;  // empty until locate() finds one
    std::string highScoreFile = "data/high.dat";      // saved to
    std::string highScoreFileRead = "data/high.dat";  // read at start
    // The settings high.dat has no room for (the window's scale); empty when
    // the player has no folder for them.
    std::string configFile;
    bool createHighScoreFolder = false;

    // Finds the data file and picks the high-score file for it, from where
    // the program lies, the working folder and the player's environment.
    void locate();
    // Every place the data file was looked for, in order (after locate()).
    const std::vector<std::string>& dataFilePlaces() const { return places; }

    // The places to look, in order, without repeats: data/wobbin.dat under
    // the working folder, beside the program, then where the platform keeps
    // an installed game's data.
    static std::vector<std::string> placesFor(const std::string& workingFolder,
                                              const std::string& programFolder);
    // Beside the data file when its folder is writable (or there is no
    // player's folder to go to), else in the player's folder. A game that
    // kept its scores beside the data file until that folder became
    // unwritable (moved under Program Files, made read-only) finds them
    // there until its first save in the player's folder; after that the old
    // file is never read again. The two flags say whether a high.dat lies in
    // the player's folder and beside the data file.
    static HighScorePlaces highScorePlacesFor(const std::string& dataFile, bool dataFolderWritable,
                                              const std::string& userFolder, bool playersFileExists,
                                              bool besideFileExists);

private:
    std::vector<std::string> places;
};

extern GameFiles gameFiles;
