#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "play/Recording.h"

// The game's side of the world table. Before a game it holds a ticket (a
// seed the board issued) fetched in the background; a game played on one
// is recorded, and once it has ended (after the name entry) it goes into
// the outbox in the player's folder and is sent in the background, with
// the player's secret key and name. What cannot be sent now is sent later,
// at the latest at the next start: the board takes a run sent twice as
// one. Nothing here waits on the network, and its files change only where
// the caller allows it (never in play).
class BoardClient {
public:
    struct Ticket {
        std::string id;
        std::uint32_t seed = 0;
    };

    // The board at `url` (empty: none), the folder of the player's board
    // files, whether the player sends runs (the options' switch) and the
    // name runs go under before one is typed ([board] name).
    void start(const std::string& url, const std::string& folder, bool sending, const std::string& configName);
    // A board is set: the options offer the switch, the high scores the line.
    bool configured() const { return !url.empty(); }
    bool sending() const { return sendsRuns; }
    void setSending(bool on);

    // Takes the answers that came and asks what is next: a ticket, the
    // next run of the outbox, the last run's state. Files change only when
    // `mayWriteFiles`.
    void pump(bool mayWriteFiles);
    // The ticket for the game about to start, if one is held; it is spent.
    std::optional<Ticket> takeTicket();
    // A game played on a ticket ended: its recording, and the name typed at
    // its name entry (empty when there was none).
    void gameEnded(const Ticket& ticket, const Recording& recording, const std::string& typedName);
    // The high-score screen's line on the last run.
    std::string statusLine() const;
    // The game ends: files brought up to date, requests abandoned.
    void finish();

    // A name the name entry could have typed: 1 to 15 letters, digits and spaces.
    static bool validName(const std::string& name);

    // A run in the outbox.
    struct Entry {
        std::string file;  // in the outbox; also the run's local name
        std::string ticket;
        std::string name;
        std::vector<std::uint8_t> recording;
        bool gone = false;  // sent or refused; its file is removed when files may change
    };
    // Its file: "WOBBIN-RUN 1", "ticket ID", "name NAME" (none while it
    // waits for one), a blank line, the recording's bytes.
    static std::string entryText(const Entry& e);
    // False when the text is not such a file.
    static bool readEntry(const std::string& text, Entry& e);

private:
    enum class LastState { kNone, kWaitsForName, kWaits, kChecking, kVerified, kRefused, kUnknown };

    using Clock = std::chrono::steady_clock;

    void readFiles();
    void writeEntry(const Entry& e);
    std::string playerKey();
    std::string bestName() const;
    void askTicket();
    void sendNext();
    void askLastState();
    void tidyFiles();
    void saveLast();

    std::string url;
    std::string folder;
    bool sendsRuns = true;
    std::string configName;
    std::string lastName;  // typed at the last name entry
    std::string key;

    std::optional<Ticket> ticket;
    Clock::time_point ticketCame{};
    int ticketRequest = 0;
    Clock::time_point ticketAfter{};
    int ticketFailures = 0;

    std::vector<Entry> outbox;
    int sendRequest = 0;
    std::string sendingFile;  // the entry being sent
    Clock::time_point sendAfter{};
    int sendFailures = 0;

    // The last run: its outbox file, its id at the board once sent, what is
    // known of it.
    std::string lastFile;
    std::string lastRun;
    LastState lastState = LastState::kNone;
    std::string lastDetail;
    int stateRequest = 0;
    Clock::time_point stateAfter{};
    bool lastDirty = false;
};

extern BoardClient boardClient;
