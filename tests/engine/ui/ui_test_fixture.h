// Shared by the user-interface and pointer tests: a harness with pointer
// input installed, scene JSON built from boxes placed on the reference
// canvas, and gestures that step one frame per event.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/pointer_input.h"
#include "engine/ui/event_system.h"
#include "support/harness.h"

namespace Engine {

using Json = nlohmann::json;

// A rectangle whose lower-left corner sits at (x, y) of its parent's rectangle.
inline Json Box(const std::string& name, float x, float y, float w, float h, Json components = Json::array(),
                Json children = Json::array()) {
    return Json{{"name", name},
                {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
                          {"anchoredPosition", {x, y}}, {"size", {w, h}}}},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}

inline Json ImageComponent(Json extra = Json::object()) {
    Json c{{"type", "Image"}};
    c.update(extra);
    return c;
}

// The scene: a full-canvas root with a Canvas component holding the given objects.
inline std::string CanvasScene(Json children) {
    Json root{{"name", "Canvas"},
              {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
              {"components", Json::array({Json{{"type", "Canvas"}}})},
              {"children", std::move(children)}};
    return Json{{"objects", Json::array({root})}}.dump();
}

class UiTest : public ::testing::Test {
protected:
    void Load(const std::string& json) {
        auto report = h.LoadText(json);
        ASSERT_TRUE(report.faults.empty()) << report.faults.front();
        h.Step();
    }
    void Down(Vector2 p) {
        pointer.QueueDown(p);
        h.Step();
    }
    void Move(Vector2 p) {
        pointer.QueueMove(p);
        h.Step();
    }
    void Up(Vector2 p) {
        pointer.QueueUp(p);
        h.Step();
    }
    void Tap(Vector2 p) {
        Down(p);
        Up(p);
    }
    // Press, move in equal steps (one frame each) and release at `to`.
    void Drag(Vector2 from, Vector2 to, int steps = 5) {
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Up(to);
    }

    Harness h;
    PointerInput& pointer = PointerInput::Install(h.GetRuntime());
};

}  // namespace Engine
