/*
 * Takes a screenshot through folder, file, encoding and placing in turn; the first step to fail
 * ends it and supplies the reason in the returned line.
 */
#include "app/window/screenshot.h"

#include <filesystem>

#include "app/headless/picture_folder.h"
#include "app/headless/png_file.h"

std::string SaveScreenshot(const Screen& screen, const std::string& folder, PictureScale scale) {
    std::filesystem::path where = folder;
    std::string error;
    if (folder.empty() && !DefaultPictureFolder(where, error)) {
        return "crown: no screenshot: " + error;
    }
    OutputFile file;
    if (!StartPicture(where, file, error)) return "crown: no screenshot: " + error;
    std::string failure;
    if (!EncodePng(file, screen, failure, scale)) return "crown: no screenshot: " + failure;
    std::filesystem::path picture;
    if (!PlacePicture(file, where, picture, error)) return "crown: no screenshot: " + error;
    // ScreenshotNotice looks for this exact beginning to tell a saved picture from a failure, so
    // change both together.
    return "crown: screenshot " + picture.string();
}
