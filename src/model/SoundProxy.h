#pragma once
#include <memory>
#include <string>
#include <vector>

#include "model/modelComponents/SoundObject.h"
#include "runtime/mvc/Proxy.h"

namespace zz {

// The catalogue of the 81 sound effects and music tracks packaged with the app. Built at
// construction, loaded once by the view root (loadSounds), kept for the whole run.
class SoundProxy : public rt::Proxy {
public:
    static inline const std::string NAME = "SoundProxy";

    explicit SoundProxy(rt::Facade& facade);

    // Starts loading every entry at once; each reports on a later frame.
    void loadSounds();
    // The first entry with this id, or nullptr.
    SoundObject* getSoundById(const std::string& id) const;

    const std::vector<std::unique_ptr<SoundObject>>& entries() const { return entries_; }
    const std::string& soundsFolder() const { return soundsFolder_; }
    const std::string& musicFolder() const { return musicFolder_; }
    int loadedCount() const { return loadedCount_; }

    // Where a packaged file is on this machine: relative paths are taken from the working folder
    // when the file is there, else from the folder the app was built in.
    static std::string packagedPath(const std::string& path);

private:
    void handleSoundEvents(SoundObject& entry, SoundObject::LoadEvent event);

    std::string soundsFolder_ = "files/sounds/";
    std::string musicFolder_ = "files/music/";
    std::vector<std::unique_ptr<SoundObject>> entries_;
    int loadedCount_ = 0;
};

}  // namespace zz
