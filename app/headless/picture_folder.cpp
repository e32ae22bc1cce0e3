/*
 * Works out the folder for screenshots, then starts a nameless picture there and names it once it
 * is complete. The folder comes from the first source that gives a usable answer: the environment,
 * the user-dirs file, then the home folder. StartPicture has to come first, since PlacePicture
 * commits the OutputFile that it opened, and the picture's bytes are written between the two. The
 * shorter overloads supply the real environment, files and clock to the longer ones, which take
 * them as arguments.
 */
#include "app/headless/picture_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view PicturesKey = "XDG_PICTURES_DIR";
// Far more screenshots in one second than anyone takes; past it the folder is not usable.
constexpr int MostPicturesPerSecond = 100000;

// An empty string is not absolute, so an unset variable and a relative path are both passed over
// for the next source.
bool IsAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

void SkipBlanks(std::string_view& text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
}

// Text shorter than the prefix compares unequal, because substr stops at the end. The text moves
// forward only on a match.
bool Consume(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// One line of user-dirs.dirs, `XDG_PICTURES_DIR="$HOME/Pictures"`: the folder it names, if it
// is that key with a usable value. A value that is the home folder itself means "none".
std::optional<fs::path> PicturesLine(std::string_view line, const std::string& home) {
    SkipBlanks(line);
    if (!Consume(line, PicturesKey)) return std::nullopt;
    SkipBlanks(line);
    // Only blanks may stand between the key and the equals sign, so a longer key that merely
    // begins with XDG_PICTURES_DIR is refused here.
    if (!Consume(line, "=")) return std::nullopt;
    SkipBlanks(line);
    if (!Consume(line, "\"")) return std::nullopt;
    std::string value;
    bool closed = false;
    while (!line.empty()) {
        const char c = line.front();
        line.remove_prefix(1);
        if (c == '"') {
            closed = true;
            break;
        }
        // A backslash makes the next character literal, so an escaped quote joins the value
        // instead of closing it.
        if (c == '\\' && !line.empty()) {
            value += line.front();
            line.remove_prefix(1);
        } else {
            value += c;
        }
    }
    if (!closed) return std::nullopt;
    std::string_view rest = value;
    if (Consume(rest, "$HOME/")) {
        while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
        // Nothing left after "$HOME/" means the home folder itself, which counts as no setting.
        if (rest.empty() || home.empty()) return std::nullopt;
        // The extra slashes had to go first: joining a path that starts with a slash would discard
        // the home part. With home /home/u, "$HOME//Shots" gives /home/u/Shots.
        return fs::path(home) / rest;
    }
    if (IsAbsolute(value)) return fs::path(value);
    return std::nullopt;
}

// The last usable line wins, as when the file is read as shell assignments.
std::optional<fs::path> PicturesFromUserDirs(const std::string& contents, const std::string& home) {
    std::optional<fs::path> found;
    std::istringstream lines(contents);
    for (std::string line; std::getline(lines, line);) {
        // An unusable later line leaves the earlier find in place.
        if (auto folder = PicturesLine(line, home)) found = std::move(folder);
    }
    return found;
}

}  // namespace

bool DefaultPictureFolder(const EnvironmentLookup& environment, const FileReader& readFile,
                          fs::path& folder, std::string& error) {
    // Unset and empty variables look the same from here on.
    const auto get = [&environment](const std::string& name) {
        return environment(name).value_or(std::string());
    };
    const std::string pictures = get("XDG_PICTURES_DIR");
    if (IsAbsolute(pictures)) {
        folder = fs::path(pictures) / "crown";
        return true;
    }
    const std::string home = get("HOME");
    const std::string config = get("XDG_CONFIG_HOME");
    fs::path userDirs;
    if (IsAbsolute(config)) {
        userDirs = fs::path(config) / "user-dirs.dirs";
    } else if (!home.empty()) {
        userDirs = fs::path(home) / ".config" / "user-dirs.dirs";
    }
    // The path stays empty when neither variable helps. A file that cannot be read, or has no
    // usable line, falls through to the home folder's Pictures.
    if (!userDirs.empty()) {
        if (const auto contents = readFile(userDirs)) {
            if (auto named = PicturesFromUserDirs(*contents, home)) {
                folder = *named / "crown";
                return true;
            }
        }
    }
    // Checked this late because the sources above can name an absolute folder without HOME.
    if (home.empty()) {
        error = "no folder for pictures: HOME is not set";
        return false;
    }
    folder = fs::path(home) / "Pictures" / "crown";
    return true;
}

bool DefaultPictureFolder(fs::path& folder, std::string& error) {
    const EnvironmentLookup environment = [](const std::string& name) {
        const char* value = std::getenv(name.c_str());
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    const FileReader readFile = [](const fs::path& file) -> std::optional<std::string> {
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream contents;
        contents << in.rdbuf();
        return contents.str();
    };
    return DefaultPictureFolder(environment, readFile, folder, error);
}

bool StartPicture(const fs::path& folder, OutputFile& file, std::string& error) {
    std::error_code code;
    fs::create_directories(folder, code);
    // Catches a path that exists but is no folder when the creation itself reported nothing. If
    // the check fails with its own error, that error is kept for the message.
    if (!code && !fs::is_directory(folder, code) && !code) {
        code = std::make_error_code(std::errc::not_a_directory);
    }
    if (code) {
        error = "cannot make the folder " + folder.string() + ": " + code.message();
        return false;
    }
    return file.OpenInFolder(folder.string(), error);
}

bool PlacePicture(OutputFile& file, const fs::path& folder, const std::tm& when, fs::path& picture,
                  std::string& error) {
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y-%m-%d-%H%M%S", &when);
    // A taken name leaves the file open, so the same finished picture is offered under the next
    // counter: with -1 and -2 present, it becomes -3. On other failures CommitAsNew has already
    // abandoned the file and set the message.
    for (int counter = 1; counter <= MostPicturesPerSecond; ++counter) {
        fs::path candidate =
            folder / ("crown-" + std::string(stamp) + "-" + std::to_string(counter) + ".png");
        bool taken = false;
        if (file.CommitAsNew(candidate.string(), taken, error)) {
            picture = std::move(candidate);
            return true;
        }
        if (!taken) return false;
    }
    // Every name was taken, so the file is still open and has to be dropped here.
    file.Abandon();
    error = "cannot write in the folder " + folder.string() + ": " + std::strerror(EEXIST);
    return false;
}

bool PlacePicture(OutputFile& file, const fs::path& folder, fs::path& picture, std::string& error) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return PlacePicture(file, folder, local, picture, error);
}
