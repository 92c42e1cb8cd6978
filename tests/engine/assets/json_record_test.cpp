/*
 * Reads small JSON texts into plain structs with Engine::ReadJsonRecord and checks both the filled
 * members and the error string. A struct becomes readable through a JsonFields specialisation that
 * pairs JSON names with member pointers, and that specialisation has to appear before the first
 * read of its type. The tests keep two outcomes apart. Text that is not one JSON object gives an
 * empty optional, while a value of the wrong type leaves the record usable and adds a note with
 * its path to the error string.
 */
#include "engine/assets/json_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Item {
    std::string key;
    std::string value;
};

struct ItemList {
    std::vector<Item> items;
};

// Defaults that differ from "empty" show whether a member was left alone.
struct Settings {
    std::string title = "untitled";
    int count = 7;
    float scale = 1.5f;
    bool enabled = true;
    std::vector<int> numbers = {9};
    // Both parts are non-empty, so an object that is read only in part shows which of the two was
    // written.
    Item item{"k", "v"};
};

// Containers inside containers. The flags are a case of their own: std::vector<bool> hands out
// proxies instead of bool references, so code that fills elements through a plain reference does
// not compile for it.
struct Grid {
    std::vector<std::vector<int>> rows;
    std::vector<ItemList> pages;
    std::vector<bool> flags;
    std::vector<float> weights;
};

}  // namespace

template <>
struct Engine::JsonFields<Item> {
    // The name is compared exactly with the JSON key. The member pointer says where the value goes
    // and, through its type, which JSON types are accepted.
    static constexpr auto Members = std::make_tuple(Engine::Member("key", &Item::key), Engine::Member("value", &Item::value));
};
template <>
struct Engine::JsonFields<ItemList> {
    static constexpr auto Members = std::make_tuple(Engine::Member("items", &ItemList::items));
};
template <>
struct Engine::JsonFields<Settings> {
    static constexpr auto Members = std::make_tuple(
        Engine::Member("title", &Settings::title), Engine::Member("count", &Settings::count),
        Engine::Member("scale", &Settings::scale), Engine::Member("enabled", &Settings::enabled),
        Engine::Member("numbers", &Settings::numbers), Engine::Member("item", &Settings::item));
};
template <>
struct Engine::JsonFields<Grid> {
    static constexpr auto Members = std::make_tuple(Engine::Member("rows", &Grid::rows), Engine::Member("pages", &Grid::pages),
                                                    Engine::Member("flags", &Grid::flags),
                                                    Engine::Member("weights", &Grid::weights));
};

namespace {

TEST(JsonRecord, FillsByNameIgnoringUnknownAndOrder) {
    const char* text = R"({
        "version": 3,
        "items": [
            {"value": "OK", "key": "key_ok_button", "comment": {"nested": [1, 2]}},
            {"key": "key_only"},
            {}
        ]
    })";
    // Starts non-empty to show that a read without faults clears the caller's string.
    std::string error = "stale";
    const std::optional<ItemList> list = Engine::ReadJsonRecord<ItemList>(text, &error);
    ASSERT_TRUE(list) << error;
    EXPECT_EQ(error, "") << "nothing was of the wrong type";
    ASSERT_EQ(list->items.size(), 3u);
    EXPECT_EQ(list->items[0].key, "key_ok_button");
    EXPECT_EQ(list->items[0].value, "OK");
    EXPECT_EQ(list->items[1].key, "key_only");
    EXPECT_EQ(list->items[1].value, "");
    // The empty object still makes an element, which is why the size above is 3.
    EXPECT_EQ(list->items[2].key, "");

    const std::optional<ItemList> empty = Engine::ReadJsonRecord<ItemList>("{}", &error);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->items.empty());
    // Here "Items" is just one more unknown name, so it is skipped and the record is still
    // returned.
    EXPECT_TRUE(Engine::ReadJsonRecord<ItemList>(R"({"Items": [{"key": "a"}]})")->items.empty()) << "names are case-sensitive";
}

TEST(JsonRecord, WrongTypesKeepDefaultsAndAreNamed) {
    // Each value is a near miss, such as 1 for a boolean or "3" for an integer, so any silent
    // conversion between JSON types would show up below.
    const char* text = R"({
        "title": 12, "count": "3", "scale": true, "enabled": 1,
        "numbers": {"0": 1}, "item": ["k2", "v2"]
    })";
    std::string error;
    const std::optional<Settings> settings = Engine::ReadJsonRecord<Settings>(text, &error);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->title, "untitled");
    EXPECT_EQ(settings->count, 7);
    EXPECT_EQ(settings->scale, 1.5f);
    EXPECT_TRUE(settings->enabled);
    // A value that is not an array leaves the whole default list in place; it is not cleared
    // first.
    EXPECT_EQ(settings->numbers, std::vector<int>{9});
    EXPECT_EQ(settings->item.key, "k");
    // Each note is searched for separately, so this test does not depend on their order or
    // separator. The next test compares the full string.
    for (const char* note : {"title: expected a string, got number", "count: expected an integer, got string",
                             "scale: expected a number, got boolean", "enabled: expected true or false, got number",
                             "numbers: expected an array, got object", "item: expected an object, got array"}) {
        EXPECT_NE(error.find(note), std::string::npos) << "expected \"" << note << "\" in: " << error;
    }
}

TEST(JsonRecord, NumbersNullsAndElementsOfTheWrongType) {
    std::string error;
    const auto settings = Engine::ReadJsonRecord<Settings>(
        R"({"title": null, "count": 4.0, "scale": 2, "numbers": [1, "two", 3.5, 3000000000, -4],
            "item": {"key": null, "value": "v2"}})",
        &error);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->title, "untitled") << "null counts as absent";
    EXPECT_EQ(settings->count, 4) << "an integral number is an integer";
    EXPECT_EQ(settings->scale, 2.0f);
    // An element has no default to fall back on, so a bad one becomes 0: "two" is a string, 3.5
    // has a fraction and 3000000000 is above the int maximum of 2147483647. The default 9 is gone
    // because the array itself was valid.
    EXPECT_EQ(settings->numbers, (std::vector<int>{1, 0, 0, 0, -4})) << "bad elements keep their place";
    EXPECT_EQ(settings->item.key, "k");
    EXPECT_EQ(settings->item.value, "v2");
    // The notes follow the order of the elements, joined by "; ". The null title and the null key
    // add none.
    EXPECT_EQ(error,
              "numbers[1]: expected an integer, got string; numbers[2]: expected an integer, got number; "
              "numbers[3]: expected an integer, got number");
}

TEST(JsonRecord, NestedArraysAndRecords) {
    std::string error;
    const auto grid = Engine::ReadJsonRecord<Grid>(
        R"({"rows": [[1, 2], [], [3]],
            "pages": [{"items": [{"key": "a", "value": 5}]}, {"items": []}],
            "flags": [true, false, "yes"], "weights": [0.25, 1]})",
        &error);
    ASSERT_TRUE(grid);
    // The empty inner array stays as an empty row, so later rows keep their index.
    EXPECT_EQ(grid->rows, (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));
    ASSERT_EQ(grid->pages.size(), 2u);
    ASSERT_EQ(grid->pages[0].items.size(), 1u);
    EXPECT_EQ(grid->pages[0].items[0].key, "a");
    EXPECT_EQ(grid->pages[0].items[0].value, "");
    EXPECT_TRUE(grid->pages[1].items.empty());
    EXPECT_EQ(grid->flags, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(grid->weights, (std::vector<float>{0.25f, 1.0f}));
    // A path grows by a name or an index at each level: pages[0], then items[0], then value. The
    // bad flag is named in the same way and reads as false above.
    EXPECT_EQ(error, "pages[0].items[0].value: expected a string, got number; flags[2]: expected true or false, got string");
}

TEST(JsonRecord, RepeatedKeysKeepTheirFirstValueAtEveryDepth) {
    const auto settings = Engine::ReadJsonRecord<Settings>(R"({
        "item": {"key": "first", "key": "second"},
        "item": {"key": "other", "value": "dropped"},
        "title": "outer",
        "numbers": [1],
        "numbers": [2, 3]
    })");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->item.key, "first");
    // The first "item" has no "value", yet the second one may not supply it: a repeated key is
    // dropped whole, not merged.
    EXPECT_EQ(settings->item.value, "v") << "nothing of the dropped object leaks in";
    EXPECT_EQ(settings->title, "outer") << "a key used inside a nested object is still free outside it";
    // The second array is not appended either, which would give 1, 2, 3.
    EXPECT_EQ(settings->numbers, std::vector<int>{1});

    const auto list = Engine::ReadJsonRecord<ItemList>(R"({"items": [{"key": "a", "key": "b"}, {"key": "c"}]})");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->items.size(), 2u);
    EXPECT_EQ(list->items[0].key, "a");
    EXPECT_EQ(list->items[1].key, "c") << "each object of an array starts with no keys seen";
}

TEST(JsonRecord, TextThatIsNotAnObjectGivesNothing) {
    struct Case {
        const char* text;
        const char* inError;
    };
    // The first four texts are broken JSON: empty, bare words, unclosed brackets, and words after
    // the object. The last two parse, but their root is not an object, so the error has to name
    // the type that was found.
    const Case cases[] = {
        {"", "parse error"},
        {"not json", "parse error"},
        {R"({"items": [{"key": "a"})", "parse error"},
        {R"({"items": []} trailing)", "parse error"},
        {"[{\"items\": []}]", "array"},
        {"\"text\"", "string"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Engine::ReadJsonRecord<ItemList>(c.text, &error)) << "text: " << c.text;
        EXPECT_NE(error.find(c.inError), std::string::npos) << "text: " << c.text << ", error: " << error;
    }
    // The three escaped bytes are the UTF-8 byte-order mark, placed directly before the opening
    // brace.
    EXPECT_TRUE(Engine::ReadJsonRecord<ItemList>("\xEF\xBB\xBF{\"items\": []}")) << "a byte-order mark is allowed";
}

}  // namespace
