/*
 * Keeps the game's side of the world table: runs wait as files in an outbox folder and go to the
 * board over HTTP requests that pump checks each call without waiting. start reads the key, name,
 * last-run record and outbox files, and gameEnded adds an entry. pump first takes the answers for
 * the ticket, the send and the last run's state, then starts whatever is due, each of the three
 * backing off after its own failures. Answered entries are only marked gone; their files go when
 * tidyFiles runs with no send in flight, as at finish.
 */
#include "app/BoardClient.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "app/Base64.h"
#include "app/SafeFile.h"
#include "platform/HttpLink.h"
#include "platform/SafeSave.h"
#include "platform/SecureRandom.h"

BoardClient boardClient;

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {
// The key is stored as twice as many hex digits, so a kept key line must be exactly 64 characters.
constexpr std::size_t kKeyBytes = 32;
// The first look at a run's state comes soon after the board took it; later looks, while the board
// says neither verified nor refused, come at the slower pace.
constexpr auto kFirstStatePoll = std::chrono::milliseconds(300);
constexpr auto kStatePoll = std::chrono::milliseconds(700);
// A ticket lasts days at the board; one held this long is swapped for a
// fresh one, so a game started after a long rest in the menu still counts.
constexpr auto kTicketKept = std::chrono::hours(24);
// Far beyond any recording; an outbox file larger than this is not the game's.
constexpr std::uintmax_t kLargestEntry = 4 << 20;
// Every outbox file starts with this line; sizeof counts the closing NUL, so sizeof - 1 is the
// line's length and sizeof - 2 the index of its newline.
const char kEntryMagic[] = "WOBBIN-RUN 1\n";

// After n failures in a row: 2, 4, 8 ... seconds, at most a minute, or
// what the board asked for.
std::chrono::seconds backoff(int failures, int retryAfter) {
    // Worked: 1 failure gives 2 s and 3 give 8 s, while 6 or more give 64 clipped to 60 s; an
    // asked wait of 120 wins over 60, and one above 3600 is held to an hour.
    const int wait = std::min(60, 1 << std::min(failures, 6));
    return std::chrono::seconds(std::max(wait, std::min(retryAfter, 3600)));
}


bool readFile(const fs::path& path, std::string& text) {
    std::error_code ec;
    // The size is checked before reading, so a missing file or one over 4 MiB is refused without
    // being loaded.
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kLargestEntry) return false;
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

// Without a newline find gives npos, and substr then keeps the whole text.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// A ticket's id as the board gives them: hex digits.
bool validTicket(const std::string& id) {
    // Either case of hex digit counts; the cast keeps isxdigit from being given a negative char.
    return !id.empty() && id.size() <= 64 &&
           std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

bool writeText(const fs::path& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // The write's result alone decides; SafeFile::write gives 0 when it worked.
    return SafeFile::write(path.string(), text.data(), text.size()) == 0;
}

// The host of an address, for the line that names the board.
std::string hostOf(const std::string& url) {
    const std::size_t start = url.find("://");
    const std::size_t from = start == std::string::npos ? 0 : start + 3;
    return url.substr(from, url.find('/', from) - from);
}
}  // namespace

bool BoardClient::validName(const std::string& name) {
    // An empty name stands for none, so it never passes.
    if (name.empty() || name.size() > 15) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == ' '; });
}

void BoardClient::start(const std::string& address, const std::string& playerFolder, bool sending,
                        const std::string& nameFromConfig) {
    url = address;
    if (url.empty()) return;
    // The trailing '/' lets the endpoint paths such as api/tickets be appended directly.
    if (url.back() != '/') url += '/';
    folder = playerFolder.empty() ? "board" : playerFolder + "/board";
    sendsRuns = sending;
    // A configured name the name entry could not have typed is dropped.
    configName = validName(nameFromConfig) ? nameFromConfig : "";
    readFiles();
}

void BoardClient::setSending(bool on) { sendsRuns = on; }

void BoardClient::readFiles() {
    std::string text;
    // Only a first line of exactly 64 hex digits is kept; otherwise key stays empty and playerKey
    // makes and stores a new one.
    if (readFile(fs::path(folder) / "key", text)) {
        const std::string k = firstLine(text);
        if (k.size() == 2 * kKeyBytes &&
            std::all_of(k.begin(), k.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            key = k;
    }
    if (readFile(fs::path(folder) / "name", text) && validName(firstLine(text))) lastName = firstLine(text);
    // The last file holds two lines: the outbox file of the last run, then its id at the board,
    // which is empty before it was sent.
    if (readFile(fs::path(folder) / "last", text)) {
        lastFile = firstLine(text);
        const std::size_t second = text.find('\n');
        if (second != std::string::npos) lastRun = firstLine(text.substr(second + 1));
    }
    std::error_code ec;
    std::vector<fs::path> files;
    // An error ends the listing quietly, so a missing outbox folder leaves the outbox empty.
    for (auto it = fs::directory_iterator(fs::path(folder) / "outbox", ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (it->path().extension() == ".run") files.push_back(it->path());
    std::sort(files.begin(), files.end());  // oldest first: their names begin with the time
    for (const fs::path& path : files) {
        Entry e;
        e.file = path.filename().string();
        // A file that is too large, unreadable or not in the entry format is skipped and left on
        // disk.
        if (readFile(path, text) && readEntry(text, e)) outbox.push_back(std::move(e));
    }
    // An unsent last run waits for a name only if neither it nor a known name gives one; a sent
    // one whose outcome was not saved is asked about again.
    const auto last = std::find_if(outbox.begin(), outbox.end(), [this](const Entry& e) { return e.file == lastFile; });
    if (last != outbox.end())
        lastState = last->name.empty() && bestName().empty() ? LastState::kWaitsForName : LastState::kWaits;
    else if (!lastRun.empty())
        lastState = LastState::kUnknown;
}

std::string BoardClient::entryText(const Entry& e) {
    std::string text = kEntryMagic;
    text += "ticket " + e.ticket + "\n";
    // Worked: ticket ab12 and name Sam give the magic line, "ticket ab12", "name Sam", an empty
    // line, then the raw recording; with no name that line is left out.
    if (!e.name.empty()) text += "name " + e.name + "\n";
    text += "\n";
    text.append(e.recording.begin(), e.recording.end());
    return text;
}

bool BoardClient::readEntry(const std::string& text, Entry& e) {
    // rfind from position 0 matches only at the start, so this tests that the text begins with the
    // magic line.
    if (text.rfind(kEntryMagic, 0) != 0) return false;
    // The search starts at the magic's own newline, so a file with no header lines is also found,
    // and then fails below for lack of a ticket.
    const std::size_t end = text.find("\n\n", sizeof kEntryMagic - 2);
    if (end == std::string::npos) return false;
    e.ticket.clear();
    e.name.clear();
    // Each header line must be ticket or a valid name, each at most once; any other line rejects
    // the whole file.
    for (std::size_t at = sizeof kEntryMagic - 1; at < end;) {
        const std::size_t eol = text.find('\n', at);
        const std::string line = text.substr(at, eol - at);
        if (line.rfind("ticket ", 0) == 0 && e.ticket.empty()) e.ticket = line.substr(7);
        else if (line.rfind("name ", 0) == 0 && e.name.empty() && validName(line.substr(5))) e.name = line.substr(5);
        else return false;
        at = eol + 1;
    }
    e.recording.assign(text.begin() + static_cast<std::ptrdiff_t>(end + 2), text.end());
    // A file is accepted only with a hex ticket and a non-empty recording.
    return validTicket(e.ticket) && !e.recording.empty();
}

void BoardClient::writeEntry(const Entry& e) { writeText(fs::path(folder) / "outbox" / e.file, entryText(e)); }

std::string BoardClient::bestName() const { return !lastName.empty() ? lastName : configName; }

// The player's secret, made at the first run sent and kept in the player's
// folder; the board keeps only its hash.
std::string BoardClient::playerKey() {
    // A key is made once and reused; an empty result means none could be made or stored, and
    // sendNext then sends nothing.
    if (!key.empty()) return key;
    std::uint8_t bytes[kKeyBytes];
    if (!platform::secureRandom(bytes, sizeof bytes)) return "";
    static const char digits[] = "0123456789abcdef";
    std::string made;
    for (std::uint8_t b : bytes) {
        // Each byte becomes two lowercase hex digits, high nibble first: 0x3C gives 3c.
        made.push_back(digits[b >> 4]);
        made.push_back(digits[b & 15]);
    }
    // A key that could not be kept would lose the player's runs at the next start.
    if (!writeText(fs::path(folder) / "key", made + "\n")) return "";
    key = made;
    return key;
}

std::optional<BoardClient::Ticket> BoardClient::takeTicket() {
    // Without a board or with sending off no ticket is handed out, and the held one stays.
    if (url.empty() || !sendsRuns) return std::nullopt;
    std::optional<Ticket> t;
    // Swapping leaves the member empty, so a ticket goes to one game only and pump asks for
    // another.
    t.swap(ticket);
    return t;
}

void BoardClient::gameEnded(const Ticket& t, const Recording& recording, const std::string& typedName) {
    if (url.empty()) return;
    if (validName(typedName) && typedName != lastName) {
        lastName = typedName;
        writeText(fs::path(folder) / "name", lastName + "\n");
    }
    Entry e;
    e.ticket = t.id;
    e.recording = recording.encode();
    // With no name typed the run goes under the last typed or configured name, and stays nameless
    // if there is neither.
    e.name = validName(typedName) ? typedName : bestName();
    char file[64];
    // The name is the wall-clock time in milliseconds zero-padded to 13 digits, a dash, and the
    // final digest as 16 hex digits, so sorting names sorts entries by time, as readFiles relies
    // on.
    std::snprintf(file, sizeof file, "%013lld-%016llx.run",
                  static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count()),
                  static_cast<unsigned long long>(recording.finalDigest));
    e.file = file;
    writeEntry(e);
    outbox.push_back(e);
    // The run becomes the last one, with no board id yet, and the last record is saved at once.
    lastFile = e.file;
    lastRun.clear();
    lastState = e.name.empty() ? LastState::kWaitsForName : LastState::kWaits;
    lastDirty = true;
    saveLast();
    // Runs that waited for a name go under the one just typed.
    for (Entry& waiting : outbox)
        if (waiting.name.empty() && !e.name.empty()) waiting.name = e.name;
}

void BoardClient::askTicket() { ticketRequest = platform::httpStart("POST", url + "api/tickets", "{}"); }

void BoardClient::sendNext() {
    // The oldest entry that is neither gone nor waiting for a name is sent, one request at a time.
    const auto next = std::find_if(outbox.begin(), outbox.end(), [](const Entry& e) { return !e.gone && !e.name.empty(); });
    if (next == outbox.end()) return;
    const std::string k = playerKey();
    if (k.empty()) return;
    const json body = {{"ticket", next->ticket}, {"name", next->name}, {"key", k}, {"recording", Base64::encode(next->recording)}};
    // The file name ties the answer back to its entry, since the outbox can change before the
    // answer comes.
    sendingFile = next->file;
    sendRequest = platform::httpStart("POST", url + "api/runs", body.dump());
}

void BoardClient::askLastState() {
    // lastRun is the id the board gave in its answer to the send.
    stateRequest = platform::httpStart("GET", url + "api/runs/" + lastRun, "");
}

namespace {
// What an answer about a run says of it.
struct RunNews {
    std::string id, state, detail;
};
RunNews newsOf(const platform::HttpReply& reply) {
    RunNews news;
    // Parsing without exceptions yields a discarded value for a malformed body; that is not an
    // object, so the news stays empty.
    const json j = json::parse(reply.body, nullptr, false);
    if (!j.is_object()) return news;
    news.id = j.value("run", "");
    news.state = j.value("state", "");
    if (news.state == "refused") news.detail = j.value("reason", "");
    // Worked: rank 3, ranked 40 and a category named Open give "#3 of 40 (Open)".
    if (news.state == "verified" && j.contains("rank"))
        news.detail = "#" + std::to_string(j.value("rank", 0)) + " of " + std::to_string(j.value("ranked", 0)) + " (" +
                      j.value("categoryName", "") + ")";
    return news;
}
}  // namespace

void BoardClient::pump(bool mayWriteFiles) {
    if (url.empty()) return;
    const Clock::time_point now = Clock::now();
    platform::HttpReply reply;

    // Answers are taken before new requests start, so an answer frees its slot for a new request
    // in the same call.
    if (ticketRequest && platform::httpTake(ticketRequest, reply)) {
        ticketRequest = 0;
        const json j = json::parse(reply.body, nullptr, false);
        // A ticket needs status 201, a non-empty id and a seed; anything else counts as a failure
        // and delays the next ask.
        if (reply.status == 201 && j.is_object() && j.value("ticket", "") != "" && j.contains("seed")) {
            ticket = Ticket{j.value("ticket", ""), j.value("seed", 0u)};
            ticketCame = now;
            ticketFailures = 0;
        } else {
            ticketAfter = now + backoff(++ticketFailures, reply.retryAfter);
        }
    }
    if (sendRequest && platform::httpTake(sendRequest, reply)) {
        sendRequest = 0;
        const auto entry = std::find_if(outbox.begin(), outbox.end(), [this](const Entry& e) { return e.file == sendingFile; });
        // 200 and 202 mean the board took the run, and 400, 413 and 422 are final refusals; any
        // other status is retried after a back-off.
        const bool accepted = reply.status == 200 || reply.status == 202;
        // Refused for good: the run itself, or a request the board will never take.
        const bool final = reply.status == 422 || reply.status == 400 || reply.status == 413;
        // An accepted or final answer whose entry is no longer in the outbox changes nothing.
        if ((accepted || final) && entry != outbox.end()) {
            entry->gone = true;
            sendFailures = 0;
            // Only the last run's answer changes the status line; its id is kept so its state can
            // be asked.
            if (entry->file == lastFile) {
                const RunNews news = newsOf(reply);
                lastRun = news.id;
                lastDirty = true;
                if (final) {
                    lastState = LastState::kRefused;
                    lastDetail = news.detail.empty() ? "the board refused it" : news.detail;
                } else {
                    lastState = LastState::kChecking;
                    stateAfter = now + kFirstStatePoll;
                }
            }
        } else if (!accepted && !final) {
            sendAfter = now + backoff(++sendFailures, reply.retryAfter);
        }
    }
    if (stateRequest && platform::httpTake(stateRequest, reply)) {
        stateRequest = 0;
        const RunNews news = newsOf(reply);
        if (reply.status == 200 && news.state == "verified") {
            lastState = LastState::kVerified;
            lastDetail = news.detail;
        } else if (reply.status == 200 && news.state == "refused") {
            lastState = LastState::kRefused;
            lastDetail = news.detail;
        } else if (reply.status == 404) {
            lastState = LastState::kNone;
            lastRun.clear();
            lastDirty = true;
        } else {
            // A 200 that is still pending is asked again after 700 ms; other answers wait as after
            // two failures, 4 s, or longer if the board asks.
            stateAfter = now + (reply.status == 200 ? kStatePoll : backoff(2, reply.retryAfter));
        }
    }

    // A ticket held over 24 hours is dropped so that a fresh one is fetched below.
    if (ticket && now - ticketCame > kTicketKept) ticket.reset();
    if (sendsRuns) {
        // A request starts only when none of its kind is in flight and its back-off time has
        // passed.
        if (!ticket && !ticketRequest && now >= ticketAfter) askTicket();
        // The first key is made and kept before the first run goes.
        if (!sendRequest && now >= sendAfter && (mayWriteFiles || !key.empty())) sendNext();
    }
    const bool stateOpen = lastState == LastState::kChecking || lastState == LastState::kUnknown;
    if (stateOpen && !lastRun.empty() && !stateRequest && now >= stateAfter) askLastState();
    // When files may not change, gone entries and an unsaved last record wait for a later call.
    if (mayWriteFiles) tidyFiles();
}

void BoardClient::tidyFiles() {
    // Gone files are removed only with no send in flight; finish clears sendRequest first, so that
    // removal happens at exit.
    if (!sendRequest) {
        for (const Entry& e : outbox)
            if (e.gone) platform::removeKept((fs::path(folder) / "outbox" / e.file).string());
        outbox.erase(std::remove_if(outbox.begin(), outbox.end(), [](const Entry& e) { return e.gone; }), outbox.end());
    }
    saveLast();
}

void BoardClient::saveLast() {
    if (!lastDirty) return;
    // lastDirty stays set when the write fails, so the next call tries again.
    lastDirty = !writeText(fs::path(folder) / "last", lastFile + "\n" + lastRun + "\n");
}

std::string BoardClient::statusLine() const {
    if (url.empty()) return "";
    if (!sendsRuns) return "World table: off (see Options)";
    switch (lastState) {
    case LastState::kNone:
        return "World table: your games go to " + hostOf(url);
    case LastState::kWaitsForName:
        return "World table: your last run waits for your name";
    case LastState::kWaits:
        return "World table: your last run waits to be sent";
    case LastState::kChecking:
        return "World table: your last run is being checked";
    case LastState::kVerified:
        return lastDetail.empty() ? "World table: your last run counts"
                                  : "World table: your last run is " + lastDetail;
    case LastState::kRefused:
        return "World table: your last run was refused: " + lastDetail;
    case LastState::kUnknown:
        // An unknown state shares the line shown while the board is being asked.
        break;
    }
    return "World table: asking " + hostOf(url) + " about your last run";
}

void BoardClient::finish() {
    if (url.empty()) return;
    // Requests in flight are abandoned; an entry whose answer never came is not gone, so its file
    // stays and is sent at the next start.
    platform::httpStop();
    sendRequest = 0;
    tidyFiles();
}
