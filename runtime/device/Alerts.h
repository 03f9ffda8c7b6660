#pragma once
#include <deque>
#include <functional>
#include <cstdint>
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
//
// When the native box cannot be shown (the window system refuses it), the request goes to the
// fallback, where the app asks the same question in its own alert box; without a fallback it stays
// open. No button is ever chosen for the user.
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
    enum class Answer { First, Second, None, Unavailable };
    // Shows the request in the app's own box; `answer` (true: the first button) may be called once, later.
    using Fallback = std::function<void(const Request& request, std::function<void(bool first)> answer)>;

    Alerts(Log& log, FrameClock& clock);
    virtual ~Alerts();
    Alerts(const Alerts&) = delete;
    Alerts& operator=(const Alerts&) = delete;

    void show(Request request);
    void setFallback(Fallback fallback) { fallback_ = std::move(fallback); }
    // Alerts shown and not yet answered (queued ones included).
    std::size_t pending() const { return queue_.size() + (open_ ? 1 : 0); }

    // Host side: shows what was queued and delivers answers; called once a frame.
    void poll();

protected:
    // Shows the alert and gives its answer; None when the answer comes later through answerOpen(),
    // Unavailable when the box cannot be shown.
    virtual Answer present(const Request& request) = 0;
    // Answers the open alert (scripted backends with a delay).
    void answerOpen(Answer answer);
    // Called every poll while an alert is open without an answer.
    virtual void waitOpen() {}
    FrameClock& clock() const { return clock_; }

private:
    void deliver(Request& request, Answer answer);
    void handToFallback();

    Log& log_;
    FrameClock& clock_;
    Fallback fallback_;
    std::deque<Request> queue_;
    std::unique_ptr<Request> open_;
    std::uint64_t openSerial_ = 0;
    Answer fallbackAnswer_ = Answer::None;  // given in the app's box, delivered at the next poll
};

// Shows a modal message box and returns the button chosen (1 or 2), or 0 with `error` set when the
// box cannot be shown.
using MessageBoxFunction = std::function<int(const Alerts::Request& request, std::string& error)>;

// The native message box of the window system (SDL's unless another function is given); modal over
// the app's window.
std::unique_ptr<Alerts> openNativeAlerts(Log& log, FrameClock& clock, MessageBoxFunction showBox = {});

// Headless: each line of the script answers the next alert, "1" (first button) or "2" (second),
// optionally followed by a delay in ms of app time ("2 1500"), or makes it "fail" as a native box
// that cannot be shown; blank lines and "#" comments are skipped. When the script has no more lines,
// alerts stay open unanswered.
std::unique_ptr<Alerts> openScriptedAlerts(Log& log, FrameClock& clock, const std::string& scriptText);

// The answers a script gives, in order; throws std::invalid_argument naming the bad line.
struct ScriptedAnswer {
    int button = 1;  // 0: the box cannot be shown
    double delayMs = 0;
};
std::vector<ScriptedAnswer> parseAlertScript(const std::string& text);

}  // namespace rt
