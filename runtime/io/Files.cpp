/*
 * Reads, writes, moves and deletes files and folders, reporting failure through return values
 * instead of throwing filesystem errors. Both write functions share one path: the bytes go to a
 * fresh sibling file, which is then renamed over the destination. Deletion of a tree passes a
 * containment check first, on paths whose links have been resolved. Random suffixes behind fixed
 * marks name temporaries and set-aside items, so leftovers can later be recognised by name alone.
 */
#include "runtime/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>

namespace rt::io {

namespace {

// Reads errno, so it has to run before any cleanup call such as close or unlink, which may
// overwrite it.
std::string errnoText(const char* what, const fs::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

const std::string kTemporaryMark = ".tmp-";
const std::string kSetAsideMark = ".old-";
// Shared by uniqueSuffix and endsInMark: after a change here, leftovers named with the old length
// are no longer recognised.
constexpr std::size_t kSuffixLength = 10;

std::string uniqueSuffix() {
    // One generator per thread, so concurrent callers need no lock.
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string s;
    for (std::size_t i = 0; i < kSuffixLength; ++i) s += digits[rng() % 36];
    return s;
}

std::string writeFileVia(const fs::path& path, std::string_view bytes, bool sync) {
    std::error_code ec;
    // The error is not looked at here: if the folder could not be made, the open below fails and
    // reports it.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path temp = temporaryPathBeside(path);
    // O_EXCL makes the open fail when the name is already taken, so another writer's file is never
    // truncated.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errnoText("cannot create", temp);
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::string err = errnoText("cannot write", temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return err;
        }
        // write may take fewer bytes than offered: with 10 left and 4 taken, the next round offers
        // the remaining 6.
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Flushing must come before the rename, or a power cut could leave the final name on data that
    // never reached the disk.
    if (sync && ::fsync(fd) != 0) {
        std::string err = errnoText("cannot flush", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return err;
    }
    if (::close(fd) != 0) {
        std::string err = errnoText("cannot close", temp);
        ::unlink(temp.c_str());
        return err;
    }
    // The temporary lies in the destination's own folder, which lets rename swap it in as one
    // step.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string err = errnoText("cannot replace", path);
        ::unlink(temp.c_str());
        return err;
    }
    return {};
}

// Without a trailing separator: "/a/b/" and "/a/b" name the same folder.
fs::path withoutTrailingSeparator(fs::path p) {
    while (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
    return p;
}

// Gives an empty path when no absolute form can be had; isStrictlyInside treats that as not
// inside.
fs::path resolved(const fs::path& p) {
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    if (ec) return {};
    // weakly_canonical resolves links in the part that exists and normalises the rest.
    fs::path canon = fs::weakly_canonical(abs, ec);
    return withoutTrailingSeparator(ec ? abs.lexically_normal() : canon.lexically_normal());
}

// Where a path lies with every link before its last part resolved. The last part may itself be a
// link: what counts is where the link sits, not where it points, since deleting it removes the link.
fs::path placeOf(const fs::path& path) {
    // A path ending in a separator, "." or ".." has no last name of its own to keep, so it is
    // resolved whole.
    fs::path p = path.filename().empty() || path.filename() == "." || path.filename() == ".."
                     ? resolved(path)
                     : resolved(path.parent_path()) / path.filename();
    return withoutTrailingSeparator(p.lexically_normal());
}

}  // namespace

std::optional<std::string> readFile(const fs::path& path) {
    // A folder opens as a stream on Linux and reports a size near the end of the address space.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data;
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    // An empty file skips the read and gives an empty string, which callers can tell from the
    // nothing of a failure.
    if (size > 0) {
        data.resize(static_cast<size_t>(size));
        in.seekg(0);
        in.read(data.data(), size);
        if (!in) return std::nullopt;
    }
    return data;
}

std::string writeFileAtomically(const fs::path& path, std::string_view bytes) {
    return writeFileVia(path, bytes, true);
}

std::string writeFileReplacing(const fs::path& path, std::string_view bytes) {
    return writeFileVia(path, bytes, false);
}

bool exists(const fs::path& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link counts as existing.
    return fs::exists(fs::symlink_status(path, ec));
}

bool isFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool makeFolders(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that was already there, so the answer comes
    // from looking afterwards.
    return fs::is_directory(path, ec);
}

bool isStrictlyInside(const fs::path& path, const fs::path& root) {
    if (root.empty() || path.empty()) return false;
    fs::path r = resolved(root);
    fs::path p = placeOf(path);
    if (r.empty() || p.empty() || r == r.root_path()) return false;
    // Compares whole path parts, not characters: for root /data, /data2/x becomes ../../data2/x
    // without links only if climbing is needed, and a first part of ".." means outside.
    auto rel = p.lexically_relative(r);
    if (rel.empty() || rel == ".") return false;
    auto first = *rel.begin();
    return first != ".." && !rel.is_absolute();
}

std::string removeTreeInside(const fs::path& path, const fs::path& root) {
    if (root.empty()) return "refusing to delete " + path.string() + ": no root folder given";
    if (!isStrictlyInside(path, root))
        return "refusing to delete " + path.string() + ": not inside " + root.string();
    std::error_code ec;
    // Deletes the same resolved place that the check judged, so a link as last part is removed and
    // its destination stays.
    fs::path target = placeOf(path);
    if (!fs::exists(fs::symlink_status(target, ec))) return {};
    // remove_all does not follow links inside the tree; it deletes the links themselves.
    fs::remove_all(target, ec);
    if (ec) return "cannot delete " + path.string() + ": " + ec.message();
    return {};
}

bool removeFile(const fs::path& path) {
    std::error_code ec;
    auto st = fs::symlink_status(path, ec);
    if (!fs::exists(st)) return true;
    if (fs::is_directory(st)) return false;
    return fs::remove(path, ec) && !ec;
}

std::string replaceWith(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    fs::path aside;
    if (fs::exists(fs::symlink_status(target, ec))) {
        aside = target;
        aside += kSetAsideMark + uniqueSuffix();
        fs::rename(target, aside, ec);
        if (ec) return "cannot move " + target.string() + " aside: " + ec.message();
    }
    fs::rename(source, target, ec);
    if (ec) {
        std::string err = "cannot move " + source.string() + " to " + target.string() + ": " + ec.message();
        // Puts the old target back; the message is built beforehand because this call overwrites
        // ec.
        if (!aside.empty()) fs::rename(aside, target, ec);
        return err;
    }
    if (!aside.empty()) fs::remove_all(aside, ec);
    return {};
}


fs::path temporaryPathBeside(const fs::path& path) {
    fs::path temp = path;
    temp += kTemporaryMark + uniqueSuffix();
    return temp;
}

namespace {
bool endsInMark(const std::string& name, const std::string& mark) {
    auto at = name.rfind(mark);
    // For "data.xml.tmp-" plus ten characters the mark is at 8 and the size is 8 + 5 + 10 = 23. A
    // name that starts with the mark is refused.
    return at != std::string::npos && at > 0 && name.size() == at + mark.size() + kSuffixLength;
}
}  // namespace

bool isTemporaryName(const std::string& name) { return endsInMark(name, kTemporaryMark); }

bool isSetAsideName(const std::string& name) { return endsInMark(name, kSetAsideMark); }

std::optional<fs::path> makeTemporaryFolder(const fs::path& parent, std::string_view prefix) {
    if (!makeFolders(parent)) return std::nullopt;
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path p = parent / (std::string(prefix) + uniqueSuffix());
        if (::mkdir(p.c_str(), 0755) == 0) return p;
        // Only a name collision is worth another suffix; other errors would recur.
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

std::string fileUrlOf(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    const std::string text = (ec ? path : absolute).lexically_normal().string();
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    // Unsigned, since a negative char would break isalnum and the hex index; byte 0xC3 becomes
    // %C3.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

}  // namespace rt::io
