#include "engine/core/base64.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

struct Vector {
    std::vector<uint8_t> bytes;
    std::string text;
};

class Base64VectorTest : public testing::TestWithParam<Vector> {};

TEST_P(Base64VectorTest, EncodesAndDecodesBothWays) {
    const Vector& v = GetParam();
    EXPECT_EQ(Base64Encode(v.bytes), v.text);
    const auto decoded = Base64Decode(v.text);
    ASSERT_TRUE(decoded.has_value()) << "expected " << v.text << " to decode";
    EXPECT_EQ(*decoded, v.bytes);
}

INSTANTIATE_TEST_SUITE_P(Rfc4648AndSkippedList, Base64VectorTest,
                         testing::Values(Vector{Bytes(""), ""}, Vector{Bytes("f"), "Zg=="},
                                         Vector{Bytes("fo"), "Zm8="}, Vector{Bytes("foo"), "Zm9v"},
                                         Vector{Bytes("foob"), "Zm9vYg=="}, Vector{Bytes("fooba"), "Zm9vYmE="},
                                         Vector{Bytes("foobar"), "Zm9vYmFy"},
                                         // The empty skipped list and the list [5].
                                         Vector{{1}, "AQ=="}, Vector{{1, 5, 0, 0, 0}, "AQUAAAA="},
                                         // The two last letters of the alphabet.
                                         Vector{{0xFB, 0xFF, 0xBF}, "+/+/"}));

TEST(Base64Test, EveryByteValueSurvivesARoundTrip) {
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
    // Each prefix length hits every padding case on varied data.
    for (size_t n = 0; n <= all.size(); n += 85) {
        const std::span<const uint8_t> prefix(all.data(), n);
        const auto decoded = Base64Decode(Base64Encode(prefix));
        ASSERT_TRUE(decoded.has_value()) << "length " << n;
        EXPECT_EQ(*decoded, std::vector<uint8_t>(prefix.begin(), prefix.end())) << "length " << n;
    }
}

class Base64RejectTest : public testing::TestWithParam<std::string> {};

TEST_P(Base64RejectTest, RejectsDamagedText) {
    EXPECT_FALSE(Base64Decode(GetParam()).has_value()) << "expected \"" << GetParam() << "\" to be rejected";
}

INSTANTIATE_TEST_SUITE_P(
    BadLengthCharactersOrPadding, Base64RejectTest,
    testing::Values("A", "AQ", "AQ=", "AQUAAAA",     // not a multiple of 4
                    "A===", "====", "AQ=A", "A=Q=",  // padding in the wrong place
                    "AQ==AQ==", "Zg==Zm8=",          // padding before the end
                    "AR==", "Zm9=",                  // padding that hides set bits
                    "AQ\n=", "AQ==\n", " AQ=",       // whitespace and line breaks
                    "A@Q=", "AQ-_", "Zm9v\xff\xff==", std::string("A\0==", 4)));

}  // namespace
}  // namespace Engine
