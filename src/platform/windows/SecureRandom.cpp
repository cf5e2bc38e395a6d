#include "platform/SecureRandom.h"

#include <windows.h>
#include <bcrypt.h>

#include <climits>

// The system's preferred generator: no algorithm provider to open or keep.
bool platform::secureRandom(std::uint8_t* out, std::size_t size) {
    return size <= ULONG_MAX &&
           BCRYPT_SUCCESS(BCryptGenRandom(nullptr, out, static_cast<ULONG>(size), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}
