// Floating-point from_chars and to_chars for the web toolchain's library,
// which lacks them (see web/include/charconv). The C library does the work
// in the "C" locale, which the game never changes.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {
namespace {

template <typename T>
from_chars_result FromChars(const char* first, const char* last, T& value) {
    // from_chars takes no leading space or plus sign, where strtod would.
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first))) {
        return {first, errc::invalid_argument};
    }
    const std::string copy(first, last);
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - copy.c_str());
    if (errno == ERANGE || (std::isfinite(parsed) && !std::isfinite(static_cast<T>(parsed)))) {
        return {stop, errc::result_out_of_range};
    }
    value = static_cast<T>(parsed);
    return {stop, errc()};
}

// The shortest text that reads back as the same value, as to_chars makes it:
// plain digits for whole numbers that are no longer that way.
template <typename T>
to_chars_result ToChars(char* first, char* last, T value) {
    char text[64];
    int length = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        length = std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (static_cast<T>(std::strtod(text, nullptr)) == value || !std::isfinite(value)) break;
    }
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e17) {
        char whole[64];
        const int wholeLength = std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
        if (wholeLength <= length) {
            std::memcpy(text, whole, static_cast<size_t>(wholeLength) + 1);
            length = wholeLength;
        }
    }
    if (length > last - first) return {last, errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, errc()};
}

}  // namespace

from_chars_result from_chars(const char* first, const char* last, double& value, chars_format) {
    return FromChars(first, last, value);
}
from_chars_result from_chars(const char* first, const char* last, float& value, chars_format) {
    return FromChars(first, last, value);
}
to_chars_result to_chars(char* first, char* last, double value) { return ToChars(first, last, value); }
to_chars_result to_chars(char* first, char* last, float value) { return ToChars(first, last, value); }

}  // namespace std
