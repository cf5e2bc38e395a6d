#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardStore.h"

// The world table as a page: the best runs of each category with their
// rank, name and tag, score, climb, awards (the game's own icons) and date,
// each linked to the browser build playing it. Every text from a player is
// escaped: a name is shown as the text it is.
class TablePage {
public:
    // How many rows of each category the page and the API show.
    static constexpr int kRows = 100;

    // Where the watch link of a run goes (its replay in the browser build,
    // or its recording).
    using Link = std::function<std::string(const std::string& runId)>;

    static std::string render(const std::vector<std::vector<BoardStore::Run>>& tables, const Link& link);
    // Text made safe inside HTML, and inside a URL's query.
    static std::string escape(const std::string& text);
    static std::string urlEncode(const std::string& text);
    // The award icons of the data file as one PNG strip (after
    // HeadlessGame::start); empty when it cannot be made.
    static std::vector<unsigned char> awardIcons();
    // YYYY-MM-DD of a time in ms since 1970, in UTC.
    static std::string date(std::int64_t ms);
};
