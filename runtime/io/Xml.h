#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt::xml {

class Document;

// A read-only view of one element; a missing element is an empty node (every query on it is empty).
class Node {
public:
    Node() = default;

    explicit operator bool() const { return handle_ != nullptr; }
    std::string name() const;
    // The element's text: its first text or CDATA child, as written.
    std::string text() const;
    // The value of an attribute; `fallback` when the attribute is missing.
    std::string attribute(std::string_view name, std::string_view fallback = {}) const;
    bool hasAttribute(std::string_view name) const;

    Node child(std::string_view name) const;                  // the first child element of that name
    std::vector<Node> children(std::string_view name) const;  // all child elements of that name, in order
    std::vector<Node> children() const;                       // all child elements

private:
    friend class Document;
    explicit Node(const void* handle) : handle_(handle) {}
    const void* handle_ = nullptr;
};

// A parsed XML document. Parsing never throws; a malformed text gives an empty document with the reason.
class Document {
public:
    Document();
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    static Document parse(std::string_view text);

    bool ok() const { return error_.empty(); }
    // Why the text did not parse, with the byte offset; empty when it did.
    const std::string& error() const { return error_; }
    Node root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

// Escapes text for an element body or an attribute value in either quote style.
std::string escape(std::string_view text);

}  // namespace rt::xml
