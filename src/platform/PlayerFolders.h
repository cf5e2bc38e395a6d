#pragma once

#include <string>
#include <vector>

// Where the platform keeps a program's and a player's files.
namespace platform {

// The folder the running program lies in; empty when unknown.
std::string programFolder();
// Where an installed game keeps its data file, seen from the program's
// folder (empty when unknown), most likely first.
std::vector<std::string> installedDataFiles(const std::string& programFolder);
// The player's own folders for the high-score file and for settings; empty
// when the player has none.
std::string playerDataFolder();
std::string playerConfigFolder();
// The help's lines on wobbin.cfg and high.dat, which name those folders.
std::string playerFilesHelp();
// Whether the player may create files in the folder.
bool folderWritable(const std::string& folder);
// Creates the missing folders above the file, private to the player where
// the platform has such a thing. 0 or an errno value.
int makeFoldersFor(const std::string& file);

}  // namespace platform
