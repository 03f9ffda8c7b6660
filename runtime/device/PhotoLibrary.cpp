/*
 * Hands pictures to a storage backend and logs the outcome with the picture's size. The public add
 * call is shared, while the backend's store step decides what keeping means: a PNG under a free
 * name in a folder, or a copy in memory. The backend reports the place, or the reason for failure,
 * through a string that ends up in the log line.
 */
#include "runtime/device/PhotoLibrary.h"

#include <system_error>

#include "runtime/display/BitmapData.h"
#include "runtime/host/Log.h"

namespace rt {

bool PhotoLibrary::addBitmapData(const BitmapData& picture, const std::string& baseName) {
    std::string where;
    bool ok = store(picture, baseName, where);
    std::string size = std::to_string(picture.width()) + "x" + std::to_string(picture.height());
    if (ok)
        log_.write("photos", "added " + size + (where.empty() ? " (captured)" : " " + where));
    else
        log_.write("photos", "failed " + size + " " + where);
    return ok;
}

std::string photoFileName(const std::string& baseName, int attempt) {
    // Attempt 0 has no number and attempt 1 gives "-2", so the suffix counts the pictures of that
    // name.
    std::string base = baseName.empty() ? "picture" : baseName;
    return attempt == 0 ? base + ".png" : base + "-" + std::to_string(attempt + 1) + ".png";
}

namespace {

class PicturesFolder : public PhotoLibrary {
public:
    PicturesFolder(Log& log, std::filesystem::path folder) : PhotoLibrary(log), folder_(std::move(folder)) {}

protected:
    bool store(const BitmapData& picture, const std::string& baseName, std::string& where) override {
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        // This check, not the error code above, decides: a folder that already exists is fine,
        // while a plain file of that name is a failure.
        if (!std::filesystem::is_directory(folder_)) {
            where = "no pictures folder " + folder_.string();
            return false;
        }
        // The base name is the app's own, never outside input; keep it a plain file name all the same.
        std::string base = std::filesystem::path(baseName).filename().string();
        // Directory parts are already dropped: "a/b" becomes "b", and "a/" becomes empty, which
        // photoFileName turns into "picture". The last name tried ends in "-10000".
        for (int attempt = 0; attempt < 10000; ++attempt) {
            auto path = folder_ / photoFileName(base, attempt);
            if (std::filesystem::exists(path, ec)) continue;
            where = path.string();
            // The path is already in `where`, so a failed write is logged with the file it was
            // meant for.
            return picture.savePng(where);
        }
        where = "no free file name in " + folder_.string();
        return false;
    }

private:
    std::filesystem::path folder_;
};

class CapturedPhotos : public PhotoLibrary {
public:
    explicit CapturedPhotos(Log& log) : PhotoLibrary(log) {}

protected:
    bool store(const BitmapData& picture, const std::string&, std::string&) override {
        // A deep copy, so drawing into the caller's picture afterwards leaves the captured one as
        // it was.
        auto copy = std::make_shared<BitmapData>(picture.width(), picture.height(), picture.transparent());
        copy->copyPixels(picture, picture.rect(), {0, 0});
        captured_.push_back(std::move(copy));
        return true;
    }
};

}  // namespace

std::unique_ptr<PhotoLibrary> openPicturesFolder(Log& log, std::filesystem::path folder) {
    return std::make_unique<PicturesFolder>(log, std::move(folder));
}

std::unique_ptr<PhotoLibrary> openCapturedPhotos(Log& log) { return std::make_unique<CapturedPhotos>(log); }

}  // namespace rt
