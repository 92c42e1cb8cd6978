// Play-script text of any bytes: the parser either gives commands whose numbers
// are finite and within their ranges (a path has two points or more), on rising line numbers, or an error that
// names the script and the line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/app/play_script.h"

namespace {

bool Finite(Engine::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::PlayScript script;
    std::string error;
    if (!Engine::ParsePlayScript(text, "fuzz.txt", script, error)) {
        if (!error.starts_with("fuzz.txt:")) __builtin_trap();
        return 0;
    }
    int line = 0;
    for (const Engine::ScriptCommand& c : script.commands) {
        if (c.line <= line) __builtin_trap();
        line = c.line;
        const bool scroll = c.kind == Engine::ScriptCommand::Kind::Scroll;
        if (!(c.seconds >= (scroll ? -100 : 0) && c.seconds <= (scroll ? 100 : 3600))) __builtin_trap();
        if (!Finite(c.from) || !Finite(c.to)) __builtin_trap();
        if (c.kind == Engine::ScriptCommand::Kind::DragPath && c.points.size() < 2) __builtin_trap();
        for (Engine::Vector2 p : c.points) {
            if (!Finite(p) || std::abs(p.x) > 100000 || std::abs(p.y) > 100000) __builtin_trap();
        }
        if (!(c.radius >= 0 && c.radius <= 100000)) __builtin_trap();
        if (!(std::abs(c.fromDegrees) <= 3600 && std::abs(c.toDegrees) <= 3600)) __builtin_trap();
    }
    return 0;
}
