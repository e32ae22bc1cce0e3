/*
 * Turns the command line into an Options value, or into one message saying why it cannot be run.
 * ParseOptions walks the arguments once, storing values and noting which groups of options were
 * used; only then does it pick the mode and check the groups against it, so --runs may stand
 * before or after --bench. Settings that are plain whole numbers come from the NumberOptions
 * table, while paths, pace and clock have branches of their own. The first failure ends the parse,
 * and an empty error tells the caller that the options can be used.
 */
#include "app/cli/options.h"

#include <algorithm>
#include <cctype>

#include "app/checks/usable_cores.h"
#include "app/headless/output_file.h"
#include "app/headless/whole_number.h"
#include "app/pacing/pace.h"

namespace {

// The largest `high` passed in is 99, which lets ParseTimeOfDay narrow the results to uint8_t
// without loss.
std::optional<int> ParseField(std::string_view text, int high) {
    if (text.size() != 2) return std::nullopt;
    return ParseWholeNumber(text, 0, high);
}

// The whole-number settings: the window's scale and the benchmark's runs and threads.
struct NumberOption {
    std::string_view name;
    int low, high;
    // Finds the field to write in whichever Options it is given, so a constant table can serve
    // each parse's own object. The lambdas below capture nothing and therefore convert to this
    // pointer type.
    int& (*target)(Options& options);
    bool forWindow;  // else for the benchmark
};

// A new whole-number option needs a row here, a line in UsageText and a name that no earlier
// branch of ParseOptions tests. The limits are also quoted in the error message. For --threads
// this is only the outer limit; ParseOptions applies a second one that depends on the machine.
constexpr NumberOption NumberOptions[] = {
    {"--scale", 1, 16, [](Options& o) -> int& { return o.window.scale; }, true},
    {"--runs", 1, 100000, [](Options& o) -> int& { return o.bench.runs; }, false},
    {"--warmup", 0, 1000, [](Options& o) -> int& { return o.bench.warmup; }, false},
    {"--threads", 0, MaxThreads, [](Options& o) -> int& { return o.bench.threads; }, false},
};

// A recording named out.png would be a GIF that nothing opens as what its name says.
bool IsGifName(std::string_view path) {
    constexpr std::string_view Extension = ".gif";
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name. A path ending in a slash leaves an empty name, which the length test refuses.
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    // Something has to stand before the extension: "a.gif" passes with 5 characters, ".gif" alone
    // does not with 4. The test also keeps the subtraction below from wrapping round.
    if (name.size() <= Extension.size()) return false;
    const std::string_view ending = name.substr(name.size() - Extension.size());
    // Only the path's side is lowered, as Extension is lower case already, so OUT.GIF matches. The
    // cast is needed because tolower is undefined for negative char values other than EOF.
    return std::equal(ending.begin(), ending.end(), Extension.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

// The result points into a table that lasts as long as the program; null means that the name is
// not a number option, and ParseOptions then reports it as unknown.
const NumberOption* FindNumberOption(std::string_view name) {
    for (const NumberOption& option : NumberOptions) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

}  // namespace

int MostUsefulThreads() {
    // With 8 usable cores this gives 4 * 8 = 32; from 64 cores on, MaxThreads holds it at 256.
    // UsableCores is at least 1, so the result is at least 4.
    return std::min(MaxThreads, ThreadsPerCore * UsableCores());
}

std::optional<platform::TimeOfDay> ParseTimeOfDay(std::string_view text) {
    // The length comes first so that the indexing stays in range. In "09:05:30.25" the separators
    // sit at 2, 5 and 8 and the fields start at 0, 3, 6 and 9; "9:05:30.25" is refused for having
    // 10 characters.
    if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') {
        return std::nullopt;
    }
    const auto hour = ParseField(text.substr(0, 2), 23);
    const auto minute = ParseField(text.substr(3, 2), 59);
    const auto second = ParseField(text.substr(6, 2), 59);
    const auto hundredths = ParseField(text.substr(9, 2), 99);
    if (!hour || !minute || !second || !hundredths) return std::nullopt;
    return platform::TimeOfDay{static_cast<uint8_t>(*hour), static_cast<uint8_t>(*minute),
                               static_cast<uint8_t>(*second), static_cast<uint8_t>(*hundredths)};
}

// The ranges here are literal text, so a change to NumberOptions or to the pace limits has to be
// carried over by hand.
std::string UsageText() {
    return "usage: crown [options]\n"
           "With no options crown runs the benchmark in a window, exactly as the original,\n"
           "paced so that its rendering takes about a minute, as on a PC of its time: the\n"
           "figures at the end then read that pace. --pace max runs it as fast as this PC\n"
           "goes; crown --bench measures this PC.\n"
           "\n"
           "Options (a value may also follow an equals sign: --runs=5):\n"
           "  --headless           no window; every wait is answered by a typed Enter\n"
           "  --frames DIR         (headless) save the screen at every wait as DIR/wait-NN.png\n"
           "  --keys FILE          (headless) play the key script FILE instead of typed Enters\n"
           "  --trace FILE         (headless) write the run's geometry to FILE (- for standard\n"
           "                       output)\n"
           "  --clock HH:MM:SS.hh  freeze the time of day, for reproducible runs\n"
           "  --verify             render the 25 frames headless and compare them with the\n"
           "                       built-in frame hashes\n"
           "  --bench              time the whole workload with every wait answered at once\n"
           "  --runs N             (bench) timed runs, default 10\n"
           "  --warmup N           (bench) untimed runs before them, default 1\n"
           "  --threads T          (bench) rows rendered in parallel, 0 = all cores, default 1\n"
           "  --json               (bench) print the figures as one JSON object\n"
           "  --scaling            (bench) time 1, 2, 4, ... threads up to the usable cores,\n"
           "                       the counts in turn in each of --runs rounds\n"
           "  --plot FILE.svg      (bench --scaling) draw the speed-up against threads\n"
           "  --literal            render the rows exactly as the program's steps are written,\n"
           "                       not by the fast renderer (any mode; same pictures, slower)\n"
           "  --scale N            (window) start at 320*N x 240*N pixels; default: the\n"
           "                       largest up to 3 that fits the desktop\n"
           "  --fullscreen         (window) start in desktop fullscreen\n"
           "  --pace N             (window, headless) run as a period PC that shows N on the\n"
           "                       second statistics line (pixel /sn), from 19 to 800000;\n"
           "                       headless in modelled time, instantly. Default: the window\n"
           "                       paced to render in a minute, headless at full speed\n"
           "  --pace max           (window, headless) as fast as this PC goes, unpaced\n"
           "  --record FILE.gif    (window, headless) record the run as an animated GIF,\n"
           "                       1600 x 1200; headless without --pace paced to a minute\n"
           "  --shots DIR          (window) where F12 saves screenshots, 1600 x 1200 PNGs;\n"
           "                       default $XDG_PICTURES_DIR/crown\n"
           "  --raw-screen         (window, headless) screenshots and recordings at the\n"
           "                       screen's own 320 x 200, as --frames saves it\n"
           "  -h, --help           show this text\n"
           "  -V, --version        show the version\n"
           "\n"
           "Keys: Enter answers each wait; Enter held at a frame start pauses the frame; Esc\n"
           "ends the run (seen at frame and row starts, and after each shaded pixel);\n"
           "Ctrl+Break or Ctrl+C at a wait ends it with exit code 255; Alt+Enter toggles\n"
           "fullscreen; F12 saves a screenshot. The window's title says what the program\n"
           "waits for.\n"
           "\n"
           "Key scripts (--keys): one event a line, '#' starts a comment:\n"
           "  <moment> <action>\n"
           "  moment: wait N | frame F | pause F | frame F row R | frame F row R pixel K\n"
           "          | at S (seconds since timing began, paced runs only)\n"
           "  action: press Esc|Enter | release Esc|Enter | type Enter | break\n"
           "  and the line 'otherwise type Enter': every other wait answered by a typed Enter\n"
           "\n"
           "Exit codes: 0 normal end, Esc or window closed; 1 screen not opened, no window in\n"
           "this build, or a frame differs (--verify, --bench); 2 wrong command line or key\n"
           "script; 3 a key script leaves a wait unanswered; 4 a file or standard output cannot\n"
           "be written; 70 internal failure; 255 Ctrl+Break or no x87 arithmetic.\n"
           "The manual page crown(1) has the whole story.\n";
}

// The arguments must come without the program's name, which would be taken for an unknown option.
// A repeated option overwrites its earlier value: of --runs 5 --runs 7, the 7 counts.
ParsedOptions ParseOptions(const std::vector<std::string_view>& arguments) {
    ParsedOptions parsed;
    Options& options = parsed.options;
    bool headless = false, verify = false, bench = false, help = false, version = false;
    // Each notes that an option tied to certain modes was seen; the mode itself is known only
    // after the loop, so they are checked there.
    bool windowOnly = false, headlessOnly = false, benchOnly = false, runOnly = false;
    // Needed because the stored number cannot tell an explicit --threads 1 from the default.
    bool threadsGiven = false;
    // Returns a copy of `parsed` with the message in it, so each `return fail(...)` ends the parse
    // at once.
    auto fail = [&](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view arg = arguments[i];
        // --option=value is the same as --option value.
        std::optional<std::string_view> attached;
        if (arg.starts_with("--")) {
            // Only the first equals sign splits, so --frames=a=b gives the value "a=b". From here
            // on `arg` is the bare name, which the comparisons and messages below use.
            if (const size_t equals = arg.find('='); equals != std::string_view::npos) {
                attached = arg.substr(equals + 1);
                arg = arg.substr(0, equals);
            }
        }
        bool valueTaken = false;
        // Call it at most once per option: without an attached value each call moves `i` on by one
        // argument. That argument is taken whatever it looks like, so --frames --bench names a
        // directory "--bench".
        auto value = [&]() -> std::optional<std::string_view> {
            valueTaken = true;
            // An attached value wins even when empty: --keys= does not fall through to the next
            // argument but fails as a missing path.
            if (attached) return attached;
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--verify") {
            verify = true;
        } else if (arg == "--bench") {
            bench = true;
        } else if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--version" || arg == "-V") {
            version = true;
        } else if (arg == "--literal") {
            options.literal = true;
        } else if (arg == "--json") {
            options.bench.json = true;
            benchOnly = true;
        } else if (arg == "--scaling") {
            // Does not raise benchOnly, because a later check reads this field itself and has a
            // message that names --scaling.
            options.bench.scaling = true;
        } else if (arg == "--plot") {
            const auto path = value();
            if (!path || path->empty()) return fail("--plot needs a path");
            options.bench.plotFile = std::string(*path);
        } else if (arg == "--fullscreen") {
            options.window.fullscreen = true;
            windowOnly = true;
        } else if (arg == "--frames" || arg == "--keys" || arg == "--trace") {
            const auto path = value();
            if (!path || path->empty()) return fail(std::string(arg) + " needs a path");
            // A reference to the chosen field, so that the assignment below writes straight into
            // the options.
            std::string& target = arg == "--frames" ? options.headless.framesDir
                                  : arg == "--keys" ? options.headless.keysFile
                                                    : options.headless.traceFile;
            target = std::string(*path);
            headlessOnly = true;
        } else if (arg == "--pace") {
            const auto text = value();
            // A missing value and an unacceptable one both end as nullopt, so one message serves
            // both.
            const auto number = !text ? std::nullopt
                                : *text == "max"
                                    ? std::optional<int>(PaceMax)
                                    : ParseWholeNumber(*text, SlowestPace, FastestPace);
            if (!number) {
                return fail("--pace needs max or a whole number of pixels per second from " +
                            std::to_string(SlowestPace) + " to " + std::to_string(FastestPace) +
                            ", where the run lasts less than a day and its clock times it");
            }
            options.run.pace = *number;
            runOnly = true;
        } else if (arg == "--record" || arg == "--shots") {
            const auto path = value();
            if (!path || path->empty()) return fail(std::string(arg) + " needs a path");
            // A device or a FIFO takes the recording as it is, whatever its name.
            if (arg == "--record" && !IsGifName(*path) && !WrittenInPlace(std::string(*path))) {
                return fail("--record writes a GIF: its file name must end in .gif");
            }
            (arg == "--record" ? options.run.recordFile : options.window.shotsDir) =
                std::string(*path);
            (arg == "--record" ? runOnly : windowOnly) = true;
        } else if (arg == "--raw-screen") {
            options.run.rawScreen = true;
            runOnly = true;
        } else if (arg == "--clock") {
            const auto text = value();
            const auto time = text ? ParseTimeOfDay(*text) : std::nullopt;
            if (!time) return fail("--clock needs a time of day as HH:MM:SS.hh");
            options.run.clock = time;
        } else if (const NumberOption* setting = FindNumberOption(arg)) {
            const auto text = value();
            const auto number =
                text ? ParseWholeNumber(*text, setting->low, setting->high) : std::nullopt;
            if (!number) {
                return fail(std::string(arg) + " needs a whole number from " +
                            std::to_string(setting->low) + " to " + std::to_string(setting->high));
            }
            // Reached only with a number inside the row's range, so an out-of-range value is never
            // stored.
            setting->target(options) = *number;
            threadsGiven = threadsGiven || arg == "--threads";
            (setting->forWindow ? windowOnly : benchOnly) = true;
        } else {
            return fail("unknown option: " + std::string(arg));
        }
        // Catches a value given to a plain switch, such as --json=1: its branch never called
        // value(), so valueTaken is still false.
        if (attached && !valueTaken) return fail(std::string(arg) + " takes no value");
    }
    // Help goes before version and before the checks on combinations, so --help --bench --verify
    // still prints the text. It does not excuse a fault met in the loop: --help --bogus is an
    // error.
    if (help) {
        options.mode = RunMode::Help;
        return parsed;
    }
    if (version) {
        options.mode = RunMode::Version;
        return parsed;
    }
    // The bools add up as integers, so the sum is the number of modes asked for.
    if (headless + verify + bench > 1) {
        return fail("--headless, --verify and --bench cannot be combined");
    }
    // At most one of the three is set by now, so the order of the tests does not matter.
    options.mode = headless ? RunMode::Headless
                   : verify ? RunMode::Verify
                   : bench  ? RunMode::Bench
                            : RunMode::Window;
    if (headlessOnly && options.mode != RunMode::Headless) {
        return fail("--frames, --keys and --trace need --headless");
    }
    if (benchOnly && options.mode != RunMode::Bench) {
        return fail("--runs, --warmup, --threads and --json need --bench");
    }
    if ((options.bench.scaling || !options.bench.plotFile.empty()) &&
        options.mode != RunMode::Bench) {
        return fail("--scaling and --plot need --bench");
    }
    // The check above has already settled that a plot file means bench mode, so only --scaling can
    // still be lacking.
    if (!options.bench.plotFile.empty() && !options.bench.scaling) {
        return fail("--plot needs --scaling");
    }
    if (options.bench.scaling && (threadsGiven || options.literal)) {
        return fail("--scaling chooses the threads itself, for the fast renderer");
    }
    // On a machine with 8 usable cores --threads 64 passes the table's limit of 256 but is refused
    // here, above 32. The value 0, for all cores, passes.
    if (options.bench.threads > MostUsefulThreads()) {
        return fail("--threads " + std::to_string(options.bench.threads) +
                    " is more than can help on this machine: at most " +
                    std::to_string(MostUsefulThreads()) + " (" + std::to_string(ThreadsPerCore) +
                    " per core, " + std::to_string(MaxThreads) + " in all)");
    }
    // Rests on bench.threads being 1 by default, since it also runs for --literal in modes without
    // a --threads option. An explicit --threads 1 is accepted, 0 is not.
    if (options.literal && options.bench.threads != 1) {
        return fail("--threads is for the fast renderer, not --literal");
    }
    if (windowOnly && options.mode != RunMode::Window) {
        return fail("--scale, --fullscreen and --shots are for the window run");
    }
    // Two modes accept this group, so both have to be ruled out before it is an error.
    if (runOnly && options.mode != RunMode::Window && options.mode != RunMode::Headless) {
        return fail("--pace, --record and --raw-screen are for the window and headless runs");
    }
    return parsed;
}
