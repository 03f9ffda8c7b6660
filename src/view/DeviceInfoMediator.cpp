/*
 * Turns a device description into a list of "name: value" texts once, at construction, and puts
 * them as one wrapped text field into a hidden container. The list is built before fonts are
 * looked for, so it is filled even where no field can be made. A notification makes the container
 * visible, and nothing here hides it again.
 */
#include "view/DeviceInfoMediator.h"

#include "ApplicationFacade.h"
#include "runtime/Runtime.h"
#include "runtime/device/Device.h"
#include "runtime/text/TextField.h"

namespace zz {

namespace {

// The screen density is cut to a whole number, so 96.7 reads "screenDPI: 96". The two process rows
// follow the pointer size of this build, not the machine.
std::vector<std::string> capabilityLines(const rt::Device& d) {
    const std::string yes = "true", no = "false";
    const std::string resX = std::to_string(d.screenWidth), resY = std::to_string(d.screenHeight);
    // With an empty manufacturer the os and serverString rows say "Linux", while the manufacturer
    // row itself stays empty.
    std::string os = d.manufacturer.empty() ? "Linux" : d.manufacturer;
    // What this runtime offers on a desktop: sound and video through its own decoders, no printing,
    // no screen reader bridge, no broadcast.
    const std::pair<const char*, std::string> rows[] = {
        {"avHardwareDisable", no},
        {"hasAccessibility", no},
        {"hasAudio", yes},
        {"hasAudioEncoder", no},
        {"hasEmbeddedVideo", yes},
        {"hasIME", no},
        {"hasMP3", yes},
        {"hasPrinting", no},
        {"hasScreenBroadcast", no},
        {"hasScreenPlayback", no},
        {"hasStreamingAudio", yes},
        {"hasStreamingVideo", yes},
        {"hasTLS", yes},
        {"hasVideoEncoder", no},
        {"isDebugger", no},
        {"isEmbeddedInAcrobat", no},
        {"language", d.systemLanguage},
        {"localFileReadDisable", no},
        {"manufacturer", d.manufacturer},
        {"maxLevelIDC", "0"},
        {"os", os},
        {"pixelAspectRatio", "1"},
        {"playerType", d.playerType},
        {"screenColor", "color"},
        {"screenDPI", std::to_string(static_cast<int>(d.screenDpi))},
        {"screenResolutionX", resX},
        {"screenResolutionY", resY},
        {"serverString", "A=t&SA=t&SV=t&MP3=t&OS=" + os + "&L=" + d.systemLanguage + "&AR=1.0&R=" + resX + "x" + resY},
        {"touchscreenType", "none"},
        {"languages", d.systemLanguage},
        {"cpuArchitecture", d.cpuArchitecture},
        {"supports32BitProcesses", sizeof(void*) == 4 ? yes : no},
        {"supports64BitProcesses", sizeof(void*) == 8 ? yes : no},
        {"version", d.versionLabel},
    };
    // The lines keep the order of the table: its third row becomes "hasAudio: true".
    std::vector<std::string> lines;
    for (const auto& [name, value] : rows) lines.push_back(std::string(name) + ": " + value);
    return lines;
}

}  // namespace

DeviceInfoMediator::DeviceInfoMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {
    container_->setVisible(false);
    rt::Runtime& runtime = static_cast<ApplicationFacade&>(facade).runtime();
    // Without a device a default-built one supplies the values, so the list has the same rows
    // either way.
    lines_ = capabilityLines(runtime.device ? *runtime.device : rt::Device{});
    if (!runtime.fonts) return;
    auto field = std::make_shared<rt::TextField>(*runtime.fonts);
    field->setPosition(20, 100);
    field->setWidth(400);
    field->setHeight(600);
    field->setWordWrap(true);
    field->setAutoSize(rt::AutoSize::Left);
    std::string text;
    for (const auto& line : lines_) text += line + "\n";
    field->setText(text);
    container_->addChild(field);
}

std::vector<std::string> DeviceInfoMediator::listNotificationInterests() const {
    return {ApplicationFacade::SHOW_DEVICE_INFO_CMD};
}

// The name needs no check, as the interest list holds a single entry.
void DeviceInfoMediator::handleNotification(const rt::Notification&) { container_->setVisible(true); }

}  // namespace zz
