// Writes the fuzz targets' seed corpus: wobbin_fuzz_seeds <corpus dir>.
// Small files of every kind each reader takes, so mutations start from
// inputs that get past the first checks: replay files of each way a game
// ends, WAV and Ogg images, a data file of tiny objects of every kind the
// data-file check passes, high-score files whole and cut, config files.
#include <allegro.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/Base64.h"
#include "app/BoardClient.h"
#include "app/GameData.h"
#include "play/Recording.h"
#include "play/TickInput.h"
#include "sounds/OggVorbis.h"
#include "sounds/Track.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The corpus folder named on the command line. main sets it before any writer runs, and each
// target gets its own subfolder under it.
fs::path corpus;

// A failed open leaves the stream failed too, so one check after the write catches both. Any
// failure stops the tool with status 1.
void save(const std::string& target, const std::string& name, const Bytes& bytes) {
    fs::create_directories(corpus / target);
    std::ofstream out(corpus / target / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s/%s\n", target.c_str(), name.c_str());
        std::exit(1);
    }
}

void saveText(const std::string& target, const std::string& name, const std::string& text) {
    save(target, name, Bytes(text.begin(), text.end()));
}

// Big-endian order is for the data file; little-endian is for WAV and the high scores. be16 of
// 0x1234 pushes 0x12, then 0x34.
void be16(Bytes& b, int v) {
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
}
void be32(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}
void le16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void le32(Bytes& b, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}
void text(Bytes& b, const char* s) { b.insert(b.end(), s, s + 4); }

// --- Replay files -------------------------------------------------------

// A game of these runs and events; its digests as many as its length gives.
Bytes recording(std::initializer_list<Recording::Run> runs, std::initializer_list<Recording::Event> events,
                int ending, int difficulty) {
    // The seed and the Beer Challenge flag follow the difficulty, and only difficulty 4 has the
    // challenge on. The tick count is the sum of the runs: 100 + 2 + 400 + 200 + 90 = 792 for
    // died.wbr.
    Recording r;
    r.seed = 0x5EED0000u + static_cast<std::uint32_t>(difficulty);
    r.difficulty = difficulty;
    r.beerChallenge = difficulty == 4;
    r.runs = runs;
    r.events = events;
    for (const Recording::Run& run : runs) r.ticks += run.ticks;
    r.ending = ending;
    // The digests are made-up distinct values, but there are as many as expectedDigests asks for
    // at this tick count.
    for (std::size_t i = 0; i < r.expectedDigests(); i++) r.digests.push_back(0x9E3779B9u * (i + 1));
    r.score = ending == Recording::SURFACED ? 25000 : 1234;
    r.checkpointsPassed = 2;
    r.finalDigest = 0x0123456789ABCDEFull;
    return r.encode();
}

void replays() {
    using T = TickInput;
    // Each START event falls on the tick where its ENTER or BUTTON run begins, after an idle run
    // of that same length.
    save("recording", "died.wbr",
         recording({{0, 100}, {T::ENTER, 2}, {T::UP | T::LEFT, 400}, {T::FIRE, 200}, {T::RIGHT | T::DOWN, 90}},
                   {{Recording::START, 100, 0}}, Recording::DIED, 3));
    // The runs total 50 + 1 + 349 = 400 ticks, and PAUSE_QUIT sits on tick 400. left-ready.wbr
    // likewise ends with LEAVE on its 30th tick.
    save("recording", "paused-and-quit.wbr",
         recording({{0, 50}, {T::ENTER, 1}, {T::RIGHT, 349}},
                   {{Recording::START, 50, 0}, {Recording::PAUSE, 200, 90}, {Recording::PAUSE_QUIT, 400, 10}},
                   Recording::QUIT, 2));
    save("recording", "left-ready.wbr", recording({{0, 29}, {T::ESC, 1}}, {{Recording::LEAVE, 30, 0}},
                                                  Recording::QUIT, 1));
    save("recording", "surfaced.wbr",
         recording({{T::BUTTON, 3}, {0, 700}, {T::UP, 5000}}, {{Recording::START, 3, 0}}, Recording::SURFACED, 4));
}

// --- The world table ---------------------------------------------------

// What the game sends the board, and what waits in its outbox.
void boardRuns() {
    // The died game is decoded, given format kFormat and encoded again. It then goes as Base64
    // into the JSON, beside a 32-digit ticket and a 64-character key.
    Recording r;
    const Bytes died = recording({{0, 100}, {TickInput::ENTER, 2}, {TickInput::LEFT, 300}},
                                 {{Recording::START, 100, 0}}, Recording::DIED, 3);
    Recording::decode(died, r);
    r.format = Recording::kFormat;
    const std::string body = std::string("{\"ticket\":\"00112233445566778899aabbccddeeff\",\"name\":\"Fizzy Lu\",") +
                             "\"key\":\"" + std::string(64, 'a') + "\",\"recording\":\"" + Base64::encode(r.encode()) +
                             "\"}";
    saveText("board_run", "run.json", body);
    // Every field is present, but the name and key are empty and the ticket and recording are
    // short.
    saveText("board_run", "no-name.json", "{\"ticket\":\"ab\",\"name\":\"\",\"key\":\"\",\"recording\":\"AAAA\"}");
    BoardClient::Entry e;
    e.ticket = "00112233445566778899aabbccddeeff";
    e.name = "Fizzy Lu";
    e.recording = died;
    saveText("outbox_entry", "named.run", BoardClient::entryText(e));
    e.name.clear();
    saveText("outbox_entry", "waits-for-a-name.run", BoardClient::entryText(e));
}

// --- Sound images -------------------------------------------------------

Bytes wave(int channels, int bits, std::uint32_t rate, const Bytes& pcm, bool withList) {
    Bytes b;
    text(b, "RIFF");
    le32(b, 0);  // filled in below
    text(b, "WAVE");
    if (withList) {  // an odd-sized chunk before the format: its pad byte follows
        text(b, "LIST");
        le32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});
    }
    text(b, "fmt ");
    le32(b, 16);
    le16(b, 1);
    le16(b, static_cast<unsigned>(channels));
    le32(b, rate);
    // These follow from the frame size: stereo 16-bit at 22050 gives 4-byte frames and 88200 bytes
    // a second.
    le32(b, rate * static_cast<std::uint32_t>(channels * bits / 8));
    le16(b, static_cast<unsigned>(channels * bits / 8));
    le16(b, static_cast<unsigned>(bits));
    text(b, "data");
    le32(b, static_cast<std::uint32_t>(pcm.size()));
    b.insert(b.end(), pcm.begin(), pcm.end());
    // The RIFF size counts everything after its own 8-byte header. The mono seed is 12 + 24 + 8 +
    // 24 = 68 bytes, so 60; the stereo one, with its LIST chunk, is 104, so 96.
    const std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; i++) b[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
    return b;
}

void sounds() {
    Bytes pcm8, pcm16;
    // 8-bit PCM is unsigned around 128, while 16-bit is signed and kept as its low 16 bits. The 48
    // bytes of 16-bit samples make 12 stereo frames.
    for (int i = 0; i < 24; i++) {
        const double s = std::sin(i * 0.5);
        pcm8.push_back(static_cast<std::uint8_t>(128 + 100 * s));
        le16(pcm16, static_cast<unsigned>(static_cast<int>(20000 * s)) & 0xFFFF);
    }
    save("sample_image", "mono-8bit.wav", wave(1, 8, 11025, pcm8, false));
    save("sample_image", "stereo-16bit.wav", wave(2, 16, 22050, pcm16, true));

    // A 440 Hz tone at half scale. An empty result from the encoder counts as failure and stops
    // the tool.
    Track tone(0.05);
    for (std::size_t i = 0; i < tone.size(); i++)
        tone.samples[i] = static_cast<float>(0.5 * std::sin(i * 2 * M_PI * 440 / Track::kRate));
    const Bytes ogg = oggvorbis::encode(tone, 0.0f);
    if (ogg.empty()) {
        std::fprintf(stderr, "cannot encode the Ogg seed\n");
        std::exit(1);
    }
    save("sample_image", "tone.ogg", ogg);
}

// --- The data file ------------------------------------------------------

// Bytes a stored pixel takes at each depth the loader reads; a negative
// depth is 32-bit with alpha.
int storedBytes(int depth) { return depth == 8 ? 1 : depth == 15 || depth == 16 ? 2 : depth == -32 ? 4 : 3; }

// Depth, width and height go in as 16 bits each, then the pixels; a depth of -32 goes in as
// 0xFFE0. A 2 by 1 picture at depth 24 has 6 pixel bytes.
Bytes picture(int depth, int w, int h) {
    Bytes b;
    be16(b, depth & 0xFFFF);
    be16(b, w);
    be16(b, h);
    for (int i = 0; i < w * h * storedBytes(depth); i++) b.push_back(static_cast<std::uint8_t>(0x35 * (i + 1)));
    return b;
}

// One range per entry of `ranges` (first and last character), all of one
// glyph depth: 1 mono, else colour.
Bytes font(int depth, std::initializer_list<std::pair<int, int>> ranges) {
    Bytes b;
    be16(b, 0);
    be16(b, static_cast<int>(ranges.size()));
    for (const auto& [first, last] : ranges) {
        b.push_back(static_cast<std::uint8_t>(depth));
        be32(b, static_cast<std::uint32_t>(first));
        be32(b, static_cast<std::uint32_t>(last));
        for (int c = first; c <= last; c++) {
            const int w = 1 + c % 3, h = 2;
            be16(b, w);
            be16(b, h);
            // Mono rows round up to whole bytes, so width 3 and height 2 take 2 bytes. Character
            // 33 at depth 16 has width 1 and takes 4.
            const int bytes = depth == 1 ? (w + 7) / 8 * h : w * h * storedBytes(depth);
            for (int i = 0; i < bytes; i++) b.push_back(static_cast<std::uint8_t>(0xA5 ^ (c + i)));
        }
    }
    return b;
}

void dataFile() {
    static const int kDepths[] = {8, 15, 16, 24, 32, -32};
    Bytes b;
    // Each object is its optional properties, its type, its stored and unpacked sizes, then its
    // bytes. The two sizes are equal because nothing is packed.
    be32(b, F_NOPACK_MAGIC);
    be32(b, DAT_MAGIC);
    be32(b, entry::kCount);
    int pictures = 0, fonts = 0;
    for (int i = 0; i < entry::kCount; i++) {
        if (i % 10 == 0) {  // a name, as Allegro's dat tool writes one
            const std::string name = "OBJECT_" + std::to_string(i);
            be32(b, DAT_PROPERTY);
            be32(b, DAT_NAME);
            be32(b, static_cast<std::uint32_t>(name.size()));
            b.insert(b.end(), name.begin(), name.end());
        }
        Bytes body;
        const int type = entry::kTypes[i];
        if (type == DAT_BITMAP) {
            // Pictures cycle through the six depths and the shapes 1×1, 2×1, 1×2 and 2×2, so the
            // sixth is depth -32 at 2×1.
            body = picture(kDepths[pictures % 6], 1 + pictures % 2, 1 + pictures / 2 % 2);
            pictures++;
        } else if (type == DAT_FONT) {
            static const int kGlyphDepths[] = {1, 8, 16};
            // The first font is mono, with ranges 32–34 and 65. Later fonts hold 32–33 at glyph
            // depth 8, then 16.
            body = fonts == 0 ? font(1, {{32, 34}, {65, 65}}) : font(kGlyphDepths[fonts], {{32, 33}});
            fonts++;
        } else {
            body.assign(1 + i % 4, static_cast<std::uint8_t>(i));
        }
        be32(b, static_cast<std::uint32_t>(type));
        be32(b, static_cast<std::uint32_t>(body.size()));
        be32(b, static_cast<std::uint32_t>(body.size()));
        b.insert(b.end(), body.begin(), body.end());
    }
    save("game_data", "tiny.dat", b);
}

// --- High scores and settings -------------------------------------------

void highScores() {
    // Ten 40-byte entries make 400 bytes; each is a 16-byte name, a score from 10000 down to 1000,
    // and five flags. The 15-character first name and its terminator fill its field exactly.
    Bytes table;
    for (int i = 0; i < 10; i++) {
        char name[16] = {};
        std::snprintf(name, sizeof name, i == 0 ? "Fifteen chars!!" : "player %d", i);
        table.insert(table.end(), name, name + 16);
        le32(table, static_cast<std::uint32_t>(10000 - 1000 * i));
        for (int k = 0; k < 5; k++) le32(table, (i + k) % 3 == 0);
    }
    Bytes whole = table;
    for (std::uint32_t v : {1u, 3u, 1u, 0u, 4321u}) le32(whole, v);  // unlocked, Normal, sound, detail, record
    const char record[15] = "Zed the Brave";
    // The record name is 13 characters and two zeros, and the whole file comes to 400 + 20 + 15 +
    // 4 = 439 bytes.
    whole.insert(whole.end(), record, record + 15);
    le32(whole, 1);  // windowed
    save("high_scores", "whole.dat", whole);
    save("high_scores", "table-only.dat", table);
    // The cut at 30 bytes falls inside the first entry's flags, which run from byte 20 to 39.
    save("high_scores", "cut.dat", Bytes(table.begin(), table.begin() + 30));

    // The config seeds are a plain one; one with comments, another section and CRLF endings; one
    // with keys in mixed case, an unknown name and a letter used twice; and one with a bad number,
    // an upper-case section and padding.
    saveText("config_file", "scale.cfg", "[window]\nscale = 2\n");
    saveText("config_file", "other-lines.cfg", "# my notes\n[other]\nkeep = yes\n\n[window]\r\nscale=8\r\n");
    saveText("config_file", "keys.cfg",
             "[window]\nscale = 2\n[keys]\nleft = A\nright = d\nfire = Nope\ndown = a\nstart = ENTER PAD\n");
    saveText("config_file", "nonsense.cfg", "[window]\nscale = 3x\n[WINDOW]\n  scale   =   1  \n# caf\xc3\xa9\n");
}
}  // namespace

int main(int argc, char** argv) {
    // Wrong usage exits with 2, and a failed write exits with 1 from inside the writers, so 0
    // means every seed was written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus dir>\n", argv[0]);
        return 2;
    }
    corpus = argv[1];
    replays();
    boardRuns();
    sounds();
    dataFile();
    highScores();
    return 0;
}
