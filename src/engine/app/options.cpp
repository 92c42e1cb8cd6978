/*
 * Turns the command-line words into an Options value, or into one error message for the caller to
 * print. ParseOptions walks the arguments once, and two local helpers fetch an option's value and
 * check it against the ranges below through ReadNumber. It stops at the first bad argument; the
 * rule that ties several options together is checked after the walk. TestAdSettingsFrom then
 * derives the test ad network's settings from the finished options.
 */
#include "engine/app/options.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/ads/test_ad_network.h"
#include "engine/app/number_text.h"

namespace Engine {
namespace {

// Every number an option takes, and the values it allows. A frame shorter than a
// millisecond would make --max-seconds a run of millions of frames.
constexpr NumberRange<double> FrameTime{0.001, 1};
// Zero is allowed because it stands for no limit, the same as leaving the option out.
constexpr NumberRange<double> GameSeconds{0, 1000000};
constexpr NumberRange<std::uint64_t> Seed{0, UINT64_MAX};
constexpr NumberRange<int> Level{1, INT_MAX};
constexpr NumberRange<double> AdDelay{0, 3600};
constexpr NumberRange<double> FillRate{0, 1};
constexpr NumberRange<int> WindowSide{16, 8192};
// This range and the three below start at 1, which leaves the 0 that Options holds by default free
// to mean that the option was not given.
constexpr NumberRange<int> Scale{1, 4};
constexpr NumberRange<int> ScreenHeight{1, 16384};
constexpr NumberRange<double> Dpi{1, 2000};
constexpr NumberRange<double> SoakSeconds{1, 86400};

}  // namespace

// The ranges and defaults in this text are written by hand: a change to the constants above, or to
// the defaults in Options, has to be repeated here.
std::string OptionsHelp() {
    return R"(riddlebox - a trick-question puzzle game

Usage: riddlebox [options]

  --help                 show this help and exit
  --headless             run the real frame loop without a window or sound device,
                         with a fixed frame time, as fast as the machine allows
  --dt S                 headless frame time in seconds, 0.001 to 1 (default 0.016667)
  --max-seconds S        stop after S seconds of real (unscaled) game time, up to
                         1000000 (default 0: no limit)
  --script FILE          run a play script (wait, tap, tap-at, drag, drag-at, drag-path,
                         drag-arc, hold, hold-at, scroll, type, key, screenshot,
                         dump-state, quit); exits non-zero on a bad line
  --soak S               headless: play every level (or only --level N) with random taps,
                         drags, typing and waits for S seconds of game time each
                         (1 to 86400), seeded by --seed, checking the game after every
                         action; exits non-zero on a finding
  --level N              start straight in level N, from 1 (the intro scene's managers
                         are created first, as a launch does)
  --check-content        load every scene, prefab and localization file, print every
                         fault, exit non-zero if there is one
  --data-dir DIR         keep the player's preferences in DIR
                         (default: $XDG_DATA_HOME/riddlebox)
  --log FILE             also write the debug and error logs to FILE
  --frame-log FILE       write each frame's start, work and present time (ms) to FILE,
                         with a warning line for every frame whose work passes 33 ms
  --seed N               seed the random generator with a whole number from 0 to
                         18446744073709551615 (for tests and replays)
  --locale CODE          the device culture, e.g. de_DE (default: from the environment);
                         captions are upper-cased by their language's rules
  --language CODE        show the texts of language CODE (en, de, ru, tr, ja, ar) in
                         this run; the stored choice is kept
  --ads MODE             the local test ad network: test (ads load after about 1 s),
                         fail (every load fails), off (no ad ever loads); default test
  --ads-delay S          seconds until a test ad loads, 0 to 3600 (default 1)
  --ads-fill R           chance from 0 to 1 that a test ad load fills (default 1)
  --window WxH           window size in pixels, each side 16 to 8192 (default 540x960)
  --scale N              follow a display scale of N, 1 to 4, as on a high-density
                         screen (default: the display's own, or GDK_SCALE)
  --screen-height PX     headless: the device screen height in pixels, 1 to 16384
  --dpi D                headless: the device screen density, 1 to 2000
  --content DIR          read the game's content from DIR
)";
}

// An option given twice keeps its later value: "--dt 0.1 --dt 0.2" runs with 0.2. When `error` is
// set, `options` holds just what was read up to that point, so callers must look at the error
// first.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` on to the value, so the loop's own step then lands on the next option. The
        // value is taken as it stands, even when it begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // The types of `out` and `range` pick the ReadNumber overload, so one helper serves int,
        // float, double and 64-bit fields. A missing value and a value out of range give different
        // messages, and neither changes `out`.
        auto number = [&](auto& out, auto range) {
            std::string v;
            if (!value(v)) return false;
            if (!ReadNumber(v, range, out)) {
                r.error = a + " takes " + Accepted(range) + ", not " + (v.empty() ? "an empty value" : v);
                return false;
            }
            return true;
        };
        bool ok = true;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--check-content") o.checkContent = true;
        else if (a == "--dt") ok = number(o.dt, FrameTime);
        else if (a == "--max-seconds") ok = number(o.maxSeconds, GameSeconds);
        else if (a == "--data-dir") ok = value(o.dataDir);
        else if (a == "--log") ok = value(o.logFile);
        else if (a == "--frame-log") ok = value(o.frameLog);
        else if (a == "--seed") {
            // Read into a local because the field is an optional: it must stay empty unless a
            // valid seed was given, and 0 is a valid seed.
            std::uint64_t s = 0;
            ok = number(s, Seed);
            if (ok) o.seed = s;
        } else if (a == "--locale") ok = value(o.locale);
        else if (a == "--language") ok = value(o.language);
        else if (a == "--script") ok = value(o.script);
        else if (a == "--soak") ok = number(o.soakSeconds, SoakSeconds);
        else if (a == "--level") {
            // As with the seed, the optional is set after the number has passed, so "no level
            // given" stays distinct from any level.
            int n = 0;
            ok = number(n, Level);
            if (ok) o.level = n;
        } else if (a == "--ads") {
            ok = value(o.ads);
            // TestAdSettingsFrom treats any other word as test mode, so a misspelt mode has to be
            // stopped here.
            if (ok && o.ads != "test" && o.ads != "fail" && o.ads != "off") {
                r.error = "--ads takes test, fail or off, not " + o.ads;
                ok = false;
            }
        } else if (a == "--ads-delay") ok = number(o.adsDelay, AdDelay);
        else if (a == "--ads-fill") ok = number(o.adsFillRate, FillRate);
        else if (a == "--window") {
            std::string v;
            ok = value(v);
            // "540x960" has its x at 3: the width is the text before it, "540", and the height the
            // text from 4 on, "960". "540x960x2" fails, since "960x2" is not wholly a number. If
            // the value is missing, `v` is empty and `ok` is false, which skips the test and keeps
            // the "needs a value" message.
            auto x = v.find('x');
            if (ok && (x == std::string::npos || !ReadNumber(std::string_view(v).substr(0, x), WindowSide, o.windowWidth) ||
                       !ReadNumber(std::string_view(v).substr(x + 1), WindowSide, o.windowHeight))) {
                r.error = "--window takes WIDTHxHEIGHT, each " + Accepted(WindowSide) + ", as 540x960, not " + v;
                ok = false;
            }
            o.windowSizeGiven = ok;
        } else if (a == "--screen-height") ok = number(o.screenHeight, ScreenHeight);
        else if (a == "--dpi") ok = number(o.dpi, Dpi);
        else if (a == "--scale") ok = number(o.scale, Scale);
        else if (a == "--content") ok = value(o.contentDir);
        else {
            r.error = "unknown option " + a + " (see --help)";
            ok = false;
        }
        // Returning at once keeps the first error from being replaced by a later one.
        if (!ok) return r;
    }
    // Tested after the loop so that the order of the options doesn't matter: --headless may come
    // before or after --soak.
    if (o.soakSeconds > 0 && (!o.headless || !o.script.empty())) {
        r.error = "--soak needs --headless and no --script";
    }
    return r;
}

// Modes other than "fail" and "off" become Test, which covers the default.
TestAdSettings TestAdSettingsFrom(const Options& options) {
    TestAdSettings s;
    using Mode = TestAdSettings::Mode;
    s.mode = options.ads == "fail" ? Mode::Fail : options.ads == "off" ? Mode::Off : Mode::Test;
    // ParseOptions already keeps the delay and the fill rate within these bounds; the limits here
    // also hold for an Options that was filled in some other way.
    s.loadDelay = std::max(0.0f, options.adsDelay);
    s.fillRate = std::clamp(options.adsFillRate, 0.0f, 1.0f);
    s.autoClose = options.headless;
    return s;
}

}  // namespace Engine
