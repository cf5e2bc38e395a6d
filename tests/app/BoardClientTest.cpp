/*
 * Checks the game's side of the board without a network. It covers reading the board settings from
 * config text, writing an outbox entry and reading it back, rejecting damaged entries, and what a
 * BoardClient's status line says about a finished run. Clients that share one outbox folder stand
 * for restarts. Each client is started before its status is read or a game is reported to it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/BoardClient.h"
#include "app/ConfigFile.h"

namespace fs = std::filesystem;

// The game's side of the world table without a network: its settings, its
// outbox files and what it says of the last run across a restart.
TEST(BoardSettings, TheBoardSectionNamesAnAddressANameAndTheSwitch) {
    // Each row is config text with the address, name and send switch expected from it. Text with
    // no board section gives an empty address and name, with sending on.
    struct Row {
        const char* text;
        const char* url;
        const char* name;
        bool sending;
    };
    const Row rows[] = {
        {"", "", "", true},
        {"[board]\nurl = http://127.0.0.1:8765/\nname = Zed\n", "http://127.0.0.1:8765/", "Zed", true},
        {"[board]\nurl = https://b.example/\nsend = no\n", "https://b.example/", "", false},
        {"[board]\nurl = b.example\nsend = yes\n", "", "", true},  // not an address
        {"[window]\nurl = http://x/\n", "", "", true},            // another section's
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // readBoard takes the text and its length, counted here up to the terminating null.
        const ConfigFile::Board b = ConfigFile::readBoard(r.text, static_cast<int>(std::string(r.text).size()));
        EXPECT_EQ(b.url, r.url);
        EXPECT_EQ(b.name, r.name);
        EXPECT_EQ(b.sending, r.sending);
    }
}

TEST(BoardOutbox, AnEntryReadsBackAsWrittenAndADamagedOneIsNotRead) {
    BoardClient::Entry e;
    e.ticket = "00ff";
    e.name = "Fizzy Lu";
    // The recording holds a zero byte and two newlines in a row, the same pair that ends the
    // header. The round trip therefore covers bytes that a text reader could stop at.
    e.recording = {'W', 0, '\n', '\n', 7};
    BoardClient::Entry back;
    ASSERT_TRUE(BoardClient::readEntry(BoardClient::entryText(e), back));
    EXPECT_EQ(back.ticket, e.ticket);
    EXPECT_EQ(back.name, e.name);
    EXPECT_EQ(back.recording, e.recording);
    const std::string good = BoardClient::entryText(e);
    // The damaged cases are: the first byte dropped; a cut just after the header's blank line; no
    // ticket line; a name with angle brackets; a ticket with a 'g' in it; and an unknown header
    // line.
    for (const std::string& damaged :
         {good.substr(1), good.substr(0, good.find("\n\n") + 2), std::string("WOBBIN-RUN 1\nname Zed\n\nx"),
          std::string("WOBBIN-RUN 1\nticket 00ff\nname <b>\n\nx"), std::string("WOBBIN-RUN 1\nticket 0g\n\nx"),
          std::string("WOBBIN-RUN 1\nticket 00ff\nmore\n\nx")}) {
        SCOPED_TRACE(damaged);
        EXPECT_FALSE(BoardClient::readEntry(damaged, back));
    }
}

TEST(BoardOutbox, ARunWaitsThroughARestartForItsNameAndItsSending) {
    // The process id keeps parallel runs apart; the folder is removed at the end.
    const fs::path folder = fs::temp_directory_path() / ("wobbin_outbox_" + std::to_string(getpid()));
    Recording r;
    r.ticks = 10;
    {
        // The block destroys this client before the next ones open the same folder.
        BoardClient client;
        client.start("http://127.0.0.1:1/", folder.string(), true, "");
        // The status line names the host and port without the scheme.
        EXPECT_EQ(client.statusLine(), "World table: your games go to 127.0.0.1:1");
        // With no player name the run stays in the outbox.
        client.gameEnded({"00ff", 7}, r, "");
        EXPECT_EQ(client.statusLine(), "World table: your last run waits for your name");
    }
    BoardClient again;
    again.start("http://127.0.0.1:1/", folder.string(), true, "");
    EXPECT_EQ(again.statusLine(), "World table: your last run waits for your name");
    BoardClient named;
    // A name given at start is enough for the waiting run to move on to sending.
    named.start("http://127.0.0.1:1/", folder.string(), true, "Zed");  // [board] name
    EXPECT_EQ(named.statusLine(), "World table: your last run waits to be sent");
    // Turning sending off replaces any waiting message with the off notice.
    named.setSending(false);
    EXPECT_EQ(named.statusLine(), "World table: off (see Options)");
    fs::remove_all(folder);
}
