/*
 * Sorts the arguments into named values and positionals in one pass of the constructor, guided by
 * the two sets of known names. Problems are kept as text in error_ instead of being thrown, so
 * callers check ok() or error() afterwards. Int can add an error too, so that check belongs after
 * the numbers have been read.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace app {

CommandLine::CommandLine(int argc, char** argv, std::set<std::string> valueFlags, std::set<std::string> switches)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Only a leading "--" marks an option; "-5" on its own is a positional.
        if (arg.rfind("--", 0) != 0) {
            positionals_.push_back(arg);
            continue;
        }
        std::string name = arg.substr(2);
        std::optional<std::string> inlineValue;
        // The split is at the first '=', so "--out=a=b.png" gives the name "out" and the value
        // "a=b.png".
        if (auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (switches.count(name)) {
            values_[name] = "1";
        } else if (valueFlags.count(name)) {
            if (inlineValue) {
                values_[name] = *inlineValue;
            } else if (i + 1 < argc) {
                // The next argument is taken as it stands and skipped by the loop, so "--seed -5"
                // works. A repeated flag keeps its last value.
                values_[name] = argv[++i];
            } else {
                error_ = "--" + name + " needs a value";
                return;
            }
        } else {
            error_ = "unknown option --" + name;
            return;
        }
    }
}

std::optional<std::string> CommandLine::Value(const std::string& name) const
{
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

long long CommandLine::Int(const std::string& name, long long fallback)
{
    auto v = Value(name);
    if (!v) return fallback;
    long long out = 0;
    auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    // The whole text must be used up: "12px" stops at 'p' and is refused, as are an empty value
    // and a number too large for long long.
    if (ec != std::errc{} || end != v->data() + v->size()) {
        error_ = "--" + name + " expects a whole number, got '" + *v + "'";
        return fallback;
    }
    return out;
}

}  // namespace app
