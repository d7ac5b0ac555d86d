#pragma once
// A small flag parser shared by the game and the tool: --name value, --flag, and positionals.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace app {

class CommandLine {
public:
    // `valueFlags` take a value; `switches` take none. Anything else starting with -- is an error.
    CommandLine(int argc, char** argv, std::set<std::string> valueFlags, std::set<std::string> switches);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool Has(const std::string& name) const { return values_.count(name) > 0; }
    std::optional<std::string> Value(const std::string& name) const;
    // A flag's value as an integer; `fallback` when absent, and an error when not a number.
    long long Int(const std::string& name, long long fallback);
    const std::vector<std::string>& positionals() const { return positionals_; }

private:
    std::map<std::string, std::string> values_;
    std::vector<std::string> positionals_;
    std::string error_;
};

}  // namespace app
