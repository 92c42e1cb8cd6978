// The frame log through real frames of the runtime: a line per frame, and a
// warning naming what a slow frame did.
#include "engine/core/frame_trace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/harness.h"
#include "support/scratch_folder.h"

namespace Engine {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

// Well past the slow-frame limit, so the frame is slow however fast the machine.
void Stall() { std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(FrameTrace::SlowFrameMs) + 15)); }

TEST(FrameTrace, EveryFrameHasALineAndASlowOneNamesWhatItDid) {
    ScratchFolder folder;
    const auto file = folder.Path() / "frames.log";
    std::string error;
    ASSERT_TRUE(FrameTrace::Open(file.string(), error)) << error;
    Harness h;
    FrameTrace::Note("texture decode before.png");  // between frames: no frame's work
    h.Step();
    h.GetRuntime().Post([] {
        FrameTrace::Note("texture decode a.png");
        for (int i = 0; i < 8; ++i) FrameTrace::Note("label render \"x\"");
        FrameTrace::SceneLoad("Levels/level_07.json");
        Stall();
    });
    h.Step();
    h.GetRuntime().Post(Stall);
    h.Step();
    FrameTrace::Close();
    FrameTrace::Note("after the log closed");  // nowhere to go: ignored

    const std::vector<std::string> lines = Lines(file);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "# frame start_ms work_ms present_ms [overdraw]");
    const auto frames = Starting(lines, "frame ");
    ASSERT_EQ(frames.size(), 3u);
    double previousStart = 0;
    for (const std::string& line : frames) {
        unsigned long long n = 0;
        double start = 0, work = 0, present = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "frame %llu %lf %lf %lf", &n, &start, &work, &present), 4) << line;
        EXPECT_GT(start, previousStart) << line;
        EXPECT_GE(work, 0) << line;
        EXPECT_EQ(present, 0) << "a headless frame presents nothing: " << line;
        previousStart = start;
    }
    EXPECT_EQ(Starting(lines, "scene-load "), std::vector<std::string>{"scene-load frame 2 Levels/level_07.json"});
    const auto warnings = Starting(lines, "warning ");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("warning frame 2: work "), std::string::npos) << warnings[0];
    // The load first, then eight notes by name and the rest counted; what came
    // before the frame is not its work.
    EXPECT_NE(warnings[0].find("ms: scene load Levels/level_07.json, texture decode a.png, label render \"x\", "),
              std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[0].find("\" and 1 more"), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[0].find("before.png"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("warning frame 3: work "), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[1].find("no load or decode noted"), std::string::npos) << warnings[1];
    EXPECT_EQ(lines.back().rfind("end frames 3 maxrss_kb ", 0), 0u) << lines.back();
}

}  // namespace
}  // namespace Engine
