/*
 * Wraps pugixml so that callers hold only opaque handles. Document::parse first indexes where each
 * line begins and then builds the tree; a Node keeps a raw pointer into that tree plus its
 * Document, whose index turns pugixml's byte offsets into line numbers. Nodes, and the string
 * views they return, are therefore usable only while the Document lives and is not parsed again.
 */
#include "platform/xml/xml.h"

#include <algorithm>
#include <pugixml.hpp>

namespace pw::xml {

struct Document::Impl {
    pugi::xml_document doc;
    std::vector<std::size_t> lineStarts;  // byte offsets where each line begins
};

namespace {
pugi::xml_node nodeOf(const void* handle) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(handle)));
}
}  // namespace

std::string_view Node::name() const {
    return handle_ ? nodeOf(handle_).name() : std::string_view{};
}

Node Node::child(std::string_view name) const {
    if (!handle_) return {};
    for (pugi::xml_node c = nodeOf(handle_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && name == c.name()) return Node(c.internal_object(), doc_);
    return {};
}

std::vector<Node> Node::children(std::string_view name) const {
    std::vector<Node> out;
    if (!handle_) return out;
    for (pugi::xml_node c = nodeOf(handle_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && name == c.name())
            out.push_back(Node(c.internal_object(), doc_));
    return out;
}

std::optional<std::string_view> Node::attribute(std::string_view name) const {
    if (!handle_) return std::nullopt;
    // An attribute written as a="" yields an empty view, so callers can tell it from a missing
    // one, which yields nullopt.
    for (pugi::xml_attribute a = nodeOf(handle_).first_attribute(); a; a = a.next_attribute())
        if (name == a.name()) return std::string_view(a.value());
    return std::nullopt;
}

int Node::line() const {
    if (!handle_ || !doc_) return 0;
    return doc_->lineAt(nodeOf(handle_).offset_debug());
}

Document::Document() : impl_(std::make_unique<Impl>()) {}
Document::~Document() = default;

bool Document::parse(std::string_view text, ParseError* error) {
    impl_->lineStarts.assign(1, 0);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') impl_->lineStarts.push_back(i + 1);
    pugi::xml_parse_result r =
        impl_->doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r) {
        if (error) {
            error->line = lineAt(r.offset);
            // The clamp to 1 keeps the index at 0 when lineAt returns 0. For "a\nbc" and offset 3,
            // the line is 2, its start is 2 and the column is 2.
            auto start = impl_->lineStarts[static_cast<std::size_t>(std::max(error->line, 1) - 1)];
            error->column = static_cast<int>(r.offset - static_cast<std::ptrdiff_t>(start)) + 1;
            error->message = r.description();
        }
        return false;
    }
    if (!root()) {
        if (error) *error = ParseError{1, 1, "no root element"};
        return false;
    }
    return true;
}

Node Document::root() const {
    pugi::xml_node r = impl_->doc.document_element();
    return r ? Node(r.internal_object(), this) : Node{};
}

int Document::lineAt(std::ptrdiff_t offset) const {
    if (offset < 0) return 0;
    const auto& starts = impl_->lineStarts;
    // Counts the line starts at or before the offset, which is the 1-based line: with starts {0,
    // 2}, offset 1 gives 1 and offset 2 gives 2.
    auto it = std::upper_bound(starts.begin(), starts.end(), static_cast<std::size_t>(offset));
    return static_cast<int>(it - starts.begin());
}

}  // namespace pw::xml
