/*
 * Checks Base64Encode and Base64Decode against fixed pairs, against each other and against damaged
 * text. One table runs each row in both directions, so a row fails if either side disagrees with
 * it. A round trip then feeds the encoder's output straight to the decoder for several lengths.
 * The last table holds texts for which the decoder must return an empty optional.
 */
#include "engine/core/base64.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace Engine {
namespace {

// The view built from a literal ends before its terminator, so Bytes("") is an empty vector and
// Bytes("f") is one byte.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

struct Vector {
    const char* name;
    std::vector<uint8_t> bytes;
    std::string text;
};

class Base64VectorTest : public testing::TestWithParam<Vector> {};

TEST_P(Base64VectorTest, EncodesAndDecodesBothWays) {
    const Vector& v = GetParam();
    EXPECT_EQ(Base64Encode(v.bytes), v.text);
    const auto decoded = Base64Decode(v.text);
    // Stops the test here, because an empty optional must not be dereferenced below.
    ASSERT_TRUE(decoded.has_value()) << "expected " << v.text << " to decode";
    EXPECT_EQ(*decoded, v.bytes);
}

// Worked by hand, the byte 1 is 00000001: its first six bits give A, the other two with four zero
// bits give 010000, which is Q, and two pads fill the group. FB FF BF splits into 62, 63, 62, 63,
// which is +/+/.
INSTANTIATE_TEST_SUITE_P(Rfc4648AndSkippedList, Base64VectorTest,
                         testing::Values(Vector{"Empty", Bytes(""), ""}, Vector{"f", Bytes("f"), "Zg=="},
                                         Vector{"fo", Bytes("fo"), "Zm8="}, Vector{"foo", Bytes("foo"), "Zm9v"},
                                         Vector{"foob", Bytes("foob"), "Zm9vYg=="},
                                         Vector{"fooba", Bytes("fooba"), "Zm9vYmE="},
                                         Vector{"foobar", Bytes("foobar"), "Zm9vYmFy"},
                                         // The empty skipped list and the list [5].
                                         Vector{"EmptyList", {1}, "AQ=="},
                                         Vector{"ListOfFive", {1, 5, 0, 0, 0}, "AQUAAAA="},
                                         // The two last letters of the alphabet.
                                         Vector{"PlusAndSlash", {0xFB, 0xFF, 0xBF}, "+/+/"}),
                         CaseName());

TEST(Base64Test, EveryByteValueSurvivesARoundTrip) {
    std::vector<uint8_t> all;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
    // Each prefix length hits every padding case on varied data.
    for (size_t n = 0; n <= all.size(); n += 85) {
        // n is 0, 85, 170 and 255, which leave 0, 1, 2 and 0 bytes after whole groups of three: no
        // pad, two pads, one pad, no pad.
        const std::span<const uint8_t> prefix(all.data(), n);
        const auto decoded = Base64Decode(Base64Encode(prefix));
        ASSERT_TRUE(decoded.has_value()) << "length " << n;
        EXPECT_EQ(*decoded, std::vector<uint8_t>(prefix.begin(), prefix.end())) << "length " << n;
    }
}

struct Damaged {
    const char* name;
    std::string text;
};

class Base64RejectTest : public testing::TestWithParam<Damaged> {};

TEST_P(Base64RejectTest, RejectsDamagedText) {
    EXPECT_FALSE(Base64Decode(GetParam().text).has_value()) << "expected \"" << GetParam().text << "\" to be rejected";
}

// Several rows are four characters long, so a length check alone would accept them. In "AR==" the
// R is 010001 and its low four bits belong to no byte; "AQ==" has zeros there. The row with a zero
// byte passes its length of 4, since the string would otherwise end after the A.
INSTANTIATE_TEST_SUITE_P(
    BadLengthCharactersOrPadding, Base64RejectTest,
    testing::Values(  // not a multiple of 4
        Damaged{"OneLetter", "A"}, Damaged{"TwoLetters", "AQ"}, Damaged{"ThreeWithPad", "AQ="},
        Damaged{"SevenLetters", "AQUAAAA"},
        // padding in the wrong place
        Damaged{"ThreePads", "A==="}, Damaged{"OnlyPads", "===="}, Damaged{"LetterAfterPad", "AQ=A"},
        Damaged{"PadBetweenLetters", "A=Q="},
        // padding before the end
        Damaged{"TwoPaddedQuads", "AQ==AQ=="}, Damaged{"PaddedQuadFirst", "Zg==Zm8="},
        // padding that hides set bits
        Damaged{"OnePadHidesBits", "AR=="}, Damaged{"TwoPadsHideBits", "Zm9="},
        // whitespace and line breaks
        Damaged{"LineBreakBeforePad", "AQ\n="}, Damaged{"TrailingLineBreak", "AQ==\n"},
        Damaged{"LeadingSpace", " AQ="},
        Damaged{"AtSign", "A@Q="}, Damaged{"UrlAlphabet", "AQ-_"}, Damaged{"HighBytes", "Zm9v\xff\xff=="},
        Damaged{"NulByte", std::string("A\0==", 4)}),
    CaseName());

}  // namespace
}  // namespace Engine
