// A file of the outbox, in the player's folder: one the game reads is one it
// would write, and what it writes it reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "app/BoardClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BoardClient::Entry e;
    if (!BoardClient::readEntry(std::string(data, data + size), e)) return 0;
    fuzz::require(e.name.empty() || BoardClient::validName(e.name), "a name the name entry could type");
    BoardClient::Entry again;
    fuzz::require(BoardClient::readEntry(BoardClient::entryText(e), again), "a written entry reads");
    fuzz::require(again.ticket == e.ticket && again.name == e.name && again.recording == e.recording,
                  "it reads back the same");
    return 0;
}
