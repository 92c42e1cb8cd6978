// Fills plain records from JSON by member name. A record type lists its
// members once, next to the type:
//
//   struct Item { std::string key; std::string value; };
//   template <> struct Engine::JsonFields<Item> {
//       static constexpr auto Members = std::make_tuple(Engine::Member("key", &Item::key),
//                                                       Engine::Member("value", &Item::value));
//   };
//   std::optional<Item> item = Engine::ReadJsonRecord<Item>(text, &error);
//
// Member types: std::string, int, float, bool, std::vector of any of these,
// and records that have JsonFields themselves. Names match exactly.
// Reading rules, chosen so that bad data costs one value, never the record:
// - unknown JSON members are ignored;
// - a missing member, or one whose value is null, keeps the record's default;
// - a value of the wrong type also keeps the default, and is named in *error
//   ("items[2].value: expected a string, got number"); an array element of the
//   wrong type becomes a default element, so later elements keep their index;
// - int takes integers and integral numbers such as 3.0 within int's range;
//   float takes any number; bool only true and false;
// - a key repeated within one object: the first occurrence wins.
// Text that is not JSON, or whose root is not an object, gives nullopt with
// the reason in *error. Nothing throws. Callable from any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// Specialise with a static constexpr tuple `Members` of Member(...) entries.
template <typename Record>
struct JsonFields {};

template <typename Record, typename Value>
struct JsonMember {
    std::string_view name;
    Value Record::*field;
};

template <typename Record, typename Value>
constexpr JsonMember<Record, Value> Member(std::string_view name, Value Record::*field) {
    return {name, field};
}

template <typename Record>
concept JsonRecordType = requires { JsonFields<Record>::Members; };

namespace JsonDetail {

// Where a value sits in the document; turned into text only when reported.
struct Location {
    const Location* parent = nullptr;
    std::string_view member;  // empty for an array element
    std::size_t index = 0;
};

class Notes {
public:
    void WrongType(const Location& where, std::string_view expected, const nlohmann::json& got);
    std::string TakeText() { return std::move(_text); }

private:
    std::string _text;
};

// Parses text whose root must be an object; repeated keys keep their first value.
bool ParseObject(std::string_view text, nlohmann::json& out, std::string* error);
std::optional<int> AsInt(const nlohmann::json& value);

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename Allocator>
struct IsVector<std::vector<T, Allocator>> : std::true_type {};

template <typename T>
void Read(const nlohmann::json& value, T& out, const Location& where, Notes& notes);

template <typename Record, typename Value>
void ReadMember(const nlohmann::json& object, Record& record, const JsonMember<Record, Value>& member,
                const Location* parent, Notes& notes) {
    const auto found = object.find(member.name);
    if (found != object.end()) {
        Read(*found, record.*(member.field), Location{parent, member.name, 0}, notes);
    }
}

template <typename Record>
void ReadMembers(const nlohmann::json& object, Record& record, const Location* parent, Notes& notes) {
    std::apply([&](const auto&... member) { (ReadMember(object, record, member, parent, notes), ...); },
               JsonFields<Record>::Members);
}

template <typename T>
void Read(const nlohmann::json& value, T& out, const Location& where, Notes& notes) {
    if (value.is_null()) {
        return;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string()) out = value.get_ref<const std::string&>();
        else notes.WrongType(where, "a string", value);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) out = value.get<bool>();
        else notes.WrongType(where, "true or false", value);
    } else if constexpr (std::is_same_v<T, int>) {
        if (const std::optional<int> number = AsInt(value)) out = *number;
        else notes.WrongType(where, "an integer", value);
    } else if constexpr (std::is_same_v<T, float>) {
        if (value.is_number()) out = static_cast<float>(value.get<double>());
        else notes.WrongType(where, "a number", value);
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) {
            notes.WrongType(where, "an array", value);
            return;
        }
        out.clear();
        out.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            typename T::value_type element{};
            Read(value[i], element, Location{&where, {}, i}, notes);
            out.push_back(std::move(element));
        }
    } else if constexpr (JsonRecordType<T>) {
        if (value.is_object()) ReadMembers(value, out, &where, notes);
        else notes.WrongType(where, "an object", value);
    } else {
        static_assert(sizeof(T) == 0, "JSON members must be string, int, float, bool, vector or a record with JsonFields");
    }
}

}  // namespace JsonDetail

template <JsonRecordType Root>
std::optional<Root> ReadJsonRecord(std::string_view text, std::string* error = nullptr) {
    nlohmann::json document;
    if (!JsonDetail::ParseObject(text, document, error)) {
        return std::nullopt;
    }
    Root root{};
    JsonDetail::Notes notes;
    JsonDetail::ReadMembers(document, root, nullptr, notes);
    if (error != nullptr) {
        *error = notes.TakeText();
    }
    return root;
}

}  // namespace Engine
