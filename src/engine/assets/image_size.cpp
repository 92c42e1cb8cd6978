/*
 * Works out a sprite's pixel size from the first bytes of its file. ReadImageSize loads a short
 * prefix and passes it to the reader for the extension. ReadPngSize takes two integers at fixed
 * offsets. ReadSvgSize has FindSvgRoot skip the prolog and ReadRootAttributes collect the raw
 * attribute values, then turns them into numbers with ParseLength and ParseViewBox and settles
 * missing sides. The collected values are views into the caller's text, so that text must outlive
 * them.
 */
#include "engine/assets/image_size.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace Engine {

namespace {

constexpr std::size_t SvgReadLimit = 256 * 1024;  // the root element sits near the top
constexpr double PixelsPerInch = 96.0;
// 1048576 pixels; sizes are checked against it before conversion, which keeps them well inside
// int.
constexpr double LargestSide = 1 << 20;

bool Fail(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
    return false;
}

std::uint32_t ReadBigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The cast stops a byte above 0x7F from being sign-extended over the bytes already read.
        // The caller makes sure that four bytes exist from at.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Parses a leading number; advances `text` past it.
std::optional<double> TakeNumber(std::string_view& text) {
    double value = 0;
    const char* first = text.data();
    if (!text.empty() && text.front() == '+') ++first;  // from_chars refuses a plus sign
    // Parsing stops at the first character that is no part of a number: "2em" gives 2 and leaves
    // "em", since an e without digits is no exponent.
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    if (ec != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    // Counted from text.data(), not from first, so a skipped plus sign is removed too.
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// A positive SVG length in pixels; nullopt for percentages, font-relative units and garbage.
std::optional<double> ParseLength(std::string_view text) {
    text = Trim(text);
    const std::optional<double> number = TakeNumber(text);
    if (!number || *number <= 0) {
        return std::nullopt;
    }
    // TakeNumber has moved text past the digits, so what is left is the unit. "10 mm" becomes 10 *
    // 96 / 25.4, about 37.8, which ToPixels later rounds to 38.
    const std::string_view unit = Trim(text);
    double scale = 0;
    if (unit.empty() || unit == "px") scale = 1;
    else if (unit == "pt") scale = PixelsPerInch / 72.0;
    else if (unit == "pc") scale = PixelsPerInch / 6.0;
    else if (unit == "in") scale = PixelsPerInch;
    else if (unit == "cm") scale = PixelsPerInch / 2.54;
    else if (unit == "mm") scale = PixelsPerInch / 25.4;
    else return std::nullopt;
    return *number * scale;
}

struct ViewBox {
    double width = 0;
    double height = 0;
};

std::optional<ViewBox> ParseViewBox(std::string_view text) {
    double values[4] = {};
    // Reads "0 0 24 24" and "0,0,24,24" alike. The first two numbers, the origin, may be negative
    // and are dropped; the last two must be positive, and text after them refuses the whole box.
    for (double& value : values) {
        while (!text.empty() && (IsSpace(text.front()) || text.front() == ',')) text.remove_prefix(1);
        const std::optional<double> number = TakeNumber(text);
        if (!number) {
            return std::nullopt;
        }
        value = *number;
    }
    if (!Trim(text).empty() || values[2] <= 0 || values[3] <= 0) {
        return std::nullopt;
    }
    return ViewBox{values[2], values[3]};
}

struct SvgRoot {
    std::optional<std::string_view> width;
    std::optional<std::string_view> height;
    std::optional<std::string_view> viewBox;
};

// Reads the attributes of the start tag whose name ends at `at`.
bool ReadRootAttributes(std::string_view text, std::size_t at, SvgRoot& root, std::string* error) {
    while (true) {
        while (at < text.size() && IsSpace(text[at])) ++at;
        if (at >= text.size()) {
            return Fail(error, "the <svg> start tag is not closed");
        }
        // Quoted values are skipped as a whole below, so a '>' inside one is not taken for the end
        // of the tag.
        if (text[at] == '>' || text[at] == '/') {
            return true;
        }
        const std::size_t nameStart = at;
        while (at < text.size() && !IsSpace(text[at]) && text[at] != '=' && text[at] != '>' && text[at] != '/') ++at;
        // The full name is compared, so "stroke-width" is not mistaken for "width"; other
        // attributes are parsed just to get past them.
        const std::string_view name = text.substr(nameStart, at - nameStart);
        while (at < text.size() && IsSpace(text[at])) ++at;
        if (at >= text.size() || text[at] != '=') {
            return Fail(error, "attribute '" + std::string(name) + "' of <svg> has no value");
        }
        ++at;
        while (at < text.size() && IsSpace(text[at])) ++at;
        if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) {
            return Fail(error, "attribute '" + std::string(name) + "' of <svg> is not quoted");
        }
        const char quote = text[at++];
        const std::size_t close = text.find(quote, at);
        if (close == std::string_view::npos) {
            return Fail(error, "attribute '" + std::string(name) + "' of <svg> is not closed");
        }
        const std::string_view value = text.substr(at, close - at);
        at = close + 1;
        if (name == "width") root.width = value;
        else if (name == "height") root.height = value;
        else if (name == "viewBox") root.viewBox = value;
    }
}

// Finds the root element behind the prolog (declaration, comments, doctype).
bool FindSvgRoot(std::string_view text, SvgRoot& root, std::string* error) {
    std::size_t at = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") at = 3;
    while (true) {
        at = text.find('<', at);
        if (at == std::string_view::npos) {
            return Fail(error, "no <svg> element found");
        }
        const std::string_view rest = text.substr(at);
        std::size_t end = std::string_view::npos;
        // Comments are tested before other "<!" constructs, because a '>' within a comment does
        // not end it. If a branch finds no end, end stays npos and the file is refused.
        if (rest.substr(0, 2) == "<?") {
            end = text.find("?>", at + 2);
            if (end != std::string_view::npos) end += 2;
        } else if (rest.substr(0, 4) == "<!--") {
            end = text.find("-->", at + 4);
            if (end != std::string_view::npos) end += 3;
        } else if (rest.substr(0, 2) == "<!") {
            // A doctype, possibly with an internal subset in brackets.
            int depth = 0;
            // The '>' of a declaration inside the brackets comes at depth 1 and is passed over;
            // the one after ']' is at depth 0 and ends the doctype.
            for (std::size_t i = at + 2; i < text.size(); ++i) {
                if (text[i] == '[') ++depth;
                else if (text[i] == ']') --depth;
                else if (text[i] == '>' && depth <= 0) { end = i + 1; break; }
            }
        } else {
            std::size_t nameEnd = at + 1;
            while (nameEnd < text.size() && !IsSpace(text[nameEnd]) && text[nameEnd] != '>' && text[nameEnd] != '/') ++nameEnd;
            const std::string_view name = text.substr(at + 1, nameEnd - at - 1);
            const bool isSvg = name == "svg" || (name.size() > 4 && name.substr(name.size() - 4) == ":svg");
            if (!isSvg) {
                return Fail(error, "the root element is <" + std::string(name) + ">, not <svg>");
            }
            return ReadRootAttributes(text, nameEnd, root, error);
        }
        if (end == std::string_view::npos) {
            return Fail(error, "the file ends inside its prolog");
        }
        at = end;
    }
}

// A side of 0.3 would round to 0, so the result is raised to 1.
int ToPixels(double value) { return std::max(1, static_cast<int>(std::lround(value))); }

}  // namespace

std::optional<ImageSize> ReadPngSize(std::string_view bytes, std::string* error) {
    static constexpr std::string_view Signature = "\x89PNG\r\n\x1a\n";
    // 24 bytes cover what is read: 8 of signature, 4 of chunk length, 4 of type, then width at 16
    // and height at 20.
    if (bytes.size() < 24 || bytes.substr(0, 8) != Signature) {
        Fail(error, "not a PNG file (bad signature)");
        return std::nullopt;
    }
    if (bytes.substr(12, 4) != "IHDR") {
        Fail(error, "PNG file does not start with an IHDR chunk");
        return std::nullopt;
    }
    const std::uint32_t width = ReadBigEndian32(bytes, 16);
    const std::uint32_t height = ReadBigEndian32(bytes, 20);
    // Checked while still unsigned, since a value above the int range could turn negative in the
    // cast.
    if (width == 0 || height == 0 || width > LargestSide || height > LargestSide) {
        Fail(error, "PNG size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range");
        return std::nullopt;
    }
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<ImageSize> ReadSvgSize(std::string_view text, std::string* error) {
    SvgRoot root;
    if (!FindSvgRoot(text, root, error)) {
        return std::nullopt;
    }
    // ParseLength returns positive values or nothing, so 0 can stand for a side that is absent or
    // unusable, such as "100%".
    const double width = root.width ? ParseLength(*root.width).value_or(0) : 0;
    const double height = root.height ? ParseLength(*root.height).value_or(0) : 0;
    const std::optional<ViewBox> viewBox = root.viewBox ? ParseViewBox(*root.viewBox) : std::nullopt;
    double w = width;
    double h = height;
    if (width > 0 && height > 0) {
        // Both given: the viewBox does not matter.
    } else if (viewBox) {
        // A single given side keeps the viewBox's aspect ratio.
        const double aspect = viewBox->width / viewBox->height;
        // With a viewBox of 100 by 50 the aspect is 2: a width of 200 gives a height of 100, and a
        // height of 30 gives a width of 60.
        w = width > 0 ? width : height > 0 ? height * aspect : viewBox->width;
        h = height > 0 ? height : width > 0 ? width / aspect : viewBox->height;
    } else {
        Fail(error, "the <svg> element has neither width and height in absolute units nor a viewBox");
        return std::nullopt;
    }
    if (w > LargestSide || h > LargestSide) {
        Fail(error, "SVG size is out of range");
        return std::nullopt;
    }
    return ImageSize{ToPixels(w), ToPixels(h)};
}

std::optional<ImageSize> ReadImageSize(const std::filesystem::path& file, std::string* error) {
    const std::string extension = file.extension().string();
    const bool isPng = extension == ".png";
    if (!isPng && extension != ".svg") {
        Fail(error, "not a .png or .svg file");
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        Fail(error, "cannot open the file");
        return std::nullopt;
    }
    std::string bytes(isPng ? 24 : SvgReadLimit, '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer makes read fail, which is normal here; gcount tells how much
    // arrived, and the rest is cut off so that the zero filling is not parsed.
    bytes.resize(static_cast<std::size_t>(stream.gcount()));
    return isPng ? ReadPngSize(bytes, error) : ReadSvgSize(bytes, error);
}

}  // namespace Engine
