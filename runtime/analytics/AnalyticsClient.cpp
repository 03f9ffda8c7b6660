/*
 * Turns a usage event into a log line and, where possible, a request. trackEvent() logs first,
 * stops there unless both a collector URL and an HTTP client exist, and then sends what
 * requestUrl() builds. The client id is drawn once in the constructor, so the URLs of one object
 * share the same cid.
 */
#include "runtime/analytics/AnalyticsClient.h"

#include <cstdio>
#include <random>

#include "runtime/host/Log.h"
#include "runtime/net/HttpClient.h"

namespace rt {

namespace {

// The text is 36 characters plus the terminator, which fits the 40-byte buffer. Or-ing 14 random
// bits with 0x8000 gives a fourth group from 8000 to bfff, the variant that goes with version 4.
std::string randomClientId() {
    std::random_device device;
    std::mt19937_64 engine(device());
    std::uniform_int_distribution<std::uint64_t> dist;
    std::uint64_t a = dist(engine), b = dist(engine);
    char buf[40];
    // A version 4 UUID.
    std::snprintf(buf, sizeof buf, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>(a & 0x0fff),
                  static_cast<unsigned>(((b >> 48) & 0x3fff) | 0x8000),
                  static_cast<unsigned long long>(b & 0xffffffffffffULL));
    return buf;
}

}  // namespace

std::string urlEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte: a space becomes %20 and a two-byte UTF-8 character becomes two escapes.
    // The byte must be unsigned, or values above 127 could give a negative index into hex.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

AnalyticsClient::AnalyticsClient(AnalyticsSettings settings, Log* log, HttpClient* http)
    : settings_(std::move(settings)), log_(log), http_(http), clientId_(randomClientId()) {}

std::string AnalyticsClient::requestUrl(const std::string& category, const std::string& action,
                                        const std::string& label, int value) const {
    std::string url = settings_.collectorUrl;
    // A collector URL that already has a query, such as one ending in ?k=1, is continued with an
    // ampersand.
    url += url.find('?') == std::string::npos ? '?' : '&';
    url += "v=1&tid=" + urlEncode(settings_.propertyId) + "&cid=" + clientId_ + "&t=event&ec=" +
           urlEncode(category) + "&ea=" + urlEncode(action) + "&el=" + urlEncode(label) +
           "&ev=" + std::to_string(value);
    return url;
}

void AnalyticsClient::trackEvent(const std::string& category, const std::string& action, const std::string& label,
                                 int value) {
    if (log_)
        log_->write("track", category + " " + action + " label=" + label + " value=" + std::to_string(value) +
                                 (sendsToCollector() ? " sent" : " local"));
    if (!sendsToCollector()) return;
    HttpHandlers handlers;
    // The handler captures copies of the log pointer and the action instead of this, so a late
    // reply does not need the client; the log must still exist then.
    Log* log = log_;
    std::string what = action;
    handlers.done = [log, what](HttpResult& result) {
        if (!result.ok && log) log->write("track", "delivery of " + what + " failed: " + result.error);
    };
    http_->get(requestUrl(category, action, label, value), HttpMode::Bytes, std::move(handlers));
}

}  // namespace rt
