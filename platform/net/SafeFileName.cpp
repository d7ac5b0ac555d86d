/*
 * Checks outside names against a short list of allowed bytes and replaces the rest with a
 * shortened SHA-256, so the same name gives the same file.
 */
#include "platform/net/SafeFileName.h"

#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>

namespace engine::net {

bool IsPlainFileName(std::string_view name)
{
    constexpr std::size_t kMaxLength = 120;
    if (name.empty() || name.size() > kMaxLength || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    });
}

std::string SafeFileName(std::string_view name)
{
    if (IsPlainFileName(name)) return std::string(name);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The digest covers the raw bytes of the name, so names differing only in case get different
    // results.
    if (!EVP_Digest(name.data(), name.size(), digest, &length, EVP_sha256(), nullptr))
        throw std::runtime_error("SHA-256 is not available");
    constexpr char kHex[] = "0123456789abcdef";
    std::string safe = "x-";
    // Sixteen bytes give 32 digits, 34 characters with the prefix. The result is itself plain, so
    // a second pass leaves it unchanged.
    for (unsigned int i = 0; i < 16 && i < length; ++i) {
        safe += kHex[digest[i] >> 4];
        safe += kHex[digest[i] & 15];
    }
    return safe;
}

}  // namespace engine::net
