#include "engine/assets/json_record.h"

#include <cmath>
#include <limits>
#include <set>

namespace Engine::JsonDetail {

namespace {

void AppendLocation(std::string& text, const Location& where) {
    if (where.parent != nullptr) {
        AppendLocation(text, *where.parent);
    }
    if (where.member.empty()) {
        text += '[';
        text += std::to_string(where.index);
        text += ']';
    } else {
        if (where.parent != nullptr) {
            text += '.';
        }
        text += where.member;
    }
}

}  // namespace

void Notes::WrongType(const Location& where, std::string_view expected, const nlohmann::json& got) {
    if (!_text.empty()) {
        _text += "; ";
    }
    AppendLocation(_text, where);
    _text += ": expected ";
    _text += expected;
    _text += ", got ";
    _text += got.type_name();
}

bool ParseObject(std::string_view text, nlohmann::json& out, std::string* error) {
    // seenKeys[d] holds the keys met so far in the object being read at depth d.
    // The parser reports an object's start at the depth outside it and its keys
    // one deeper; dropping a repeated key drops its value.
    std::vector<std::set<std::string>> seenKeys;
    const auto firstKeyWins = [&seenKeys](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        const auto slot = static_cast<std::size_t>(depth);
        if (event == nlohmann::json::parse_event_t::object_start) {
            if (seenKeys.size() < slot + 2) seenKeys.resize(slot + 2);
            seenKeys[slot + 1].clear();
        } else if (event == nlohmann::json::parse_event_t::key) {
            if (seenKeys.size() < slot + 1) seenKeys.resize(slot + 1);
            return seenKeys[slot].insert(parsed.get<std::string>()).second;
        }
        return true;
    };
    try {
        out = nlohmann::json::parse(text.begin(), text.end(), firstKeyWins);
    } catch (const nlohmann::json::exception& e) {
        if (error != nullptr) {
            *error = e.what();
        }
        return false;
    }
    if (!out.is_object()) {
        if (error != nullptr) {
            *error = std::string("the JSON root is ") + out.type_name() + ", not an object";
        }
        return false;
    }
    return true;
}

std::optional<int> AsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    } else if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::trunc(number) == number && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    return std::nullopt;
}

}  // namespace Engine::JsonDetail
