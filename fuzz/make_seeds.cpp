// Cuts seeds for the loader targets out of the content: every object subtree
// of every scene and prefab, a few levels down, as a scene file of its own
// (scenes) or a prefab file of its own (prefabs). The whole files are seeds
// too (see CMakeLists.txt); the parts give the fuzzer small inputs to start
// from, which run many times faster than a level with the in-level menu.
//
//   make_seeds scenes|prefabs <content folder> <seed folder>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

constexpr int Levels = 3;                  // the node itself, its children and theirs
constexpr std::size_t SmallestSeed = 64;   // bytes; smaller parts say nothing new
constexpr std::size_t LargestSeed = 32768;

std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json" && entry.path().filename() != "scene_list.json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

nlohmann::json Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::string(argv[1]) != "scenes" && std::string(argv[1]) != "prefabs")) {
        std::cerr << "usage: make_seeds scenes|prefabs <content folder> <seed folder>\n";
        return 2;
    }
    const bool asScenes = std::string(argv[1]) == "scenes";
    const std::filesystem::path content = argv[2], out = argv[3];
    std::filesystem::create_directories(out);

    // The top objects of every file, then their subtrees breadth first.
    std::vector<std::pair<nlohmann::json, int>> nodes;
    for (const char* folder : {"scenes", "prefabs"}) {
        for (const auto& file : JsonFiles(content / folder)) {
            nlohmann::json j = Read(file);
            if (j.is_object() && j.contains("objects") && j["objects"].is_array()) {
                for (auto& node : j["objects"]) nodes.emplace_back(std::move(node), 0);
            } else if (j.is_object() && j.contains("root")) {
                nodes.emplace_back(std::move(j["root"]), 0);
            }
        }
    }
    std::set<std::string> written;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const nlohmann::json node = nodes[i].first;
        const int level = nodes[i].second;
        if (!node.is_object()) continue;
        if (level + 1 < Levels && node.contains("children") && node["children"].is_array()) {
            for (const auto& child : node["children"]) nodes.emplace_back(child, level + 1);
        }
        nlohmann::json seed = asScenes ? nlohmann::json{{"objects", {node}}} : nlohmann::json{{"root", node}};
        std::string text = seed.dump(1);
        if (text.size() < SmallestSeed || text.size() > LargestSeed || !written.insert(text).second) continue;
        char name[32];
        std::snprintf(name, sizeof name, "part-%05zu.json", written.size());
        std::ofstream(out / name, std::ios::binary) << text;
    }
    std::cout << written.size() << " seeds in " << out.string() << "\n";
    return 0;
}
