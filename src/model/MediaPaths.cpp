/*
 * Builds the path or URL of intro, help and speech files. The three getters differ in folder and
 * in whether streaming is allowed, and mediaPath() does the rest. Language and streaming flag are
 * read at each call, so a path obtained earlier does not follow a later change.
 */
#include "ApplicationFacade.h"
#include "model/AssetDownloadProxy.h"
#include "model/ConfigurationProxy.h"

namespace zz {

namespace {

// Where a medium of kind `kind` ("intro", "help" or "speech") lies; the first rule that holds wins.
std::string mediaPath(const ConfigurationProxy& config, const std::string& kind, const std::string& name,
                      bool streamable) {
    // Language plays no part here: kind "help" and name "a.mp4" give "../assets/files/help/a.mp4".
    if (!config.isAirEnvironment()) return "../assets/files/" + kind + "/" + name;
    const std::string& language = config.currentLanguage().id;
    if (streamable && config.videoStreamingActive)
        return config.ASSETS_BASE_URL + "/" + AssetDownloadProxy::ASSETS_FOLDER + "_" + language + "/" + kind + "/" + name;
    auto* assets = config.facade().retrieveProxy<AssetDownloadProxy>(AssetDownloadProxy::NAME);
    // The old layout has no language folder; without the proxy the per-language layout below is
    // used.
    if (assets && assets->checkAssetsInOldFolderStructureAvailable()) return "/" + kind + "/" + name;
    return AssetDownloadProxy::ASSETS_FOLDER + "/" + AssetDownloadProxy::ASSETS_FOLDER + "_" + language + "/" + kind +
           "/" + name;
}

}  // namespace

std::string ConfigurationProxy::getIntroVideoPathForFileName(const std::string& name) const {
    return mediaPath(*this, AssetDownloadProxy::ASSETS_INTROS_FOLDER, name, true);
}

std::string ConfigurationProxy::getHelpVideoPathForFileName(const std::string& name) const {
    return mediaPath(*this, AssetDownloadProxy::ASSETS_HELP_FOLDER, name, true);
}

std::string ConfigurationProxy::getSpeechFilepathForFileName(const std::string& name) const {
    // Not streamable, so in the installed app speech comes from the device folder even while
    // videos are streamed.
    return mediaPath(*this, AssetDownloadProxy::ASSETS_SPEECH_FOLDER, name, false);
}

}  // namespace zz
