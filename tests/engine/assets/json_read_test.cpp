/*
 * Checks the JSON helpers: Parse, which reports failure through its result and a message, the
 * typed reads, which give a value only when it has the right kind and range, and Describe, which
 * words a value briefly. The parse messages are compared in full, so a change in the JSON
 * library's own wording also fails here.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/assets/json_read.h"

namespace Engine {
namespace {

// Gives depth opening brackets and as many closing ones: 3 gives [[[]]].
std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

TEST(JsonRead, ParseRefusesWhatIsNotJsonAndWhatNestsTooDeep) {
    nlohmann::json j;
    std::string error;
    EXPECT_TRUE(JsonRead::Parse(R"({"a": [1, 2.5, "x"]})", j, &error)) << error;
    EXPECT_EQ(j["a"][2], "x");
    // Exactly MaxDepth levels are still accepted; one more is refused below.
    EXPECT_TRUE(JsonRead::Parse(Nested(JsonRead::MaxDepth), j, &error)) << error;

    struct Case {
        std::string text;
        std::string error;
    };
    const Case refused[] = {
        {"{not json", "not valid JSON: parse error at line 1, column 3: syntax error while parsing object key - "
                      "invalid literal; last read: '{no'; expected string literal"},
        {"[1e999]", "not valid JSON: number overflow parsing '1e999'"},
        {"\"\xff\"", "not valid JSON: parse error at line 1, column 2: syntax error while parsing value - invalid "
                     "string: ill-formed UTF-8 byte; last read: '\"<FF>'"},
        {Nested(JsonRead::MaxDepth + 1), "not valid JSON: nests deeper than 10240 levels"},
        {"", "not valid JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected "
             "end of input; expected '[', '{', or a literal"},
    };
    for (const Case& c : refused) {
        // A value left from before, so the null check proves that a failed parse resets the
        // result.
        j = 1;
        EXPECT_FALSE(JsonRead::Parse(c.text, j, &error)) << c.text.substr(0, 20);
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(j.is_null());
    }
}

TEST(JsonRead, TypedReadsTakeOnlyWhatFits) {
    nlohmann::json j = nlohmann::json::parse(R"({"s": "text", "b": true, "i": 7, "f": 3.0, "half": 2.5, "big": 3e9,
        "neg": -2147483648, "huge": 1e39, "list": [], "obj": {}})");
    EXPECT_EQ(*JsonRead::String(j, "s"), "text");
    EXPECT_EQ(JsonRead::String(j, "i"), nullptr);
    EXPECT_EQ(JsonRead::String(j, "missing"), nullptr);
    EXPECT_EQ(JsonRead::String(nlohmann::json::array({1}), "s"), nullptr) << "not an object";
    EXPECT_EQ(JsonRead::Bool(j, "b"), true);
    // A number is not taken for a truth value, even when it is not zero.
    EXPECT_EQ(JsonRead::Bool(j, "i"), std::nullopt);
    EXPECT_EQ(JsonRead::Int(j, "i"), 7);
    EXPECT_EQ(JsonRead::Int(j, "f"), 3) << "an integral number";
    // A fraction is refused, not cut off to 2.
    EXPECT_EQ(JsonRead::Int(j, "half"), std::nullopt);
    // 3e9 is integral but exceeds the largest int, 2147483647, while the smallest int on the next
    // line still fits.
    EXPECT_EQ(JsonRead::Int(j, "big"), std::nullopt);
    EXPECT_EQ(JsonRead::Int(j, "neg"), std::numeric_limits<int>::min());
    EXPECT_EQ(JsonRead::Float(j, "half"), 2.5f);
    // 1e39 fits a double, so the text parses, but float ends near 3.4e38.
    EXPECT_EQ(JsonRead::Float(j, "huge"), std::nullopt) << "beyond float's range";
    EXPECT_EQ(JsonRead::Float(j, "s"), std::nullopt);
    EXPECT_NE(JsonRead::Array(j, "list"), nullptr);
    EXPECT_EQ(JsonRead::Array(j, "obj"), nullptr);
    EXPECT_NE(JsonRead::Object(j, "obj"), nullptr);
    // The fallback also covers a member of the wrong kind, not just a missing one.
    EXPECT_EQ(JsonRead::StringOr(j, "i", "fallback"), "fallback");
}

TEST(JsonRead, DescriptionsAreShortAndStayUtf8) {
    EXPECT_EQ(JsonRead::Describe(nullptr), "nothing");
    EXPECT_EQ(JsonRead::Describe(nlohmann::json(5)), "an integer");
    EXPECT_EQ(JsonRead::Describe(nlohmann::json("ab")), "a string \"ab\"");
    // 39 ASCII letters and then a two-byte letter across the cut.
    std::string text = std::string(39, 'a') + "\xc3\xa4" + "tail";
    // The letter takes bytes 40 and 41, so a plain cut after 40 bytes would leave half of it. It
    // is dropped whole, and 39 letters remain before the dots.
    EXPECT_EQ(JsonRead::Describe(nlohmann::json(text)), "a string \"" + std::string(39, 'a') + "...\"");
}

}  // namespace
}  // namespace Engine
