#pragma once
// The cipher side of the saved progress: the install key, the keyed digest
// that names a row, and the sealed value bound to that digest.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw::store {

using Digest = std::array<std::uint8_t, 32>;

// A plain key's hash that finds a std::string by any string type (a literal
// key costs no copy).
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

struct DigestHash {
    std::size_t operator()(const Digest& d) const {
        std::size_t h;
        static_assert(sizeof h <= sizeof(Digest));
        __builtin_memcpy(&h, d.data(), sizeof h);
        return h;
    }
};

// A typed stored value.
struct Value {
    enum class Type : std::uint8_t { Int = 'i', String = 's' } type = Type::Int;
    int i = 0;
    std::string s;
    bool operator==(const Value&) const = default;
};

class Cipher {
public:
    // A cipher with a fresh random install key (memory only).
    Cipher();
    explicit Cipher(const std::array<std::uint8_t, 32>& installKey);
    ~Cipher();
    Cipher(const Cipher&) = delete;
    Cipher& operator=(const Cipher&) = delete;

    Digest digest(std::string_view plainKey) const;
    std::vector<std::uint8_t> seal(const Digest& digest, const Value& value) const;
    // Nothing when the blob fails authentication for this digest or is malformed.
    std::optional<Value> open(const Digest& digest, const std::uint8_t* blob, std::size_t size) const;

private:
    void derive(const std::array<std::uint8_t, 32>& installKey);
    std::array<std::uint8_t, 32> hashKey_{};
    std::array<std::uint8_t, 32> aeadKey_{};
};

enum class KeyFileState { Loaded, Created, Failed };

// Reads the 32-byte install key, or creates it when the file does not exist:
// written whole under a name of its own (mode 0600), then linked into place,
// which never replaces a key another process put there first (that key is
// then read and used). A file of the wrong size is set aside and replaced.
// Never logs the key.
KeyFileState loadOrCreateInstallKey(const std::string& path, std::array<std::uint8_t, 32>& key,
                                    std::string& detail);

// A BLAKE2b-256 digest of some text, in lower-case hex (no key: a checksum
// that finds accidental damage, not a seal).
std::string checksumHex(std::string_view text);

// Makes sure the sodium library is initialised; false if it cannot be.
bool cryptoReady();

}  // namespace pw::store
