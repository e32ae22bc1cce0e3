// Whole headless runs driven by key scripts: what the user sees of Esc, Enter and the waits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/headless/headless_host.h"
#include "app/run_fixture.h"
#include "fast/fast_caster.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "renderer/driver.h"

namespace {

namespace fs = std::filesystem;

class HeadlessRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = FreshTestFolder("crown-headless");
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<RunResult> Start(const std::string& script,
                                     const HeadlessOptions& options = {}) {
        RunOptions shown;
        shown.clock = platform::TimeOfDay{12, 0, 0, 0};
        auto run = std::make_unique<RunResult>();
        RunHeadlessInto(*run, dir, script, shown, options);
        return run;
    }

    // Enters for every wait up to and including `last`.
    static std::string EntersUpTo(int last) {
        std::string script;
        for (int wait = 1; wait <= last; ++wait) {
            script += "wait " + std::to_string(wait) + " type Enter\n";
        }
        return script;
    }

    fs::path dir;
};

TEST_F(HeadlessRun, TypedEntersRunStraightThroughToTheStatistics) {
    auto run = Start("");
    EXPECT_EQ(run->code, 0);
    EXPECT_EQ(run->machine->probe.point.wait, 28);
    EXPECT_FALSE(run->machine->graphics.open);  // closed at the end
    // Frozen clock: the run counts as one clock tick.
    EXPECT_EQ(run->out.str(), "19679110400  pixel /(sn\u2219yuzey)\n158702500  pixel /sn)\n");
    EXPECT_TRUE(run->err.str().empty());
}

TEST_F(HeadlessRun, EscReleasedAtAFrameStartEndsTheRun) {
    auto run = Start(EntersUpTo(3) + "frame 3 press Esc\nframe 3 release Esc\n");
    EXPECT_EQ(run->code, 0);
    EXPECT_EQ(run->machine->probe.point.frame, 3);
    EXPECT_EQ(run->machine->probe.point.wait, 3);
    EXPECT_TRUE(run->machine->graphics.open);  // left in graphics mode
    EXPECT_EQ(run->out.str(), "");             // no statistics
    // Frame 2's finished picture is still on screen: its counter reads 2/25.
    EXPECT_EQ(run->program->driver.frameNumber, 3);
}

TEST_F(HeadlessRun, EscReleasedAtARowStartEndsTheRunThere) {
    auto run = Start(EntersUpTo(2) + "frame 2 row 0 press Esc\nframe 2 row 0 release Esc\n");
    EXPECT_EQ(run->code, 0);
    EXPECT_EQ(run->machine->probe.point.frame, 2);
    EXPECT_EQ(run->machine->probe.point.row, 0);
    EXPECT_EQ(run->program->driver.pixelY, 0);
    EXPECT_EQ(run->machine->probe.point.pixel, 0);  // nothing of row 0 was cast
}

TEST_F(HeadlessRun, EscHeldEndsRightAfterTheNextWrittenPixel) {
    // Find a row of frame 1 with written pixels, then hold Esc down after its third pixel.
    auto full = Start(EntersUpTo(1) + "frame 1 row 0 pixel 3 press Esc\n");
    EXPECT_EQ(full->code, 0);
    EXPECT_EQ(full->machine->probe.point.row, 0);
    EXPECT_EQ(full->machine->probe.point.pixel, 3);
    EXPECT_TRUE(full->machine->graphics.open);
    // Pressed at a row start, Esc is seen after the first pixel written from then on.
    auto early = Start(EntersUpTo(1) + "frame 1 row 0 press Esc\n");
    EXPECT_EQ(early->code, 0);
    EXPECT_EQ(early->machine->probe.point.row, 0);
    EXPECT_EQ(early->machine->probe.point.pixel, 1);
}

TEST_F(HeadlessRun, EnterHeldAtAFrameStartPausesUntilReleased) {
    // Wait 2 is answered by a press alone, so Enter is still down when frame 2 begins.
    const std::string held = EntersUpTo(1) + "wait 2 press Enter\n";
    auto stalled = Start(held);
    EXPECT_EQ(stalled->code, platform::ExitStalled);
    EXPECT_EQ(stalled->machine->probe.point.moment, platform::Moment::Pause);
    EXPECT_EQ(stalled->machine->probe.point.frame, 2);
    EXPECT_NE(stalled->err.str().find("pause of frame 2"), std::string::npos);

    std::string released = held + "pause 2 release Enter\n";
    for (int wait = 3; wait <= 28; ++wait) {
        released += "wait " + std::to_string(wait) + " type Enter\n";
    }
    auto run = Start(released);
    EXPECT_EQ(run->code, 0);
    EXPECT_EQ(run->machine->probe.point.wait, 28);
}

TEST_F(HeadlessRun, AnEnterTypedWhileAFrameRendersAnswersItsWait) {
    // Wait 2 (after frame 1) has no event of its own: the Enter typed during frame 1 answers it.
    std::string script = EntersUpTo(1) + "frame 1 row 10 type Enter\n";
    for (int wait = 3; wait <= 28; ++wait)
        script += "wait " + std::to_string(wait) + " type Enter\n";
    auto run = Start(script);
    EXPECT_EQ(run->code, 0);
}

TEST_F(HeadlessRun, TwoEntersAreNeededBeforeTheStatistics) {
    auto afterFrame = Start(EntersUpTo(26));
    EXPECT_EQ(afterFrame->code, platform::ExitStalled);
    EXPECT_EQ(afterFrame->machine->probe.point.wait, 27);
    EXPECT_EQ(afterFrame->out.str(), "");
    EXPECT_NE(afterFrame->err.str().find("wait 27"), std::string::npos);

    auto shown = Start(EntersUpTo(27));
    EXPECT_EQ(shown->code, platform::ExitStalled);
    EXPECT_EQ(shown->machine->probe.point.wait, 28);
    EXPECT_NE(shown->out.str().find("pixel /sn)"), std::string::npos);
    EXPECT_TRUE(shown->machine->graphics.open);

    auto closed = Start(EntersUpTo(28));
    EXPECT_EQ(closed->code, 0);
    EXPECT_FALSE(closed->machine->graphics.open);
}

TEST_F(HeadlessRun, EscPressedAndReleasedAtAWaitIsNotSeenAfterEnter) {
    // The port then holds Enter's release code, not 81h, so the next frame starts normally.
    auto run =
        Start(EntersUpTo(2) + "wait 3 press Esc\nwait 3 release Esc\nwait 3 type Enter\n" + [] {
            std::string rest;
            for (int w = 4; w <= 28; ++w) rest += "wait " + std::to_string(w) + " type Enter\n";
            return rest;
        }());
    EXPECT_EQ(run->code, 0);
    EXPECT_EQ(run->machine->probe.point.wait, 28);
}

TEST_F(HeadlessRun, CtrlBreakAtAWaitEndsWithCaretC) {
    auto run = Start(EntersUpTo(1) + "wait 2 break\n");
    EXPECT_EQ(run->code, 255);
    EXPECT_EQ(run->out.str(), "^C\n");
    EXPECT_TRUE(run->machine->graphics.open);
}

TEST_F(HeadlessRun, BadScriptsAndFoldersAreReported) {
    auto bad = Start("wait 1 jump\n");
    EXPECT_EQ(bad->code, platform::ExitUsage);
    EXPECT_NE(bad->err.str().find("line 1"), std::string::npos);

    HeadlessOptions missing;
    missing.keysFile = (dir / "no-such-script").string();
    auto run = std::make_unique<RunResult>();
    EXPECT_EQ(
        RunHeadless(*run->machine, *run->program, run->caster, {}, missing, run->out, run->err),
        platform::ExitUsage);

    std::ofstream(dir / "a-file") << "x";
    HeadlessOptions frames;
    frames.framesDir = (dir / "a-file" / "sub").string();
    auto blocked = Start("", frames);
    EXPECT_EQ(blocked->code, platform::ExitOutput);
    EXPECT_NE(blocked->err.str().find("cannot create"), std::string::npos);
}

TEST_F(HeadlessRun, FramesAreSavedAtEveryWaitIdenticallyRunAfterRun) {
    HeadlessOptions options;
    options.framesDir = (dir / "first").string();
    ASSERT_EQ(Start("", options)->code, 0);
    options.framesDir = (dir / "second").string();
    ASSERT_EQ(Start("", options)->code, 0);
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir / "first")) {
        ++count;
        std::ifstream a(entry.path(), std::ios::binary),
            b(dir / "second" / entry.path().filename(), std::ios::binary);
        const std::string bytesA((std::istreambuf_iterator<char>(a)), {});
        const std::string bytesB((std::istreambuf_iterator<char>(b)), {});
        EXPECT_EQ(bytesA, bytesB) << entry.path();
    }
    EXPECT_EQ(count, 28);
    EXPECT_TRUE(fs::exists(dir / "first" / "wait-01.png"));
    EXPECT_TRUE(fs::exists(dir / "first" / "wait-28.png"));
}

TEST_F(HeadlessRun, EventsOfAWaitReachItOneAtATime) {
    // The first Enter answers wait 1 while the wait is reading; the other fifteen then fit the
    // key buffer and answer waits 2 to 16, so wait 17 is the first with nothing to answer it.
    std::string script;
    for (int i = 0; i < 16; ++i) script += "wait 1 type Enter\n";
    auto run = Start(script);
    EXPECT_EQ(run->code, platform::ExitStalled);
    EXPECT_EQ(run->machine->probe.point.wait, 17);
    EXPECT_NE(run->err.str().find("wait 17 unanswered"), std::string::npos) << run->err.str();
}

TEST_F(HeadlessRun, EventsOfThePauseReachItOneAtATime) {
    // The release ends the pause before Esc is pressed; Esc, still down, then ends the run
    // right after frame 2's first written pixel.
    auto run =
        Start(EntersUpTo(1) + "wait 2 press Enter\npause 2 release Enter\npause 2 press Esc\n");
    EXPECT_EQ(run->code, 0);
    EXPECT_EQ(run->machine->probe.point.frame, 2);
    EXPECT_EQ(run->machine->probe.point.moment, platform::Moment::PixelWritten);
    EXPECT_EQ(run->machine->probe.point.pixel, 1);
    EXPECT_TRUE(run->machine->graphics.open);
}

TEST_F(HeadlessRun, OtherwiseTypeEnterAnswersTheWaitsTheScriptLeaves) {
    auto run = Start("otherwise type Enter\nframe 3 press Esc\nframe 3 release Esc\n");
    EXPECT_EQ(run->code, 0);
    EXPECT_EQ(run->machine->probe.point.frame, 3);
    EXPECT_EQ(run->machine->probe.point.wait, 3);
    EXPECT_EQ(run->out.str(), "");
    // An event listed for a wait still comes first: Ctrl+Break at wait 2 ends the run there.
    auto broken = Start("otherwise type Enter\nwait 2 break\n");
    EXPECT_EQ(broken->code, 255);
    EXPECT_EQ(broken->machine->probe.point.wait, 2);
}

TEST_F(HeadlessRun, StatisticsLinesAreWrittenWhenShown) {
    // Ctrl+Break at the last wait: the lines were shown before it, so they come before ^C.
    auto run = Start(EntersUpTo(27) + "wait 28 break\n");
    EXPECT_EQ(run->code, 255);
    EXPECT_EQ(run->out.str(), "19679110400  pixel /(sn\u2219yuzey)\n158702500  pixel /sn)\n^C\n");
}

TEST_F(HeadlessRun, AtMomentsNeedAPacedRun) {
    auto run = Start("otherwise type Enter\n# press Esc at 12.5 s\n\nat 12.5 press Esc\n");
    EXPECT_EQ(run->code, platform::ExitUsage);
    EXPECT_NE(run->err.str().find("keys.txt: line 4: at needs a paced run (--pace or --record)"),
              std::string::npos)
        << run->err.str();
    EXPECT_EQ(run->machine->probe.point.wait, 0);  // refused before the run
}

}  // namespace

namespace {

TEST_F(HeadlessRun, TraceHoldsTheExactGeometryOfEveryFrame) {
    HeadlessOptions options;
    options.traceFile = (dir / "trace.txt").string();
    auto run = Start("", options);
    ASSERT_EQ(run->code, 0);
    std::ifstream trace(options.traceFile);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(trace, line)) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u + 244u + 25u * (1u + 244u + 124u));
    EXPECT_EQ(lines[0], "mesh");
    // Vertex 1, the pivot, never moves: the mesh's value stands in every frame.
    EXPECT_EQ(lines[1].rfind("v 1 ", 0), 0u);
    float x = 0, y = 0, z = 0;
    ASSERT_EQ(std::sscanf(lines[1].c_str(), "v 1 %a %a %a", &x, &y, &z), 3);
    EXPECT_EQ(x, run->program->scene.vertexX[1]);
    EXPECT_EQ(y, -50.0f);
    EXPECT_EQ(z, run->program->scene.vertexZ[1]);
    const size_t last = 1 + 244 + 24 * (1 + 244 + 124);
    EXPECT_EQ(lines[last], "frame 25");
    // Frame 25's screen positions and planes are those the program still holds.
    const Scene& scene = run->program->scene;
    for (int i = 1; i <= VertexCount; ++i) {
        int index = 0, sx = 0, sy = 0;
        ASSERT_EQ(std::sscanf(lines[last + i].c_str(), "v %d %a %a %a %d %d", &index, &x, &y, &z,
                              &sx, &sy),
                  6);
        EXPECT_EQ(index, i);
        EXPECT_EQ(sx, scene.screenX[i]);
        EXPECT_EQ(sy, scene.screenY[i]);
    }
    const FacePlanes& planes = run->program->planes;
    for (int f = 1; f <= FaceCount; ++f) {
        int index = 0;
        float p = 0, q = 0, d = 0;
        ASSERT_EQ(std::sscanf(lines[last + 244 + f].c_str(), "p %d %a %a %a", &index, &p, &q, &d),
                  4);
        EXPECT_EQ(index, f);
        EXPECT_EQ(p, planes.facePlaneP[f]);
        EXPECT_EQ(q, planes.facePlaneQ[f]);
        EXPECT_EQ(d, planes.facePlaneD[f]);
    }
}

}  // namespace
