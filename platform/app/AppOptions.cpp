/*
 * Turns the command line into an AppOptions in one pass from left to right, stopping at the first
 * argument that does not fit. Switches stand alone; the other options consume the argument after
 * them, which strict parsers or plain text checks judge by its form. Fields that no option names
 * keep the value they came with, and a repeated option overwrites the earlier one.
 */
#include "platform/app/AppOptions.h"

#include <charconv>
#include <cmath>

#include "platform/app/ScriptCommands.h"
#include "platform/core/NumberText.h"

namespace {
// The end check makes the whole text count: "12x" stops at the x and is refused. An empty text,
// "-1" and anything above 4294967295 fail through ec.
bool ParseUnsigned(const std::string& text, uint32_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseInt(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseFloat(const std::string& text, float& out) {
    // NaN has to be refused here, because a later range test such as s < 0 is false for it and
    // would let it through.
    return NumberText::ParseFloat(text, out) && std::isfinite(out);
}

// "540x960"; each side within what a GL context can reasonably hold.
bool ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    // "540x960" splits at index 3 into 540 and 960. Only the first x splits, so "540x960x2" leaves
    // "960x2", which ParseInt refuses.
    if (!ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
    return w >= 16 && h >= 16 && w <= 8192 && h <= 8192;
}
}  // namespace

bool AppOptions::Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    // Returns false so that a branch can report and leave in one statement, as in "Failed to read
    // option '--seed': a value is missing."
    auto fail = [&](const std::string& option, const std::string& why) {
        error = "Failed to read option '" + option + "': " + why + ".";
        return false;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            out.headless = true;
            continue;
        }
        if (a == "--stats") {
            out.stats = true;
            continue;
        }
        if (a == "--autoplay") {
            out.autoplay = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            out.help = true;
            continue;
        }
        // An option with a value needs both a place in this list and a branch below: unlisted it
        // is refused as unknown, and without a branch its value would be consumed with no effect.
        const bool takesValue = a == "--save-dir" || a == "--seed" || a == "--window" || a == "--seconds" ||
                                a == "--screenshot" || a == "--script" || a == "--scene" ||
                                a == "--autoplay-report" || a == "--language" || a == "--clock";
        if (!takesValue) {
            // rfind from position 0 is a starts-with test: "--fast" is an unknown option, "fast"
            // an unexpected argument.
            return fail(a, a.rfind('-', 0) == 0 ? "unknown option" : "unexpected argument");
        }
        if (i + 1 >= args.size()) return fail(a, "a value is missing");
        // Steps i onto the value so that the loop does not read it as an option next. The value is
        // taken even when it starts with a dash: "--seed --headless" fails because "--headless" is
        // no number.
        const std::string& v = args[++i];
        if (a == "--save-dir") {
            if (v.empty()) return fail(a, "the folder is empty");
            out.saveDir = v;
        } else if (a == "--seed") {
            uint32_t seed = 0;
            if (!ParseUnsigned(v, seed))
                return fail(a, "'" + v + "' is not a whole number from 0 to 4294967295");
            out.seed = seed;
        } else if (a == "--window") {
            if (!ParseSize(v, out.windowWidth, out.windowHeight)) {
                return fail(a, "'" + v + "' is not WIDTHxHEIGHT with sides from 16 to 8192");
            }
        } else if (a == "--seconds") {
            float s = 0;
            if (!ParseFloat(v, s) || s < 0)
                return fail(a, "'" + v + "' is not a number of seconds of 0 or more");
            out.seconds = s;
        } else if (a == "--screenshot") {
            if (v.empty()) return fail(a, "the file name is empty");
            out.screenshot = v;
        } else if (a == "--script") {
            if (v.empty()) return fail(a, "the file name is empty");
            out.script = v;
        } else if (a == "--autoplay-report") {
            if (v.empty()) return fail(a, "the file name is empty");
            out.autoplayReport = v;
            out.autoplay = true;
        } else if (a == "--language") {
            if (v.empty() || v.find_first_of("./\\") != std::string::npos)
                return fail(a, "'" + v + "' is not a language code such as de or pt-BR");
            out.language = v;
        } else if (a == "--clock") {
            std::string why;
            // The text is parsed only to check it, and the parser's own reason goes into the
            // error; the option keeps the text.
            if (!ScriptCommands::ParseClock({v}, why)) return fail(a, why);
            out.clock = v;
        } else if (a == "--scene") {
            if (v.empty() || v.find("..") != std::string::npos || v.find('/') != std::string::npos) {
                return fail(a, "'" + v + "' is not a scene name under content/scenes");
            }
            out.scene = v;
            out.sceneGiven = true;
        }
    }
    return true;
}

const char* AppOptions::Usage() {
    return "Usage: makeover [--headless] [--save-dir DIR] [--seed N] [--window WxH] [--scene NAME]\n"
           "                [--seconds S] [--screenshot FILE.png] [--script FILE] [--stats]\n"
           "                [--autoplay] [--autoplay-report FILE.csv] [--language CODE]\n"
           "                [--clock YYYY-MM-DDTHH:MM|system|none]\n";
}
