/*
 * Queues alerts, shows them one at a time and runs the callback of the chosen button. show only
 * appends; poll takes the front request, asks the backend's present for an answer, and either
 * delivers it or keeps the request in open_ until an answer arrives. While open_ is set nothing
 * further is shown. NativeAlerts blocks in a message box, and ScriptedAlerts takes its answers
 * from parsed text timed on the frame clock.
 */
#include "runtime/device/Alerts.h"

#include <SDL.h>

#include <sstream>
#include <stdexcept>

#include "runtime/animation/FrameClock.h"
#include "runtime/host/Log.h"

namespace rt {

Alerts::Alerts(Log& log, FrameClock& clock) : log_(log), clock_(clock) {}
Alerts::~Alerts() = default;

void Alerts::show(Request request) {
    log_.write("alert", "queued \"" + request.title + "\" [" + request.firstButton +
                            (request.secondButton.empty() ? "" : "|" + request.secondButton) + "]");
    queue_.push_back(std::move(request));
}

void Alerts::poll() {
    if (open_) {
        // An answer from the app's own box was only stored, so that its callback runs here and not
        // inside that box's handler.
        if (fallbackAnswer_ != Answer::None) {
            const Answer answer = fallbackAnswer_;
            fallbackAnswer_ = Answer::None;
            answerOpen(answer);
        } else {
            waitOpen();
        }
        if (open_) return;
    }
    // Alerts that a callback queues are picked up by this same loop, after the callback has
    // returned.
    while (!queue_.empty() && !open_) {
        Request request = std::move(queue_.front());
        queue_.pop_front();
        log_.write("alert", "shown \"" + request.title + "\"");
        Answer answer = present(request);
        if (answer == Answer::None || answer == Answer::Unavailable) {
            open_ = std::make_unique<Request>(std::move(request));
            // Has to change before handToFallback, which captures the new number.
            ++openSerial_;
            if (answer == Answer::Unavailable) handToFallback();
            return;
        }
        deliver(request, answer);
    }
}

void Alerts::handToFallback() {
    if (!fallback_) {
        log_.write("alert", "native box unavailable, left open");
        return;
    }
    log_.write("alert", "native box unavailable, asked in the app");
    // The serial ties the answer to this one alert: an answer for alert 3 is ignored once alert 4
    // is open. A second answer to the same alert is ignored while the first waits. The function
    // refers to this object, which must still exist when it is called.
    fallback_(*open_, [this, serial = openSerial_](bool first) {
        if (open_ && serial == openSerial_ && fallbackAnswer_ == Answer::None) fallbackAnswer_ = first ? Answer::First : Answer::Second;
    });
}

void Alerts::answerOpen(Answer answer) {
    if (!open_ || answer == Answer::None || answer == Answer::Unavailable) return;
    // Empties open_ first, so the callback already finds the alert gone from pending(). The local
    // keeps the request alive while its callback runs.
    auto request = std::move(open_);
    deliver(*request, answer);
}

void Alerts::deliver(Request& request, Answer answer) {
    // With a single button, any answer counts as the first.
    const bool first = answer == Answer::First || request.secondButton.empty();
    log_.write("alert", std::string("answered ") + (first ? "1 " + request.firstButton : "2 " + request.secondButton));
    auto& fn = first ? request.onFirst : request.onSecond;
    if (fn) fn();
}

namespace {

// The button and text pointers refer to strings inside r, which must stay unchanged until the box
// closes.
int showSdlMessageBox(const Alerts::Request& r, std::string& error) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    // Return picks button 1 and Escape picks button 2; these ids are also the values returned,
    // leaving 0 free for failure.
    buttons.push_back({SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, r.firstButton.c_str()});
    if (!r.secondButton.empty())
        buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, r.secondButton.c_str()});
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    // Makes the box modal over the window whose GL context is current on this thread; without one
    // it has no parent.
    data.window = SDL_GL_GetCurrentWindow();
    data.title = r.title.c_str();
    data.message = r.message.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    int chosen = -1;
    // Modal: the frame loop waits here, outside any notification delivery.
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        error = SDL_GetError();
        return 0;
    }
    // Closed without a button (the window manager's close): the escape answer, the second button.
    if (chosen != 1 && chosen != 2) chosen = r.secondButton.empty() ? 1 : 2;
    return chosen;
}

class NativeAlerts : public Alerts {
public:
    NativeAlerts(Log& log, FrameClock& clock, MessageBoxFunction showBox)
        : Alerts(log, clock), log_(log), showBox_(std::move(showBox)) {}

protected:
    // Blocks until the user answers, so it never gives None.
    Answer present(const Request& r) override {
        std::string error;
        const int chosen = showBox_(r, error);
        if (chosen == 0) {
            log_.write("alert", "native box failed: " + (error.empty() ? std::string("no reason given") : error));
            return Answer::Unavailable;
        }
        return chosen == 2 ? Answer::Second : Answer::First;
    }

private:
    Log& log_;
    MessageBoxFunction showBox_;
};

// Takes the next scripted answer each time an alert is shown, as long as there are any.
class ScriptedAlerts : public Alerts {
public:
    ScriptedAlerts(Log& log, FrameClock& clock, std::vector<ScriptedAnswer> answers)
        : Alerts(log, clock), answers_(std::move(answers)) {}

protected:
    Answer present(const Request&) override {
        if (next_ >= answers_.size()) return Answer::None;
        const ScriptedAnswer& a = answers_[next_++];
        // A "fail" line uses up its turn and sends the alert to the fallback.
        if (a.button == 0) return Answer::Unavailable;
        current_ = a.button == 2 ? Answer::Second : Answer::First;
        // The delay counts from when the alert is shown, not from when it was queued: 1500 ms on
        // an alert shown at 4000 is due at 5500.
        dueMs_ = clock().nowMs() + a.delayMs;
        if (a.delayMs <= 0) return current_;
        return Answer::None;
    }
    void waitOpen() override {
        if (current_ != Answer::None && clock().nowMs() >= dueMs_) {
            Answer a = current_;
            current_ = Answer::None;
            answerOpen(a);
        }
    }

private:
    std::vector<ScriptedAnswer> answers_;
    std::size_t next_ = 0;
    Answer current_ = Answer::None;
    double dueMs_ = 0;
};

}  // namespace

std::vector<ScriptedAnswer> parseAlertScript(const std::string& text) {
    std::vector<ScriptedAnswer> answers;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts blank and comment lines too, so that errors name the line as seen in the script.
        ++number;
        auto hash = line.find('#');
        // A comment may follow an answer: "2 1500 # later" is read as button 2 after 1500 ms.
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string button;
        if (!(words >> button)) continue;
        ScriptedAnswer a;
        if (button == "1" || button == "2") {
            a.button = button[0] - '0';
        } else if (button == "fail") {
            a.button = 0;
        } else {
            throw std::invalid_argument("alert script line " + std::to_string(number) + ": \"" + button +
                                        "\" is not 1 or 2");
        }
        std::string delay, extra;
        if (words >> delay) {
            try {
                std::size_t used = 0;
                a.delayMs = std::stod(delay, &used);
                // stod stops at the first character it cannot use, so "15x" would pass as 15
                // without the length check. This throw is caught just below and reworded with the
                // line number, like those of stod itself.
                if (used != delay.size() || a.delayMs < 0) throw std::invalid_argument(delay);
            } catch (const std::exception&) {
                throw std::invalid_argument("alert script line " + std::to_string(number) + ": bad delay \"" + delay +
                                            "\"");
            }
        }
        if (words >> extra)
            throw std::invalid_argument("alert script line " + std::to_string(number) + ": unexpected \"" + extra +
                                        "\"");
        answers.push_back(a);
    }
    return answers;
}

std::unique_ptr<Alerts> openNativeAlerts(Log& log, FrameClock& clock, MessageBoxFunction showBox) {
    // An empty function selects the SDL box.
    return std::make_unique<NativeAlerts>(log, clock, showBox ? std::move(showBox) : MessageBoxFunction(showSdlMessageBox));
}

std::unique_ptr<Alerts> openScriptedAlerts(Log& log, FrameClock& clock, const std::string& scriptText) {
    // The script is parsed in full here, so a bad line throws before any alert is shown.
    return std::make_unique<ScriptedAlerts>(log, clock, parseAlertScript(scriptText));
}

}  // namespace rt
