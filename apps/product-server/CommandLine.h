// Command-line flags of the form "--name value" and bare "--switch".
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ProductServer {

class Flags {
  public:
    // Parses args; valueFlags take a value, switches do not. Anything else is an error, written
    // into error.
    static std::optional<Flags> Parse(const std::vector<std::string>& args,
                                      const std::set<std::string>& valueFlags,
                                      const std::set<std::string>& switches, std::string& error);

    std::optional<std::string> Get(const std::string& name) const;
    bool Has(const std::string& name) const { return values_.count(name) > 0; }

  private:
    std::map<std::string, std::string> values_;
};

// Parses a whole decimal number in [min, max].
std::optional<long long> ParseInteger(const std::string& text, long long min, long long max);

}  // namespace ProductServer
