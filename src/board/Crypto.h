#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The board's few uses of cryptography, through OpenSSL and the kernel's
// random numbers.
namespace crypto {

// SHA-256 of the bytes, in lower-case hex.
std::string sha256Hex(const std::uint8_t* bytes, std::size_t size);
inline std::string sha256Hex(const std::vector<std::uint8_t>& bytes) { return sha256Hex(bytes.data(), bytes.size()); }
// `count` random bytes from the kernel, in lower-case hex.
std::string randomHex(std::size_t count);
std::uint32_t randomWord();
// Strict hex (even length, 0-9 a-f A-F) and standard base64 (padded).
std::optional<std::vector<std::uint8_t>> fromHex(const std::string& text);
std::optional<std::vector<std::uint8_t>> fromBase64(const std::string& text);

}  // namespace crypto
