/*
 * Turns the argument list into a GameOptions value or an error text, and builds the usage text.
 * One pass goes through the arguments from left to right: a flag that needs a value takes the
 * argument after it, and a flag not matched here goes to ParseDisplayFlag. The pass ends at the
 * first error, and the options then hold just what was read before it. Callers must therefore look
 * at the error before they use the options, as main does.
 */
#include "apps/game/GameOptions.h"

#include <charconv>
#include <cmath>

#include "apps/game/AutomationScript.h"

namespace Game {
namespace {

// The number must fill the whole text, so "1.5" passes while "1.5s", " 1.5" and an empty text
// fail. Zero, negative numbers, infinity and NaN are refused too: NaN fails every comparison,
// which is why the test is written as a negated value > 0.
std::optional<float> ParsePositive(const std::string& text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0) ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Zero is a valid seed. Parsing into an unsigned type refuses "-1", and 4294967296 fails as out of
// range instead of wrapping round to 0.
std::optional<uint32_t> ParseSeed(const std::string& text) {
    uint32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// This list is kept by hand, so a flag added to ParseGameOptions needs its line here as well. The
// display flags bring their own lines through DisplayUsage.
std::string GameUsage() {
    return "usage: superhero [options]\n"
           "  --help             show this help\n"
           "  --version          print the version and build number\n"
           "  --headless         run without a window or sound device, drawing nothing\n"
           "  --data-dir DIR     persistent data directory (default: the XDG data directory)\n"
           "  --server URL       base address of the product server\n"
           "  --region-service URL  the ad service's region check (default: the product\n"
           "                     server's getconfig/pubvendors)\n"
           "  --seconds S        stop after S seconds of real time\n"
           "  --frame-time S     real duration of one frame (default 1/60)\n"
           "  --scene NAME       first scene to load (default: the game's first scene)\n"
           "  --script FILE      run an automation script (see the README)\n"
           "  --ads-fill FILL    what the substitute ad network fills: all, none,\n"
           "                     no-interstitial or no-banner (default: its settings asset)\n"
           "  --seed N           seed every random draw (default: a new seed each run)\n" +
           DisplayUsage();
}

// A flag given twice keeps its last value. --help and --version only set a bool and do not end the
// pass, so a mistake after them is still reported.
ParsedOptions ParseGameOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    GameOptions& options = parsed.options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Takes the next argument whatever it looks like: "--server --headless" makes "--headless"
        // the address. It moves i onto the value, so the loop's own step then goes past it; call
        // it once per flag.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= arguments.size()) {
                parsed.error = flag + " needs a value";
                return nullptr;
            }
            return &arguments[++i];
        };
        if (flag == "--help") {
            options.help = true;
        } else if (flag == "--version") {
            options.version = true;
        } else if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--data-dir") {
            const std::string* v = value();
            // An empty folder name would put the saves in whatever folder the game started in.
            if (v && v->empty()) parsed.error = "--data-dir needs a folder, not an empty value";
            if (v && !v->empty()) options.dataDirectory = *v;
        } else if (flag == "--server") {
            if (const std::string* v = value()) options.serverUrl = *v;
        } else if (flag == "--region-service") {
            if (const std::string* v = value()) options.regionServiceUrl = *v;
        } else if (flag == "--scene") {
            if (const std::string* v = value()) options.firstScene = *v;
        } else if (flag == "--script") {
            if (const std::string* v = value()) options.script = *v;
        } else if (flag == "--ads-fill") {
            const std::string* v = value();
            // The lambda has already set the error, and this break leaves the argument loop.
            if (!v) break;
            options.adsFill = Platform::IronSource::ParseAdFill(*v);
            if (!options.adsFill) {
                parsed.error = "--ads-fill needs all, none, no-interstitial or no-banner, not \"" +
                               Abbreviated(*v) + "\"";
            }
        } else if (flag == "--seed") {
            const std::string* v = value();
            if (!v) break;
            options.seed = ParseSeed(*v);
            // An absent seed stands for a new one each run, so a bad number has to become an error
            // here or it would pass as that default.
            if (!options.seed)
                parsed.error = "--seed needs a whole number from 0 to 4294967295, not \"" +
                               Abbreviated(*v) + "\"";
        } else if (flag == "--seconds" || flag == "--frame-time") {
            const std::string* v = value();
            if (!v) break;
            std::optional<float> number = ParsePositive(*v);
            if (!number) {
                parsed.error = flag + " needs a positive number, not \"" + Abbreviated(*v) + "\"";
                break;
            }
            if (flag == "--seconds") {
                options.seconds = number;
            } else {
                options.frameTime = *number;
            }
        } else if (!ParseDisplayFlag(arguments, i, options.display, parsed.error)) {
            // Reached when ParseDisplayFlag returns false; this text replaces any error it left.
            // When it returns true with an error set, the check below ends the loop.
            parsed.error = "unknown option \"" + Abbreviated(flag) + "\"";
        }
        if (!parsed.error.empty()) break;
    }
    return parsed;
}

}  // namespace Game
