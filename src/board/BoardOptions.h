#pragma once

#include <string>

// wobbin-board's command line.
struct BoardOptions {
    enum Action { kServe, kHide, kUnhide, kHelp, kVersion, kMistake };
    Action action = kServe;
    std::string mistake;  // what is wrong with the command line (kMistake)

    std::string db;  // a folder, or a postgresql:// address
    std::string address = "127.0.0.1";
    int port = 8765;
    std::string site;
    std::string dataFile;
    std::string gamePage;
    std::string publicUrl;
    std::string allowedOrigin;
    std::string run;  // hide, unhide
    int checkers = 2;
    int checkSeconds = 10;
    int queue = 1000;
    int ticketDays = 7;
    double ticketsPerMinute = 30;
    double runsPerMinute = 30;
    int threads = 4;
    int connections = 1000;
    int idleSeconds = 15;
    bool quiet = false;

    static BoardOptions parse(int argc, char** argv);
    static std::string helpText();
    // The origin (scheme://host[:port]) of an address; empty when it has none.
    static std::string originOf(const std::string& url);
};
