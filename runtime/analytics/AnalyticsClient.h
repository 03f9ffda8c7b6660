#pragma once
#include <cstdint>
#include <string>

namespace rt {

class Log;
class HttpClient;

// Where usage events go. Both are settings; with no collector nothing leaves the machine.
struct AnalyticsSettings {
    std::string collectorUrl;  // e.g. "https://collector.example/collect"; empty = events only in the run log
    std::string propertyId;    // the analytics property, of the form "XX-12345678-1"
};

// Sends usage events (category, action, label, value). Every event is written to the run log
// (category "track"); with a collector configured it is also sent there as one GET request whose
// query holds the event, through the polled HTTP client, so sending never holds a frame.
class AnalyticsClient {
public:
    AnalyticsClient(AnalyticsSettings settings, Log* log, HttpClient* http);

    void trackEvent(const std::string& category, const std::string& action, const std::string& label = {},
                    int value = 0);

    bool sendsToCollector() const { return !settings_.collectorUrl.empty() && http_ != nullptr; }
    const AnalyticsSettings& settings() const { return settings_; }
    // The request an event becomes (exposed for the log and for tests).
    std::string requestUrl(const std::string& category, const std::string& action, const std::string& label,
                           int value) const;

private:
    AnalyticsSettings settings_;
    Log* log_;
    HttpClient* http_;
    std::string clientId_;  // random for each run: events of one run belong together, runs do not
};

// Percent-encodes a query value (RFC 3986 unreserved characters stay as they are).
std::string urlEncode(const std::string& text);

}  // namespace rt
