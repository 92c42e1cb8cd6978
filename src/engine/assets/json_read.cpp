/*
 * Parses text into a json tree and reads values out of it, turning a missing key, a wrong type or
 * a number out of range into nullptr or nullopt. Lookups by key go through Member, and its result
 * is passed on unchecked, because the As functions and Describe accept nullptr; a caller therefore
 * needs one test at the end of the chain. Returned pointers lead into the tree, so they last no
 * longer than the value they point to.
 */
#include "engine/assets/json_read.h"

#include "engine/assets/json_depth_builder.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine::JsonRead {

using nlohmann::json;

std::string ParseErrorText(std::string_view what) {
    if (what.starts_with("[json.exception.")) {
        auto end = what.find("] ");
        if (end != std::string_view::npos) what.remove_prefix(end + 2);
    }
    std::string text;
    for (char ch : what) {
        // Where char is signed, a byte past ASCII is negative and would pass the test below; as
        // unsigned, 0xE9 is written as <E9>.
        auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x80) {
            text += ch;
            continue;
        }
        constexpr char Hex[] = "0123456789ABCDEF";
        text += {'<', Hex[byte >> 4], Hex[byte & 15], '>'};
    }
    return text;
}

bool Parse(std::string_view text, json& out, std::string* error) { return ParseInto(text, out, error); }

const json* Member(const json& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

json* Member(json& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

const std::string* AsString(const json* j) { return j && j->is_string() ? j->get_ptr<const std::string*>() : nullptr; }

std::optional<bool> AsBool(const json* j) {
    if (!j || !j->is_boolean()) return std::nullopt;
    return *j->get_ptr<const bool*>();
}

std::optional<int> AsInt(const json* j) {
    if (!j) return std::nullopt;
    constexpr auto Min = std::numeric_limits<int>::min();
    constexpr auto Max = std::numeric_limits<int>::max();
    // The signed get_ptr accepts unsigned values too, so unsigned is asked first: 3000000000
    // enters this branch, exceeds Max and gives nullopt.
    if (const auto* u = j->get_ptr<const json::number_unsigned_t*>()) {
        if (*u <= static_cast<std::uint64_t>(Max)) return static_cast<int>(*u);
    } else if (const auto* i = j->get_ptr<const json::number_integer_t*>()) {
        if (*i >= Min && *i <= Max) return static_cast<int>(*i);
    } else if (const auto* f = j->get_ptr<const json::number_float_t*>()) {
        // The range is tested before the cast, which is undefined outside it. 3.0 gives 3; 3.5,
        // NaN and infinity give nullopt.
        if (std::trunc(*f) == *f && *f >= Min && *f <= Max) return static_cast<int>(*f);
    }
    return std::nullopt;
}

std::optional<float> AsFloat(const json* j) {
    if (!j || !j->is_number()) return std::nullopt;
    double d = 0;
    // Unsigned first here as well: read as signed, a value past the signed maximum would turn
    // negative.
    if (const auto* u = j->get_ptr<const json::number_unsigned_t*>()) d = static_cast<double>(*u);
    else if (const auto* i = j->get_ptr<const json::number_integer_t*>()) d = static_cast<double>(*i);
    else d = *j->get_ptr<const json::number_float_t*>();
    // Tested while still a double: 1e39 is finite here but has no finite float.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

const json* Array(const json& j, std::string_view key) {
    const json* m = Member(j, key);
    return m && m->is_array() ? m : nullptr;
}

const json* Object(const json& j, std::string_view key) {
    const json* m = Member(j, key);
    return m && m->is_object() ? m : nullptr;
}

// A member that is present but empty is returned as it is; the fallback does not replace it.
std::string StringOr(const json& j, std::string_view key, std::string_view fallback) {
    const std::string* s = String(j, key);
    return s ? *s : std::string(fallback);
}

std::string Describe(const json* j) {
    if (!j) return "nothing";
    if (const std::string* s = AsString(j)) {
        constexpr std::size_t Shown = 40;
        if (s->size() <= Shown) return "a string \"" + *s + "\"";
        // Cut on a character boundary, so that the message stays UTF-8.
        std::size_t cut = Shown;
        while (cut > 0 && (static_cast<unsigned char>((*s)[cut]) & 0xC0) == 0x80) --cut;
        return "a string \"" + s->substr(0, cut) + "...\"";
    }
    // Matches signed and unsigned values, so it must precede is_number, which matches them too.
    // 3.0 is held as a float and is called "a number".
    if (j->is_number_integer()) return "an integer";
    if (j->is_number()) return "a number";
    if (j->is_boolean()) return "a boolean";
    if (j->is_array()) return "a list";
    if (j->is_object()) return "an object";
    return "null";
}

}  // namespace Engine::JsonRead
