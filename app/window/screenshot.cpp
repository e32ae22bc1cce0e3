#include "app/window/screenshot.h"

#include <filesystem>
#include <system_error>

#include "app/headless/picture_folder.h"
#include "app/headless/png_file.h"

std::string SaveScreenshot(const Screen& screen, const std::string& folder, PictureScale scale) {
    std::filesystem::path where = folder;
    std::string error;
    if (folder.empty() && !DefaultPictureFolder(where, error)) {
        return "crown: no screenshot: " + error;
    }
    std::filesystem::path picture;
    if (!ClaimPictureName(where, picture, error)) return "crown: no screenshot: " + error;
    if (!WritePng(picture.string(), screen, error, scale)) {
        std::error_code ignored;
        std::filesystem::remove(picture, ignored);  // the name claimed, empty
        return "crown: no screenshot: " + error;
    }
    return "crown: screenshot " + picture.string();
}
