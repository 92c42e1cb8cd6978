/*
 * Turns written numbers into checked values, and ranges into the words that error messages use.
 * The ReadNumber overloads pass through ReadDecimal or ReadWhole, which write `out` as their last
 * step, so a refused text leaves the caller's value as it was.
 */
#include "engine/app/number_text.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace Engine {
namespace {

// Parsed as double whatever the kept type, so that a value beyond a float's range
// is refused here instead of turning into infinity when it is narrowed.
bool ReadDecimal(std::string_view text, double min, double max, double& out) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // from_chars stops at the first character it can't use, so "5x" leaves ptr short of end and is
    // refused. It does accept "inf" and "nan", which is why isfinite is needed.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
    if (value < min || value > max) return false;
    out = value;
    return true;
}

// "1.5" stops at the point and is refused, not cut to 1. For an unsigned T from_chars takes no
// minus sign, so "-1" fails instead of wrapping round.
template <typename T>
bool ReadWhole(std::string_view text, NumberRange<T> range, T& out) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < range.min || value > range.max) return false;
    out = value;
    return true;
}

std::string Decimal(double value) {
    std::ostringstream out;
    // The default precision of 6 would print 1000000 as 1e+06; with 10 it stays 1000000.
    out.precision(10);
    out << value;
    return out.str();
}

}  // namespace

bool ReadNumber(std::string_view text, NumberRange<double> range, double& out) {
    return ReadDecimal(text, range.min, range.max, out);
}

bool ReadNumber(std::string_view text, NumberRange<double> range, float& out) {
    double value = 0;
    if (!ReadDecimal(text, range.min, range.max, value)) return false;
    out = static_cast<float>(value);
    return true;
}

bool ReadNumber(std::string_view text, NumberRange<int> range, int& out) { return ReadWhole(text, range, out); }

bool ReadNumber(std::string_view text, NumberRange<std::uint64_t> range, std::uint64_t& out) {
    return ReadWhole(text, range, out);
}

std::string Accepted(NumberRange<double> range) {
    return "a number from " + Decimal(range.min) + " to " + Decimal(range.max);
}

std::string Accepted(NumberRange<int> range) {
    return "a whole number from " + std::to_string(range.min) + " to " + std::to_string(range.max);
}

std::string Accepted(NumberRange<std::uint64_t> range) {
    return "a whole number from " + std::to_string(range.min) + " to " + std::to_string(range.max);
}

}  // namespace Engine
