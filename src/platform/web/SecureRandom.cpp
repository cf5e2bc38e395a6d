#include "platform/SecureRandom.h"

#include <unistd.h>

// Emscripten's getentropy takes the browser's crypto.getRandomValues (node's
// crypto under node), 256 bytes at most a call.
bool platform::secureRandom(std::uint8_t* out, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        const std::size_t part = size - done < 256 ? size - done : 256;
        if (getentropy(out + done, part) != 0) return false;
        done += part;
    }
    return true;
}
