#pragma once
// The small XML reader the configuration needs: parse a document, first child
// by name, children by name, attribute by name, and the line a node sits on
// (so errors can point at the file).
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw::xml {

class Document;

class Node {
public:
    Node() = default;
    explicit operator bool() const { return handle_ != nullptr; }
    std::string_view name() const;
    // The first direct child element with this name (an empty node when none).
    Node child(std::string_view name) const;
    // The direct child elements with this name, in document order.
    std::vector<Node> children(std::string_view name) const;
    // The attribute's text, or nothing when the element has no such attribute.
    // Names are matched case-sensitively.
    std::optional<std::string_view> attribute(std::string_view name) const;
    // 1-based line of the element's start tag (0 when unknown).
    int line() const;

private:
    friend class Document;
    Node(const void* handle, const Document* doc) : handle_(handle), doc_(doc) {}
    const void* handle_ = nullptr;
    const Document* doc_ = nullptr;
};

struct ParseError {
    int line = 0;
    int column = 0;
    std::string message;
};

class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Parses the text; on failure returns false and fills error.
    bool parse(std::string_view text, ParseError* error = nullptr);
    // The root element (the first element child of the document).
    Node root() const;
    int lineAt(std::ptrdiff_t offset) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pw::xml
