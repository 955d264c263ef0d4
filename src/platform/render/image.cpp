/*
 * Decodes PNG data through libpng's simplified API, encodes it through stb, and writes byte
 * buffers to disk by way of a temporary file. decodePng and loadPng only begin a read from their
 * own source; finishRead checks that start, decodes and releases libpng's state on failure.
 */
#include "platform/render/image.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <png.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace pw::render {

namespace {

// libpng's reader decodes straight into the image's own pixels: an atlas page
// is held once while it is read, never twice.
bool finishRead(png_image& png, Image& out, std::string& error) {
    // The callers ignore the result of the begin call because libpng records it in png. It has to
    // be tested before width and height are used.
    if (PNG_IMAGE_FAILED(png)) {
        error = std::string("not a readable PNG image (") + png.message + ")";
        png_image_free(&png);
        return false;
    }
    // Bigger than any texture we could make of it: refused before the memory is asked for.
    constexpr png_uint_32 kMaxSide = 16384;
    if (png.width > kMaxSide || png.height > kMaxSide) {
        error = "PNG image too large (" + std::to_string(png.width) + "x" + std::to_string(png.height) + ")";
        png_image_free(&png);
        return false;
    }
    // Must be set before PNG_IMAGE_SIZE, which computes from it: at 4 bytes a pixel, 100x50 needs
    // 20000 bytes. Other colour types are converted to RGBA.
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        error = std::string("not a readable PNG image (") + png.message + ")";
        png_image_free(&png);
        return false;
    }
    out.width = static_cast<int>(png.width);
    out.height = static_cast<int>(png.height);
    out.channels = 4;
    // The output is touched only after a full decode, so a failed read leaves the caller's image
    // as it was.
    out.pixels = std::move(pixels);
    return true;
}

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* p = static_cast<std::uint8_t*>(data);
    // Appends rather than assigns, so the result is right however many pieces the encoder
    // delivers.
    out->insert(out->end(), p, p + size);
}
}  // namespace

std::vector<std::uint8_t> encodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    // Keeps the encoder from reading past the pixels: 2x2 with 3 channels needs 12 bytes. Callers
    // take the empty result as failure.
    if (image.empty() ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * image.channels)
        return out;
    stbi_write_png_to_func(appendBytes, &out, image.width, image.height, image.channels, image.pixels.data(),
                           image.width * image.channels);
    return out;
}

bool decodePng(const std::vector<std::uint8_t>& bytes, Image& out, std::string& error) {
    png_image png{};
    // libpng rejects the struct unless this is set and the rest starts zeroed.
    png.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&png, bytes.data(), bytes.size());
    return finishRead(png, out, error);
}

bool loadPng(const std::string& path, Image& out, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_stdio(&png, file);
    // The file has to stay open until this returns, since the rows are read from it here.
    const bool ok = finishRead(png, out, error);
    std::fclose(file);
    if (!ok) error = path + ": " + error;
    return ok;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    const std::string temp = path + ".part";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose flushes buffered data, so a full disk may show up only now; both results are checked
    // before the rename.
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    std::error_code ec;
    // Replaces an existing file of that name. The error_code form reports failure without
    // throwing.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace pw::render
