#pragma once
#include <any>
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace rt {

// Demangled class name without its namespaces ("zz::GameSettings" -> "GameSettings").
std::string shortTypeName(const std::type_info& type);

namespace body_detail {

template <class T>
concept HasLogDescription = requires(const T& v) {
    { describeForLog(v) } -> std::convertible_to<std::string>;
};

std::string describeText(const std::string& text);
std::string describeNumber(double value);

template <class T>
std::string describeValue(const T& v) {
    if constexpr (HasLogDescription<T>) {
        return describeForLog(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return describeText(v);
    } else if constexpr (std::is_same_v<T, bool>) {
        return v ? "true" : "false";
    } else if constexpr (std::is_arithmetic_v<T>) {
        return describeNumber(static_cast<double>(v));
    } else if constexpr (requires { v.begin(); v.end(); typename T::value_type; }) {
        std::string out = "[";
        bool first = true;
        for (const auto& item : v) {
            if (!first) out += ',';
            first = false;
            out += describeValue(item);
        }
        return out + "]";
    } else {
        return shortTypeName(typeid(T));
    }
}

template <class T>
std::string describeAny(const std::any& value) {
    if constexpr (std::is_pointer_v<T>) {
        auto* p = std::any_cast<T>(value);
        return p ? describeValue(*p) : "null";
    } else if constexpr (requires(const T& s) { s.get(); typename T::element_type; }) {
        const auto& p = std::any_cast<const T&>(value);
        return p ? describeValue(*p) : "null";
    } else {
        return describeValue(std::any_cast<const T&>(value));
    }
}

}  // namespace body_detail

// The optional body of a notification. Shared records travel as pointers (or shared_ptr) so every
// hearer sees and may change the same object; texts, numbers, flags and small lists travel by value.
class Body {
public:
    Body() = default;
    Body(const char* text) : Body(std::string(text)) {}

    template <class T>
        requires(!std::is_same_v<std::decay_t<T>, Body> && !std::is_same_v<std::decay_t<T>, std::any> &&
                 !std::is_same_v<std::decay_t<T>, const char*> && !std::is_same_v<std::decay_t<T>, char*>)
    Body(T&& value) {
        using V = std::decay_t<T>;
        value_ = V(std::forward<T>(value));
        describe_ = &body_detail::describeAny<V>;
    }

    bool empty() const { return !value_.has_value(); }

    // The body as a T, whether it was sent as a T, a T* or a shared_ptr<T>; nullptr otherwise.
    template <class T>
    T* as() const {
        using M = std::remove_const_t<T>;
        if (auto* p = std::any_cast<M*>(&value_)) return *p;
        if (auto* p = std::any_cast<std::shared_ptr<M>>(&value_)) return p->get();
        if (auto* p = std::any_cast<M>(&value_)) return p;
        if constexpr (std::is_const_v<T>) {
            if (auto* p = std::any_cast<const M*>(&value_)) return *p;
        }
        return nullptr;
    }

    // Convenience readers for value bodies; the fallback when the body is of another type.
    std::string text(const std::string& fallback = {}) const;
    double number(double fallback = 0) const;
    bool flag(bool fallback = false) const;

    // A short description for the run log.
    std::string describe() const { return describe_ ? describe_(value_) : std::string(); }

    const std::any& raw() const { return value_; }

private:
    mutable std::any value_;
    std::string (*describe_)(const std::any&) = nullptr;
};

}  // namespace rt
