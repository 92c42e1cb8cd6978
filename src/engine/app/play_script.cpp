/*
 * Turns the text of a play script into a list of checked commands. LoadPlayScript reads the file
 * into memory and hands it to ParsePlayScript, which cuts it into lines, drops comments, has Split
 * make words of each line and has ParseWords fill one ScriptCommand from them. The helpers return
 * the bare problem, and ParsePlayScript puts the script's name and line number before it. Parsing
 * stops at the first bad line.
 */
#include <algorithm>
#include "engine/app/play_script.h"

#include "engine/app/number_text.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine {
namespace {

// Splits at spaces and tabs; "double quotes" keep spaces in one word.
bool Split(std::string_view line, std::vector<std::string>& words, std::string& error) {
    // The caller reuses one vector for all its lines, so the words of the line before must go
    // first.
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // Blanks at the end of a line lead here; without this test line[i] would read past the
        // end.
        if (i >= line.size()) break;
        std::string word;
        // A quote counts at the start of a word alone: tap "/Menu/Big Button" gives two words,
        // while a quote in the middle of a word is an ordinary character.
        if (line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "unclosed quote";
                return false;
            }
            // The quotes themselves are dropped. An empty pair gives an empty word, which still
            // counts as an argument.
            word = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
            word = std::string(line.substr(i, end - i));
            i = end;
        }
        words.push_back(std::move(word));
    }
    return true;
}

// An hour is longer than any level needs; a longer wait would look like a hang.
constexpr NumberRange<double> WaitSeconds{0, 3600};
// Reference-canvas points, with room for a gesture that starts off the screen.
constexpr NumberRange<double> Coordinate{-100000, 100000};
// Ten turns either way is more than any dial needs.
constexpr NumberRange<double> ArcDegrees{-3600, 3600};
// At radius 0 all angles would name the same point, so the range starts at 1.
constexpr NumberRange<double> ArcRadius{1, 100000};
// A path long enough for any drawing, short enough to stay a gesture of seconds.
constexpr std::size_t MaxPathPoints = 200;
// A hundred notches turn any list from one end to the other.
constexpr NumberRange<double> WheelNotches{-100, 100};

// The text of `type`: everything after the command word, kept as written
// (quotes around the whole of it are dropped).
std::string RestOfLine(std::string_view line) {
    // Three searches: the command word, the blank after it, then the text. For "  type  hi" they
    // stop at 2, 6 and 8. A search that starts from npos finds nothing, so a blank line also ends
    // in the empty result.
    std::size_t start = line.find_first_not_of(" \t");
    start = line.find_first_of(" \t", start);
    if (start == std::string_view::npos) return {};
    start = line.find_first_not_of(" \t", start);
    if (start == std::string_view::npos) return {};
    std::string rest(line.substr(start));
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
    // The size test keeps a lone quote character, which is both front and back, from being taken
    // for a pair. Text such as "a" and "b" begins and ends with quotes too, so it loses the outer
    // two.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    return rest;
}

// Fills one command from a line's words; returns the problem, or "" when fine.
std::string ParseWords(const std::vector<std::string>& w, std::string_view line, ScriptCommand& c) {
    // Needs at least one word; ParsePlayScript skips lines that have none.
    const std::string& verb = w[0];
    // `n` counts the arguments without the command word, hence n + 1 words.
    auto arity = [&](std::size_t n, const char* usage) -> std::string {
        return w.size() == n + 1 ? "" : std::string("expected: ") + usage;
    };
    // Reads the words from w[1] on without checking how many there are, so arity must have passed
    // first. It suits commands whose numbers follow the command word directly; those with a path
    // in front call ReadNumber themselves.
    auto numbers = [&](NumberRange<double> range, std::initializer_list<float*> outs) -> std::string {
        std::size_t i = 1;
        for (float* out : outs) {
            if (!ReadNumber(w[i], range, *out)) return verb + " takes " + Accepted(range) + ", not '" + w[i] + "'";
            ++i;
        }
        return "";
    };
    std::string problem;
    if (verb == "wait") {
        c.kind = ScriptCommand::Kind::Wait;
        if (!(problem = arity(1, "wait SECONDS")).empty()) return problem;
        if (!(problem = numbers(WaitSeconds, {&c.seconds})).empty()) return problem;
    } else if (verb == "tap") {
        c.kind = ScriptCommand::Kind::Tap;
        if (!(problem = arity(1, "tap PATH")).empty()) return problem;
        c.path = w[1];
    } else if (verb == "tap-at") {
        c.kind = ScriptCommand::Kind::TapAt;
        if (!(problem = arity(2, "tap-at X Y")).empty()) return problem;
        return numbers(Coordinate, {&c.from.x, &c.from.y});
    } else if (verb == "drag") {
        c.kind = ScriptCommand::Kind::Drag;
        if (!(problem = arity(2, "drag FROM_PATH TO_PATH")).empty()) return problem;
        c.path = w[1];
        c.toPath = w[2];
    } else if (verb == "drag-at") {
        c.kind = ScriptCommand::Kind::DragAt;
        if (!(problem = arity(4, "drag-at X1 Y1 X2 Y2")).empty()) return problem;
        return numbers(Coordinate, {&c.from.x, &c.from.y, &c.to.x, &c.to.y});
    } else if (verb == "drag-path") {
        c.kind = ScriptCommand::Kind::DragPath;
        // A path first (it starts with '/'): the points are offsets from its object's centre.
        const std::size_t first = w.size() > 1 && w[1].starts_with('/') ? 2 : 1;
        if (first == 2) c.path = w[1];
        // Cannot wrap below zero: `first` is 2 just when a second word exists. "drag-path /A 0 0
        // 10 0" has six words, so n is 4 and makes two points.
        const std::size_t n = w.size() - first;
        if (n < 4) return "expected: drag-path [PATH] X1 Y1 X2 Y2 [X Y ...] (at least two points)";
        if (n % 2 != 0) return "drag-path takes X Y pairs: '" + w.back() + "' has no Y";
        if (n / 2 > MaxPathPoints) return "drag-path takes at most " + std::to_string(MaxPathPoints) + " points";
        c.points.resize(n / 2);
        // Even places are X and odd ones Y: i = 3 fills points[1].y. The points were sized
        // beforehand, so the references stay valid.
        for (std::size_t i = 0; i < n; ++i) {
            float& out = i % 2 == 0 ? c.points[i / 2].x : c.points[i / 2].y;
            const std::string& word = w[first + i];
            if (!ReadNumber(word, Coordinate, out)) return verb + " takes " + Accepted(Coordinate) + ", not '" + word + "'";
        }
    } else if (verb == "drag-arc") {
        c.kind = ScriptCommand::Kind::DragArc;
        if (!(problem = arity(4, "drag-arc PATH RADIUS FROM_DEGREES TO_DEGREES")).empty()) return problem;
        c.path = w[1];
        if (!ReadNumber(w[2], ArcRadius, c.radius)) return "drag-arc's radius is " + Accepted(ArcRadius) + ", not '" + w[2] + "'";
        // Words 3 and 4 are the start and end angle. They are not put in order, since an end below
        // the start means a clockwise turn.
        for (std::size_t i : {3u, 4u}) {
            float& out = i == 3 ? c.fromDegrees : c.toDegrees;
            if (!ReadNumber(w[i], ArcDegrees, out)) return "drag-arc's angles are each " + Accepted(ArcDegrees) + ", not '" + w[i] + "'";
        }
    } else if (verb == "hold") {
        c.kind = ScriptCommand::Kind::Hold;
        if (!(problem = arity(2, "hold PATH SECONDS")).empty()) return problem;
        c.path = w[1];
        if (!ReadNumber(w[2], WaitSeconds, c.seconds)) return "hold takes " + Accepted(WaitSeconds) + ", not '" + w[2] + "'";
    } else if (verb == "hold-at") {
        c.kind = ScriptCommand::Kind::HoldAt;
        if (!(problem = arity(3, "hold-at X Y SECONDS")).empty()) return problem;
        if (!(problem = numbers(Coordinate, {&c.from.x, &c.from.y})).empty()) return problem;
        if (!ReadNumber(w[3], WaitSeconds, c.seconds)) return "hold-at takes " + Accepted(WaitSeconds) + ", not '" + w[3] + "'";
    } else if (verb == "scroll") {
        c.kind = ScriptCommand::Kind::Scroll;
        if (!(problem = arity(2, "scroll PATH NOTCHES")).empty()) return problem;
        c.path = w[1];
        if (!ReadNumber(w[2], WheelNotches, c.seconds)) {
            return "scroll takes " + Accepted(WheelNotches) + ", not '" + w[2] + "'";
        }
    } else if (verb == "type") {
        c.kind = ScriptCommand::Kind::Type;
        // Taken from the line, not from the words, because splitting would lose runs of spaces. A
        // bare "type" and one followed by an empty pair of quotes both end in the usage message.
        c.text = RestOfLine(line);
        if (c.text.empty()) return "expected: type TEXT";
    } else if (verb == "key") {
        c.kind = ScriptCommand::Kind::KeyPress;
        if (!(problem = arity(1, "key backspace|enter|escape|back|left|right|up|down")).empty()) return problem;
        // The usage text above and the error below list the same names, so a new key has to be
        // added in all three places.
        static const std::pair<const char*, Key> Keys[] = {{"backspace", Key::Backspace}, {"enter", Key::Enter},
                                                          {"escape", Key::Escape},       {"back", Key::Back},
                                                          {"left", Key::Left},           {"right", Key::Right},
                                                          {"up", Key::Up},               {"down", Key::Down}};
        auto found = std::find_if(std::begin(Keys), std::end(Keys), [&](const auto& k) { return w[1] == k.first; });
        if (found == std::end(Keys)) return "unknown key '" + w[1] + "' (backspace, enter, escape, back, left, right, up or down)";
        c.key = found->second;
    } else if (verb == "screenshot" || verb == "dump-state") {
        c.kind = verb == "screenshot" ? ScriptCommand::Kind::Screenshot : ScriptCommand::Kind::DumpState;
        if (!(problem = arity(1, verb == "screenshot" ? "screenshot FILE" : "dump-state FILE")).empty()) return problem;
        c.path = w[1];
    } else if (verb == "quit") {
        c.kind = ScriptCommand::Kind::Quit;
        return arity(0, "quit");
    } else {
        return "unknown command '" + verb + "'";
    }
    return "";
}

}  // namespace

// `out` is emptied first, so a script object can be used again. After a failure it still holds the
// commands before the bad line, so callers must go by the result.
bool ParsePlayScript(std::string_view text, const std::string& name, PlayScript& out, std::string& error) {
    out.name = name;
    out.commands.clear();
    std::vector<std::string> words;
    int number = 0;
    std::size_t pos = 0;
    // With <= an empty text still makes one pass. For "quit\n", of size 5, the second pass starts
    // at pos 5, finds an empty line and moves pos to 6, which ends the loop.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the numbers match what an editor
        // shows.
        ++number;
        // Lines that end in CR LF would otherwise keep the CR as part of their last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A '#' starts a comment unless it is inside the text of a type command.
        std::size_t first = line.find_first_not_of(" \t");
        bool typed = first != std::string_view::npos && line.substr(first).starts_with("type ");
        if (!typed) {
            if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        }
        std::string problem;
        if (typed) {
            // Split is passed over because typed text may hold a single quote mark, which it would
            // refuse as unclosed. ParseWords takes the text from `line` itself.
            words = {"type"};
        } else if (!Split(line, words, problem)) {
            error = name + ":" + std::to_string(number) + ": " + problem;
            return false;
        }
        if (words.empty()) continue;
        // A new command for each line, so fields that its verb doesn't set keep their defaults.
        ScriptCommand command;
        command.line = number;
        problem = ParseWords(words, line, command);
        if (!problem.empty()) {
            error = name + ":" + std::to_string(number) + ": " + problem;
            return false;
        }
        out.commands.push_back(std::move(command));
        if (end == text.size()) break;
    }
    return true;
}

bool LoadPlayScript(const std::string& file, PlayScript& out, std::string& error) {
    // A folder opens as a stream that reads nothing: it would pass as an empty script.
    std::error_code ec;
    // A path that doesn't exist gives false here rather than an exception, and is then reported
    // when the open fails.
    if (std::filesystem::is_directory(file, ec)) {
        error = "cannot read play script " + file + ": it is a folder";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read play script " + file;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        error = "cannot read play script " + file + ": a read failed";
        return false;
    }
    return ParsePlayScript(ss.str(), file, out, error);
}

}  // namespace Engine
