#include "platform/reflect/codec.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/reflect/reflect.h"

namespace pw::codec {

// isspace of the "C" locale the game runs in, without a call per character.
static bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

static std::string_view trim(std::string_view t) {
    while (!t.empty() && isSpace(t.front())) t.remove_prefix(1);
    while (!t.empty() && isSpace(t.back())) t.remove_suffix(1);
    return t;
}

bool parseNumber(std::string_view text, double& out) {
    text = trim(text);
    if (text.empty() || text.size() > 64) return false;
    // Plain decimals (nearly all) without a copy or the C library's parser; both
    // round to the nearest double, so the value is the same. A leading '+', hex,
    // or a value out of range take strtod below, as before.
    const auto [read, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec == std::errc() && read == text.data() + text.size()) return std::isfinite(out);
    std::string s(text);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // No inf or nan: a document number is a place, a size or a time.
    return end == s.c_str() + s.size() && std::isfinite(out);
}

bool parseFloats(std::string_view text, float* out, int count) {
    int n = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (isSpace(text[i]) || text[i] == ',')) ++i;
        if (i >= text.size()) break;
        std::size_t j = i;
        while (j < text.size() && !isSpace(text[j]) && text[j] != ',') ++j;
        double d;
        // A double past the float range would turn into an infinity.
        if (n >= count || !parseNumber(text.substr(i, j - i), d) || !std::isfinite(static_cast<float>(d)))
            return false;
        out[n++] = static_cast<float>(d);
        i = j;
    }
    return n == count;
}

bool parseColor(std::string_view text, glm::vec4& out) {
    text = trim(text);
    if (text.empty() || text.front() != '#') return false;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t k = 0; k < text.size() / 2; ++k) {
        const std::string part(text.substr(k * 2, 2));
        char* end = nullptr;
        v[k] = static_cast<unsigned>(std::strtoul(part.c_str(), &end, 16));
        if (end != part.c_str() + 2) return false;
    }
    out = glm::vec4(v[0], v[1], v[2], v[3]) / 255.0f;
    return true;
}

std::vector<std::string_view> splitList(std::string_view text) {
    std::vector<std::string_view> out;
    if (trim(text).empty()) return out;
    std::size_t start = 0;
    while (true) {
        const auto semi = text.find(';', start);
        out.push_back(
            trim(text.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start)));
        if (semi == std::string_view::npos) break;
        start = semi + 1;
    }
    return out;
}

}  // namespace pw::codec
