// The parse behind JsonRead::Parse and JsonArena::Parse: nlohmann's own tree
// builder, with a depth count in front of it and errors kept as text instead
// of thrown. A template over the tree type, so that both kinds of tree refuse
// the same texts with the same words.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/json_read.h"

namespace Engine::JsonRead {

// "[json.exception.parse_error.101] parse error at line 1, ..." without the
// tag, which says nothing to a reader, and with bytes past ASCII shown as <FF>
// (the text quotes the input, which need not be UTF-8).
std::string ParseErrorText(std::string_view what);

template <typename BasicJson>
class DepthLimitedBuilder {
public:
    explicit DepthLimitedBuilder(BasicJson& out) : _dom(out, false) {}

    bool null() { return _dom.null(); }
    bool boolean(bool v) { return _dom.boolean(v); }
    bool number_integer(typename BasicJson::number_integer_t v) { return _dom.number_integer(v); }
    bool number_unsigned(typename BasicJson::number_unsigned_t v) { return _dom.number_unsigned(v); }
    bool number_float(typename BasicJson::number_float_t v, const typename BasicJson::string_t& s) {
        return _dom.number_float(v, s);
    }
    bool string(typename BasicJson::string_t& v) { return _dom.string(v); }
    bool binary(typename BasicJson::binary_t& v) { return _dom.binary(v); }
    bool key(typename BasicJson::string_t& v) { return _dom.key(v); }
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
        _error = ParseErrorText(ex.what());
        return false;
    }

    const std::string& Error() const { return _error; }

private:
    bool Deeper() {
        if (++_depth <= MaxDepth) return true;
        _error = "nests deeper than " + std::to_string(MaxDepth) + " levels";
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<BasicJson> _dom;
    int _depth = 0;
    std::string _error;
};

// Parses a whole text into `out`; on a fault `out` is null and *error (if given) says why.
template <typename BasicJson>
bool ParseInto(std::string_view text, BasicJson& out, std::string* error) {
    out = nullptr;
    DepthLimitedBuilder<BasicJson> builder(out);
    // The text parser alone (what sax_parse runs for JSON text), without the
    // binary formats, which take only the common string type.
    auto input = nlohmann::detail::input_adapter(text.begin(), text.end());
    nlohmann::detail::parser<BasicJson, decltype(input)> parser(std::move(input), nullptr, true, false);
    bool ok = parser.sax_parse(&builder, true);
    if (ok && builder.Error().empty()) return true;
    out = nullptr;
    if (error) *error = builder.Error().empty() ? "not valid JSON" : "not valid JSON: " + builder.Error();
    return false;
}

}  // namespace Engine::JsonRead
