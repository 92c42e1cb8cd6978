// Every shipped level that plays with its question's words finds the pieces
// its scene names in every language's text, so a translation that drops or
// renames a mark fails here, not in a player's hands.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/levels/word_play/question_marks.h"
#include "support/level_run.h"

namespace Resources::Scripts::Levels::WordPlay {
namespace {

using Json = nlohmann::json;
// The folder comes in as a macro, so the test reads the real content files and not copies made for
// it.
const std::filesystem::path Content = RIDDLEBOX_CONTENT_DIR;

// The answers of every QuestionPieces in a scene file, wherever it sits.
void CollectAnswers(const Json& node, std::set<std::string>& out) {
    // Walks the whole tree by calling itself on each child; plain values end the walk. Answers go
    // into a set, so an id named by several components is kept once.
    if (node.is_object()) {
        // An object without a type reads as "" and does not match, so objects of any shape can be
        // passed through here.
        if (node.value("type", "") == "QuestionPieces" && node.contains("answers")) {
            for (const Json& id : node["answers"]) out.insert(id.get<std::string>());
        }
        // The walk goes on below a match too, since a component may sit at any depth.
        for (const auto& [key, value] : node.items()) CollectAnswers(value, out);
    } else if (node.is_array()) {
        for (const Json& v : node) CollectAnswers(v, out);
    }
}

TEST(QuestionMarksInContent, EveryLanguageMarksEveryAnswerItsLevelNames) {
    const Json list = Engine::ReadJson(Content / "scenes/scene_list.json");
    int levels = 0;
    for (const Json& entry : list["scenes"]) {
        const Json scene = Engine::ReadJson(Content / entry["file"].get<std::string>());
        std::set<std::string> answers;
        CollectAnswers(scene, answers);
        // A level without QuestionPieces makes no demands on the translations.
        if (answers.empty()) continue;
        ++levels;
        std::string id;
        // The level number is looked for among the overrides of the scene's first object; those
        // that do not touch LevelManager are passed over.
        for (const Json& o : scene["objects"][0]["overrides"]) {
            if (o.contains("components") && o["components"].contains("LevelManager")) {
                id = o["components"]["LevelManager"]["levelNumber"].get<std::string>();
            }
        }
        // Without a number no question could be matched, and every language would then fail for
        // the wrong reason.
        ASSERT_FALSE(id.empty()) << entry["file"];
        // Each file in the folder is taken as a language, so a new translation is checked as soon
        // as it is added.
        for (const auto& file : std::filesystem::directory_iterator(Content / "Localization/Questions")) {
            SCOPED_TRACE(file.path().filename().string() + ", level " + id);
            const Json questions = Engine::ReadJson(file.path());
            bool found = false;
            for (const Json& q : questions["questions"]) {
                if (q["id"] != id) continue;
                found = true;
                MarkedText marked = ParseMarks(q["question"].get<std::string>());
                // A bad mark fails here even if the answers themselves are all found.
                EXPECT_EQ(marked.error, "");
                std::set<std::string> marks;
                for (const MarkedPiece& m : marked.marks) marks.insert(m.id);
                // The check runs one way: every answer needs a mark, but a question may mark more
                // pieces than the level uses.
                for (const std::string& a : answers) EXPECT_TRUE(marks.count(a)) << "no {" << a << ":...} in the question";
                for (const char* field : {"caption", "hint_1", "hint_2", "punch_line"}) {
                    EXPECT_EQ(q[field].get<std::string>().find('{'), std::string::npos)
                        << field << " is shown as written: marks belong in the question only";
                }
            }
            // A language that lacks the level's question altogether also fails.
            EXPECT_TRUE(found);
        }
    }
    // Guards against an empty pass: if no scene had answers, the loop above would check nothing.
    EXPECT_GT(levels, 0) << "no level plays with its question's words";
}

}  // namespace
}  // namespace Resources::Scripts::Levels::WordPlay
