// Pieces marked in a question's text. A translator marks the words or letters
// a level plays with as {id:text}: "Give the cat the {fish:fish}." reads
// "Give the cat the fish." and names the word "fish" by the id the scene
// uses, whatever the language calls it or wherever its grammar puts it. A
// mark may sit inside a word ("rainbo{end:w}") to single out a letter. Ids
// are letters, digits and '_'. Any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Resources::Scripts::Levels::WordPlay {

struct MarkedPiece {
    std::string id;
    std::size_t begin = 0;  // UTF-8 bytes of the plain text
    std::size_t end = 0;
};

struct MarkedText {
    std::string plain;  // the text as it is shown, without the marks
    std::vector<MarkedPiece> marks;
    // What is wrong with a mark that does not parse ("'{' at byte 12 has no
    // closing '}'"); such a mark is shown as written.
    std::string error;
};

MarkedText ParseMarks(std::string_view text);

// The plain text cut into pieces: every mark, and every word between them
// (cut where a line may break: at spaces, between Japanese characters), in text order. Marked pieces keep their ids;
// words have none.
std::vector<MarkedPiece> SplitPieces(const MarkedText& text);

}  // namespace Resources::Scripts::Levels::WordPlay
