/*
 * Turns type names, texts and numbers into short log descriptions, and reads a notification body
 * as a plain value with a fallback.
 */
#include "runtime/mvc/Body.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rt {

std::string shortTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc, so it is released with free, which also
    // accepts null.
    std::free(demangled);
    // Drop namespaces but keep template arguments whole.
    size_t depth = 0, cut = 0;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        else if (name[i] == '>') --depth;
        else if (depth == 0 && name[i] == ':' && name[i + 1] == ':') cut = i + 2;
    }
    // The cut follows the last "::" outside angle brackets: "zz::Map<zz::Key>" becomes
    // "Map<zz::Key>".
    return name.substr(cut);
}

namespace body_detail {

std::string describeText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '"') out += "\\\"";
        else out += c;
    }
    return out + "\"";
}

std::string describeNumber(double value) {
    if (std::isnan(value)) return "NaN";
    char buf[32];
    // Fifteen digits keep 0.1 as "0.1", where seventeen would print 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

}  // namespace body_detail

std::string Body::text(const std::string& fallback) const {
    if (auto* s = as<std::string>()) return *s;
    return fallback;
}

// Tries these four types in turn; a bool or an unsigned body is not converted and gives the
// fallback.
double Body::number(double fallback) const {
    if (auto* d = as<double>()) return *d;
    if (auto* i = as<int>()) return *i;
    if (auto* l = as<long>()) return static_cast<double>(*l);
    if (auto* f = as<float>()) return *f;
    return fallback;
}

bool Body::flag(bool fallback) const {
    if (auto* b = as<bool>()) return *b;
    return fallback;
}

}  // namespace rt
