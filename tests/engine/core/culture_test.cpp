#include "engine/core/culture.h"

#include <climits>
#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

namespace Engine {
namespace {

class CultureTest : public testing::Test {
protected:
    void TearDown() override { Culture::SetCurrent("en_US"); }
};

struct UpperCase {
    std::string locale;
    std::string text;
    std::string upper;
};

class CultureUpperTest : public CultureTest, public testing::WithParamInterface<UpperCase> {};

TEST_P(CultureUpperTest, UpperCasesByTheCurrentCulture) {
    Culture::SetCurrent(GetParam().locale);
    EXPECT_EQ(Culture::ToUpper(GetParam().text), GetParam().upper) << "in " << GetParam().locale;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CultureUpperTest,
    testing::Values(UpperCase{"en_US", "the 3 doors?", "THE 3 DOORS?"}, UpperCase{"en_US", "", ""},
                    // One letter becomes two.
                    UpperCase{"de_DE", "Straße", "STRASSE"}, UpperCase{"en_US", "ﬁnd", "FIND"},
                    // The dotted and dotless i differ by culture.
                    UpperCase{"tr_TR", "istanbul ılık", "İSTANBUL ILIK"},
                    UpperCase{"en_US", "istanbul", "ISTANBUL"},
                    // Greek capitals drop their accents; other cultures keep them.
                    UpperCase{"el_GR", "καλημέρα", "ΚΑΛΗΜΕΡΑ"}, UpperCase{"en_US", "καλημέρα", "ΚΑΛΗΜΈΡΑ"},
                    UpperCase{"ru_RU", "ёлка привет", "ЁЛКА ПРИВЕТ"},
                    // A code as the environment spells it still reaches the Turkish rules.
                    UpperCase{"tr_TR.UTF-8", "i", "İ"}, UpperCase{"tr-TR", "i", "İ"}));

TEST_F(CultureTest, MalformedTextBecomesReplacementCharacters) {
    EXPECT_EQ(Culture::ToUpper("a\xff"
                               "b"),
              "A\xEF\xBF\xBD"
              "B");
}

struct Environment {
    std::optional<std::string> lcAll;
    std::optional<std::string> lcMessages;
    std::optional<std::string> lang;
    std::string culture;
};

class CultureEnvironmentTest : public CultureTest, public testing::WithParamInterface<Environment> {
protected:
    static constexpr const char* Names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        for (const char* name : Names) {
            const char* value = std::getenv(name);
            _saved.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < _saved.size(); ++i) Put(Names[i], _saved[i]);
        CultureTest::TearDown();
    }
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
    Culture::SetCurrent("xx_XX");
    Culture::InitFromEnvironment();
    EXPECT_EQ(Culture::Current(), GetParam().culture);
}

INSTANTIATE_TEST_SUITE_P(
    Variables, CultureEnvironmentTest,
    testing::Values(Environment{"tr_TR.UTF-8", "de_DE", "fr_FR", "tr_TR"},
                    Environment{std::nullopt, "de_DE.UTF-8@euro", "fr_FR", "de_DE"},
                    Environment{"", "", "sr_RS@latin", "sr_RS"},  // empty means unset
                    Environment{std::nullopt, std::nullopt, "en", "en"},
                    Environment{std::nullopt, std::nullopt, "C.UTF-8", "en_US"},
                    Environment{"POSIX", std::nullopt, "de_DE", "en_US"},
                    Environment{std::nullopt, std::nullopt, std::nullopt, "en_US"}));

struct Decimal {
    int value;
    std::string text;
};

class CultureFormatTest : public CultureTest, public testing::WithParamInterface<std::tuple<std::string, Decimal>> {};

TEST_P(CultureFormatTest, WritesPlainDecimalInEveryCulture) {
    const auto& [locale, decimal] = GetParam();
    Culture::SetCurrent(locale);
    EXPECT_EQ(Culture::FormatInt(decimal.value), decimal.text);
}

INSTANTIATE_TEST_SUITE_P(Counters, CultureFormatTest,
                         testing::Combine(testing::Values("en_US", "de_DE", "ar_EG", "hi_IN"),
                                          testing::Values(Decimal{0, "0"}, Decimal{-12, "-12"},
                                                          Decimal{1234567, "1234567"},
                                                          Decimal{INT_MIN, "-2147483648"})));

}  // namespace
}  // namespace Engine
