// The command line as the executable's parser reads it: every number an option
// takes has a range, a value outside it is refused with what is accepted, and the
// ends of each range are accepted.
#include "engine/app/options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Splits at whitespace and drops runs of it, so it can never yield an empty argument or one with a
// blank inside.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The whole message is compared, so a change of wording or of a limit has to be made here too.
TEST(Options, NumbersOutsideTheirRangeAreRefusedSayingWhatIsAccepted) {
    struct Case {
        const char* args;
        const char* error;
    };
    // Several values aim at parsing traps. 1e39 fits a double but overflows a float. nan compares
    // false with both limits, so a plain below-or-above test would let it through. Seed -1 must
    // not wrap to the largest value, nor 18446744073709551616, one past it, to 0. 3x and 0x10
    // start with digits a lenient parser would take; as hexadecimal the latter would be 16 and in
    // range.
    const Case cases[] = {
        {"--dt 1e-30 --max-seconds 1", "--dt takes a number from 0.001 to 1, not 1e-30"},
        {"--dt inf", "--dt takes a number from 0.001 to 1, not inf"},
        {"--dt 0", "--dt takes a number from 0.001 to 1, not 0"},
        {"--dt 1e39", "--dt takes a number from 0.001 to 1, not 1e39"},
        {"--max-seconds nan", "--max-seconds takes a number from 0 to 1000000, not nan"},
        {"--max-seconds -1", "--max-seconds takes a number from 0 to 1000000, not -1"},
        {"--max-seconds 1e300", "--max-seconds takes a number from 0 to 1000000, not 1e300"},
        {"--ads-fill 7", "--ads-fill takes a number from 0 to 1, not 7"},
        {"--ads-fill -0.1", "--ads-fill takes a number from 0 to 1, not -0.1"},
        {"--ads-delay -5", "--ads-delay takes a number from 0 to 3600, not -5"},
        {"--ads-delay 1e39", "--ads-delay takes a number from 0 to 3600, not 1e39"},
        {"--seed -1", "--seed takes a whole number from 0 to 18446744073709551615, not -1"},
        {"--seed 18446744073709551616", "--seed takes a whole number from 0 to 18446744073709551615, not 18446744073709551616"},
        {"--seed 1.5", "--seed takes a whole number from 0 to 18446744073709551615, not 1.5"},
        {"--level 0", "--level takes a whole number from 1 to 2147483647, not 0"},
        {"--level 3x", "--level takes a whole number from 1 to 2147483647, not 3x"},
        {"--screen-height 0", "--screen-height takes a whole number from 1 to 16384, not 0"},
        {"--dpi nan", "--dpi takes a number from 1 to 2000, not nan"},
        {"--dpi 0x10", "--dpi takes a number from 1 to 2000, not 0x10"},
        {"--scale 5", "--scale takes a whole number from 1 to 4, not 5"},
        {"--window 540x0", "--window takes WIDTHxHEIGHT, each a whole number from 16 to 8192, as 540x960, not 540x0"},
        {"--window 99999x960", "--window takes WIDTHxHEIGHT, each a whole number from 16 to 8192, as 540x960, not 99999x960"},
        {"--soak 0 --headless", "--soak takes a number from 1 to 86400, not 0"},
        {"--soak 60", "--soak needs --headless and no --script"},
        {"--headless --soak 60 --script s.txt", "--soak needs --headless and no --script"},
        {"--dt", "--dt needs a value"},
    };
    for (const Case& c : cases) {
        ParseResult r = ParseOptions(Words(c.args));
        EXPECT_EQ(r.error, c.error) << c.args;
    }
    // Passed as a list because Words cannot produce the empty argument.
    EXPECT_EQ(ParseOptions({"--ads-fill", ""}).error, "--ads-fill takes a number from 0 to 1, not an empty value");
}

TEST(Options, TheEndsOfEveryRangeAreAccepted) {
    // The limits are inclusive, so every option here sits exactly on its lowest accepted value.
    ParseResult low = ParseOptions(Words("--dt 0.001 --max-seconds 0 --seed 0 --level 1 --ads-delay 0 --ads-fill 0 "
                                         "--window 16x16 --screen-height 1 --dpi 1 --scale 1"));
    // Ends the test on a refused line, before options that were never filled in are compared.
    ASSERT_EQ(low.error, "");
    // 0.001 has no exact binary form, hence the tolerant comparison; the upper limits below are
    // exact in binary and use plain equality.
    EXPECT_FLOAT_EQ(low.options.dt, 0.001f);
    EXPECT_EQ(low.options.seed, 0u);
    EXPECT_EQ(low.options.level, 1);
    EXPECT_EQ(low.options.windowWidth, 16);
    EXPECT_EQ(low.options.scale, 1);

    ParseResult high = ParseOptions(Words("--dt 1 --max-seconds 1000000 --seed 18446744073709551615 --level 2147483647 "
                                          "--ads-delay 3600 --ads-fill 1 --window 8192x8192 --screen-height 16384 "
                                          "--dpi 2000 --scale 4"));
    ASSERT_EQ(high.error, "");
    EXPECT_EQ(high.options.maxSeconds, 1000000.0);
    // Would fail if the seed passed through a double, which cannot hold this value and rounds it
    // up to 2 to the power of 64.
    EXPECT_EQ(high.options.seed, UINT64_MAX);
    EXPECT_EQ(high.options.adsFillRate, 1.0f);
    // The low case reads back the width and this one the height, so both halves of WIDTHxHEIGHT
    // are covered.
    EXPECT_EQ(high.options.windowHeight, 8192);
    EXPECT_EQ(high.options.dpi, 2000.0f);
    EXPECT_EQ(high.options.scale, 4);
}

}  // namespace
}  // namespace Engine
