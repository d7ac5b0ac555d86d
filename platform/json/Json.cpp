/*
 * Wraps parsing and dumping of the nlohmann library so that its exceptions leave here as JsonError
 * with an empty path, the fault being the text as a whole and not one member. The library's tag is
 * cut from the message on the way. Dumping is strict about UTF-8, so a string of unknown origin
 * goes through ValidUtf8 first, which copies well-formed sequences and spells out every other byte
 * in hex.
 */
#include "platform/json/Json.h"

#include "platform/json/JsonError.h"

namespace engine {
namespace {

// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; the player-facing
// log line only needs what follows.
std::string WithoutExceptionTag(const char* message)
{
    std::string_view text(message);
    if (!text.empty() && text.front() == '[') {
        const auto end = text.find("] ");
        // A message without "] " after its opening bracket stays whole.
        if (end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return std::string(text);
}

}  // namespace

Json ParseJson(std::string_view text)
{
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // Syntax errors, and numbers too large for a double ("number overflow parsing '1e400'").
        throw JsonError({}, "not valid JSON: " + WithoutExceptionTag(e.what()));
    }
}

std::string DumpJson(const Json& value, int indent)
{
    try {
        return value.dump(indent);
    } catch (const Json::type_error& e) {
        throw JsonError({}, "cannot write JSON: " + WithoutExceptionTag(e.what()));
    }
}

// Goes through the text one sequence at a time. A backslash already in the text is copied
// unchanged, so the result is for reading and cannot be decoded back for certain.
std::string ValidUtf8(std::string_view text)
{
    constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char lead = byte(i);
        // The length of a well-formed sequence starting here, or 0 (RFC 3629: no overlong forms,
        // no surrogates, nothing past U+10FFFF).
        std::size_t length = 0;
        if (lead < 0x80) {
            length = 1;
        } else {
            // The bound is tested before the byte is read, so a sequence cut off by the end of the
            // text fails here and leaves length at 0.
            const auto cont = [&](std::size_t k, unsigned char low = 0x80, unsigned char high = 0xBF) {
                return i + k < text.size() && byte(i + k) >= low && byte(i + k) <= high;
            };
            // The second byte carries the special limits: E0 80 80 fails because 80 is below A0.
            // Stray continuation bytes, C0, C1 and F5 upwards match no branch.
            if (lead >= 0xC2 && lead <= 0xDF && cont(1)) length = 2;
            else if (lead == 0xE0 && cont(1, 0xA0) && cont(2)) length = 3;
            else if (lead >= 0xE1 && lead <= 0xEC && cont(1) && cont(2)) length = 3;
            else if (lead == 0xED && cont(1, 0x80, 0x9F) && cont(2)) length = 3;
            else if (lead >= 0xEE && lead <= 0xEF && cont(1) && cont(2)) length = 3;
            else if (lead == 0xF0 && cont(1, 0x90) && cont(2) && cont(3)) length = 4;
            else if (lead >= 0xF1 && lead <= 0xF3 && cont(1) && cont(2) && cont(3)) length = 4;
            else if (lead == 0xF4 && cont(1, 0x80, 0x8F) && cont(2) && cont(3)) length = 4;
        }
        // Only the one byte is escaped and skipped, and the next is judged afresh: C3 28 gives
        // \xc3 and then a plain "(".
        if (length == 0) {
            out += "\\x";
            out += kHex[lead >> 4];
            out += kHex[lead & 15];
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::string_view KindName(const Json& value) { return value.type_name(); }

}  // namespace engine
