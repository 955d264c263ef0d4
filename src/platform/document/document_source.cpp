/*
 * Turns scene names and resource paths into XML files under the asset root, parses them, and lets
 * document::Builder make game objects from the trees. Parsed files stay in files_, keyed by path,
 * and are used again while modification time and size on disk still match. Errors travel back as
 * strings: load() describes trouble with the file or its XML, and the build methods pass on the
 * builder's message.
 */
#include "platform/document/document_source.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/document/builder.h"
#include "platform/document/parsed_file.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace pw {

namespace document {

int ParsedFile::lineOf(const pugi::xml_node& node) const {
    if (!node) return 1;
    auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(node.offset_debug(), 0));
    auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
    return static_cast<int>(it - lineStarts.begin());
}

std::string defaultAssetRoot() {
#ifdef PAWHOUSE_ASSET_DIR
    return PAWHOUSE_ASSET_DIR;
#else
    return "assets";
#endif
}

DocumentSource& install(World& world, const std::string& assetRoot) {
    auto source = std::make_unique<DocumentSource>(assetRoot.empty() ? defaultAssetRoot() : assetRoot);
    // Taken before the move: afterwards source is empty and the world owns the object, so the
    // reference lasts only as long as the world keeps it.
    DocumentSource& ref = *source;
    world.setContentSource(std::move(source));
    return ref;
}

bool isSafeName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '/') return false;
    std::size_t start = 0;
    // The bound includes name.size() so that a trailing slash is seen: for "a/" the second part
    // starts at 2, is empty, and the name is refused.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string_view part(name.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    // The cast matters where char is signed: bytes of UTF-8 letters would be negative and count as
    // control characters.
    for (char c : name)
        if (c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

}  // namespace document

namespace {

// Fills both outputs only for a regular file; on failure they are left unset. The time is in
// nanoseconds, so 2 s and 5 ns become 2000000005, and two saves within one second can still
// differ.
bool statFile(const std::string& path, long long& modified, long long& bytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    bytes = static_cast<long long>(st.st_size);
    return true;
}

}  // namespace

DocumentSource::DocumentSource(std::string assetRoot) : root_(std::move(assetRoot)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

// Defined here, where ParsedFile is complete; the header only declares it, and the unique_ptrs in
// files_ need the full type to delete it.
DocumentSource::~DocumentSource() = default;

std::string DocumentSource::scenePath(const std::string& name) const {
    return root_ + "/scenes/" + name + ".xml";
}

std::string DocumentSource::resourcePath(const std::string& path) const {
    return root_ + "/resources/" + path + ".xml";
}

bool DocumentSource::hasScene(const std::string& name) const {
    long long m, b;
    return document::isSafeName(name) && statFile(scenePath(name), m, b);
}

bool DocumentSource::hasResource(const std::string& path) const {
    long long m, b;
    return document::isSafeName(path) && statFile(resourcePath(path), m, b);
}

// The returned pointer belongs to files_ and lasts until a later load() of the same path finds the
// file changed and parses it successfully. Callers should not keep it across loads.
const document::ParsedFile* DocumentSource::load(const std::string& file, std::string& error) {
    long long modified = 0, bytes = 0;
    if (!statFile(file, modified, bytes)) {
        error = "there is no document " + file;
        return nullptr;
    }
    auto it = files_.find(file);
    if (it != files_.end() && it->second->modified == modified && it->second->bytes == bytes)
        return it->second.get();

    auto parsed = std::make_unique<document::ParsedFile>();
    parsed->path = file;
    parsed->modified = modified;
    parsed->bytes = bytes;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        error = "cannot read " + file;
        return nullptr;
    }
    parsed->text = text.str();
    parsed->lineStarts.push_back(0);
    for (std::size_t i = 0; i < parsed->text.size(); ++i)
        if (parsed->text[i] == '\n') parsed->lineStarts.push_back(i + 1);
    // load_buffer parses its own copy, so text stays as read, and the fixed encoding keeps offsets
    // in step with the bytes that lineStarts was counted from.
    pugi::xml_parse_result result = parsed->xml.load_buffer(parsed->text.data(), parsed->text.size(),
                                                            pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        auto line = std::upper_bound(parsed->lineStarts.begin(), parsed->lineStarts.end(),
                                     static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0))) -
                    parsed->lineStarts.begin();
        error =
            file + " line " + std::to_string(line) + ": not well-formed XML (" + result.description() + ")";
        return nullptr;
    }
    const document::ParsedFile* out = parsed.get();
    // Reached only after a successful parse: a broken edit returns an error and leaves the earlier
    // entry in place.
    files_[file] = std::move(parsed);
    return out;
}

bool DocumentSource::buildScene(World& world, const std::string& name,
                                std::vector<std::unique_ptr<GameObject>>& roots, std::string& error) {
    if (!document::isSafeName(name)) {
        error = "\"" + name + "\" is not a scene name";
        return false;
    }
    const document::ParsedFile* file = load(scenePath(name), error);
    if (!file) return false;
    document::Builder builder(world, *this, true);
    // Built into a local list, so roots is replaced only when both building and resolving succeed.
    std::vector<std::unique_ptr<GameObject>> built;
    if (!builder.buildScene(*file, built) || !builder.resolve()) {
        error = builder.error();
        return false;
    }
    roots = std::move(built);
    return true;
}

std::unique_ptr<GameObject> DocumentSource::buildResource(World& world, const std::string& path,
                                                          std::string& error) {
    document::Builder builder(world, *this, false);
    auto built = builder.buildResource(path);
    if (!built || !builder.resolve()) {
        error = builder.error();
        return nullptr;
    }
    return built;
}

}  // namespace pw
