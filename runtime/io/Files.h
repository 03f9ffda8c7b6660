#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt::io {

namespace fs = std::filesystem;

// Whole-file helpers. Failures come back as text so callers can report them as they stand.

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readFile(const fs::path& path);

// Writes to a temporary file beside `path`, flushes it to disk and renames it over `path`, so a
// reader sees the old content or the new, never half of either. Missing parent folders are made.
// Returns an empty string on success, otherwise what went wrong.
std::string writeFileAtomically(const fs::path& path, std::string_view bytes);

// Like writeFileAtomically but without the flush: for large files whose loss on power failure only
// costs a new download, not the user's data.
std::string writeFileReplacing(const fs::path& path, std::string_view bytes);

bool exists(const fs::path& path);
bool isFolder(const fs::path& path);
// Makes the folder and its parents; true when it exists afterwards.
bool makeFolders(const fs::path& path);

// True when `path`, once made absolute and normalised, lies strictly below `root` (never `root`
// itself). Symbolic links along the way are resolved, so a link cannot lead outside.
bool isStrictlyInside(const fs::path& path, const fs::path& root);

// Deletes `path` and everything below it, but only when it lies strictly inside the non-empty
// folder `root`; anything else is refused. A path that does not exist is no error.
// Returns an empty string on success, otherwise what went wrong.
std::string removeTreeInside(const fs::path& path, const fs::path& root);

// Deletes one file (not a folder); a file that does not exist is no error.
bool removeFile(const fs::path& path);

// Replaces `target` by `source` with a rename on the same volume: an existing `target` (file or
// folder) is first moved aside (as a name isSetAsideName knows) and deleted only once `source`
// stands in its place.
std::string replaceWith(const fs::path& source, const fs::path& target);

// The file:// URL of a local path, made absolute, with every byte but unreserved ones and '/'
// percent-encoded ("/a/b c.mp3" -> "file:///a/b%20c.mp3").
std::string fileUrlOf(const fs::path& path);

// A name beside `path` for a file on its way to becoming `path` ("data.xml" -> "data.xml.tmp-k3x9...").
// Such files are the app's own temporaries: one left after a crash is no one's.
fs::path temporaryPathBeside(const fs::path& path);
bool isTemporaryName(const std::string& name);
bool isSetAsideName(const std::string& name);

// A fresh, empty folder below `parent` whose name starts with `prefix`.
std::optional<fs::path> makeTemporaryFolder(const fs::path& parent, std::string_view prefix);

}  // namespace rt::io
