#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class Log;
class BitmapData;

// The user's photo library: pictures the app hands over for the user to keep. Each addition is
// written to the run log ("photos" lines).
class PhotoLibrary {
public:
    explicit PhotoLibrary(Log& log) : log_(log) {}
    virtual ~PhotoLibrary() = default;
    PhotoLibrary(const PhotoLibrary&) = delete;
    PhotoLibrary& operator=(const PhotoLibrary&) = delete;

    // Adds the picture; `baseName` starts the file name ("certificate"). False when it could not be kept.
    bool addBitmapData(const BitmapData& picture, const std::string& baseName = "picture");

    // Headless capture: copies of the pictures added so far, oldest first (empty for a real library).
    const std::vector<std::shared_ptr<BitmapData>>& captured() const { return captured_; }

protected:
    // Keeps the picture and says where it went (empty for a capture); false on failure.
    virtual bool store(const BitmapData& picture, const std::string& baseName, std::string& where) = 0;
    std::vector<std::shared_ptr<BitmapData>> captured_;

private:
    Log& log_;
};

// Writes each picture as a PNG into `folder` (the XDG pictures folder), making the folder when it
// is missing; a file name already taken gets a number.
std::unique_ptr<PhotoLibrary> openPicturesFolder(Log& log, std::filesystem::path folder);

// Headless: keeps copies of the pictures in memory (captured()) and writes nothing to disk.
std::unique_ptr<PhotoLibrary> openCapturedPhotos(Log& log);

// The file name the pictures folder gives the n-th try (0 first) of a picture: "certificate.png",
// "certificate-2.png", ...
std::string photoFileName(const std::string& baseName, int attempt);

}  // namespace rt
