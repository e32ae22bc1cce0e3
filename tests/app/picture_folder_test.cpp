// Where screenshots go: the desktop's pictures folder as the user set it, and names that never
// take an existing file's place.
#include "app/headless/picture_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/run_fixture.h"

namespace {

namespace fs = std::filesystem;

// One case of the table below. The two maps stand in for the process's environment and for the
// disk, so a case's outcome depends on nothing of the machine it runs on. A name missing from
// `environment` counts as unset, which is not the same as a name set to an empty string.
struct FolderCase {
    const char* what;
    std::map<std::string, std::string> environment;
    std::map<std::string, std::string> files;
    const char* folder;  // empty: none can be named
};

const std::string Home = "/home/ann";
// The file the cases expect to be read when XDG_CONFIG_HOME is unset or relative. It spells out
// Home plus /.config, so a change to one needs the other changed too.
const std::string UserDirs = "/home/ann/.config/user-dirs.dirs";

TEST(PictureFolder, FollowsTheEnvironmentThenUserDirsThenHome) {
    // Each expected folder is the pictures folder with "crown" added: HOME=/home/ann and a
    // user-dirs value of "$HOME/Bilder" give /home/ann/Bilder/crown. A user-dirs line that can't
    // be used (relative, unclosed, commented out, or $HOME itself) is no error; the answer then
    // falls back to Pictures under the home folder.
    const std::vector<FolderCase> cases = {
        {"XDG_PICTURES_DIR first",
         {{"XDG_PICTURES_DIR", "/data/shots"}, {"HOME", Home}},
         {{UserDirs, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"}},
         "/data/shots/crown"},
        {"relative XDG_PICTURES_DIR ignored",
         {{"XDG_PICTURES_DIR", "shots"}, {"HOME", Home}},
         {{UserDirs, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"}},
         "/home/ann/Bilder/crown"},
        {"empty XDG_PICTURES_DIR ignored",
         {{"XDG_PICTURES_DIR", ""}, {"HOME", Home}},
         {},
         "/home/ann/Pictures/crown"},
        {"user-dirs under the home folder",
         {{"HOME", Home}},
         {{UserDirs,
           "# This file is written by xdg-user-dirs-update\n"
           "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
           "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
           "XDG_VIDEOS_DIR=\"$HOME/Videos\"\n"}},
         "/home/ann/Bilder/crown"},
        {"user-dirs under XDG_CONFIG_HOME",
         {{"HOME", Home}, {"XDG_CONFIG_HOME", "/etc/ann"}},
         {{"/etc/ann/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n"},
          {UserDirs, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"}},
         "/home/ann/Fotos/crown"},
        {"relative XDG_CONFIG_HOME ignored",
         {{"HOME", Home}, {"XDG_CONFIG_HOME", "etc"}},
         {{UserDirs, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"}},
         "/home/ann/Bilder/crown"},
        {"an absolute folder",
         {{"HOME", Home}},
         {{UserDirs, "XDG_PICTURES_DIR=\"/srv/pictures/ann\"\n"}},
         "/srv/pictures/ann/crown"},
        {"blanks around the line",
         {{"HOME", Home}},
         {{UserDirs, "  XDG_PICTURES_DIR = \"$HOME/Bilder\"  # mine\n"}},
         "/home/ann/Bilder/crown"},
        {"an escaped quote",
         {{"HOME", Home}},
         {{UserDirs, "XDG_PICTURES_DIR=\"$HOME/My \\\"Shots\\\"\"\n"}},
         "/home/ann/My \"Shots\"/crown"},
        {"the last line wins",
         {{"HOME", Home}},
         {{UserDirs, "XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n"}},
         "/home/ann/New/crown"},
        {"a commented line",
         {{"HOME", Home}},
         {{UserDirs, "# XDG_PICTURES_DIR=\"$HOME/Old\"\n"}},
         "/home/ann/Pictures/crown"},
        {"a relative value",
         {{"HOME", Home}},
         {{UserDirs, "XDG_PICTURES_DIR=\"Bilder\"\n"}},
         "/home/ann/Pictures/crown"},
        {"another variable",
         {{"HOME", Home}},
         {{UserDirs, "XDG_PICTURES_DIRS=\"$HOME/Bilder\"\n"}},
         "/home/ann/Pictures/crown"},
        {"the home folder itself means none",
         {{"HOME", Home}},
         {{UserDirs, "XDG_PICTURES_DIR=\"$HOME\"\n"}},
         "/home/ann/Pictures/crown"},
        {"an unclosed quote",
         {{"HOME", Home}},
         {{UserDirs, "XDG_PICTURES_DIR=\"$HOME/Bilder\n"}},
         "/home/ann/Pictures/crown"},
        {"no user-dirs file", {{"HOME", Home}}, {}, "/home/ann/Pictures/crown"},
        {"no home, an absolute user-dirs folder",
         {{"XDG_CONFIG_HOME", "/etc/ann"}},
         {{"/etc/ann/user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/pictures\"\n"}},
         "/srv/pictures/crown"},
        {"no home, a folder under it",
         {{"XDG_CONFIG_HOME", "/etc/ann"}},
         {{"/etc/ann/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"}},
         ""},
        {"nothing at all", {}, {}, ""},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Returns nullopt for an unset name and an empty string for one set to nothing, so that
        // the "empty XDG_PICTURES_DIR ignored" case really tests the second.
        const EnvironmentLookup environment =
            [&c](const std::string& name) -> std::optional<std::string> {
            const auto found = c.environment.find(name);
            if (found == c.environment.end()) return std::nullopt;
            return found->second;
        };
        // Finds a file by the exact text of its path. A path spelled another way, say with a
        // doubled slash, would look like a missing file and end in the fallback folder.
        const FileReader readFile = [&c](const fs::path& file) -> std::optional<std::string> {
            const auto found = c.files.find(file.string());
            if (found == c.files.end()) return std::nullopt;
            return found->second;
        };
        fs::path folder;
        std::string error;
        const bool found = DefaultPictureFolder(environment, readFile, folder, error);
        // With no home folder and no absolute folder to use instead, the call has to fail, and its
        // message has to name HOME, the variable the user can set to mend it.
        if (std::string(c.folder).empty()) {
            EXPECT_FALSE(found) << folder;
            EXPECT_NE(error.find("HOME"), std::string::npos) << error;
        } else {
            EXPECT_TRUE(found) << error;
            EXPECT_EQ(folder, fs::path(c.folder));
        }
    }
}

// Gives each test a folder path of its own and one fixed moment, so that picture names can be
// compared letter for letter.
class PictureNames : public ::testing::Test {
  protected:
    // This only names the folder and clears what an earlier run left there; it doesn't create it.
    // A test that needs the folder to exist makes it itself.
    void SetUp() override { dir = FreshTestFolder("crown-pictures"); }
    // Runs after a failed ASSERT as well, and removing a folder that was never made is no error.
    void TearDown() override { fs::remove_all(dir); }

    // 22 December 2026, 15:30:12.
    static std::tm When() {
        // The braces zero the fields not set below. tm_year counts from 1900 and tm_mon from 0, so
        // 2026 is stored as 126 and December as 11.
        std::tm when{};
        when.tm_year = 2026 - 1900;
        when.tm_mon = 11;
        when.tm_mday = 22;
        when.tm_hour = 15;
        when.tm_min = 30;
        when.tm_sec = 12;
        return when;
    }

    fs::path dir;
};

// Each picture started before the one before it is placed, as F12 pressed quickly does, in a
// folder that did not exist: nothing in the folder until a picture is placed.
TEST_F(PictureNames, CountUpPastTakenNamesInAFolderMadeOnDemand) {
    // Neither `dir` nor the two levels below it exist yet, so the first StartPicture has to make
    // them all.
    const fs::path folder = dir / "Pictures" / "crown";
    // All three share one second, so only the counter at the end tells them apart. It jumps from 2
    // to 4 because the loop puts a foreign file at 3 before the last picture.
    const std::vector<std::string> expected = {"crown-2026-12-22-153012-1.png",
                                               "crown-2026-12-22-153012-2.png",
                                               "crown-2026-12-22-153012-4.png"};
    for (size_t i = 0; i < expected.size(); ++i) {
        OutputFile file;
        std::string error;
        ASSERT_TRUE(StartPicture(folder, file, error)) << error;
        // Counts what is in the folder after the start and before the placing: 0, then 1, then 3,
        // which is two pictures plus the foreign file that `i > 1` adds. A started picture that
        // already showed under some name would make it one more.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}),
                  static_cast<long>(i) + (i > 1));
        // The text differs for each picture, so one placed over another would show.
        const std::string contents = "picture " + std::to_string(i);
        file.Write(contents.data(), contents.size());
        fs::path picture;
        ASSERT_TRUE(PlacePicture(file, folder, When(), picture, error)) << error;
        EXPECT_EQ(picture, folder / expected[i]);
        // Read while `file` is still alive: the bytes must be in the picture once PlacePicture
        // returns, not only after `file` is destroyed.
        std::ifstream placed(picture);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(placed), {}), contents);
        // A file someone else put there is skipped, not written over.
        if (i == 1) std::ofstream(folder / "crown-2026-12-22-153012-3.png") << "theirs";
    }
    // Looked at after the last picture, the one that had to pass number 3.
    std::ifstream theirs(folder / "crown-2026-12-22-153012-3.png");
    std::string contents;
    theirs >> contents;
    EXPECT_EQ(contents, "theirs");
}

TEST_F(PictureNames, AFolderThatCannotBeMadeGivesThePathAndTheReason) {
    // The fixture made no folder, and an ofstream can't create one for the plain file below.
    fs::create_directories(dir);
    const fs::path plainFile = dir / "plain";
    std::ofstream(plainFile) << "x";
    struct Case {
        const char* what;
        fs::path folder;
        const char* reason;
    };
    // The same reason is reached in two ways: first a parent of the folder is a regular file, then
    // the folder's own path is one.
    const std::vector<Case> cases = {
        {"under a file", plainFile / "crown", "Not a directory"},
        {"is a file", plainFile, "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OutputFile file;
        std::string error;
        EXPECT_FALSE(StartPicture(c.folder, file, error));
        // The message must hold the folder that was asked for, not just the parent that stood in
        // the way.
        EXPECT_NE(error.find(c.folder.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
