/*
 * Checks an unpacked archive folder by kind and words the first fault it meets; an empty string
 * passes up through the helpers as "nothing wrong". Speech and videos have a checker each, and an
 * archive of unknown kind goes through the checker of each kind it shows signs of.
 */
#include "model/ArchiveContents.h"

#include "runtime/io/Files.h"

namespace zz {

namespace fs = std::filesystem;

namespace {

bool isPlainFile(const fs::path& path) {
    std::error_code ec;
    // The status is taken without following links, so a symbolic link never counts as a file,
    // whatever it points to; a failed lookup gives false too.
    return fs::is_regular_file(fs::symlink_status(path, ec));
}

bool isPlainFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(path, ec));
}

bool present(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string speechReason(const fs::path& unpacked, const std::vector<std::string>& speechFiles) {
    fs::path speech = unpacked / "speech";
    if (!isPlainFolder(speech)) return present(speech) ? "its \"speech\" is not a folder" : "it holds no \"speech\" folder";
    std::vector<std::string> missing;
    for (const auto& name : speechFiles)
        if (!isPlainFile(speech / name)) missing.push_back(name);
    if (missing.empty()) return {};
    // Only the first missing name is given: with 2 of 300 absent it reads "it lacks 2 of the 300
    // recordings, a.mp3 and more".
    std::string why = "it lacks " + std::to_string(missing.size()) + " of the " + std::to_string(speechFiles.size()) +
                      " recordings, " + missing.front();
    if (missing.size() > 1) why += " and more";
    return why;
}

std::string videosReason(const fs::path& unpacked) {
    for (const char* folder : {"intro", "help"}) {
        fs::path p = unpacked / folder;
        if (!isPlainFolder(p))
            return present(p) ? "its \"" + std::string(folder) + "\" is not a folder"
                              : "it holds no \"" + std::string(folder) + "\" folder";
    }
    return {};
}

}  // namespace

std::string unusableArchiveReason(const fs::path& unpacked, ArchiveKind kind, const std::vector<std::string>& speechFiles) {
    std::string why;
    if (kind == ArchiveKind::Speech) {
        why = speechReason(unpacked, speechFiles);
    } else if (kind == ArchiveKind::Videos) {
        why = videosReason(unpacked);
    } else {
        bool speech = present(unpacked / "speech");
        // One of the two folders is enough to count as videos, so an archive with "intro" alone is
        // then refused for its missing "help".
        bool videos = present(unpacked / "intro") || present(unpacked / "help");
        if (!speech && !videos) why = "it holds neither speech nor videos";
        if (why.empty() && speech) why = speechReason(unpacked, speechFiles);
        if (why.empty() && videos) why = videosReason(unpacked);
    }
    return why.empty() ? why : "the archive is of no use: " + why;
}

}  // namespace zz
