/*
 * Wraps pugixml so that callers handle plain strings and small views. Document::parse() loads the
 * text into a tree behind impl_, root() gives the first view, and child() and children() lead on
 * from there. A Node is just a pointer into that tree, so it must not be used once its Document is
 * destroyed or assigned over.
 */
#include "runtime/io/Xml.h"

#include <pugixml.hpp>

namespace rt::xml {

namespace {
pugi::xml_node nodeOf(const void* handle) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(handle)));
}
std::string str(std::string_view s) { return std::string(s); }
}  // namespace

std::string Node::name() const { return handle_ ? nodeOf(handle_).name() : ""; }

std::string Node::text() const {
    if (!handle_) return "";
    // Nested text is not gathered: for an element holding "x", a child element and then "z", the
    // result is "x".
    for (auto c : nodeOf(handle_).children())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) return c.value();
    return "";
}

std::string Node::attribute(std::string_view name, std::string_view fallback) const {
    if (!handle_) return str(fallback);
    // pugixml needs a zero-terminated name, which a string_view does not promise, hence the copy.
    auto a = nodeOf(handle_).attribute(str(name).c_str());
    // An attribute that is present but empty gives "", not the fallback.
    return a ? std::string(a.value()) : str(fallback);
}

bool Node::hasAttribute(std::string_view name) const {
    return handle_ && nodeOf(handle_).attribute(str(name).c_str());
}

Node Node::child(std::string_view name) const {
    if (!handle_) return {};
    auto c = nodeOf(handle_).child(str(name).c_str());
    return c ? Node(c.internal_object()) : Node();
}

std::vector<Node> Node::children(std::string_view name) const {
    std::vector<Node> out;
    if (!handle_) return out;
    const std::string wanted(name);  // must outlive the loop: the range keeps a pointer to it
    for (auto c : nodeOf(handle_).children(wanted.c_str())) out.push_back(Node(c.internal_object()));
    return out;
}

std::vector<Node> Node::children() const {
    std::vector<Node> out;
    if (!handle_) return out;
    for (auto c : nodeOf(handle_).children())
        if (c.type() == pugi::node_element) out.push_back(Node(c.internal_object()));
    return out;
}

struct Document::Impl {
    pugi::xml_document doc;
};

Document::Document() : impl_(std::make_unique<Impl>()) {}
// These stand here because unique_ptr can delete an Impl only where its type is complete.
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

Document Document::parse(std::string_view text) {
    Document d;
    auto result = d.impl_->doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        d.error_ = std::string(result.description()) + " at byte " + std::to_string(result.offset);
        // A failed load can leave the elements read so far in the tree; the reset makes root()
        // empty.
        d.impl_->doc.reset();
    } else if (!d.impl_->doc.document_element()) {
        d.error_ = "no root element";
    }
    return d;
}

Node Document::root() const {
    auto r = impl_->doc.document_element();
    return r ? Node(r.internal_object()) : Node();
}

std::string escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Takes raw text: an ampersand that already starts "&amp;" is escaped once more, to
    // "&amp;amp;".
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default:
                // Control characters other than tab and line breaks are not allowed in XML 1.0 at all.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
                // Bytes from 0x80 up arrive here unchanged, so UTF-8 sequences stay whole.
                out += c;
        }
    }
    return out;
}

}  // namespace rt::xml
