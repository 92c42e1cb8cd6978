#include "engine/scene/content_check.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace Engine {
namespace {

std::vector<std::pair<std::string, ContentCheck>>& Checks() {
    static std::vector<std::pair<std::string, ContentCheck>> checks;
    return checks;
}

}  // namespace

void AddContentCheck(const std::string& name, ContentCheck check) {
    for (const auto& [existing, fn] : Checks()) {
        if (existing == name) return;
    }
    Checks().emplace_back(name, std::move(check));
}

void RunContentChecks(const ContentCheckInput& input) {
    for (const auto& [name, check] : Checks()) {
        // Data of a wrong type in a file a check reads is one fault, not the end of the check run.
        try {
            check(input);
        } catch (const nlohmann::json::exception& e) {
            input.fault(name + " check stopped on data of a wrong type: " + e.what());
        }
    }
}

}  // namespace Engine
