/*
 * Fills the buffer from the kernel's getrandom, looping until every byte has arrived.
 */
#include "platform/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>

bool platform::secureRandom(std::uint8_t* out, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = getrandom(out + got, size - got, 0);
        // An interrupted call is retried; any other error gives false.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}
