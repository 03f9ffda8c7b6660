/*
 * Writes zip archives from lists of entries with libzip, cuts files to a length and lists what a
 * folder tree holds. Failures in writeZip are thrown as std::runtime_error, after the archive
 * handle has been discarded.
 */
#include "support/ZipFixtures.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {

namespace fs = std::filesystem;

void writeZip(const fs::path& path, const std::vector<ZipEntry>& entries) {
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) throw std::runtime_error("cannot create " + path.string());
    for (const auto& e : entries) {
        zip_int64_t index;
        if (e.kind == ZipEntry::Folder) {
            index = zip_dir_add(za, e.name.c_str(), ZIP_FL_ENC_RAW);
        } else {
            // libzip copies the buffer only at close, so each source owns a copy; an empty file needs
            // none (libzip would not free an empty buffer).
            void* copy = nullptr;
            if (!e.content.empty()) {
                copy = std::malloc(e.content.size());
                std::copy(e.content.begin(), e.content.end(), static_cast<char*>(copy));
            }
            // The last argument 1 makes libzip release the copy with free(), hence malloc above.
            zip_source_t* src = zip_source_buffer(za, copy, e.content.size(), copy ? 1 : 0);
            index = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE);
            // The archive takes over the source only when adding succeeds; after a failure it is
            // still ours to free.
            if (index < 0) zip_source_free(src);
        }
        if (index < 0) {
            // Copied before zip_discard, which frees the archive that owns the message.
            std::string msg = zip_strerror(za);
            zip_discard(za);
            throw std::runtime_error("cannot add " + e.name + ": " + msg);
        }
        // The Unix mode sits in the upper 16 bits of the attributes: S_IFLNK | 0777 is 0xA1FF,
        // stored as 0xA1FF0000. The entry's content is the link's target.
        if (e.kind == ZipEntry::Link)
            zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    // A failed zip_close leaves the handle open, so it still has to be discarded.
    if (zip_close(za) != 0) {
        std::string msg = zip_strerror(za);
        zip_discard(za);
        throw std::runtime_error("cannot write " + path.string() + ": " + msg);
    }
}

void truncateFile(const fs::path& path, std::uintmax_t keep) { fs::resize_file(path, keep); }

std::vector<std::string> listFiles(const fs::path& root) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::exists(root, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file() || it->is_symlink()) out.push_back(fs::relative(it->path(), root).generic_string());
    // Directory iteration has no fixed order; sorting makes lists comparable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace testsupport
