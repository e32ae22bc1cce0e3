#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/headless/output_file.h"

// Where screenshots go and what they are called.

// An environment variable's value, nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
// A whole file's contents, nullopt when it cannot be read.
using FileReader = std::function<std::optional<std::string>(const std::filesystem::path& file)>;

// The desktop's pictures folder with "crown" under it: $XDG_PICTURES_DIR when it is an absolute
// path, else the XDG_PICTURES_DIR line of user-dirs.dirs in $XDG_CONFIG_HOME (or ~/.config),
// else ~/Pictures. False with a reason when there is no home folder to start from.
bool DefaultPictureFolder(const EnvironmentLookup& environment, const FileReader& readFile,
                          std::filesystem::path& folder, std::string& error);
// The same from this process's environment and files.
bool DefaultPictureFolder(std::filesystem::path& folder, std::string& error);

// Makes `folder` (with its parents) when needed and starts a picture in it, without a name until
// PlacePicture. False with the folder and the system's reason when the folder cannot be made or
// written in.
bool StartPicture(const std::filesystem::path& folder, OutputFile& file, std::string& error);
// Puts the finished picture into its folder as a screenshot taken at `when`:
// crown-YYYY-MM-DD-HHMMSS-N.png with the first counter N whose file does not exist. The name is
// taken by the link that puts the picture there, so no file is ever written over, two
// screenshots in one second get different names, and nothing is left when the picture is not
// finished. False with the reason when it cannot be written.
bool PlacePicture(OutputFile& file, const std::filesystem::path& folder, const std::tm& when,
                  std::filesystem::path& picture, std::string& error);
// The same at the current local time.
bool PlacePicture(OutputFile& file, const std::filesystem::path& folder,
                  std::filesystem::path& picture, std::string& error);
