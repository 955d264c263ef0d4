/*
 * Derives two subkeys from one 32-byte install key and uses them to name rows by a keyed hash and
 * to encrypt their values with XChaCha20-Poly1305. The install key comes from a file through
 * loadOrCreateInstallKey, or is drawn at random by the default Cipher constructor. The digest of a
 * plain key is passed to both seal and open, so a blob opens under the digest it was sealed with
 * and no other. Inside the encryption a value travels as encode wrote it, and decode checks it
 * again on the way back. Libsodium has to be initialised before random bytes are drawn, hence the
 * calls to cryptoReady.
 */
#include "platform/store/store_crypto.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/log/log.h"

namespace pw::store {
namespace {

// The context is exactly eight bytes; the extra array element holds the terminator. Changing the
// text changes both subkeys, and existing digests and blobs then stop matching.
constexpr char kContext[crypto_kdf_CONTEXTBYTES + 1] = "pwstore1";
constexpr std::size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTag = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// One type byte, then the payload. An Int is four bytes, lowest first: 258 becomes 'i', 2, 1, 0,
// 0. A string's length is not stored, since decode takes it from the size of the plaintext.
std::vector<std::uint8_t> encode(const Value& v) {
    std::vector<std::uint8_t> out;
    out.push_back(static_cast<std::uint8_t>(v.type));
    if (v.type == Value::Type::Int) {
        auto u = static_cast<std::uint32_t>(v.i);
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(u >> (8 * b)));
    } else {
        out.insert(out.end(), v.s.begin(), v.s.end());
    }
    return out;
}

// An Int must be exactly five bytes long, while a lone 's' is a valid empty string. Empty input,
// an unknown type byte or an Int of another length gives nothing.
std::optional<Value> decode(const std::uint8_t* p, std::size_t n) {
    if (n == 0) return std::nullopt;
    Value v;
    if (p[0] == 'i' && n == 5) {
        std::uint32_t u = 0;
        for (int b = 0; b < 4; ++b) u |= static_cast<std::uint32_t>(p[1 + b]) << (8 * b);
        v.type = Value::Type::Int;
        v.i = static_cast<int>(u);
        return v;
    }
    if (p[0] == 's') {
        v.type = Value::Type::String;
        v.s.assign(reinterpret_cast<const char*>(p + 1), n - 1);
        return v;
    }
    return std::nullopt;
}

// Syncing a file does not make its directory entry durable, so the directory is synced as well. A
// bare file name has an empty parent path, which stands for the current directory.
bool fsyncDir(const std::string& file) {
    auto dir = std::filesystem::path(file).parent_path();
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

// Writes the high half of each byte first, so 0xA3 becomes "a3" and the result has 64 characters.
std::string checksumHex(std::string_view text) {
    cryptoReady();
    std::uint8_t d[32];
    crypto_generichash(d, sizeof d, reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr,
                       0);
    std::string hex;
    for (std::uint8_t b : d) {
        hex += "0123456789abcdef"[b >> 4];
        hex += "0123456789abcdef"[b & 15];
    }
    return hex;
}

// sodium_init returns 0 the first time and 1 when already initialised, so just a negative result
// is a failure. The static runs it once and remembers the outcome, a failure included.
bool cryptoReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

Cipher::Cipher() {
    std::array<std::uint8_t, 32> key{};
    cryptoReady();
    randombytes_buf(key.data(), key.size());
    derive(key);
    // Only the derived subkeys are needed from here on. sodium_memzero is used because a plain
    // memset on a dying variable may be optimised away.
    sodium_memzero(key.data(), key.size());
}

Cipher::Cipher(const std::array<std::uint8_t, 32>& installKey) {
    cryptoReady();
    derive(installKey);
}

Cipher::~Cipher() {
    sodium_memzero(hashKey_.data(), hashKey_.size());
    sodium_memzero(aeadKey_.data(), aeadKey_.size());
}

// The subkey numbers 1 and 2 keep hashing and encryption on separate keys. They are part of the
// stored format: swapping them would make existing rows impossible to find or open.
void Cipher::derive(const std::array<std::uint8_t, 32>& installKey) {
    crypto_kdf_derive_from_key(hashKey_.data(), hashKey_.size(), 1, kContext, installKey.data());
    crypto_kdf_derive_from_key(aeadKey_.data(), aeadKey_.size(), 2, kContext, installKey.data());
}

// The result is the same each time for one install key, so a row can be looked up by it. Without
// hashKey_, names cannot be tested against digests by hashing guesses.
Digest Cipher::digest(std::string_view plainKey) const {
    Digest d{};
    crypto_generichash(d.data(), d.size(), reinterpret_cast<const unsigned char*>(plainKey.data()),
                       plainKey.size(), hashKey_.data(), hashKey_.size());
    return d;
}

// The blob is the nonce (24 bytes), the ciphertext and the tag (16 bytes), so an Int takes 24 + 5
// + 16 = 45 bytes. A new random nonce per call means that sealing the same value twice gives
// different blobs. The digest is authenticated as associated data but not stored in the blob, so
// the caller must supply it again to open.
std::vector<std::uint8_t> Cipher::seal(const Digest& digest, const Value& value) const {
    std::vector<std::uint8_t> plain = encode(value);
    std::vector<std::uint8_t> out(kNonce + plain.size() + kTag);
    randombytes_buf(out.data(), kNonce);
    unsigned long long len = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(out.data() + kNonce, &len, plain.data(), plain.size(),
                                               digest.data(), digest.size(), nullptr, out.data(),
                                               aeadKey_.data());
    sodium_memzero(plain.data(), plain.size());
    out.resize(kNonce + len);
    return out;
}

std::optional<Value> Cipher::open(const Digest& digest, const std::uint8_t* blob, std::size_t size) const {
    // Must come before the subtraction below, which would wrap round for a short blob. A blob of
    // exactly 40 bytes passes with an empty plaintext, which decode then refuses if it
    // authenticates.
    if (!blob || size < kNonce + kTag) return std::nullopt;
    std::vector<std::uint8_t> plain(size - kNonce - kTag);
    unsigned long long len = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &len, nullptr, blob + kNonce, size - kNonce,
                                                   digest.data(), digest.size(), blob, aeadKey_.data()) != 0)
        return std::nullopt;
    auto v = decode(plain.data(), static_cast<std::size_t>(len));
    sodium_memzero(plain.data(), plain.size());
    return v;
}

namespace {

// Reads a key file: 1 a key, 0 not a key (wrong size), -1 absent, -2 unreadable.
int readKeyFile(const std::string& path, std::array<std::uint8_t, 32>& key) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? -1 : -2;
    struct stat st {};
    ::fstat(fd, &st);
    // One byte more than a key, so that a longer file reads as 33 bytes and is refused instead of
    // being accepted for its first 32.
    std::uint8_t buf[33];
    ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    const bool ok = n == 32;
    if (ok) std::memcpy(key.data(), buf, 32);
    sodium_memzero(buf, sizeof buf);
    // 077 covers all group and other permission bits: mode 0640 leaves 040 and is tightened, 0600
    // leaves 0.
    if (ok && (st.st_mode & 077) != 0) {
        PW_WARN("profile store: the install key file %s was readable by others; restricting it to its owner",
                path.c_str());
        ::chmod(path.c_str(), 0600);
    }
    return ok ? 1 : 0;
}

}  // namespace

// The key argument is written only when the result is Loaded or Created. The detail text is not a
// sign of failure by itself: it is also set when a bad file was set aside and a new key was then
// made.
KeyFileState loadOrCreateInstallKey(const std::string& path, std::array<std::uint8_t, 32>& key,
                                    std::string& detail) {
    if (!cryptoReady()) {
        detail = "the cipher library did not initialise";
        return KeyFileState::Failed;
    }
    const int found = readKeyFile(path, key);
    if (found == 1) return KeyFileState::Loaded;
    if (found == -2) {
        detail = std::string("the install key file cannot be read: ") + std::strerror(errno);
        return KeyFileState::Failed;
    }
    if (found == 0) {
        std::error_code ec;
        const std::string aside = path + ".invalid";
        // If this rename fails, the bad file keeps its name, the link below reports EEXIST and the
        // second read refuses it, so the call ends in Failed without overwriting anything.
        std::filesystem::rename(path, aside, ec);
        detail = "the install key file was not a key; set aside as " + aside;
    }

    // Written whole under a name of our own, then linked into place: the link
    // fails if a key appeared meanwhile, and then that key is the one.
    std::array<std::uint8_t, 32> fresh{};
    randombytes_buf(fresh.data(), fresh.size());
    std::array<std::uint8_t, 8> tag{};
    randombytes_buf(tag.data(), tag.size());
    std::string tmp = path + ".new-";
    for (std::uint8_t b : tag) tmp += "0123456789abcdef"[b & 15];
    // O_EXCL refuses a name that already exists, and the eight random hex digits keep processes
    // that start together on separate temporary files.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        detail = std::string("the install key file cannot be created: ") + std::strerror(errno);
        return KeyFileState::Failed;
    }
    ::fchmod(fd, 0600);
    // The key is synced before it is linked, so that the final name does not lead to a partly
    // written key after a crash.
    bool ok =
        ::write(fd, fresh.data(), fresh.size()) == static_cast<ssize_t>(fresh.size()) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    const int linked = ok ? ::link(tmp.c_str(), path.c_str()) : -1;
    // Saved here because the unlink may overwrite errno. Removing the temporary name leaves the
    // key reachable through the linked one.
    const int linkErrno = errno;
    ::unlink(tmp.c_str());
    if (ok && linked != 0 && linkErrno == EEXIST && readKeyFile(path, key) == 1) {
        sodium_memzero(fresh.data(), fresh.size());
        return KeyFileState::Loaded;
    }
    if (!ok || linked != 0) {
        detail =
            std::string("the install key file cannot be written: ") + std::strerror(ok ? linkErrno : errno);
        sodium_memzero(fresh.data(), fresh.size());
        return KeyFileState::Failed;
    }
    key = fresh;
    sodium_memzero(fresh.data(), fresh.size());
    fsyncDir(path);
    return KeyFileState::Created;
}

}  // namespace pw::store
