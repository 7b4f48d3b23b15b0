/*
 * Turns command-line arguments into a map from flag name to text and converts text to bounded
 * numbers. Parse walks the arguments once and stops at the first bad one, filling error and
 * returning nothing; Get reads from the map it built.
 */
#include "apps/product-server/CommandLine.h"

#include <charconv>

namespace ProductServer {

std::optional<Flags> Flags::Parse(const std::vector<std::string>& args,
                                  const std::set<std::string>& valueFlags,
                                  const std::set<std::string>& switches, std::string& error) {
    Flags flags;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::string name = arg.rfind("--", 0) == 0 ? arg.substr(2) : std::string();
        if (switches.count(name)) {
            flags.values_[name] = "";
        } else if (valueFlags.count(name)) {
            if (i + 1 == args.size()) {
                error = "missing value after " + arg;
                return std::nullopt;
            }
            // The next argument is taken as it stands, even when it begins with dashes, and is
            // skipped by the loop. A repeated flag keeps its last value.
            flags.values_[name] = args[++i];
        } else {
            error = "unknown argument " + arg;
            return std::nullopt;
        }
    }
    return flags;
}

std::optional<std::string> Flags::Get(const std::string& name) const {
    const auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::optional<long long> ParseInteger(const std::string& text, long long min, long long max) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // Requiring last to reach end rejects "12x"; from_chars itself fails on a leading space or '+'
    // and on overflow.
    if (text.empty() || error != std::errc() || last != end || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

}  // namespace ProductServer
