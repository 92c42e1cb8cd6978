#include "engine/assets/json_read.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine::JsonRead {
namespace {

using nlohmann::json;

// nlohmann's own tree builder, with a depth count in front of it and errors
// kept as text instead of thrown.
class DepthLimitedBuilder {
public:
    explicit DepthLimitedBuilder(json& out) : _dom(out, false) {}

    bool null() { return _dom.null(); }
    bool boolean(bool v) { return _dom.boolean(v); }
    bool number_integer(json::number_integer_t v) { return _dom.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return _dom.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return _dom.number_float(v, s); }
    bool string(json::string_t& v) { return _dom.string(v); }
    bool binary(json::binary_t& v) { return _dom.binary(v); }
    bool key(json::string_t& v) { return _dom.key(v); }
    bool start_object(std::size_t n) { return Deeper() && _dom.start_object(n); }
    bool end_object() {
        --_depth;
        return _dom.end_object();
    }
    bool start_array(std::size_t n) { return Deeper() && _dom.start_array(n); }
    bool end_array() {
        --_depth;
        return _dom.end_array();
    }
    template <typename Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& ex) {
        // "[json.exception.parse_error.101] parse error at line 1, ...": the tag says nothing to a reader.
        std::string_view what = ex.what();
        if (what.starts_with("[json.exception.")) {
            auto end = what.find("] ");
            if (end != std::string_view::npos) what.remove_prefix(end + 2);
        }
        // The text quotes the input, which need not be UTF-8: bytes past ASCII are shown as <FF>.
        _error.clear();
        for (char ch : what) {
            auto byte = static_cast<unsigned char>(ch);
            if (byte < 0x80) {
                _error += ch;
                continue;
            }
            constexpr char Hex[] = "0123456789ABCDEF";
            _error += {'<', Hex[byte >> 4], Hex[byte & 15], '>'};
        }
        return false;
    }

    const std::string& Error() const { return _error; }

private:
    bool Deeper() {
        if (++_depth <= MaxDepth) return true;
        _error = "nests deeper than " + std::to_string(MaxDepth) + " levels";
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<json> _dom;
    int _depth = 0;
    std::string _error;
};

}  // namespace

bool Parse(std::string_view text, json& out, std::string* error) {
    out = nullptr;
    DepthLimitedBuilder builder(out);
    bool ok = json::sax_parse(text.begin(), text.end(), &builder);
    if (ok && builder.Error().empty()) return true;
    out = nullptr;
    if (error) *error = builder.Error().empty() ? "not valid JSON" : "not valid JSON: " + builder.Error();
    return false;
}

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
    if (const auto* u = j->get_ptr<const json::number_unsigned_t*>()) {
        if (*u <= static_cast<std::uint64_t>(Max)) return static_cast<int>(*u);
    } else if (const auto* i = j->get_ptr<const json::number_integer_t*>()) {
        if (*i >= Min && *i <= Max) return static_cast<int>(*i);
    } else if (const auto* f = j->get_ptr<const json::number_float_t*>()) {
        if (std::trunc(*f) == *f && *f >= Min && *f <= Max) return static_cast<int>(*f);
    }
    return std::nullopt;
}

std::optional<float> AsFloat(const json* j) {
    if (!j || !j->is_number()) return std::nullopt;
    double d = 0;
    if (const auto* u = j->get_ptr<const json::number_unsigned_t*>()) d = static_cast<double>(*u);
    else if (const auto* i = j->get_ptr<const json::number_integer_t*>()) d = static_cast<double>(*i);
    else d = *j->get_ptr<const json::number_float_t*>();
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
    if (j->is_number_integer()) return "an integer";
    if (j->is_number()) return "a number";
    if (j->is_boolean()) return "a boolean";
    if (j->is_array()) return "a list";
    if (j->is_object()) return "an object";
    return "null";
}

}  // namespace Engine::JsonRead
