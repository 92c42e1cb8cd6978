/*
 * Checks how Engine::Assets turns extensionless addresses into texts, parsed JSON, sprites and
 * clips, and how image sizes are read from PNG and SVG headers. Tests on the fixture write files
 * into a temporary ContentFolder, build an Assets over its root and compare what comes back.
 * Pointer equality shows that a result came from the cache, and the captured log separates a
 * missing asset, which stays silent, from a damaged one, which is reported. The size readers are
 * tested directly on byte strings, without any folder.
 */
#include "engine/assets/assets.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/assets/image_size.h"
#include "engine/assets/content_folder.h"
#include "support/case_name.h"

namespace {

using AssetsTest::ContentFolder;
using AssetsTest::Png;
using AssetsTest::Svg;

// The stderr switch is global, so it is turned off for errors a test provokes on purpose and
// turned on again afterwards. GoogleTest builds a new fixture object for each test, so every test
// starts with its own folder and log capture.
class AssetsFixture : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::SetStderr(false); }
    void TearDown() override { Engine::Log::SetStderr(true); }

    ContentFolder content;
    Engine::LogCapture log;
};

TEST_F(AssetsFixture, TextPrefersJsonThenTxtAndKeepsBytes) {
    content.Write("content/Localization/Ui/language_en.json", "{\"items\": []}\n");
    // This file shares its address with the .json above, so its text must not come back.
    content.Write("content/Localization/Ui/language_en.txt", "shadowed");
    // The CRLF and the two-byte UTF-8 letter would reveal any newline translation or re-encoding.
    content.Write("content/notes/readme.txt", "line one\r\nl\xC3\xADne two");
    content.Write("content/notes/empty.txt", "");
    Engine::Assets assets(content.Root());

    EXPECT_EQ(assets.LoadText("Localization/Ui/language_en"), "{\"items\": []}\n");
    EXPECT_EQ(assets.LoadText("notes/readme"), "line one\r\nl\xC3\xADne two");
    // An empty file is a found text of length zero, unlike a missing one, which has no value.
    EXPECT_EQ(assets.LoadText("notes/empty"), "");
    EXPECT_TRUE(assets.HasText("notes/readme"));
    EXPECT_FALSE(assets.LoadText("Localization/Ui/language_fr").has_value());
    EXPECT_FALSE(assets.LoadText("Localization/Ui/language_en.json").has_value()) << "addresses carry no extension";
    EXPECT_FALSE(assets.LoadText("Localization/Ui").has_value()) << "a folder is not a text";
    EXPECT_TRUE(log.ErrorLines().empty()) << "a missing asset is the caller's to report";
}

// Every address here would name an existing file if it were followed.
TEST_F(AssetsFixture, JsonIsParsedOnceAndShared) {
    content.Write("content/prefabs/Menu.json", R"({"root": {"name": "Menu"}})");
    content.Write("content/prefabs/Broken.json", "{\"root\": ");
    Engine::Assets assets(content.Root());
    // Seeded with a word so that the check for "" proves a successful load clears the reason.
    std::string error = "untouched";
    std::shared_ptr<const nlohmann::json> first = assets.LoadJson("prefabs/Menu", &error);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*first)["root"]["name"], "Menu");
    EXPECT_EQ(error, "");
    // The new content is not JSON, so a second read would return null instead of the first
    // pointer.
    content.Write("content/prefabs/Menu.json", "changed on disk");
    EXPECT_EQ(assets.LoadJson("prefabs/Menu"), first) << "the cached result, not a second read";

    EXPECT_EQ(assets.LoadJson("prefabs/Broken", &error), nullptr);
    EXPECT_TRUE(error.starts_with("not valid JSON: ")) << error;
    // The reason still holds the message for Broken from the call before, so this load has to
    // clear it.
    EXPECT_EQ(assets.LoadJson("prefabs/Missing", &error), nullptr);
    EXPECT_EQ(error, "") << "missing is told apart from broken by an empty reason";
}

TEST_F(AssetsFixture, AddressesThatLeaveTheRootOrAreAmbiguousAreRefused) {
    // The secrets lie beside the content root, one level up from it. Sprites are looked up in
    // content/sprites, so a sprite address needs two steps up to reach them.
    content.Write("secret.json", "{}");
    content.Write("secret.svg", Svg(1, 1));
    content.Write("secret.ogg", "x");
    content.Write("content/ui/panel.json", "{}");
    content.Write("content/sprites/ui/panel.svg", Svg(4, 4));
    // An absolute path matters because joining it to the root with std::filesystem's / operator
    // would discard the root.
    const std::string outside = (content.Base() / "secret").string();
    Engine::Assets assets(content.Root());
    // The plain address works, so the refusals of its variants below are due to their spelling and
    // not to a missing sprite.
    ASSERT_TRUE(assets.LoadSprite("ui/panel"));

    const std::vector<std::string> textAddresses = {
        "../secret", "ui/../../secret", outside, "ui//panel", "./ui/panel", "ui/./panel", "ui/panel/", "ui\\panel", ""};
    for (const std::string& address : textAddresses) {
        SCOPED_TRACE("address: \"" + address + "\"");
        EXPECT_FALSE(assets.LoadText(address).has_value());
        EXPECT_FALSE(assets.HasText(address));
    }
    // "ui/../ui/panel" never leaves the root but is refused too: it would be a second address for
    // the same sprite.
    const std::vector<std::string> spriteAddresses = {
        "../../secret", "ui/../../../secret", outside, "ui//panel", "./ui/panel", "ui/../ui/panel", ""};
    for (const std::string& address : spriteAddresses) {
        SCOPED_TRACE("address: \"" + address + "\"");
        EXPECT_EQ(assets.LoadSprite(address), nullptr);
        EXPECT_FALSE(assets.HasSprite(address));
        EXPECT_EQ(assets.LoadAudioClip(address), nullptr);
    }
    // From content/sprites this leads to the base folder, where secret.svg would be found.
    EXPECT_TRUE(assets.LoadAllSprites("../..").empty());
    EXPECT_TRUE(assets.LoadAllSprites(outside).empty());
    EXPECT_TRUE(log.ErrorLines().empty());
}

TEST_F(AssetsFixture, SpriteIsLoadedOncePerAddressWithItsFileSize) {
    // Both files answer to ui/panel. Their different sizes show which one was measured as well as
    // which one was chosen.
    content.Write("content/sprites/ui/panel.svg", Svg(320, 120));
    content.Write("content/sprites/ui/panel.png", Png(1, 1));
    content.Write("content/sprites/cards/back.png", Png(256, 384));
    Engine::Assets assets(content.Root());

    const Engine::SpriteRef panel = assets.LoadSprite("ui/panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(assets.LoadSprite("ui/panel"), panel);
    EXPECT_EQ(panel->Path(), "ui/panel");
    EXPECT_EQ(panel->Name(), "panel");
    EXPECT_EQ(panel->File(), content.Root() / "sprites/ui/panel.svg") << "svg is preferred over png";
    EXPECT_EQ(panel->Width(), 320);
    EXPECT_EQ(panel->Height(), 120);

    const Engine::SpriteRef back = assets.LoadSprite("cards/back");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Width(), 256);
    EXPECT_EQ(back->Height(), 384);

    EXPECT_EQ(assets.LoadSprite("ui/missing"), nullptr);
    EXPECT_EQ(assets.LoadSprite("cards"), nullptr);
    EXPECT_FALSE(assets.HasSprite("ui/missing"));
    EXPECT_TRUE(log.ErrorLines().empty());
}

TEST_F(AssetsFixture, FolderListsSubfoldersInByteOrderOfNamesAndSharesTheCache) {
    const std::string fruits = "content/sprites/Levels/Fruits/";
    // Eleven files give eight sprites: dup counts once, notes.txt is no image, and upper.PNG is
    // left out because the extension is matched by case. B.svg and b.svg need a file system that
    // tells case apart.
    for (const char* file : {"2_y.svg", "10_x.png", "b.svg", "B.svg", "sub/a.png", "a.svg", "sub/deeper/0.svg",
                             "dup.png", "dup.svg", "notes.txt", "upper.PNG"}) {
        const std::string name = file;
        content.Write(fruits + name, name.ends_with(".png") ? Png(8, 8) : Svg(8, 8));
    }
    content.Write("content/sprites/Levels/other.svg", Svg(8, 8));
    Engine::Assets assets(content.Root());
    // Loaded alone before the listing, so the listing has to hand out this same object.
    const Engine::SpriteRef cachedBefore = assets.LoadSprite("Levels/Fruits/sub/a");

    const std::vector<Engine::SpriteRef> sprites = assets.LoadAllSprites("Levels/Fruits");
    std::vector<std::string> paths;
    for (const Engine::SpriteRef& sprite : sprites) {
        paths.push_back(sprite->Path());
    }
    // The order follows the last part of the path, not the folder: "0" comes first although it
    // lies deepest. In byte order digits precede capitals and capitals precede small letters, and
    // "10_x" precedes "2_y" because '1' is less than '2'. Of the two sprites named "a", the one
    // directly in the folder comes before the one in sub.
    const std::vector<std::string> expected = {
        "Levels/Fruits/sub/deeper/0", "Levels/Fruits/10_x", "Levels/Fruits/2_y", "Levels/Fruits/B",
        "Levels/Fruits/a",            "Levels/Fruits/sub/a", "Levels/Fruits/b",  "Levels/Fruits/dup"};
    EXPECT_EQ(paths, expected);
    ASSERT_EQ(sprites.size(), expected.size());
    EXPECT_EQ(sprites[5], cachedBefore);
    EXPECT_EQ(sprites[7], assets.LoadSprite("Levels/Fruits/dup"));
    EXPECT_EQ(sprites[7]->File().extension(), ".svg");
    EXPECT_EQ(assets.LoadAllSprites("Levels/Fruits"), sprites) << "a second listing hands out the same sprites";
    // The empty address lists the whole sprites folder: the eight above plus Levels/other.
    EXPECT_EQ(assets.LoadAllSprites("").size(), expected.size() + 1);

    EXPECT_TRUE(assets.LoadAllSprites("Levels/Vegetables").empty());
    EXPECT_TRUE(assets.LoadAllSprites("Levels/other").empty()) << "a sprite is not a folder";
    EXPECT_TRUE(log.ErrorLines().empty());
}

TEST_F(AssetsFixture, DamagedSpriteFilesAreLoggedAndLeftOut) {
    content.Write("content/sprites/set/good.svg", Svg(2, 2));
    content.Write("content/sprites/set/empty.png", "");
    content.Write("content/sprites/set/page.svg", "<html><body/></html>");
    Engine::Assets assets(content.Root());

    EXPECT_EQ(assets.LoadSprite("set/empty"), nullptr);
    EXPECT_TRUE(log.AnyErrorContains("empty.png")) << "the log names the file";
    // Cleared so that the count below covers the listing alone.
    log.Clear();

    const std::vector<Engine::SpriteRef> sprites = assets.LoadAllSprites("set");
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]->Name(), "good");
    // One line for each damaged file, although empty.png had already been reported before the log
    // was cleared.
    EXPECT_EQ(log.ErrorLines().size(), 2u);
    EXPECT_TRUE(log.AnyErrorContains("page.svg"));
}

TEST(PngSize, RejectsWhatIsNotAPngHeader) {
    std::string error;
    // Twenty bytes end right after the width, so the height is missing.
    EXPECT_FALSE(Engine::ReadPngSize(Png(4, 4).substr(0, 20), &error));
    // The text is longer than a whole PNG header, so it is refused for its signature and not for
    // its length.
    EXPECT_FALSE(Engine::ReadPngSize("GIF89a" + std::string(30, '\0'), &error));
    EXPECT_FALSE(Engine::ReadPngSize(Png(0, 4), &error));
    EXPECT_NE(error, "");
    std::string chunkFirst = Png(4, 4);
    // Bytes 12 to 15 hold the type of the first chunk, after 8 signature bytes and a 4-byte
    // length. It has to be IHDR.
    chunkFirst.replace(12, 4, "tEXt");
    EXPECT_FALSE(Engine::ReadPngSize(chunkFirst, &error));
    // 4096 is stored as 00 00 10 00, so a reader with the wrong byte order would get 1048576.
    const auto big = Engine::ReadPngSize(Png(4096, 3), &error);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->width, 4096);
    EXPECT_EQ(big->height, 3);
}

struct SvgCase {
    const char* name;
    const char* text;
    int width;  // 0: no size can be read
    int height;
};

class SvgSize : public ::testing::TestWithParam<SvgCase> {};

TEST_P(SvgSize, ReadsTheRootElement) {
    const SvgCase& c = GetParam();
    std::string error;
    const std::optional<Engine::ImageSize> size = Engine::ReadSvgSize(c.text, &error);
    if (c.width == 0) {
        // The message is evaluated only when the expectation fails, that is when size holds a
        // value, so dereferencing it here is valid.
        EXPECT_FALSE(size) << "expected no size, got " << size->width << "x" << size->height;
        EXPECT_NE(error, "");
        return;
    }
    ASSERT_TRUE(size) << error;
    EXPECT_EQ(size->width, c.width);
    EXPECT_EQ(size->height, c.height);
}

// Sizes are rounded to whole pixels: 7.4 gives 7 and 8.6 gives 9. Physical units count 96 pixels
// to the inch, so 10mm is 10 / 25.4 * 96 = 37.8, rounded to 38. A single side takes the other from
// the viewBox: 200 * 50 / 100 = 100. The stroke-width must not be taken for a width, and the svg
// tags inside the comment and the entity of the prolog must not be taken for the root.
INSTANTIATE_TEST_SUITE_P(
    Cases, SvgSize,
    ::testing::Values(
        SvgCase{"Pixels", "<svg width=\"64\" height=\"32px\"></svg>", 64, 32},
        SvgCase{"SingleQuotesAndSpaces", "<svg stroke-width='3'\n  width = '7.4' height='8.6'/>", 7, 9},
        SvgCase{"AbsoluteUnits", "<svg width=\"10mm\" height=\"1in\" viewBox=\"0 0 1 1\"/>", 38, 96},
        SvgCase{"PercentFallsBackToViewBox", "<svg width=\"100%\" height=\"100%\" viewBox=\"0 0 120 80\"/>", 120, 80},
        SvgCase{"ViewBoxWithCommas", "<svg viewBox=\"-5,-5, 50,25\"/>", 50, 25},
        SvgCase{"OneSideKeepsAspect", "<svg width=\"200\" viewBox=\"0 0 100 50\"/>", 200, 100},
        SvgCase{"Prolog",
                "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n"
                "<!DOCTYPE svg [ <!ENTITY e \"<svg>\"> ]>\n<svg:svg width=\"5\" height=\"6\"/>",
                5, 6},
        SvgCase{"OtherRoot", "<html><svg width=\"5\" height=\"5\"/></html>", 0, 0},
        SvgCase{"NoSize", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"5\" height=\"5\"/></svg>", 0, 0},
        SvgCase{"RelativeUnitsOnly", "<svg width=\"2em\" height=\"2em\"/>", 0, 0},
        SvgCase{"BrokenViewBox", "<svg viewBox=\"0 0 10\"/>", 0, 0},
        SvgCase{"UnclosedTag", "<svg width=\"5\" height=\"5\"", 0, 0},
        SvgCase{"UnclosedComment", "<!-- <svg width=\"5\" height=\"5\"/>", 0, 0}),
    Engine::CaseName());

}  // namespace
