/*
 * Turns a language's catalogue rows into file names and those into zip entries, in memory only;
 * writing the archive is left to the caller.
 */
#include "support/SpeechArchive.h"

#include "model/SpeechProxy.h"

namespace testsupport {

std::vector<std::string> speechRecordings(const std::string& language) {
    std::vector<std::string> names;
    for (const auto& row : zz::SpeechProxy::rowsForLanguage(language)) names.push_back(row.fileName);
    return names;
}

std::vector<ZipEntry> speechArchiveEntries(const std::string& language,
                                           const std::function<std::string(std::size_t)>& content) {
    std::vector<ZipEntry> entries{{"speech/", "", ZipEntry::Folder}};
    auto names = speechRecordings(language);
    // Called once per recording, so content(0) fills the file of the first row.
    for (std::size_t i = 0; i < names.size(); ++i) entries.push_back({"speech/" + names[i], content(i)});
    return entries;
}

}  // namespace testsupport
