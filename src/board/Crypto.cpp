/*
 * Gives the board SHA-256 hashes, random ids and seeds from the kernel, and strict decoding of hex
 * and base64. fill() takes bytes from getrandom, and hex() turns bytes into lower-case hex for
 * both the hashes and the random ids. The decoders check the text before they return bytes, and
 * give nullopt for anything malformed.
 */
#include "board/Crypto.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <cctype>
#include <cerrno>
#include <stdexcept>

namespace crypto {
namespace {
std::string hex(const std::uint8_t* bytes, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; i++) {
        // High nibble first: the byte 0x3f gives "3f".
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 15]);
    }
    return out;
}

void fill(std::uint8_t* out, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        // getrandom may give fewer bytes than asked, so this loops until the buffer is full. An
        // interrupt is retried and any other error throws.
        const ssize_t n = getrandom(out + got, size - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw std::runtime_error("no random numbers from the kernel");
        got += static_cast<std::size_t>(n);
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string sha256Hex(const std::uint8_t* bytes, std::size_t size) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(bytes, size, digest, &length, EVP_sha256(), nullptr)) throw std::runtime_error("SHA-256 failed");
    return hex(digest, length);
}

std::string randomHex(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    fill(bytes.data(), count);
    return hex(bytes.data(), count);
}

std::uint32_t randomWord() {
    std::uint8_t b[4];
    fill(b, sizeof b);
    // Little-endian order. b[3] is cast before its shift, because the promoted int cannot hold a
    // top bit.
    return static_cast<std::uint32_t>(b[0]) | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::optional<std::vector<std::uint8_t>> fromHex(const std::string& text) {
    // An odd length is refused before any digit is read.
    if (text.size() % 2) return std::nullopt;
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> fromBase64(const std::string& text) {
    if (text.size() % 4) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); i++) {
        const char c = text[i];
        // '=' counts as padding only in the last two places.
        const bool padding = c == '=' && i + 2 >= text.size();
        if (!padding && !std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/') return std::nullopt;
    }
    // Three bytes for every four characters.
    std::vector<std::uint8_t> out(text.size() / 4 * 3);
    // OpenSSL's decoder counts the padding as zero bytes: they are dropped.
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    std::size_t size = static_cast<std::size_t>(n);
    // Example: "TQ==" decodes to 3 bytes here, and dropping both pads leaves 1.
    if (!text.empty() && text.back() == '=') size--;
    if (text.size() > 1 && text[text.size() - 2] == '=') size--;
    // Refuses a pad followed by a data character, such as "ab=c".
    if (text.size() >= 2 && text[text.size() - 1] != '=' && text[text.size() - 2] == '=') return std::nullopt;
    out.resize(size);
    return out;
}

}  // namespace crypto
