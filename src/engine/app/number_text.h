// Numbers a person writes: command-line options and play-script arguments. One
// rule for all of them: the whole text is the number (no spaces, no hex, no
// "inf" or "nan"), and it lies within the range its use allows, checked on the
// value as written, before it is narrowed to the type it is kept in. Any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

template <typename T>
struct NumberRange {
    T min;
    T max;
};

// True when `text` is a number within `range`; `out` is left alone otherwise. A
// float is checked as a double, so a range beyond a float's is never narrowed to
// infinity: the range must lie within a float's.
bool ReadNumber(std::string_view text, NumberRange<double> range, double& out);
bool ReadNumber(std::string_view text, NumberRange<double> range, float& out);
bool ReadNumber(std::string_view text, NumberRange<int> range, int& out);
bool ReadNumber(std::string_view text, NumberRange<std::uint64_t> range, std::uint64_t& out);

// What a range accepts, for messages: "a number from 0 to 1",
// "a whole number from 1 to 2147483647".
std::string Accepted(NumberRange<double> range);
std::string Accepted(NumberRange<int> range);
std::string Accepted(NumberRange<std::uint64_t> range);

}  // namespace Engine
