/*
 * Runs the program from start-up to exit code: tables and mesh are made, each frame is projected,
 * cast row by row and turned, and a statistics screen closes the run. State that lasts between
 * frames sits in Program. The RowCaster may supply results worked out ahead, which are copied in
 * where the driver would otherwise compute them. An early end travels as a ProgramExit up to
 * RunProgram, and a frame whose rows are under way still tells its caster.
 */
#include "renderer/driver.h"

#include <bit>
#include <cstdint>

#include "platform/console.h"
#include "platform/coprocessor.h"
#include "platform/graphics.h"
#include "platform/graphics_inline.h"
#include "platform/machine.h"
#include "platform/ports.h"
#include "platform/program_exit.h"
#include "platform/scan_codes.h"
#include "renderer/literal_caster.h"
#include "renderer/projection.h"
#include "renderer/turns.h"
#include "support/clock_text.h"
#include "support/screen.h"

using namespace platform;

namespace {

constexpr uint8_t TextColour = 63;

uint8_t ReadKeyboardPort(Machine& machine) {
    return InPort(machine, PortKeyboardData);
}

void EndIfEscReleased(Machine& machine) {
    // This is the release code, 81h; the test after each written pixel looks for the make code,
    // 01h, instead.
    if (ReadKeyboardPort(machine) == (ScanEsc | ReleaseBit)) throw ProgramExit{ExitOk};
}

// Enter held at a frame start: nothing happens until it is released.
void PauseWhileEnterHeld(Machine& machine) {
    if (ReadKeyboardPort(machine) != ScanEnter) return;
    Announce(machine, Moment::Pause);
    for (;;) {
        // Counted before the port is read, so that an event arriving between the read and the
        // sleep is not yet included in `seen` and can be told from one already looked at.
        const unsigned seen = EventCount(machine.keyboard);
        if (ReadKeyboardPort(machine) == (ScanEnter | ReleaseBit)) return;
        SleepUntilKeyboardChange(machine, seen);
    }
}

void StartUp(Machine& machine, Program& program, RowCaster& caster) {
    // The angle tables come before the mesh, because BuildMesh works from them.
    if (const AngleTables* angles = caster.AngleTablesAhead()) {
        program.angles = *angles;
    } else {
        BuildAngleTables(program.angles);
    }
    SetSceneConstants(program.scene);
    OpenGraphics(machine, 0, "");
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int index = 0; index <= 255; ++index) {
        const auto entry = static_cast<uint8_t>(index);
        SetDacEntry(machine, entry, 0, entry, 0);
    }
    SetColor(machine, TextColour);
    if (const Scene* mesh = caster.MeshAhead()) {
        TakeMesh(program.scene, *mesh);
    } else {
        BuildMesh(program.scene, program.angles);
    }
    Announce(machine, Moment::MeshBuilt);
    // Nothing is projected yet, so this segment is the single dot at the screen centre.
    const Scene& scene = program.scene;
    Line(machine, Low16(scene.screenX[3] + CentreX), Low16(scene.screenY[3] + CentreY),
         Low16(scene.screenX[1] + CentreX), Low16(scene.screenY[1] + CentreY));
    ReadLine(machine);
    // Taken after the line input returns, so the wait for Enter does not count as running time.
    program.driver.startTime = SecondsOfDay(machine);
    StartingOrientation(program.scene, program.angles);
}

// A frame's rows, from BeginFrame to EndFrame: whatever ends the frame, the caster hears of it
// before the tables it casts from can change or go away.
class FrameRows {
  public:
    FrameRows(RowCaster& caster, const Program& program) : caster_(caster) {
        // The FrameTables object is a temporary that ends with this call, while the tables it
        // refers to live on in Program. If BeginFrame throws, the destructor does not run and
        // EndFrame is not called.
        caster.BeginFrame(FrameTables{program.scene, program.planes, program.monotone,
                                      program.driver.frameNumber});
    }
    // Runs on unwinding too; completed_ is then still false unless Complete was reached.
    ~FrameRows() { caster_.EndFrame(completed_); }
    FrameRows(const FrameRows&) = delete;
    FrameRows& operator=(const FrameRows&) = delete;
    void Complete() { completed_ = true; }

  private:
    RowCaster& caster_;
    bool completed_ = false;
};

// The frame's rows, top to bottom. Out of line and holding nothing with a destructor: where
// the runtime implements exceptions around every call that can reach a handler or a
// destructor (WebAssembly's JavaScript exceptions), the calls of each row stay plain calls.
[[gnu::noinline]] void CastRows(Machine& machine, DriverState& driver, RowCaster& caster) {
    // Lasts for one frame's rows: the clock is read on each row, but the text is formed again only
    // when a reading changes.
    ElapsedTextMemo elapsed;
    for (driver.pixelY = TopRow; driver.pixelY <= BottomRow; ++driver.pixelY) {
        Announce(machine, Moment::RowStart, driver.pixelY);
        caster.PrepareRow(driver.pixelY);
        DrawBoxedText(machine, 270, 10, ElapsedText(machine, driver.startTime, elapsed).View());
        EndIfEscReleased(machine);
        // The caster steps the driver's own pixelX through the reference.
        caster.WriteRow(machine, driver.pixelY, driver.pixelX);
    }
}

void RenderFrame(Machine& machine, Program& program, RowCaster& caster) {
    DriverState& driver = program.driver;
    Announce(machine, Moment::FrameStart, driver.frameNumber);
    EndIfEscReleased(machine);
    PauseWhileEnterHeld(machine);
    ClearDevice(machine);
    ShortText counter = NumberToText(driver.frameNumber);
    counter.Append("/").Append(NumberToText(FrameCount));
    OutTextXY(machine, 10, 10, counter.View());
    // Asked for once, before anything is projected, then used at three places below. Each part is
    // copied only where its own computation would stand, so the state at FramePrepared is the same
    // either way: planes current, monotone flags not yet renewed.
    const FrameTables* ahead = caster.TablesAhead(program.scene, driver.frameNumber);
    if (ahead != nullptr) {
        TakeScreenPositions(program.scene, ahead->scene);
    } else {
        ProjectVertices(program.scene);
    }
    if (!caster.DrawOutlines(machine, program.scene, driver.frameNumber)) {
        DrawFaceOutlines(machine, program.scene);
    }
    DrawPivotMarker(machine, program.scene);
    if (ahead != nullptr) {
        program.planes = ahead->planes;
    } else {
        PrepareFacePlanes(program.planes, program.scene);
    }
    Announce(machine, Moment::FramePrepared, driver.frameNumber);
    if (ahead != nullptr) {
        program.monotone = ahead->monotone;
    } else {
        MarkMonotoneVertices(program.monotone, program.scene);
    }
    Rectangle(machine, 0, 0, ScreenWidth - 1, ScreenHeight - 1);
    {
        FrameRows rows(caster, program);
        CastRows(machine, driver, caster);
        rows.Complete();
    }
    // The block above has closed, so EndFrame has been called before the vertices change here.
    if (const Scene* turned = caster.TurnAhead(program.scene, program.angles, driver.frameNumber)) {
        TakeVertices(program.scene, *turned);
    } else {
        TurnSolid(program.scene, program.angles);
    }
    ReadLine(machine);
}

void ShowStatistics(Machine& machine, Program& program) {
    DriverState& driver = program.driver;
    WaitVerticalRetrace(machine);
    ReadLine(machine);
    ClearDevice(machine);
    // The clock is read once for each line.
    const Extended elapsed1 = ElapsedSeconds(SecondsOfDay(machine), driver.startTime);
    const Extended elapsed2 = ElapsedSeconds(SecondsOfDay(machine), driver.startTime);
    StatisticsLines(elapsed1, elapsed2, driver.statistics[0], driver.statistics[1]);
    OutTextXY(machine, 0, 10, driver.statistics[0].View());
    OutTextXY(machine, 0, 20, driver.statistics[1].View());
    Announce(machine, Moment::Statistics);
    ReadLine(machine);
    CloseGraph(machine);
}

void RunScript(Machine& machine, Program& program, RowCaster& caster) {
    caster.ProgramStarts();
    StartUp(machine, program, caster);
    // frameNumber is a uint8_t, so FrameCount must stay below 255 for this test to fail in the
    // end.
    for (program.driver.frameNumber = 1; program.driver.frameNumber <= FrameCount;
         ++program.driver.frameNumber) {
        RenderFrame(machine, program, caster);
    }
    ShowStatistics(machine, program);
}

}  // namespace

Extended ElapsedSeconds(Extended now, Single start) {
    // Across midnight, a start at 86390 s and a reading of 20 s differ by -86370, and adding a day
    // gives 30. Whole days in a longer run are lost.
    Extended elapsed = now - Ext(start);
    if (elapsed < 0) elapsed += SecondsPerDay;
    return elapsed;
}

ShortText ElapsedText(Machine& machine, Single startTime) {
    ElapsedTextMemo memo;
    return ElapsedText(machine, startTime, memo);
}

// The returned reference points into `memo`: it lasts as long as the memo does, and the next call
// with it may change the text.
const ShortText& ElapsedText(Machine& machine, Single startTime, ElapsedTextMemo& memo) {
    // Minutes and seconds come from two readings of the clock. The text is a function of the
    // two readings and the start alone.
    const TimeOfDay first = ReadClock(machine);
    const TimeOfDay second = ReadClock(machine);
    // The start time is compared by its bits, so even a NaN matches itself.
    if (memo.valid && memo.first == first && memo.second == second &&
        std::bit_cast<uint32_t>(memo.startTime) == std::bit_cast<uint32_t>(startTime)) {
        return memo.text;
    }
    ShortText& text = memo.text;
    // Rounding comes before the division, so 59.6 s counts as 60 and gives "1:0". As the readings
    // are separate, 59.4 s followed by 59.6 s gives "0:0".
    const int32_t minutes = Round(ElapsedSeconds(SecondsOfDay(first), startTime)) / 60;
    text = NumberToText(static_cast<Single>(minutes));
    text.Append(":");
    const int32_t seconds = Round(ElapsedSeconds(SecondsOfDay(second), startTime)) % 60;
    text.Append(NumberToText(static_cast<Single>(seconds)));
    memo.valid = true;
    memo.first = first;
    memo.second = second;
    memo.startTime = startTime;
    return text;
}

void StatisticsLines(Extended elapsed1, Extended elapsed2, ShortText& line1, ShortText& line2) {
    // A run shorter than one clock tick counts as one tick, not as a division by zero.
    if (elapsed1 == 0) elapsed1 = ClockTick;
    if (elapsed2 == 0) elapsed2 = ClockTick;
    // The suffix begins with a "0", so the line shows ten times the quotient: 100 s gives 196791,
    // shown as 1967910.
    line1 = WholeNumberText(Stored(StatisticsWork1 / elapsed1));
    line1.Append(StatisticsSuffix1);
    line2 = WholeNumberText(Stored(StatisticsWork2 / elapsed2));
    line2.Append(StatisticsSuffix2);
}

int RunProgram(Machine& machine, Program& program, RowCaster& caster) {
    // Tested before the caster or the graphics are touched, so this exit has nothing to undo.
    if (!HasNumericCoprocessor()) {
        WriteLine(machine, NoCoprocessorMessage);
        return ExitBreak;
    }
    try {
        RunScript(machine, program, caster);
    } catch (const ProgramExit& exit) {
        // An exit thrown inside RunScript skips whatever was left of it, CloseGraph included; only
        // the code is passed on, not the reason.
        return exit.code;
    }
    return ExitOk;
}

int RunProgram(Machine& machine, Program& program) {
    LiteralCaster caster(program.spans);
    return RunProgram(machine, program, caster);
}
