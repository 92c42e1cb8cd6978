// Checked reads of JSON data. Every reader of content and stored files goes
// through these instead of nlohmann's get<T>(), value() and operator[], which
// throw (or assert) on a value of the wrong type or a missing key: here a
// wrong type is simply "not there", and the caller reports it.
//
//   nlohmann::json doc;
//   std::string error;
//   if (!JsonRead::Parse(text, doc, &error)) { report(file + ": " + error); return; }
//   if (const std::string* name = JsonRead::String(doc, "name")) ...
//   else report("\"name\" must be a string, got " + JsonRead::Describe(JsonRead::Member(doc, "name")));
//
// Nothing here throws. Callable from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine::JsonRead {

// Deeper nesting than this is refused at parse time, so that nothing that walks
// a parsed value (copies, comparisons, dumps, the content checks) can run out
// of stack. A scene nests two levels ("children" and the object) per object.
constexpr int MaxDepth = 10240;

// Parses a whole text. False, with the reason in *error (if given), when it is
// not JSON, nests deeper than MaxDepth or holds a number out of range; `out` is
// then null.
bool Parse(std::string_view text, nlohmann::json& out, std::string* error = nullptr);

// The member `key` of an object; nullptr when `j` is not an object or lacks it.
const nlohmann::json* Member(const nlohmann::json& j, std::string_view key);
nlohmann::json* Member(nlohmann::json& j, std::string_view key);

// A value as a type: nullptr / nullopt when it is of another type (or, for the
// numbers, out of the type's range). `j` may be nullptr.
const std::string* AsString(const nlohmann::json* j);
std::optional<bool> AsBool(const nlohmann::json* j);
// Integers, and integral numbers such as 3.0, within int's range.
std::optional<int> AsInt(const nlohmann::json* j);
// Any number whose value fits a finite float.
std::optional<float> AsFloat(const nlohmann::json* j);
inline const std::string* AsString(const nlohmann::json& j) { return AsString(&j); }
inline std::optional<bool> AsBool(const nlohmann::json& j) { return AsBool(&j); }
inline std::optional<int> AsInt(const nlohmann::json& j) { return AsInt(&j); }
inline std::optional<float> AsFloat(const nlohmann::json& j) { return AsFloat(&j); }

// Members of an object as a type (nullptr / nullopt: missing or of another type).
inline const std::string* String(const nlohmann::json& j, std::string_view key) { return AsString(Member(j, key)); }
inline std::optional<bool> Bool(const nlohmann::json& j, std::string_view key) { return AsBool(Member(j, key)); }
inline std::optional<int> Int(const nlohmann::json& j, std::string_view key) { return AsInt(Member(j, key)); }
inline std::optional<float> Float(const nlohmann::json& j, std::string_view key) { return AsFloat(Member(j, key)); }
const nlohmann::json* Array(const nlohmann::json& j, std::string_view key);
const nlohmann::json* Object(const nlohmann::json& j, std::string_view key);
// A string member, or `fallback` when it is missing or not a string.
std::string StringOr(const nlohmann::json& j, std::string_view key, std::string_view fallback);

// For messages: "an integer", "a list", "a string \"abc\"" (long strings are
// cut), "nothing" for nullptr.
std::string Describe(const nlohmann::json* j);
inline std::string Describe(const nlohmann::json& j) { return Describe(&j); }

}  // namespace Engine::JsonRead
