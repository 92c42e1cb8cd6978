// Base64 text of byte sequences (RFC 4648 standard alphabet, "=" padding, no
// line breaks), as the preferences store the skipped-levels list.
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

std::string Base64Encode(std::span<const uint8_t> bytes);

// nullopt for any character outside the alphabet, a length that is not a
// multiple of 4, misplaced padding, or padding that hides non-zero bits (text
// that Base64Encode could not have written). The empty text is the empty sequence.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace Engine
