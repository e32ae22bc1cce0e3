// A bar with a text over it, drawn again and again: the kernel may skip a redraw that writes
// the same bytes over unchanged bytes, never one that would change a byte.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>

#include "fixtures/open_screen.h"
#include "platform/graphics.h"
#include "platform/graphics_inline.h"
#include "platform/machine.h"

using namespace platform;

namespace {

std::unique_ptr<Machine> OpenMachine() {
    auto machine = fixtures::OpenMachine();
    SetColor(*machine, 63);
    SetFillStyle(*machine, SolidFill, 0);
    return machine;
}

// The clock box as the program draws it: a black bar, then the text at its corner.
void DrawBox(Machine& machine, std::string_view text) {
    const auto w = static_cast<int16_t>(8 * text.size());
    Bar(machine, static_cast<int16_t>(270 + w), 18, 270, 10);
    OutTextXY(machine, 270, 10, text);
}

// Bytes 256..319 of screen row `row` stored as a row is, in colour 5.
void StoreRow(Machine& machine, int row) {
    uint8_t values[64], mask[64];
    for (int i = 0; i < 64; ++i) {
        values[i] = 5;
        mask[i] = i % 3 == 0 ? 0 : 0xFF;
    }
    StoreMasked(machine.frameBuffer, row * 320 + 256, 64, values, mask);
}

// The same bytes stored by words: words 0, 1, 4 and 5 whole, 6 and 7 in part, 2 and 3 untouched.
void StoreRowWords(Machine& machine, int row) {
    uint8_t values[64], mask[64];
    for (int i = 0; i < 64; ++i) {
        values[i] = 5;
        mask[i] = i % 3 == 0 ? 0 : 0xFF;
    }
    StoreWords(machine.frameBuffer, row * 320 + 256, values, mask, 0b00110011, 0b11000000);
}

bool SameVisible(const Machine& a, const Machine& b) {
    for (int offset = 0; offset < VisibleBytes; ++offset) {
        const auto o = static_cast<uint16_t>(offset);
        if (a.frameBuffer.Get(o) != b.frameBuffer.Get(o)) return false;
    }
    return true;
}

// Each case draws the box with "0:7" twice on a screen of colour 9, does something, and draws
// the box with `text` again. The reference is a fresh machine, which remembers no box: given
// the same drawing state and the same bytes, it draws the last box in full.
TEST(BoxedText, ARedrawLeavesExactlyWhatDrawingItLeaves) {
    struct Case {
        const char* name;
        std::function<void(Machine&)> between;
        const char* text;
    };
    const Case cases[] = {
        {"nothing between, the same text", [](Machine&) {}, "0:7"},
        {"a pixel written into the bar", [](Machine& m) { m.frameBuffer.Set(12 * 320 + 290, 5); },
         "0:7"},
        {"a pixel written into a glyph's cell",
         [](Machine& m) { m.frameBuffer.Set(10 * 320 + 271, 0); }, "0:7"},
        {"a pixel written just outside", [](Machine& m) { m.frameBuffer.Set(19 * 320 + 280, 5); },
         "0:7"},
        {"a line across the box", [](Machine& m) { Line(m, 260, 14, 300, 14); }, "0:7"},
        {"a row stored across the box", [](Machine& m) { StoreRow(m, 12); }, "0:7"},
        {"a row stored across its last row", [](Machine& m) { StoreRow(m, 18); }, "0:7"},
        {"a row stored just below", [](Machine& m) { StoreRow(m, 19); }, "0:7"},
        {"a row stored just above", [](Machine& m) { StoreRow(m, 9); }, "0:7"},
        {"a row stored by words across the box", [](Machine& m) { StoreRowWords(m, 12); }, "0:7"},
        {"a row stored by words just below", [](Machine& m) { StoreRowWords(m, 19); }, "0:7"},
        {"a row below, then one across",
         [](Machine& m) {
             StoreRow(m, 40);
             StoreRow(m, 11);
         },
         "0:7"},
        {"a row below, the box again, then a pixel into the bar",
         [](Machine& m) {
             StoreRow(m, 40);
             DrawBox(m, "0:7");
             m.frameBuffer.Set(12 * 320 + 290, 5);
         },
         "0:7"},
        {"a row across, then one below",
         [](Machine& m) {
             StoreRow(m, 11);
             StoreRow(m, 40);
         },
         "0:7"},
        {"another text", [](Machine&) {}, "0:8"},
        {"a longer text", [](Machine&) {}, "10:7"},
        {"another drawing colour", [](Machine& m) { SetColor(m, 40); }, "0:7"},
        {"another fill colour", [](Machine& m) { SetFillStyle(m, SolidFill, 3); }, "0:7"},
        {"a cleared screen", [](Machine& m) { ClearDevice(m); }, "0:7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto memo = OpenMachine();
        for (int offset = 0; offset < VisibleBytes; ++offset) {
            memo->frameBuffer.Set(static_cast<uint16_t>(offset), 9);
        }
        DrawBox(*memo, "0:7");
        DrawBox(*memo, "0:7");  // a redraw over unchanged bytes: may be skipped
        c.between(*memo);
        auto reference = OpenMachine();
        c.between(*reference);
        for (int offset = 0; offset < VisibleBytes; ++offset) {
            const auto o = static_cast<uint16_t>(offset);
            reference->frameBuffer.Set(o, memo->frameBuffer.Get(o));
        }
        DrawBox(*memo, c.text);
        DrawBox(*reference, c.text);
        EXPECT_TRUE(SameVisible(*memo, *reference));
    }
}

}  // namespace
