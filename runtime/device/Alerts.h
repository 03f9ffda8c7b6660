#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class Log;
class FrameClock;

// The platform's own two-button message box. show() only queues the alert: it appears after the
// current notification delivery has returned (in the next frame's completions phase), never inside
// the caller, and the chosen button's callback runs on the app's thread there as well.
// Every alert and answer is written to the run log ("alert" lines).
class Alerts {
public:
    struct Request {
        std::string title;
        std::string message;
        std::string firstButton;
        std::string secondButton;  // empty: a single button
        std::function<void()> onFirst;
        std::function<void()> onSecond;
    };
    enum class Answer { First, Second, None };

    Alerts(Log& log, FrameClock& clock);
    virtual ~Alerts();
    Alerts(const Alerts&) = delete;
    Alerts& operator=(const Alerts&) = delete;

    void show(Request request);
    // Alerts shown and not yet answered (queued ones included).
    std::size_t pending() const { return queue_.size() + (open_ ? 1 : 0); }

    // Host side: shows what was queued and delivers answers; called once a frame.
    void poll();

protected:
    // Shows the alert and gives its answer; None when the answer comes later through answer().
    virtual Answer present(const Request& request) = 0;
    // Answers the open alert (scripted backends with a delay).
    void answerOpen(Answer answer);
    // Called every poll while an alert is open without an answer.
    virtual void waitOpen() {}
    FrameClock& clock() const { return clock_; }

private:
    void deliver(Request& request, Answer answer);

    Log& log_;
    FrameClock& clock_;
    std::deque<Request> queue_;
    std::unique_ptr<Request> open_;
};

// The native message box of the window system (SDL); modal over the app's window.
std::unique_ptr<Alerts> openNativeAlerts(Log& log, FrameClock& clock);

// Headless: each line of the script answers the next alert, "1" (first button) or "2" (second),
// optionally followed by a delay in ms of app time ("2 1500"); blank lines and "#" comments are
// skipped. When the script has no more lines, alerts stay open unanswered.
std::unique_ptr<Alerts> openScriptedAlerts(Log& log, FrameClock& clock, const std::string& scriptText);

// The answers a script gives, in order; throws std::invalid_argument naming the bad line.
struct ScriptedAnswer {
    int button = 1;
    double delayMs = 0;
};
std::vector<ScriptedAnswer> parseAlertScript(const std::string& text);

}  // namespace rt
