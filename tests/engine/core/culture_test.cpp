/*
 * Checks upper-casing, locale detection and number formatting in Culture, whose current locale is
 * shared by the whole process. Tests set that locale, or the environment variables it is read
 * from, and then compare the result. The base fixture puts "en_US" back after each test, and the
 * environment fixture also restores the variables, so no test depends on what ran before it.
 */
#include "engine/core/culture.h"

#include <climits>
#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace Engine {
namespace {

class CultureTest : public testing::Test {
protected:
    // A derived fixture that overrides this has to call it, or its last culture leaks into the
    // next test.
    void TearDown() override { Culture::SetCurrent("en_US"); }
};

struct UpperCase {
    const char* name;
    std::string locale;
    std::string text;
    std::string upper;
};

// WithParamInterface adds only GetParam. TestWithParam would bring in a second testing::Test base
// beside the one from CultureTest.
class CultureUpperTest : public CultureTest, public testing::WithParamInterface<UpperCase> {};

TEST_P(CultureUpperTest, UpperCasesByTheCurrentCulture) {
    Culture::SetCurrent(GetParam().locale);
    EXPECT_EQ(Culture::ToUpper(GetParam().text), GetParam().upper) << "in " << GetParam().locale;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CultureUpperTest,
    testing::Values(UpperCase{"English", "en_US", "the 3 doors?", "THE 3 DOORS?"},
                    UpperCase{"Empty", "en_US", "", ""},
                    // One letter becomes two.
                    UpperCase{"GermanSharpS", "de_DE", "Straße", "STRASSE"},
                    UpperCase{"Ligature", "en_US", "ﬁnd", "FIND"},
                    // The dotted and dotless i differ by culture.
                    UpperCase{"TurkishI", "tr_TR", "istanbul ılık", "İSTANBUL ILIK"},
                    UpperCase{"EnglishI", "en_US", "istanbul", "ISTANBUL"},
                    // Greek capitals drop their accents; other cultures keep them.
                    UpperCase{"GreekDropsAccents", "el_GR", "καλημέρα", "ΚΑΛΗΜΕΡΑ"},
                    UpperCase{"GreekInEnglishKeepsAccents", "en_US", "καλημέρα", "ΚΑΛΗΜΈΡΑ"},
                    UpperCase{"Russian", "ru_RU", "ёлка привет", "ЁЛКА ПРИВЕТ"},
                    // A code as the environment spells it still reaches the Turkish rules.
                    UpperCase{"TurkishWithCodeset", "tr_TR.UTF-8", "i", "İ"},
                    UpperCase{"TurkishWithDash", "tr-TR", "i", "İ"}),
    CaseName());

// A language named for the text wins over the device culture; scripts
// without case come back as they were.
TEST_F(CultureTest, TheTextsLanguageUpperCasesWhateverTheDevice) {
    Culture::SetCurrent("de_DE");
    EXPECT_EQ(Culture::ToUpper("istanbul ılık", "tr"), "İSTANBUL ILIK");
    Culture::SetCurrent("tr_TR");
    EXPECT_EQ(Culture::ToUpper("istanbul", "en"), "ISTANBUL");
    EXPECT_EQ(Culture::ToUpper("Straße", "de"), "STRASSE");
    EXPECT_EQ(Culture::ToUpper("月をかぞえよう", "ja"), "月をかぞえよう");
    EXPECT_EQ(Culture::ToUpper("عدّ الأشهر", "ar"), "عدّ الأشهر");
    EXPECT_EQ(Culture::Current(), "tr_TR") << "naming a language leaves the device culture alone";
}

TEST_F(CultureTest, MalformedTextBecomesReplacementCharacters) {
    // The byte FF never occurs in valid UTF-8. It becomes U+FFFD, written EF BF BD, and the
    // letters on both sides are still upper-cased. The literals are split because "\xffb" would be
    // read as one hex escape.
    EXPECT_EQ(Culture::ToUpper("a\xff"
                               "b"),
              "A\xEF\xBF\xBD"
              "B");
}

// An empty optional means the variable is unset, while an empty string means it is set to nothing;
// the rows need both.
struct Environment {
    const char* name;
    std::optional<std::string> lcAll;
    std::optional<std::string> lcMessages;
    std::optional<std::string> lang;
    std::string culture;
};

class CultureEnvironmentTest : public CultureTest, public testing::WithParamInterface<Environment> {
protected:
    // _saved holds its values in this same order, and TearDown pairs the two by index.
    static constexpr const char* Names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        for (const char* name : Names) {
            const char* value = std::getenv(name);
            // Copies the text, because the pointer from getenv may no longer be valid once setenv
            // changes the variable.
            _saved.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // Puts the variables back first, then lets the base fixture reset the culture.
    void TearDown() override {
        for (size_t i = 0; i < _saved.size(); ++i) Put(Names[i], _saved[i]);
        CultureTest::TearDown();
    }
    // Unsetting on an empty optional lets a variable that was absent before the test be absent
    // again, not merely empty.
    static void Put(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    std::vector<std::optional<std::string>> _saved;
};

TEST_P(CultureEnvironmentTest, ReadsTheLocaleVariablesInPosixOrder) {
    Put("LC_ALL", GetParam().lcAll);
    Put("LC_MESSAGES", GetParam().lcMessages);
    Put("LANG", GetParam().lang);
    // No row expects this value, so it must be replaced. Without it the "en_US" rows would pass
    // even if InitFromEnvironment did nothing, since the fixture leaves that culture behind.
    Culture::SetCurrent("xx_XX");
    Culture::InitFromEnvironment();
    EXPECT_EQ(Culture::Current(), GetParam().culture);
}

// The first variable that is set and not empty decides, and its codeset and modifier are cut:
// "de_DE.UTF-8@euro" gives "de_DE". C and POSIX count as a decision too, so LC_ALL=POSIX gives
// "en_US" although LANG says "de_DE".
INSTANTIATE_TEST_SUITE_P(
    Variables, CultureEnvironmentTest,
    testing::Values(Environment{"AllWins", "tr_TR.UTF-8", "de_DE", "fr_FR", "tr_TR"},
                    Environment{"MessagesBeforeLang", std::nullopt, "de_DE.UTF-8@euro", "fr_FR", "de_DE"},
                    Environment{"EmptyMeansUnset", "", "", "sr_RS@latin", "sr_RS"},
                    Environment{"LanguageOnly", std::nullopt, std::nullopt, "en", "en"},
                    Environment{"CLocale", std::nullopt, std::nullopt, "C.UTF-8", "en_US"},
                    Environment{"PosixLocale", "POSIX", std::nullopt, "de_DE", "en_US"},
                    Environment{"NothingSet", std::nullopt, std::nullopt, std::nullopt, "en_US"}),
    CaseName());

struct Decimal {
    const char* name;
    int value;
    std::string text;
};

class CultureFormatTest : public CultureTest, public testing::WithParamInterface<std::tuple<std::string, Decimal>> {};

TEST_P(CultureFormatTest, WritesPlainDecimalInEveryCulture) {
    const auto& [locale, decimal] = GetParam();
    Culture::SetCurrent(locale);
    EXPECT_EQ(Culture::FormatInt(decimal.value), decimal.text);
}

// Four locales times four values make 16 tests. No culture may add group separators or its own
// digits. INT_MIN is included because its positive counterpart doesn't fit in an int, so negating
// it first would overflow.
INSTANTIATE_TEST_SUITE_P(Counters, CultureFormatTest,
                         testing::Combine(testing::Values("en_US", "de_DE", "ar_EG", "hi_IN"),
                                          testing::Values(Decimal{"Zero", 0, "0"}, Decimal{"Negative", -12, "-12"},
                                                          Decimal{"Millions", 1234567, "1234567"},
                                                          Decimal{"Smallest", INT_MIN, "-2147483648"})),
                         [](const auto& combo) {
                             // Gives names such as ar_EG_Millions. Test names allow only letters,
                             // digits and underscores, so a locale spelled with a dash would not
                             // work here.
                             return std::get<0>(combo.param) + "_" + std::get<1>(combo.param).name;
                         });

}  // namespace
}  // namespace Engine
