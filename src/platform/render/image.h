#pragma once
// Pixel images in memory and their PNG form.
#include <cstdint>
#include <string>
#include <vector>

namespace pw::render {

struct Image {
    int width = 0;
    int height = 0;
    int channels = 4;  // 3 RGB or 4 RGBA, rows from the top
    std::vector<std::uint8_t> pixels;
    bool empty() const { return width <= 0 || height <= 0; }
};

std::vector<std::uint8_t> encodePng(const Image& image);
bool decodePng(const std::vector<std::uint8_t>& bytes, Image& out, std::string& error);
bool loadPng(const std::string& path, Image& out, std::string& error);
// Writes the whole file or nothing under the final name (a temporary file is renamed).
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace pw::render
