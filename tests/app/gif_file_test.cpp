// Recordings decoded by giflib: played back frame by frame, they must show the screens added,
// for the time they were shown, with each frame no larger than what changed.
#include "app/headless/gif_file.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/headless_host.h"
#include "app/headless/png_file.h"
#include "app/headless/screen_capture.h"
#include "app/pacing/pace.h"
#include "app/run_fixture.h"
#include "fast/fast_caster.h"
#include "platform/exit_codes.h"
#include "platform/machine.h"
#include "renderer/driver.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Size in screen pixels. Screen::pixels is addressed row by row as y * Width + x throughout the
// tests.
constexpr int Width = 320;
constexpr int Height = 200;

// A frame's place and size. Played frames have it in picture pixels; the expected ones are written
// in screen pixels and multiplied by the scale before they are compared.
struct Rect {
    int left, top, width, height;
    bool operator==(const Rect&) const = default;
};

// GoogleTest prints a Rect through this when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "{" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << "}";
}

// A picture as a player shows it: one colour a pixel.
using Rgb = std::array<uint8_t, 3>;
using Picture = std::vector<Rgb>;

// At `scale`, each screen pixel a block of picture pixels.
Picture Shown(const Screen& screen, PictureScale scale = ScreenScale) {
    const int width = Width * scale.width;
    Picture picture(static_cast<size_t>(width * Height * scale.height));
    for (size_t i = 0; i < picture.size(); ++i) {
        // Integer division maps a block of picture pixels back to its screen pixel. At 5 x 6 the
        // picture is 1600 wide, so i = 1605 is column 5, row 1, which is screen pixel (1, 0).
        const int x = static_cast<int>(i) % width / scale.width;
        const int y = static_cast<int>(i) / width / scale.height;
        // Pixels are palette indices and the tests' DAC components run from 0 to 63, while a GIF
        // table holds eight bits a component, so the expected colours are converted before the
        // comparison.
        const platform::DacEntry& c = screen.palette[screen.pixels[y * Width + x]];
        picture[i] = {EightBitComponent(c.red), EightBitComponent(c.green),
                      EightBitComponent(c.blue)};
    }
    return picture;
}

// One decoded frame: what the file stores for it, and the whole picture a viewer sees once it is
// drawn.
struct Frame {
    Rect rect;
    // In hundredths of a second, the unit of the GIF format.
    int delay;
    // True where the frame brings its own colour table instead of using the one shared by the
    // file.
    bool localTable;
    Picture picture;  // after this frame is laid over the ones before
};

// What Play() found in a file. Frames stay in file order, and loops stays false unless the
// endless-loop extension is met.
struct Playback {
    bool loops = false;
    std::vector<Frame> frames;

    int TotalDelay() const {
        int total = 0;
        for (const Frame& f : frames) total += f.delay;
        return total;
    }
};

// Decodes the whole file and lays each frame over the picture before, as a player does for
// frames that are not disposed of.
::testing::AssertionResult Play(const fs::path& file, Playback& playback,
                                PictureScale scale = ScreenScale) {
    const int width = Width * scale.width;
    const int height = Height * scale.height;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
    if (gif == nullptr) return ::testing::AssertionFailure() << GifErrorString(error);
    // Closes the file on every return below, the failing ones included, and with it frees the
    // images that DGifSlurp stored.
    std::unique_ptr<GifFileType, void (*)(GifFileType*)> closer(
        gif, [](GifFileType* g) { DGifCloseFile(g, nullptr); });
    if (DGifSlurp(gif) != GIF_OK) return ::testing::AssertionFailure() << "DGifSlurp failed";
    if (gif->SWidth != width || gif->SHeight != height) {
        return ::testing::AssertionFailure() << "screen " << gif->SWidth << "x" << gif->SHeight;
    }
    // Carried from frame to frame and never cleared, so pixels outside a frame's rectangle keep
    // what earlier frames drew. Before the first frame it is black.
    Picture canvas(static_cast<size_t>(width * height), Rgb{0, 0, 0});
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        // giflib stores the extension's name and its data as two successive blocks, so they are
        // looked at in pairs; with fewer than two blocks the loop does not run.
        for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            const ExtensionBlock& next = image.ExtensionBlocks[e + 1];
            // The data block is 1 followed by a 16-bit repeat count, where zero means without end.
            // A finite count leaves loops false.
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount == 3 &&
                next.Bytes[0] == 1 && next.Bytes[1] == 0 && next.Bytes[2] == 0) {
                playback.loops = true;
            }
        }
        GraphicsControlBlock control{};
        // Fails when the frame has no graphics control block, the one that carries delay, disposal
        // and transparency.
        if (DGifSavedExtensionToGCB(gif, i, &control) != GIF_OK) {
            return ::testing::AssertionFailure() << "frame " << i << " has no delay";
        }
        // The drawing below copies every pixel and never restores the canvas, which matches a real
        // player just for frames that stay in place and have no transparent colour.
        if (control.DisposalMode != DISPOSE_DO_NOT ||
            control.TransparentColor != NO_TRANSPARENT_COLOR) {
            return ::testing::AssertionFailure() << "frame " << i << " is not laid over the last";
        }
        const GifImageDesc& d = image.ImageDesc;
        // Must come before the drawing, since these bounds keep the canvas index below in range.
        if (d.Interlace || d.Left < 0 || d.Top < 0 || d.Left + d.Width > width ||
            d.Top + d.Height > height) {
            return ::testing::AssertionFailure() << "frame " << i << " is off the screen";
        }
        const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
        // With 256 entries, whatever byte the raster holds is a valid index into the table.
        if (map == nullptr || map->ColorCount != 256) {
            return ::testing::AssertionFailure() << "frame " << i << " has no 256 colours";
        }
        for (int y = 0; y < d.Height; ++y) {
            for (int x = 0; x < d.Width; ++x) {
                const GifColorType& c = map->Colors[image.RasterBits[y * d.Width + x]];
                // The raster is addressed by the frame's own width, the canvas by the full width.
                // In a 320-wide picture, the first pixel of a frame at (12, 10) goes to index 10 *
                // 320 + 12 = 3212.
                canvas[(d.Top + y) * width + d.Left + x] = {c.Red, c.Green, c.Blue};
            }
        }
        // The canvas is copied, so each frame keeps its own picture while later frames go on
        // drawing.
        playback.frames.push_back(
            {{d.Left, d.Top, d.Width, d.Height}, control.DelayTime, d.ColorMap != nullptr, canvas});
    }
    return ::testing::AssertionSuccess();
}

// A screen with something in every pixel and a palette of distinct colours.
Screen Pattern(int seed) {
    Screen s{};
    for (int i = 0; i < Width * Height; ++i) {
        // The sum wraps at 256. Seeds that differ by less than 256 differ in every pixel, so a
        // change from one such pattern to another covers the whole screen.
        s.pixels[i] = static_cast<uint8_t>((i % Width) * 7 + (i / Width) * 3 + seed);
    }
    for (int i = 0; i < 256; ++i) {
        // Red holds the low six bits of i and green the high six, so no two entries are alike:
        // entries 3 and 67 both have red 3, but green 0 and 16. A changed index therefore shows as
        // a changed colour.
        s.palette[i] = {static_cast<uint8_t>(i % 64), static_cast<uint8_t>((i / 4) % 64),
                        static_cast<uint8_t>((63 - i % 64))};
    }
    return s;
}

// Adds one, wrapping from 255 to 0, so the pixel's value changes whatever it was.
void Poke(Screen& s, int x, int y) {
    ++s.pixels[y * Width + x];
}

// Gives each test a folder of its own and the name of the recording in it, and offers Record() for
// the usual path from screens to a decoded playback.
class GifRecording : public ::testing::Test {
  protected:
    void SetUp() override {
        // Some tests count the folder's entries to find leftovers, so it has to start out empty.
        dir = FreshTestFolder("crown-gif");
        fs::create_directories(dir);
        file = dir / "run.gif";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Records `screens` with the given durations and plays the finished file back.
    Playback Record(const std::vector<Screen>& screens, const std::vector<microseconds>& shown,
                    PictureScale scale = ScreenScale) {
        // The checks here are EXPECT, as GoogleTest's ASSERT macros return without a value and
        // this function returns one.
        Playback playback;
        {
            GifRecorder recorder;
            std::string error;
            EXPECT_TRUE(recorder.Open(file.string(), error, scale)) << error;
            // Durations are matched to screens by index, so `shown` needs at least as many entries
            // as `screens`.
            for (size_t i = 0; i < screens.size(); ++i) {
                EXPECT_TRUE(recorder.AddFrame(screens[i], shown[i], error)) << error;
            }
            EXPECT_TRUE(recorder.Finish(error)) << error;
        }
        // Checked once the recorder is gone: no partial file may stay beside the finished one.
        EXPECT_FALSE(fs::exists(file.string() + ".part"));
        EXPECT_TRUE(Play(file, playback, scale));
        EXPECT_TRUE(playback.loops);
        return playback;
    }

    fs::path dir;
    fs::path file;
};

// At the screen's own scale, and at 4:3 where every screen pixel is a 5 x 6 block.
TEST_F(GifRecording, FramesHoldOnlyTheChangedRectangle) {
    // The changes are applied one after another to the same screen, so each step's rectangle is
    // the difference from the step before, not from the first screen. The rectangles are in screen
    // pixels.
    struct Step {
        const char* what;
        std::function<void(Screen&)> change;
        Rect rect;
        bool localTable;
    };
    const std::vector<Step> steps = {
        {"first screen, whole", [](Screen&) {}, {0, 0, 320, 200}, false},
        {"one pixel", [](Screen& s) { Poke(s, 5, 7); }, {5, 7, 1, 1}, false},
        {"two far pixels",
         [](Screen& s) {
             // One rectangle has to span both pixels: from x 12 to 300 is 289 columns, from y 10
             // to 150 is 141 rows.
             Poke(s, 300, 10);
             Poke(s, 12, 150);
         },
         {12, 10, 289, 141},
         false},
        {"bottom right corner", [](Screen& s) { Poke(s, 319, 199); }, {319, 199, 1, 1}, false},
        {"top left corner", [](Screen& s) { Poke(s, 0, 0); }, {0, 0, 1, 1}, false},
        {"a DAC entry", [](Screen& s) { s.palette[3].green ^= 1; }, {0, 0, 320, 200}, true},
        {"another pixel, same changed DAC",
         [](Screen& s) { Poke(s, 40, 41); },
         {40, 41, 1, 1},
         true},
        {"DAC back and a pixel",
         [](Screen& s) {
             // Flipping the same bit again restores the first screen's palette, so the shared
             // table is expected to serve once more. The frame is still whole, because the palette
             // differs from that of the step before.
             s.palette[3].green ^= 1;
             Poke(s, 100, 100);
         },
         {0, 0, 320, 200},
         false},
        {"a whole row",
         [](Screen& s) { std::memset(s.pixels + 199 * Width, 0, Width); },
         {0, 199, 320, 1},
         false},
        {"a column",
         [](Screen& s) {
             // Rows 20 to 179 make 160. The pattern holds 252 and 217 at the two ends of this
             // column, so zeroing changes both and the rectangle reaches its full height.
             for (int y = 20; y < 180; ++y) s.pixels[y * Width + 64] = 0;
         },
         {64, 20, 1, 160},
         false},
    };
    std::vector<Screen> screens;
    Screen screen = Pattern(0);
    for (const Step& step : steps) {
        step.change(screen);
        // Stores a copy, as the next step goes on changing the same screen.
        screens.push_back(screen);
    }
    // Both rounds write the same file name, so the second recording also replaces a finished one.
    for (const PictureScale scale : {ScreenScale, MonitorScale}) {
        SCOPED_TRACE(testing::Message() << scale.width << " x " << scale.height);
        const Playback playback =
            Record(screens, std::vector<microseconds>(screens.size(), milliseconds(40)), scale);
        // Fatal on a mismatch, since the loop below indexes the frames by step.
        ASSERT_EQ(playback.frames.size(), steps.size());
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(steps[i].what);
            const Frame& frame = playback.frames[i];
            const Rect& rect = steps[i].rect;
            // At 5 x 6 the single pixel {5, 7, 1, 1} becomes {25, 42, 5, 6}.
            EXPECT_EQ(frame.rect, (Rect{rect.left * scale.width, rect.top * scale.height,
                                        rect.width * scale.width, rect.height * scale.height}));
            EXPECT_EQ(frame.localTable, steps[i].localTable);
            EXPECT_EQ(frame.delay, 4);
            EXPECT_TRUE(frame.picture == Shown(screens[i], scale));
        }
    }
}

TEST_F(GifRecording, AnUnchangedScreenOnlyLengthensTheFrameBefore) {
    const Screen a = Pattern(0);
    Screen b = a;
    Poke(b, 9, 9);
    const Playback playback = Record(
        {a, a, a, b, b},
        {milliseconds(40), milliseconds(40), milliseconds(45), milliseconds(40), milliseconds(10)});
    ASSERT_EQ(playback.frames.size(), 2u);
    // The three equal screens last 40 + 40 + 45 = 125 ms, or 12.5 hundredths, rounded up to 13.
    EXPECT_EQ(playback.frames[0].delay, 13);
    // The second picture is up for 50 ms. The whole run of 17.5 hundredths rounds to 18, which
    // also leaves 5 after the first 13.
    EXPECT_EQ(playback.frames[1].delay, 5);
    EXPECT_TRUE(playback.frames[1].picture == Shown(b));
}

// Delays are whole hundredths: whatever the durations, the frames add up to the time shown,
// none is shorter than players honour, and what is shown last is the last screen.
TEST_F(GifRecording, DelaysAddUpToTheTimeShown) {
    struct Case {
        const char* what;
        std::vector<microseconds> shown;  // one distinct screen each
        size_t frames;                    // as worked out by hand
    };
    const auto times = [](int count, microseconds each) {
        return std::vector<microseconds>(static_cast<size_t>(count), each);
    };
    // 700 s is 70000 hundredths, while a GIF delay is a 16-bit number of at most 65535. The wait
    // takes two frames and the second screen a third.
    std::vector<microseconds> afterLongWait = {std::chrono::seconds(700), milliseconds(1000)};
    const std::vector<Case> cases = {
        {"25 frames a second", times(50, microseconds(40000)), 50},
        // 3.33 hundredths each: the running total rounds to 3, 7, 10, ...
        {"30 frames a second", times(30, microseconds(33333)), 30},
        // Half a hundredth each: only every fourth screen lasts long enough to be written.
        {"200 frames a second", times(40, microseconds(5000)), 10},
        // Beyond the longest delay: the picture is held by a second, empty frame.
        {"a long wait", afterLongWait, 3},
        {"a screen never shown", {milliseconds(50), microseconds(0), milliseconds(50)}, 2},
        {"a last screen shown briefly", {milliseconds(80), microseconds(3000)}, 2},
        {"two brief screens last", {milliseconds(80), milliseconds(20), microseconds(3000)}, 2},
    };
    // In the case of a last screen shown for 3 ms, the time is 8.3 hundredths in all. The last
    // frame needs at least 2 and the sum may reach 9 at most, so the frame before has to give up
    // some of its 8.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Screen> screens;
        int64_t total = 0;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            Screen s = Pattern(0);
            // Screen i has pixels 0 to i of row 50 changed, so it differs from the one before in
            // exactly pixel i. The longest case has 50 screens, well within the row.
            for (size_t k = 0; k <= i; ++k) Poke(s, static_cast<int>(k % Width), 50);
            screens.push_back(s);
            total += c.shown[i].count();
        }
        const Playback playback = Record(screens, c.shown);
        ASSERT_EQ(playback.frames.size(), c.frames);
        for (const Frame& frame : playback.frames) EXPECT_GE(frame.delay, 2);
        // The total is in microseconds, 10000 to a hundredth. Thirty screens of 33333 give 99.999,
        // and the frames may be off by one hundredth over the whole run, not one each.
        EXPECT_NEAR(playback.TotalDelay(), static_cast<double>(total) / 10000, 1.0);
        EXPECT_TRUE(playback.frames.back().picture == Shown(screens.back()));
    }
}

TEST_F(GifRecording, AnUnfinishedRecorderLeavesEveryScreenAdded) {
    std::vector<Screen> screens = {Pattern(0), Pattern(1), Pattern(2)};
    // Gives the last screen a palette unlike the first's, so a colour change is also covered when
    // Finish() is not called.
    screens[2].palette[0] = {63, 0, 0};
    {
        GifRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(file.string(), error)) << error;
        for (const Screen& s : screens) ASSERT_TRUE(recorder.AddFrame(s, milliseconds(100), error));
        // While recording goes on, nothing is visible in the folder under any name.
        EXPECT_TRUE(fs::is_empty(dir));
    }
    // Leaving the scope destroyed the recorder without Finish(), and this alone has to put the
    // recording in place, with no second file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    Playback playback;
    ASSERT_TRUE(Play(file, playback));
    ASSERT_EQ(playback.frames.size(), screens.size());
    for (size_t i = 0; i < screens.size(); ++i) {
        EXPECT_TRUE(playback.frames[i].picture == Shown(screens[i])) << i;
    }
    // Three screens of 100 ms are 30 hundredths; the last one keeps its full time too.
    EXPECT_EQ(playback.TotalDelay(), 30);
}

TEST_F(GifRecording, ARecordingWithoutScreensIsOneBlackPicture) {
    {
        // Neither AddFrame() nor Finish() is called, so the destructor has to supply the one
        // picture.
        GifRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(file.string(), error)) << error;
    }
    Playback playback;
    ASSERT_TRUE(Play(file, playback));
    ASSERT_EQ(playback.frames.size(), 1u);
    EXPECT_TRUE(playback.frames[0].picture == Picture(Width * Height, Rgb{0, 0, 0}));
}

TEST_F(GifRecording, FailuresAreReportedWithThePathAndTheReason) {
    const fs::path plainFile = dir / "plain";
    // The temporary stream closes at the end of the statement, so the file exists before it is
    // used as if it were a folder.
    std::ofstream(plainFile) << "x";
    struct Case {
        const char* what;
        fs::path path;
        const char* reason;
    };
    // The reasons are the system's own error texts, so a failure with some other cause does not
    // pass.
    const std::vector<Case> cases = {
        {"missing folder", dir / "missing" / "run.gif", "No such file or directory"},
        {"folder is a file", plainFile / "run.gif", "Not a directory"},
        {"path is a folder", dir, "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GifRecorder recorder;
        std::string error;
        EXPECT_FALSE(recorder.Open(c.path.string(), error));
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_FALSE(recorder.IsOpen());
    }
}

// A full disk, as a file-size limit partway and as /dev/full from the start: the reason, and
// no file but what was there.
TEST_F(GifRecording, AFullDiskIsReportedAndLeavesTheEarlierFile) {
    // Stands for a recording from an earlier run, which a failed one must not replace or shorten.
    std::ofstream(file) << "earlier";
    const struct {
        fs::path path;
        rlim_t limit;
        const char* reason;
    } cases[] = {
        {file, 100000, "File too large"},
        {"/dev/full", RLIM_INFINITY, "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The limit and the signal action belong to the whole process, so both are kept and put
        // back for the tests that follow.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with "File too large" instead.
        const auto savedAction = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // A soft limit may not exceed the hard one, so RLIM_INFINITY becomes whatever the hard
        // limit allows.
        limit.rlim_cur = std::min(c.limit, saved.rlim_max);
        setrlimit(RLIMIT_FSIZE, &limit);
        GifRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(c.path.string(), error)) << error;
        bool failed = false;
        // Each pattern differs from the last in every pixel, so full frames keep coming until the
        // limit is met. The loop ends at the first failure, which leaves its message in error.
        for (int i = 0; i < 20 && !failed; ++i) {
            failed = !recorder.AddFrame(Pattern(i), milliseconds(40), error);
        }
        // A failure may also appear as late as Finish(), when the last data is written out.
        if (!failed) failed = !recorder.Finish(error);
        // Put back before the assertion below, which leaves the test when it fails.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedAction);
        ASSERT_TRUE(failed);
        EXPECT_EQ(error, "cannot write " + c.path.string() + ": " + c.reason);
        // A failed write closes the recorder, and later calls return false instead of starting a
        // new file.
        EXPECT_FALSE(recorder.IsOpen());
        EXPECT_FALSE(recorder.AddFrame(Pattern(0), milliseconds(40), error));
        EXPECT_FALSE(recorder.Finish(error));
        std::ifstream in(file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");
        // The single entry is the earlier file, so no partial recording remains.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    }
    // The recorder must neither delete nor replace a device that it was given as its path.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// Whole headless runs recorded: what the recording shows against the screens the same run saves.
class RecordedRun : public GifRecording {
  protected:
    // The run's own results together with the recording decoded from it.
    struct Result : RunResult {
        Playback playback;
    };

    std::unique_ptr<Result> Run(int pace, const std::string& script = "") {
        RunOptions shown;
        // A set time of day, the same for every run, in place of the current one.
        shown.clock = platform::TimeOfDay{12, 0, 0, 0};
        if (pace > 0) shown.pace = pace;  // else the recording's own, as `crown --record` has it
        shown.recordFile = file.string();
        shown.rawScreen = true;  // so that every frame is compared with the screens
        HeadlessOptions options;
        // WaitPictures() reads the saved screens back from this folder, so the two names must
        // agree.
        options.framesDir = (dir / "frames").string();
        auto result = std::make_unique<Result>();
        RunHeadlessInto(*result, dir, script, shown, options);
        EXPECT_FALSE(fs::exists(file.string() + ".part"));
        EXPECT_TRUE(Play(file, result->playback));
        return result;
    }

    // The screens saved at the waits, each once where the next wait shows the same.
    std::vector<Picture> WaitPictures() {
        std::vector<Picture> pictures;
        // Numbering starts at wait-01.png, and the first number without a file ends the loop.
        for (int wait = 1;; ++wait) {
            char name[32];
            std::snprintf(name, sizeof name, "wait-%02d.png", wait);
            std::ifstream in(dir / "frames" / name, std::ios::binary);
            if (!in) break;
            const std::string bytes((std::istreambuf_iterator<char>(in)), {});
            auto screen = std::make_unique<Screen>();
            std::string error;
            EXPECT_TRUE(DecodePng(reinterpret_cast<const unsigned char*>(bytes.data()),
                                  bytes.size(), *screen, error))
                << error;
            Picture picture = Shown(*screen);
            // Compares with the last picture kept, so a screen that comes back later counts again.
            // The recorder merges equal neighbours into one frame, which could not match two
            // waits.
            if (pictures.empty() || !(pictures.back() == picture)) {
                pictures.push_back(std::move(picture));
            }
        }
        return pictures;
    }

    // Every wait's screen is shown, in order, for at least the second a wait is given.
    static ::testing::AssertionResult ShowsEveryWait(const Playback& playback,
                                                     const std::vector<Picture>& waits) {
        // The wait being looked for. It moves on when a frame matches, so one frame serves one
        // wait, and screens shown out of order leave some unmatched. An empty list succeeds at
        // once.
        size_t next = 0;
        for (const Frame& frame : playback.frames) {
            // 100 hundredths are the second. Other frames, such as those of movement between
            // waits, are passed over.
            if (next < waits.size() && frame.delay >= 100 && frame.picture == waits[next]) ++next;
        }
        if (next == waits.size()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "wait screen " << next + 1 << " of " << waits.size()
                                             << " is not shown for a second in its place";
    }
};

TEST_F(RecordedRun, ShowsTheRunAtTwentyFiveFramesASecondAndEveryWaitForASecond) {
    const auto run = Run(50000);
    ASSERT_EQ(run->code, 0) << run->err.str();
    const std::vector<Picture> waits = WaitPictures();
    EXPECT_EQ(waits.size(), 27u);  // waits 26 and 27 both show frame 25
    EXPECT_TRUE(ShowsEveryWait(run->playback, waits));
    auto final = std::make_unique<Screen>();
    // The screen as the machine holds it after the run, which the recording has to end on.
    CaptureScreen(*run->machine, *final);
    EXPECT_TRUE(run->playback.frames.back().picture == Shown(*final));
    EXPECT_TRUE(run->playback.frames.back().picture == waits.back());
    // 1587025 / 50000 = 31.74 s of rendering, a second at each of the 28 waits and at the end.
    EXPECT_NEAR(run->playback.TotalDelay(), 3174 + 2900, 5);
    // Between the waits the picture moves on at least every few hundredths.
    int moving = 0;
    // Eight hundredths are two frames at 25 a second. At 4 each, 3174 hundredths would hold about
    // 793 frames, so more than 500 leaves room for some that did not change.
    for (const Frame& frame : run->playback.frames) moving += frame.delay <= 8;
    EXPECT_GT(moving, 500);
}

TEST_F(RecordedRun, WithoutAPaceTheRunLastsSixtySeconds) {
    const auto run = Run(0);
    ASSERT_EQ(run->code, 0) << run->err.str();
    // 1587025 / 60 = 26450 on the second line; 60 s of frames and 29 s of waits.
    const std::string out = run->out.str();
    // Steps past the first line break; std::stod then reads the number that opens the second line
    // and ignores what follows it.
    const size_t line2 = out.find('\n') + 1;
    // The tolerance is one percent of 26450.
    EXPECT_NEAR(std::stod(out.substr(line2)), 26450, 264.5) << out;
    EXPECT_NEAR(run->playback.TotalDelay(), 6000 + 2900, 5);
    EXPECT_TRUE(ShowsEveryWait(run->playback, WaitPictures()));
}

TEST_F(RecordedRun, ARunEndedEarlyLeavesAPlayableRecordingOfWhatWasShown) {
    // The script presses Enter except in frame 2, where Esc ends the run.
    const auto run = Run(50000, "otherwise type Enter\nframe 2 row 0 press Esc\n");
    ASSERT_EQ(run->code, 0) << run->err.str();
    // Makes sure that the run did stop in frame 2; a run to the end would not test an early stop.
    ASSERT_EQ(run->machine->probe.point.frame, 2);
    auto final = std::make_unique<Screen>();
    CaptureScreen(*run->machine, *final);
    EXPECT_TRUE(run->playback.frames.back().picture == Shown(*final));
    // Just the waits reached before the stop have saved screens, and each must be in the
    // recording.
    EXPECT_TRUE(ShowsEveryWait(run->playback, WaitPictures()));
}

TEST_F(RecordedRun, AnUnwritableRecordingIsRefusedBeforeTheRun) {
    RunOptions shown;
    // The parent folder does not exist, so the recording cannot be opened.
    shown.recordFile = (dir / "missing" / "run.gif").string();
    HeadlessOptions options;
    options.framesDir = (dir / "frames").string();
    // Set up by hand instead of through Run(), which expects a playable recording at the end.
    auto machine = std::make_unique<platform::Machine>();
    auto program = std::make_unique<Program>();
    FastCaster caster;
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadless(*machine, *program, caster, shown, options, out, err),
              platform::ExitOutput);
    EXPECT_NE(err.str().find(shown.recordFile), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("No such file or directory"), std::string::npos) << err.str();
    EXPECT_EQ(machine->probe.point.wait, 0);  // the program never ran
    // No screen was saved either, not even that of the first wait.
    EXPECT_FALSE(fs::exists(dir / "frames" / "wait-01.png"));
}

}  // namespace
