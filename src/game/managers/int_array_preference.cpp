/*
 * Turns integer lists into preference text and back. Encoding lays out the type byte and the
 * elements before the Base64 step; decoding checks each layer in turn, first the Base64, then the
 * length, then the type byte, before it reads an element, so a damaged text never gives a partial
 * list.
 */
#include "game/managers/int_array_preference.h"

#include <cstdint>

#include "engine/core/base64.h"
#include "engine/core/log.h"

namespace Resources::Scripts::Managers {
namespace {
constexpr std::uint8_t Int32TypeCode = 1;
}

std::string EncodeIntArray(std::span<const int> values) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(1 + 4 * values.size());
    bytes.push_back(Int32TypeCode);
    for (int value : values) {
        const auto bits = static_cast<std::uint32_t>(value);
        // Shifting picks bytes by value, not by memory layout: 258 is stored as 2, 1, 0, 0 on
        // every machine.
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
    return Engine::Base64Encode(bytes);
}

std::vector<int> DecodeIntArray(std::string_view text, const std::string& key) {
    const std::optional<std::vector<std::uint8_t>> decoded = Engine::Base64Decode(text);
    if (!decoded) {
        Engine::Log::Error(key + " is not valid Base64; reading it as an empty list");
        return {};
    }
    const std::vector<std::uint8_t>& bytes = *decoded;
    // An empty sequence has no type byte: as damaged as a torn element.
    if (bytes.empty() || (bytes.size() - 1) % 4 != 0) {
        Engine::Log::Error("Corrupt preference file for " + key);
        return {};
    }
    if (bytes[0] != Int32TypeCode) {
        Engine::Log::Error(key + " is not a Int32 array");
        return {};
    }
    std::vector<int> values;
    values.reserve((bytes.size() - 1) / 4);
    // The length check keeps at + 3 inside the buffer: 9 bytes hold elements at 1 and 5.
    for (std::size_t at = 1; at < bytes.size(); at += 4) {
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
        values.push_back(static_cast<int>(bits));
    }
    return values;
}

}  // namespace Resources::Scripts::Managers
