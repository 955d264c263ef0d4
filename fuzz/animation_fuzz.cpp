// Feeds arbitrary animation documents to their parser: a document is read or
// refused with one "FILE:LINE:" sentence, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/anim/animation_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto doc = pw::anim::parseDocument(text, "fuzz", "fuzz.xml", error);
    if (!doc && error.rfind("fuzz.xml:", 0) != 0) __builtin_trap();
    return 0;
}
