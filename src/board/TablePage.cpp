/*
 * Builds the world table's HTML page and the PNG strip of award icons it shows. render writes one
 * section per category, using escape for player text, date for submission times and the caller's
 * Link for each watch address. The page's style places each icon by moving awards.png in 32-pixel
 * steps, so awardIcons must lay the icons side by side at that size. All members are static and
 * share no state besides the constants here.
 */
#include "board/TablePage.h"

#include <allegro.h>

#include <cctype>
#include <ctime>

#include "SavePng.h"
#include "app/Display.h"
#include "board/Category.h"

namespace {
// Award names indexed by bit of a run's awards mask; each becomes an icon's title and its
// accessible label.
const char* const kAwards[] = {"KING", "CAPTAIN PLANET", "BIG BOY", "MARTIAL ARTS", "OPPORTUNITY"};
// Icon edge in pixels; awardIcons packs five of these side by side, matching the 32px offsets in
// kStyle.
constexpr int kIcon = 32;

// Stylesheet inlined into the page head; class aN shifts awards.png left by 32×N pixels, and a0
// has no rule, so it shows the strip's first icon at position 0 0.
const char kStyle[] =
    "body{margin:0;background:#03182e;color:#e8f4ff;font:16px/1.4 system-ui,sans-serif}"
    "main{max-width:60em;margin:0 auto;padding:1em}"
    "h1{color:#ffe000;text-shadow:3px 2px #000;margin:.3em 0}"
    "h2{color:#ffe000;text-shadow:2px 2px #000;margin:1.2em 0 .3em}"
    "nav a{color:#9fd8ff;margin-right:1em}"
    "a{color:#9fd8ff}"
    "table{border-collapse:collapse;width:100%}"
    "th,td{padding:.25em .5em;text-align:left;border-bottom:1px solid #15395c}"
    "td.n{text-align:right;font-variant-numeric:tabular-nums}"
    "tr:first-child td{color:#ffe000}"
    ".tag{color:#7fa6c8;font-size:.85em}"
    ".award{display:inline-block;width:32px;height:32px;vertical-align:middle;"
    "background:url(awards.png) no-repeat}"
    ".a1{background-position:-32px 0}.a2{background-position:-64px 0}"
    ".a3{background-position:-96px 0}.a4{background-position:-128px 0}"
    ".empty{color:#7fa6c8}";
}  // namespace

// Replaces each of the five characters that could end a text node or a quoted attribute with its
// entity and copies every other byte, so "<b>" becomes "&lt;b&gt;".
std::string TablePage::escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

// Percent-encodes each byte outside letters, digits and -_.~/ as two upper-case hex digits; '/' is
// left so paths keep their separators.
std::string TablePage::urlEncode(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // Bytes are read unsigned so that high bytes index digits correctly: 0xC3 gives "%C3", and a
    // space gives "%20".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 15]);
        }
    }
    return out;
}

// Integer division drops the milliseconds: 86400000 ms gives 86400 s, shown as 1970-01-02.
std::string TablePage::date(std::int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // Sixteen bytes hold a ten-character date with room to spare for four-digit years.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

// tables must hold at least Category::kCount lists, one per category in order, since category c
// reads tables[c - 1].
std::string TablePage::render(const std::vector<std::vector<BoardStore::Run>>& tables, const Link& link) {
    std::string html =
        "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>Wobbin world table</title>\n<style>";
    html += kStyle;
    html += "</style>\n</head>\n<body>\n<main>\n<h1>Wobbin world table</h1>\n"
            "<p>Every run here was replayed by this board, with the game's own code and data, to the score it "
            "claims, before it counted. That proves the game was played as recorded; it cannot tell a person "
            "from a bot. Each player's best run of each kind of game stands here; watch any of them.</p>\n<nav>";
    // One anchor per category linking to the section ids written below; slugs go in unescaped,
    // labels escaped.
    for (int c = 1; c <= Category::kCount; c++)
        html += std::string("<a href=\"#") + Category::slug(c) + "\">" + escape(Category::label(c)) + "</a>";
    html += "</nav>\n";
    for (int c = 1; c <= Category::kCount; c++) {
        html += std::string("<section id=\"") + Category::slug(c) + "\">\n<h2>" + escape(Category::label(c)) +
                "</h2>\n";
        const std::vector<BoardStore::Run>& runs = tables[c - 1];
        // A category without runs still gets its section, so every nav anchor has a target.
        if (runs.empty()) {
            html += "<p class=\"empty\">No run yet.</p>\n</section>\n";
            continue;
        }
        html += "<table>\n<thead><tr><th>#</th><th>Name</th><th>Score</th><th>Climb</th><th>Awards</th>"
                "<th>Date</th><th></th></tr></thead>\n<tbody>\n";
        for (const BoardStore::Run& r : runs) {
            html += "<tr><td class=\"n\">" + std::to_string(r.rank) + "</td><td>" + escape(r.name) +
                    " <span class=\"tag\">#" + escape(r.tag) + "</span></td><td class=\"n\">" +
                    std::to_string(r.score) + "</td><td class=\"n\">" + std::to_string(r.climbed) + "%</td><td>";
            // Each set bit k of awards adds icon k: awards 5 (binary 101) shows KING and BIG BOY.
            for (int k = 0; k < 5; k++) {
                if (r.awards >> k & 1)
                    html += "<span class=\"award a" + std::to_string(k) + "\" title=\"" + kAwards[k] +
                            "\" role=\"img\" aria-label=\"" + kAwards[k] + "\"></span>";
            }
            // The link is escaped because it sits inside a quoted href attribute.
            html += "</td><td>" + date(r.submitted) + "</td><td><a href=\"" + escape(link(r.id)) +
                    "\">watch</a></td></tr>\n";
        }
        html += "</tbody>\n</table>\n</section>\n";
    }
    html += "</main>\n</body>\n</html>\n";
    return html;
}

std::vector<unsigned char> TablePage::awardIcons() {
    std::vector<unsigned char> png;
    // Needs the game's sprites to be loaded; without the awards strip the result is empty.
    BITMAP* strip = display.spriteHandle[SPR_AWARDS];
    if (!strip) return png;
    BITMAP* icons = create_bitmap(5 * kIcon, kIcon);
    if (!icons) return png;
    // Filling with the mask colour first leaves any part the strip does not cover transparent.
    clear_to_color(icons, bitmap_mask_color(icons));
    // Copies only the first 160×32 pixels, the five icons, from the strip's top-left corner.
    blit(strip, icons, 0, 0, 0, 0, 5 * kIcon, kIcon);
    // encodePng reports a problem as non-empty text; then the partial bytes are dropped so callers
    // see only empty or whole data.
    if (!encodePng(icons, true, png).empty()) png.clear();
    destroy_bitmap(icons);
    return png;
}
