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
        waitOpen();
        return;
    }
    while (!queue_.empty() && !open_) {
        Request request = std::move(queue_.front());
        queue_.pop_front();
        log_.write("alert", "shown \"" + request.title + "\"");
        Answer answer = present(request);
        if (answer == Answer::None) {
            open_ = std::make_unique<Request>(std::move(request));
            return;
        }
        deliver(request, answer);
    }
}

void Alerts::answerOpen(Answer answer) {
    if (!open_ || answer == Answer::None) return;
    auto request = std::move(open_);
    deliver(*request, answer);
}

void Alerts::deliver(Request& request, Answer answer) {
    const bool first = answer == Answer::First || request.secondButton.empty();
    log_.write("alert", std::string("answered ") + (first ? "1 " + request.firstButton : "2 " + request.secondButton));
    auto& fn = first ? request.onFirst : request.onSecond;
    if (fn) fn();
}

namespace {

class NativeAlerts : public Alerts {
public:
    using Alerts::Alerts;

protected:
    Answer present(const Request& r) override {
        std::vector<SDL_MessageBoxButtonData> buttons;
        buttons.push_back({SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, r.firstButton.c_str()});
        if (!r.secondButton.empty())
            buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, r.secondButton.c_str()});
        SDL_MessageBoxData data{};
        data.flags = SDL_MESSAGEBOX_INFORMATION;
        data.window = SDL_GL_GetCurrentWindow();
        data.title = r.title.c_str();
        data.message = r.message.c_str();
        data.numbuttons = static_cast<int>(buttons.size());
        data.buttons = buttons.data();
        int chosen = 1;
        // Modal: the frame loop waits here, outside any notification delivery.
        if (SDL_ShowMessageBox(&data, &chosen) != 0) chosen = 1;
        return chosen == 2 ? Answer::Second : Answer::First;
    }
};

class ScriptedAlerts : public Alerts {
public:
    ScriptedAlerts(Log& log, FrameClock& clock, std::vector<ScriptedAnswer> answers)
        : Alerts(log, clock), answers_(std::move(answers)) {}

protected:
    Answer present(const Request&) override {
        if (next_ >= answers_.size()) return Answer::None;
        const ScriptedAnswer& a = answers_[next_++];
        current_ = a.button == 2 ? Answer::Second : Answer::First;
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
        ++number;
        auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string button;
        if (!(words >> button)) continue;
        ScriptedAnswer a;
        if (button == "1" || button == "2") {
            a.button = button[0] - '0';
        } else {
            throw std::invalid_argument("alert script line " + std::to_string(number) + ": \"" + button +
                                        "\" is not 1 or 2");
        }
        std::string delay, extra;
        if (words >> delay) {
            try {
                std::size_t used = 0;
                a.delayMs = std::stod(delay, &used);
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

std::unique_ptr<Alerts> openNativeAlerts(Log& log, FrameClock& clock) {
    return std::make_unique<NativeAlerts>(log, clock);
}

std::unique_ptr<Alerts> openScriptedAlerts(Log& log, FrameClock& clock, const std::string& scriptText) {
    return std::make_unique<ScriptedAlerts>(log, clock, parseAlertScript(scriptText));
}

}  // namespace rt
