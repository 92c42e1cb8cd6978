#include "engine/app/options.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "engine/ads/test_ad_network.h"

namespace Engine {
namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        char* end = nullptr;
        double v = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0') return false;
        out = static_cast<T>(v);
        return true;
    } else {
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size();
    }
}

}  // namespace

std::string OptionsHelp() {
    return R"(riddlebox - a trick-question puzzle game

Usage: riddlebox [options]

  --help                 show this help and exit
  --headless             run the real frame loop without a window or sound device,
                         with a fixed frame time, as fast as the machine allows
  --dt S                 headless frame time in seconds (default 0.016667)
  --max-seconds S        stop after S seconds of real (unscaled) game time
  --script FILE          run a play script (wait, tap, tap-at, drag, drag-at, scroll, type,
                         screenshot, dump-state, quit); exits non-zero on a bad line
  --level N              start straight in level N (the intro scene's managers
                         are created first, as a launch does)
  --check-content        load every scene, prefab and localization file, print every
                         fault, exit non-zero if there is one
  --data-dir DIR         keep the player's preferences in DIR
                         (default: $XDG_DATA_HOME/riddlebox)
  --log FILE             also write the debug and error logs to FILE
  --seed N               seed the random generator (for tests and replays)
  --locale CODE          the device culture, e.g. de_DE (default: from the environment);
                         captions are upper-cased by their language's rules
  --language CODE        show the texts of language CODE (en, de, ru, tr, ja, ar) in
                         this run; the stored choice is kept
  --ads MODE             the local test ad network: test (ads load after about 1 s),
                         fail (every load fails), off (no ad ever loads); default test
  --ads-delay S          seconds until a test ad loads (default 1)
  --ads-fill R           chance from 0 to 1 that a test ad load fills (default 1)
  --window WxH           window size in pixels (default 540x960)
  --screen-height PX     headless: the device screen height in pixels
  --dpi D                headless: the device screen density
  --content DIR          read the game's content from DIR
)";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto number = [&](auto& out) {
            std::string v;
            if (!value(v)) return false;
            if (!ParseNumber(v, out)) {
                r.error = a + ": not a number: " + v;
                return false;
            }
            return true;
        };
        bool ok = true;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--check-content") o.checkContent = true;
        else if (a == "--dt") ok = number(o.dt) && (o.dt > 0 || (r.error = "--dt must be above 0", false));
        else if (a == "--max-seconds") ok = number(o.maxSeconds);
        else if (a == "--data-dir") ok = value(o.dataDir);
        else if (a == "--log") ok = value(o.logFile);
        else if (a == "--seed") {
            std::uint64_t s = 0;
            ok = number(s);
            if (ok) o.seed = s;
        } else if (a == "--locale") ok = value(o.locale);
        else if (a == "--language") ok = value(o.language);
        else if (a == "--script") ok = value(o.script);
        else if (a == "--level") {
            int n = 0;
            ok = number(n);
            if (ok) o.level = n;
        } else if (a == "--ads") {
            ok = value(o.ads);
            if (ok && o.ads != "test" && o.ads != "fail" && o.ads != "off") {
                r.error = "--ads takes test, fail or off, not " + o.ads;
                ok = false;
            }
        } else if (a == "--ads-delay") ok = number(o.adsDelay);
        else if (a == "--ads-fill") ok = number(o.adsFillRate);
        else if (a == "--window") {
            std::string v;
            ok = value(v);
            auto x = v.find('x');
            if (ok && (x == std::string::npos || !ParseNumber(v.substr(0, x), o.windowWidth) ||
                       !ParseNumber(v.substr(x + 1), o.windowHeight) || o.windowWidth <= 0 || o.windowHeight <= 0)) {
                r.error = "--window takes WIDTHxHEIGHT, as 540x960";
                ok = false;
            }
            o.windowSizeGiven = ok;
        } else if (a == "--screen-height") ok = number(o.screenHeight);
        else if (a == "--dpi") ok = number(o.dpi);
        else if (a == "--content") ok = value(o.contentDir);
        else {
            r.error = "unknown option " + a + " (see --help)";
            ok = false;
        }
        if (!ok) return r;
    }
    return r;
}

TestAdSettings TestAdSettingsFrom(const Options& options) {
    TestAdSettings s;
    using Mode = TestAdSettings::Mode;
    s.mode = options.ads == "fail" ? Mode::Fail : options.ads == "off" ? Mode::Off : Mode::Test;
    s.loadDelay = std::max(0.0f, options.adsDelay);
    s.fillRate = std::clamp(options.adsFillRate, 0.0f, 1.0f);
    s.autoClose = options.headless;
    return s;
}

}  // namespace Engine
