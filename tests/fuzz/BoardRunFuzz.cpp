// A run sent to the board: whatever the body, the door reads it or says
// why not; a run it lets in has a name the name entry could type, the id of
// its bytes and a recording the board can replay.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "board/BoardApi.h"
#include "board/Crypto.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BoardStore::NewRun run;
    const BoardApi::Reading read = BoardApi::readRun(std::string(data, data + size), 0, run);
    if (read.status != 0) {
        fuzz::require(read.status == 400 || read.status == 422, "a body is refused as unreadable or as a run");
        fuzz::require(!read.why.empty(), "a refusal says why");
        return 0;
    }
    fuzz::require(!run.name.empty() && run.name.size() <= 15, "a name of 1 to 15 characters");
    fuzz::require(run.id == crypto::sha256Hex(run.recording).substr(0, 32), "the run's id is its bytes'");
    Recording r;
    fuzz::require(Recording::decode(run.recording, r).empty() && r.format == Recording::kFormat,
                  "a run let in is a recording of the board's format");
    return 0;
}
