#pragma once
// One document as read from disk, kept for repeated builds (a tile resource is
// instantiated many times).
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace pw::document {

struct ParsedFile {
    std::string path;
    std::string text;
    pugi::xml_document xml;
    long long modified = 0;
    long long bytes = 0;
    std::vector<std::size_t> lineStarts;

    int lineOf(const pugi::xml_node& node) const;
};

}  // namespace pw::document
