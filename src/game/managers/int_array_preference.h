// The stored text of an integer list, as the skipped-levels preference keeps
// it: Base64 of a type byte (1, for 32-bit integers) followed by each element
// as four bytes, least significant first. The byte order is fixed, so a store
// copied between devices reads the same. Pure functions; any thread.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Resources::Scripts::Managers {

// The empty list is "AQ=="; [5] is "AQUAAAA=".
std::string EncodeIntArray(std::span<const int> values);

// Text that is not Base64, has a bad length or a wrong type byte gives an
// empty list and one line in the error log naming `key`.
std::vector<int> DecodeIntArray(std::string_view text, const std::string& key);

}  // namespace Resources::Scripts::Managers
