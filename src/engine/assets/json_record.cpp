/*
 * Supports the record templates: ParseObject turns text into a tree with an object at its root,
 * and Notes gathers the type faults met while that tree is read into records. A fault in the text
 * fails the whole parse, whereas a wrong type only adds to the notes. ParseObject must succeed
 * first, since the readers look up members in its result.
 */
#include "engine/assets/json_record.h"

#include <set>

#include "engine/assets/json_read.h"

namespace Engine::JsonDetail {

namespace {

// Writes the parents first, so the path reads from the root down: member "items", element 2,
// member "value" gives "items[2].value".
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
    // type_name says "number" for every kind of number, so 3.5 in an int member reads "expected an
    // integer, got number".
    _text += got.type_name();
}

bool ParseObject(std::string_view text, nlohmann::json& out, std::string* error) {
    // seenKeys[d] holds the keys met so far in the object being read at depth d.
    // The parser reports an object's start at the depth outside it and its keys
    // one deeper; dropping a repeated key drops its value.
    std::vector<std::set<std::string>> seenKeys;
    bool tooDeep = false;
    const auto firstKeyWins = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        const auto slot = static_cast<std::size_t>(depth);
        if (event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) {
            // Too deep: dropped here, and the whole text refused below.
            if (depth >= JsonRead::MaxDepth) {
                tooDeep = true;
                return false;
            }
        }
        if (event == nlohmann::json::parse_event_t::object_start) {
            if (seenKeys.size() < slot + 2) seenKeys.resize(slot + 2);
            // Objects side by side share a slot; without the clear, the second of two list
            // elements would lose keys used by the first.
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
        out = nullptr;
        return false;
    }
    // Must come before the result is used: dropping the deep part leaves a tree that otherwise
    // looks complete.
    if (tooDeep) {
        if (error != nullptr) *error = "nests deeper than " + std::to_string(JsonRead::MaxDepth) + " levels";
        out = nullptr;
        return false;
    }
    // On this failure `out` keeps the parsed value, for example a list, so only the return value
    // tells success.
    if (!out.is_object()) {
        if (error != nullptr) {
            *error = std::string("the JSON root is ") + out.type_name() + ", not an object";
        }
        return false;
    }
    return true;
}

std::optional<int> AsInt(const nlohmann::json& value) { return JsonRead::AsInt(value); }

}  // namespace Engine::JsonDetail
