// The records of the two text files of a language, filled by member name from
// their JSON. Level scenes and the in-level menu read them directly, in file
// order, since every look-up takes the first match.
//   user-interface file: {"items": [{"key": ..., "value": ...}, ...]}
//   question file:       {"questions": [{"id", "caption", "question", "hint_1",
//                                        "hint_2", "punch_line"}, ...]}
// Members the records do not name are ignored; missing ones stay empty.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/json_record.h"

namespace Resources::Scripts::Localization {

struct LocalizationItemsUi {
    std::string key;
    std::string value;
};

struct LocalizationUiData {
    std::vector<LocalizationItemsUi> items;
};

struct LocalizationItemsQuestions {
    std::string id;  // the level number as text, compared exactly
    std::string caption;
    std::string question;
    std::string hint_1;
    std::string hint_2;      // kept, shown nowhere
    std::string punch_line;  // kept, shown nowhere
};

struct LocalizationQuestionData {
    std::vector<LocalizationItemsQuestions> questions;
};

}  // namespace Resources::Scripts::Localization

template <>
struct Engine::JsonFields<Resources::Scripts::Localization::LocalizationItemsUi> {
    using R = Resources::Scripts::Localization::LocalizationItemsUi;
    static constexpr auto Members = std::make_tuple(Engine::Member("key", &R::key), Engine::Member("value", &R::value));
};

template <>
struct Engine::JsonFields<Resources::Scripts::Localization::LocalizationUiData> {
    using R = Resources::Scripts::Localization::LocalizationUiData;
    static constexpr auto Members = std::make_tuple(Engine::Member("items", &R::items));
};

template <>
struct Engine::JsonFields<Resources::Scripts::Localization::LocalizationItemsQuestions> {
    using R = Resources::Scripts::Localization::LocalizationItemsQuestions;
    static constexpr auto Members =
        std::make_tuple(Engine::Member("id", &R::id), Engine::Member("caption", &R::caption),
                        Engine::Member("question", &R::question), Engine::Member("hint_1", &R::hint_1),
                        Engine::Member("hint_2", &R::hint_2), Engine::Member("punch_line", &R::punch_line));
};

template <>
struct Engine::JsonFields<Resources::Scripts::Localization::LocalizationQuestionData> {
    using R = Resources::Scripts::Localization::LocalizationQuestionData;
    static constexpr auto Members = std::make_tuple(Engine::Member("questions", &R::questions));
};
