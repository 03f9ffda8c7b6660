#pragma once
#include <memory>
#include <string>
#include <vector>

#include "model/modelComponents/SoundObject.h"
#include "runtime/mvc/Proxy.h"

namespace zz {

// The speech catalogue of the current language: the recorded numbers, hours, time formulas, level lines
// and menu lines, each mapped from its speech id to its file in the language's downloaded "speech" folder.
// Empty until its first build; every build replaces the whole list and fixes each file's location.
class SpeechProxy : public rt::Proxy {
public:
    static inline const std::string NAME = "SpeechProxy";

    explicit SpeechProxy(rt::Facade& facade);

    // A new catalogue for the current language, replacing the old one; nothing is loaded yet. Entries of
    // the old list are dropped, and whatever they were loading or playing goes on by itself.
    void initSpeechObjects();
    // Starts loading every entry at once. Results are taken without a report; a failed entry stays.
    void loadSounds();
    // The first entry with this id, or nullptr (always before the first build).
    SoundObject* getSpeechById(const std::string& id) const;

    const std::vector<std::unique_ptr<SoundObject>>& entries() const { return entries_; }
    // Where a speech file of this name lies, as an entry built now would load it.
    std::string filePathForFileName(const std::string& fileName) const;

    // The catalogue rows of a language, in their order: speech id and file name.
    struct Row {
        std::string id;
        std::string fileName;
    };
    static std::vector<Row> rowsForLanguage(const std::string& languageId);

private:
    std::vector<std::unique_ptr<SoundObject>> entries_;
};

}  // namespace zz
