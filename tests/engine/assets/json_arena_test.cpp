#include <gtest/gtest.h>

#include <string>

#include "engine/assets/json_arena.h"
#include "engine/assets/json_read.h"

namespace Engine {
namespace {

std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

// The arena's tree, copied back, is what the common parse gives: the same
// values of the same number kinds, the same refusals in the same words.
TEST(JsonArena, ParsesAndRefusesAsTheCommonParse) {
    const std::string texts[] = {
        R"({"b": [1, -2, 18446744073709551615, 2.5, 3.0, "x", true, null], "a": {"c": {}, "d": []}, "a": 7})",
        R"("a string long enough to need memory of its own")",
        "[" + std::string(3000, ' ') + "{\"k\": \"" + std::string(5000, 'v') + "\"}]",
        Nested(JsonRead::MaxDepth),
        // Refused:
        "{not json", "[1e999]", "\"\xff\"", Nested(JsonRead::MaxDepth + 1), "", "[1, 2",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        nlohmann::json common;
        std::string commonError = "-", arenaError = "-";
        bool commonOk = JsonRead::Parse(text, common, &commonError);
        JsonArena arena;
        EXPECT_EQ(arena.Parse(text, &arenaError), commonOk);
        EXPECT_EQ(arenaError, commonError);
        nlohmann::json copy = JsonArena::Copy(arena.Root());
        EXPECT_EQ(copy, common);
        if (!commonOk) {
            EXPECT_TRUE(arena.Root().is_null());
        }
    }
}

TEST(JsonArena, CopyLeavesOutOneMemberAndKeepsNumberKinds) {
    JsonArena arena;
    ASSERT_TRUE(arena.Parse(R"({"name": "A", "children": [{"name": "B"}], "n": [1, 18446744073709551615, -1, 1.0]})"));
    nlohmann::json own = JsonArena::Copy(arena.Root(), "children");
    EXPECT_EQ(own, nlohmann::json::parse(R"({"name": "A", "n": [1, 18446744073709551615, -1, 1.0]})"));
    EXPECT_TRUE(own["n"][0].is_number_unsigned());
    EXPECT_TRUE(own["n"][2].is_number_integer());
    EXPECT_TRUE(own["n"][3].is_number_float());
    const ArenaJson* children = JsonArena::Member(arena.Root(), "children");
    ASSERT_NE(children, nullptr);
    EXPECT_EQ(JsonArena::Copy(*children), nlohmann::json::parse(R"([{"name": "B"}])"));
    EXPECT_EQ(JsonArena::Member(arena.Root(), "missing"), nullptr);
    EXPECT_EQ(JsonArena::Member(*children, "name"), nullptr);  // a list has no members
}

// The first block of an ended arena serves the next one: two arenas alive at
// once must not share it, and a reused block must not show what it held.
TEST(JsonArena, BlocksKeptBetweenArenasAreNeverShared) {
    const std::string big = "[\"" + std::string(100000, 'x') + "\", {\"k\": [1, 2, 3]}]";
    {
        JsonArena warm(JsonArena::ExpectedSize(big.size()));  // leaves its first block spare
        ASSERT_TRUE(warm.Parse(big));
    }
    JsonArena first(JsonArena::ExpectedSize(big.size()));  // takes the spare
    ASSERT_TRUE(first.Parse(R"({"first": ["a long string in the first arena", 1]})"));
    for (int round = 0; round < 3; ++round) {
        JsonArena second(JsonArena::ExpectedSize(big.size()));
        ASSERT_TRUE(second.Parse(big));
        EXPECT_EQ(JsonArena::Copy(second.Root()), nlohmann::json::parse(big));
    }
    EXPECT_EQ(JsonArena::Copy(first.Root()), nlohmann::json::parse(R"({"first": ["a long string in the first arena", 1]})"));
    // A text far past the first block goes on in further blocks.
    JsonArena small(16);
    std::string list = "[";
    for (int i = 0; i < 20000; ++i) list += (i ? ",\"item " : "\"item ") + std::to_string(i) + " of a long list\"";
    list += "]";
    ASSERT_TRUE(small.Parse(list));
    EXPECT_EQ(JsonArena::Copy(small.Root()), nlohmann::json::parse(list));
}

}  // namespace
}  // namespace Engine
