// The saved progress on disk: one SQLite file in WAL mode (synchronous=NORMAL,
// so a committed write survives a killed process), rows named by a keyed
// digest of the plain key and holding the sealed value. Everything is read
// into memory at open; every set commits before it returns. One copy of the
// game owns the folder (a lock file); any row that fails authentication is
// damage, and only a store that reads back whole is copied over a backup.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <string_view>
#include <unordered_map>

#include "platform/log/log.h"
#include "platform/store/profile_store.h"
#include "platform/store/store_crypto.h"

namespace pw {
namespace store {
std::unique_ptr<ProfileStore> memoryFallback(std::string notice, bool heldByAnotherCopy = false);
}

namespace {

namespace fs = std::filesystem;
using store::Digest;
using store::Value;

// What the store had to do, for logs and tests; the player's words are the game's.
constexpr const char* kRestoredNotice = "restored from the newest backup";
constexpr const char* kLostNotice = "unreadable; a new profile was started";
constexpr const char* kUnsavedNotice = "cannot be written; kept in memory only";
constexpr const char* kInUseNotice = "held by another copy of the game; kept in memory only";
constexpr int kBackups = 2;
constexpr int kAsideKept = 3;  // set-aside damaged copies of each kind
// The table as we create it; anything else under that name is not ours.
constexpr const char* kSchema = "CREATE TABLE kv (k BLOB PRIMARY KEY, v BLOB NOT NULL) WITHOUT ROWID";

std::string backupPath(const std::string& db, int n) {
    std::string path = db + ".bak";
    if (n > 0) path.append(".").append(std::to_string(n));
    return path;
}

std::string timestamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool exists(const std::string& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

// Creates (or restricts) a file to its owner whatever the umask: the saved
// progress and its copies are nobody else's business.
bool makePrivate(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

// True when a failed write means the disk (or a file-size limit) is full.
// SQLite reports ENOSPC as SQLITE_FULL but other refusals as a plain write
// error, so the folder's free space and the size limit are asked too.
bool isDiskFull(int rc, const std::string& path) {
    if ((rc & 0xff) == SQLITE_FULL) return true;
    if ((rc & 0xff) != SQLITE_IOERR) return false;
    constexpr unsigned long long kRoom = 256 * 1024;  // what a few commits need at least
    const fs::path dir = fs::path(path).parent_path();
    struct statvfs vfs {};
    if (::statvfs(dir.empty() ? "." : dir.c_str(), &vfs) == 0 &&
        static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize < kRoom)
        return true;
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
    std::error_code ec;
    unsigned long long largest = 0;
    for (const char* suffix : {"", "-wal"}) {
        const auto size = fs::file_size(path + suffix, ec);
        if (!ec) largest = std::max<unsigned long long>(largest, size);
    }
    return largest + kRoom >= limit.rlim_cur;
}

// Why an open failed: a damaged file is set aside, anything else is the disk.
enum class OpenStatus { Ok, Damaged, Refused };

struct Opened {
    OpenStatus status = OpenStatus::Refused;
    sqlite3* db = nullptr;
    std::string why;
    bool readOnly = false;
    bool fresh = false;  // the file held no table yet
    bool busy = false;   // another process holds the file
};

bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

bool exec(sqlite3* db, const char* sql, int* rcOut = nullptr) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rcOut) *rcOut = rc;
    return rc == SQLITE_OK;
}

// Opens and checks a file without writing to it until it is known to be
// sound; only then is it switched to WAL and given its table.
std::string fileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            uri += buf;
        }
    }
    return uri + "?" + query;
}

// `backupHolds`: a verified backup holds saved progress, so an empty file is damage.
Opened openFile(const std::string& path, bool backupHolds, const char* readOnlyQuery = nullptr) {
    Opened o;
    std::error_code ec;
    if (backupHolds && fs::exists(path, ec) && fs::file_size(path, ec) == 0 && !exists(path + "-wal")) {
        o.status = OpenStatus::Damaged;
        o.why = "the file is empty but a backup holds saved progress";
        return o;
    }
    int rc = readOnlyQuery
                 ? sqlite3_open_v2(fileUri(path, readOnlyQuery).c_str(), &o.db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr)
                 : sqlite3_open_v2(path.c_str(), &o.db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto failed = [&](int code, std::string why) {
        o.status = isDamage(code) ? OpenStatus::Damaged : OpenStatus::Refused;
        o.busy = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
        o.why = std::move(why);
        sqlite3_close_v2(o.db);
        o.db = nullptr;
        return o;
    };
    if (rc != SQLITE_OK) return failed(rc, sqlite3_errstr(rc));
    sqlite3_extended_result_codes(o.db, 1);
    sqlite3_busy_timeout(o.db, 250);
    o.readOnly = sqlite3_db_readonly(o.db, "main") == 1;
    // One game owns the file; the lock also spares the shared-memory index.
    exec(o.db, "PRAGMA locking_mode=EXCLUSIVE");

    // A table we do not find means the file is new (or lost its contents).
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(o.db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='kv'", -1,
                            &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    if (rc != SQLITE_ROW) {
        std::string why = sqlite3_errmsg(o.db);
        sqlite3_finalize(st);
        return failed(rc, why);
    }
    o.fresh = sqlite3_column_int(st, 0) == 0;
    sqlite3_finalize(st);
    if (!o.fresh) {
        // A table of that name made by something else (no unique key, say)
        // would fail every save: it is not our file.
        std::string schema;
        rc = sqlite3_prepare_v2(o.db, "SELECT sql FROM sqlite_master WHERE type='table' AND name='kv'", -1,
                                &st, nullptr);
        if (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            schema = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        if (schema != kSchema) {
            sqlite3_close_v2(o.db);
            o.db = nullptr;
            o.status = OpenStatus::Damaged;
            o.why = "its table is not the game's (" + schema.substr(0, 120) + ")";
            return o;
        }
    }
    if (o.fresh && backupHolds) {
        o.status = OpenStatus::Damaged;
        o.why = "the file holds no saved progress but a backup does";
        sqlite3_close_v2(o.db);
        o.db = nullptr;
        return o;
    }

    std::string check;
    rc = sqlite3_prepare_v2(o.db, "PRAGMA quick_check", -1, &st, nullptr);
    int stepRc = SQLITE_DONE;
    while (rc == SQLITE_OK && (stepRc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        if (t && std::strcmp(reinterpret_cast<const char*>(t), "ok") != 0 && check.empty())
            check = reinterpret_cast<const char*>(t);
    }
    sqlite3_finalize(st);
    if (!check.empty()) {
        for (char& c : check)
            if (c == '\n') c = ' ';
        sqlite3_close_v2(o.db);
        o.db = nullptr;
        o.status = OpenStatus::Damaged;
        o.why = "integrity check: " + check.substr(0, 200);
        return o;
    }
    if (rc != SQLITE_OK) return failed(rc, sqlite3_errmsg(o.db));
    if (stepRc != SQLITE_DONE) return failed(stepRc, sqlite3_errmsg(o.db));

    if (!o.readOnly) {
        rc = sqlite3_prepare_v2(o.db, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW) return failed(rc, sqlite3_errmsg(o.db));
        exec(o.db, "PRAGMA synchronous=NORMAL");
        if (o.fresh && !exec(o.db, kSchema, &rc)) return failed(rc, sqlite3_errmsg(o.db));
    }
    o.status = OpenStatus::Ok;
    return o;
}

// Keeps the newest few set-aside copies of one kind (with their WAL files).
void pruneAsides(const std::string& path, const char* why) {
    const fs::path dir = fs::path(path).parent_path();
    const std::string prefix = fs::path(path).filename().string() + "." + why + "-";
    struct Copy {
        std::string stem;
        long long changed;
    };
    std::vector<Copy> copies;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir.empty() ? fs::path(".") : dir, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        if (name.ends_with("-wal") || name.ends_with("-shm")) continue;
        struct stat st {};
        if (::stat(e.path().c_str(), &st) != 0) continue;
        copies.push_back({e.path().string(), st.st_ctim.tv_sec * 1'000'000'000LL + st.st_ctim.tv_nsec});
    }
    if (static_cast<int>(copies.size()) <= kAsideKept) return;
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        return a.changed != b.changed ? a.changed > b.changed : a.stem > b.stem;
    });
    for (std::size_t i = kAsideKept; i < copies.size(); ++i)
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(copies[i].stem + suffix, ec);
    PW_INFO("profile store: kept the newest %d set-aside %s copies, removed %zu older ones", kAsideKept, why,
            copies.size() - kAsideKept);
}

// Moves a file and its WAL companions out of the way under a dated name.
std::string setAside(const std::string& path, const char* why) {
    const std::string aside = path + "." + why + "-" + timestamp();
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (!exists(path + suffix)) continue;
        std::string target = aside + suffix;
        for (int n = 1; exists(target); ++n) target = aside + "." + std::to_string(n) + suffix;
        fs::rename(path + suffix, target, ec);
        if (ec)
            PW_ERROR("profile store: cannot set %s%s aside: %s", path.c_str(), suffix, ec.message().c_str());
    }
    pruneAsides(path, why);
    return aside;
}

// Makes a rename in the folder durable.
void syncFolderOf(const std::string& path) {
    const fs::path dir = fs::path(path).parent_path();
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool copyFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    const std::string tmp = to + ".tmp";
    fs::copy_file(from, tmp, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    ::chmod(tmp.c_str(), 0600);
    std::FILE* f = std::fopen(tmp.c_str(), "rb+");
    if (f) {
        fflush(f);
        ::fsync(fileno(f));
        std::fclose(f);
    }
    fs::rename(tmp, to, ec);
    if (!ec) syncFolderOf(to);
    return !ec;
}

// The lock that makes one copy of the game the owner of the data folder.
class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock(FolderLock&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    FolderLock& operator=(FolderLock&& o) noexcept {
        std::swap(fd_, o.fd_);
        return *this;
    }

    enum class Result { Held, Busy, Failed };
    Result take(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only folder
        if (fd_ < 0) return Result::Failed;
        ::fchmod(fd_, 0600);
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return Result::Held;
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd_);
        fd_ = -1;
        return busy ? Result::Busy : Result::Failed;
    }

private:
    int fd_ = -1;
};

class SqliteStore final : public ProfileStore {
public:
    SqliteStore(std::string path, sqlite3* db, std::unique_ptr<store::Cipher> cipher, bool readOnly)
        : path_(std::move(path)), db_(db), cipher_(std::move(cipher)), readOnly_(readOnly) {}

    ~SqliteStore() override {
        depth_ = 0;
        if (!pending_.empty()) flush();
        // A clean close folds the WAL in and leaves the newest backup behind,
        // so the next open has nothing new to back up.
        // A store that failed its reading never gets here: it is not backed up.
        if (pending_.empty() && !readOnly_ && trusted_) {
            sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
            backup();
        }
        if (!pending_.empty())
            PW_ERROR("profile store: %zu change%s could not be saved before closing (the disk kept refusing)",
                     pending_.size(), pending_.size() == 1 ? "" : "s");
        sqlite3_finalize(upsert_);
        sqlite3_finalize(erase_);
        sqlite3_close_v2(db_);
    }

    // The store the game uses: read whole, so its closing copy may become a backup.
    void adopt(FolderLock lock) {
        lock_ = std::move(lock);
        trusted_ = true;
    }

    // Reads every row. A row that fails authentication is damage: the whole
    // file is judged then, never silently thinned out.
    bool load(std::string& why) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, "SELECT k, v FROM kv", -1, &st, nullptr);
        int rejected = 0;
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            if ((rc = sqlite3_step(st)) != SQLITE_ROW) break;
            const void* k = sqlite3_column_blob(st, 0);
            const int kn = sqlite3_column_bytes(st, 0);
            const auto* v = static_cast<const std::uint8_t*>(sqlite3_column_blob(st, 1));
            const int vn = sqlite3_column_bytes(st, 1);
            Digest d{};
            std::optional<Value> value;
            if (k && kn == static_cast<int>(d.size())) {
                std::memcpy(d.data(), k, d.size());
                value = cipher_->open(d, v, static_cast<std::size_t>(vn));
            }
            if (value)
                values_.emplace(d, std::move(*value));
            else
                ++rejected;
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        if (rc != SQLITE_OK) why = sqlite3_errmsg(db_);
        sqlite3_finalize(st);
        if (rc != SQLITE_OK) {
            loadRc_ = rc;
            return false;
        }
        if (rejected > 0) {
            why = std::to_string(rejected) + " saved value" + (rejected == 1 ? "" : "s") +
                  " failed authentication";
            loadRc_ = SQLITE_CORRUPT;
            return false;
        }
        return true;
    }
    int loadRc() const { return loadRc_; }
    bool readOnly() const { return readOnly_; }
    std::size_t size() const { return values_.size(); }

    void setNotice(std::string notice, StoreHealth health) {
        notice_ = std::move(notice);
        health_ = health;
    }

    // True when the newest backup was taken after the file last changed.
    bool backupIsCurrent() const {
        std::error_code ec;
        const auto bak = fs::last_write_time(backupPath(path_, 0), ec);
        if (ec) return false;
        for (const char* suffix : {"", "-wal"}) {
            std::error_code e2;
            const auto t = fs::last_write_time(path_ + suffix, e2);
            if (!e2 && t > bak && !(suffix[0] && fs::file_size(path_ + suffix, e2) == 0)) return false;
        }
        return true;
    }

    // A consistent copy beside the file, kept only once it reads back whole
    // with this key. The first copy of a run moves the previous one a step
    // back; later copies of the same run replace only their own, so the
    // copy from an earlier run survives whatever this run does.
    void backup() {
        if (values_.empty()) return;  // nothing worth keeping; an empty copy would hide older progress
        const std::string tmp = backupPath(path_, 0) + ".tmp";
        std::error_code ec;
        fs::remove(tmp, ec);
        makePrivate(tmp);
        // A page copy into a file without a journal, synced once: the copy
        // only counts once it is renamed into place.
        sqlite3* out = nullptr;
        int rc = sqlite3_open_v2(tmp.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK) {
            exec(out, "PRAGMA journal_mode=OFF");
            exec(out, "PRAGMA synchronous=OFF");
            sqlite3_backup* b = sqlite3_backup_init(out, "main", db_, "main");
            rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(out);
            if (b) sqlite3_backup_finish(b);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        sqlite3_close_v2(out);
        if (rc == SQLITE_OK) {
            int fd = ::open(tmp.c_str(), O_RDWR | O_CLOEXEC);
            if (fd < 0 || ::fsync(fd) != 0) rc = SQLITE_IOERR;
            if (fd >= 0) ::close(fd);
        }
        std::string why;
        if (rc == SQLITE_OK && !holdsExactly(tmp, why)) {
            PW_WARN("profile store: a fresh backup did not read back (%s); the older backups stay",
                    why.c_str());
            fs::remove(tmp, ec);
            return;
        }
        if (rc != SQLITE_OK) {
            PW_WARN("profile store: could not take a backup: %s", sqlite3_errstr(rc));
            fs::remove(tmp, ec);
            return;
        }
        if (!backedUpThisRun_)
            for (int n = kBackups - 1; n > 0; --n)
                if (exists(backupPath(path_, n - 1)))
                    fs::rename(backupPath(path_, n - 1), backupPath(path_, n), ec);
        fs::rename(tmp, backupPath(path_, 0), ec);
        if (!ec) syncFolderOf(tmp);
        if (ec)
            PW_WARN("profile store: could not keep the backup: %s", ec.message().c_str());
        else
            backedUpThisRun_ = true;
    }

    bool copyTo(const std::string& path) override {
        if (!pending_.empty()) flush();
        std::error_code ec;
        const std::string tmp = path + ".tmp";
        fs::remove(tmp, ec);
        makePrivate(tmp);
        sqlite3* out = nullptr;
        int rc = sqlite3_open_v2(tmp.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_backup* b = sqlite3_backup_init(out, "main", db_, "main");
            rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(out);
            if (b) sqlite3_backup_finish(b);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        sqlite3_close_v2(out);
        std::string why;
        if (rc != SQLITE_OK || !holdsExactly(tmp, why)) {
            fs::remove(tmp, ec);
            return false;
        }
        fs::rename(tmp, path, ec);
        if (!ec) syncFolderOf(path);
        return !ec;
    }

    // Reads a copy with this store's key: true when every row authenticates
    // and it holds exactly the values in memory.
    bool holdsExactly(const std::string& copy, std::string& why) const;

    int getInt(std::string_view key, int defaultValue) const override {
        const Value* v = find(key);
        return v && v->type == Value::Type::Int ? v->i : defaultValue;
    }
    std::string getString(std::string_view key, const std::string& defaultValue) const override {
        const Value* v = find(key);
        return v && v->type == Value::Type::String ? v->s : defaultValue;
    }
    bool hasKey(std::string_view key) const override { return find(key) != nullptr; }

    void setInt(std::string_view key, int value) override { put(key, Value{Value::Type::Int, value, {}}); }
    void setString(std::string_view key, const std::string& value) override {
        put(key, Value{Value::Type::String, 0, value});
    }
    void deleteKey(std::string_view key) override {
        const Digest& d = digestOf(key);
        values_.erase(d);
        pending_[d] = std::nullopt;
        if (depth_ == 0) flush();
    }

    bool openedClean() const override { return notice_.empty(); }
    std::string restoreNotice() const override { return notice_; }
    StoreHealth health() const override { return health_; }
    SaveState saveState() const override { return saveState_; }
    bool retryPending() override {
        if (!pending_.empty() && depth_ == 0) flush();
        return pending_.empty();
    }
    void beginBatch() override { ++depth_; }
    void endBatch() override {
        if (depth_ > 0 && --depth_ == 0 && !pending_.empty()) flush();
    }

private:
    const Digest& digestOf(std::string_view key) const {
        auto it = digests_.find(key);
        if (it == digests_.end()) it = digests_.emplace(std::string(key), cipher_->digest(key)).first;
        return it->second;
    }

    const Value* find(std::string_view key) const {
        auto it = values_.find(digestOf(key));
        return it == values_.end() ? nullptr : &it->second;
    }

    void put(std::string_view key, Value value) {
        const Digest& d = digestOf(key);
        // Memory follows the game even if the disk refuses, so the session
        // stays consistent; the rows are retried and the refusal is reported.
        values_[d] = value;
        pending_[d] = std::move(value);
        if (depth_ == 0) flush();
    }

    bool prepare() {
        if (!upsert_ &&
            sqlite3_prepare_v3(
                db_, "INSERT INTO kv (k, v) VALUES (?1, ?2) ON CONFLICT(k) DO UPDATE SET v = excluded.v", -1,
                SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK)
            return false;
        if (!erase_ && sqlite3_prepare_v3(db_, "DELETE FROM kv WHERE k = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                          &erase_, nullptr) != SQLITE_OK)
            return false;
        return true;
    }

    int writeRow(const Digest& d, const std::optional<Value>& value) {
        sqlite3_stmt* st = value ? upsert_ : erase_;
        sqlite3_reset(st);
        sqlite3_bind_blob(st, 1, d.data(), static_cast<int>(d.size()), SQLITE_STATIC);
        std::vector<std::uint8_t> blob;
        if (value) {
            blob = cipher_->seal(d, *value);
            sqlite3_bind_blob(st, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
        }
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Commits every pending row in one transaction (a single row commits on its own).
    void flush() {
        int rc = prepare() ? SQLITE_OK : sqlite3_errcode(db_);
        const bool batch = pending_.size() > 1;
        if (rc == SQLITE_OK && batch) rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            for (const auto& [d, v] : pending_)
                if ((rc = writeRow(d, v)) != SQLITE_OK) break;
        if (rc == SQLITE_OK && batch) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const bool full = isDiskFull(rc, path_);
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            saveState_ = full ? SaveState::DiskFull : SaveState::Failing;
            // Loud, but one line per hundred failures while the disk keeps refusing.
            if (failures_++ % 100 == 0)
                PW_ERROR("profile store: saving failed (%s%s); %zu change%s kept in memory and retried",
                         sqlite3_errstr(rc), full ? ": the disk is full" : "", pending_.size(),
                         pending_.size() == 1 ? "" : "s");
            return;
        }
        if (failures_ > 0)
            PW_INFO("profile store: saving works again; %zu held change%s written", pending_.size(),
                    pending_.size() == 1 ? "" : "s");
        failures_ = 0;
        saveState_ = SaveState::Saved;
        pending_.clear();
    }

    std::string path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<store::Cipher> cipher_;
    bool readOnly_ = false;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    std::unordered_map<Digest, Value, store::DigestHash> values_;
    // Found by any string type, so a lookup by a literal builds no string.
    mutable std::unordered_map<std::string, Digest, store::KeyHash, std::equal_to<>> digests_;
    std::map<Digest, std::optional<Value>> pending_;
    unsigned long failures_ = 0;
    int depth_ = 0;
    int loadRc_ = SQLITE_OK;
    bool backedUpThisRun_ = false;
    bool trusted_ = false;
    SaveState saveState_ = SaveState::Saved;
    std::string notice_;
    StoreHealth health_ = StoreHealth::Clean;
    FolderLock lock_;
};

// Opens a file and reads it whole; damage found while reading counts too.
std::unique_ptr<SqliteStore> openAndLoad(const std::string& path, const std::array<std::uint8_t, 32>& key,
                                         bool backupHolds, OpenStatus& status, std::string& why,
                                         bool& fresh) {
    Opened o = openFile(path, backupHolds);
    if (o.busy) o.why = "another copy of the game is using it";
    // A disk that refuses writes can still show the saved progress. Seen
    // read-only, a file is never judged damaged: nothing may be moved then.
    std::error_code ec;
    const bool walHolds = exists(path + "-wal") && fs::file_size(path + "-wal", ec) > 0;
    for (const char* query : {"mode=ro", "immutable=1"}) {
        if (o.status != OpenStatus::Refused || o.busy || !exists(path)) break;
        if (walHolds && std::string_view(query) == "immutable=1") break;  // would miss the newest writes
        Opened r = openFile(path, false, query);
        if (r.status == OpenStatus::Ok) o = r;
    }
    status = o.status;
    why = o.why;
    fresh = o.fresh;
    if (o.status != OpenStatus::Ok) return nullptr;
    if (o.readOnly) PW_ERROR("profile store: %s is read-only; changes will not be saved", path.c_str());
    auto s = std::make_unique<SqliteStore>(path, o.db, std::make_unique<store::Cipher>(key), o.readOnly);
    if (!s->load(why)) {
        status = isDamage(s->loadRc()) ? OpenStatus::Damaged : OpenStatus::Refused;
        return nullptr;
    }
    if (s->size() == 0 && backupHolds && !o.readOnly) {
        status = OpenStatus::Damaged;
        why = "the file holds no saved progress but a backup does";
        return nullptr;
    }
    return s;
}

// Reads a copy that nobody writes (a backup) with the given key: the number
// of values when every row authenticates, nothing when it does not read whole.
std::optional<std::size_t> verifiedValues(const std::string& copy, const std::array<std::uint8_t, 32>& key) {
    if (!exists(copy)) return std::nullopt;
    Opened o = openFile(copy, false, "immutable=1");
    if (o.status != OpenStatus::Ok) return std::nullopt;
    SqliteStore s(copy, o.db, std::make_unique<store::Cipher>(key), /*readOnly=*/true);
    std::string why;
    if (!s.load(why)) return std::nullopt;
    return s.size();
}

bool SqliteStore::holdsExactly(const std::string& copy, std::string& why) const {
    Opened o = openFile(copy, false, "immutable=1");
    if (o.status != OpenStatus::Ok) {
        why = o.why;
        return false;
    }
    sqlite3_stmt* st = nullptr;
    bool same = sqlite3_prepare_v2(o.db, "SELECT k, v FROM kv", -1, &st, nullptr) == SQLITE_OK;
    std::size_t rows = 0;
    while (same && sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        Digest d{};
        if (sqlite3_column_bytes(st, 0) != static_cast<int>(d.size())) {
            same = false;
            break;
        }
        std::memcpy(d.data(), sqlite3_column_blob(st, 0), d.size());
        auto v = cipher_->open(d, static_cast<const std::uint8_t*>(sqlite3_column_blob(st, 1)),
                               static_cast<std::size_t>(sqlite3_column_bytes(st, 1)));
        auto mine = values_.find(d);
        same = v && mine != values_.end() && *v == mine->second;
    }
    sqlite3_finalize(st);
    sqlite3_close_v2(o.db);
    same = same && rows == values_.size();
    if (!same)
        why = "its rows differ from the saved progress (" + std::to_string(rows) + " rows, " +
              std::to_string(values_.size()) + " values)";
    return same;
}

}  // namespace

std::unique_ptr<ProfileStore> ProfileStore::open(const StoreOptions& options) {
    const std::string& path = options.databasePath;
    // A file-size limit is a full disk, not a reason to die mid-write.
    static const bool ignoreFileSizeSignal = (::signal(SIGXFSZ, SIG_IGN), true);
    (void)ignoreFileSizeSignal;
    std::error_code ec;
    fs::path dir = fs::path(path).parent_path();
    if (!dir.empty() && !fs::exists(dir, ec)) {
        fs::create_directories(dir, ec);
        if (!ec) fs::permissions(dir, fs::perms::owner_all, ec);
    }

    // One copy of the game owns the folder; a second one must not create a
    // key, back up or write anything.
    FolderLock lock;
    switch (lock.take(options.lockFile())) {
        case FolderLock::Result::Held:
            break;
        case FolderLock::Result::Busy:
            PW_ERROR(
                "profile store: another copy of the game is using %s; this copy keeps progress in memory "
                "only",
                dir.c_str());
            return store::memoryFallback(kInUseNotice, true);
        case FolderLock::Result::Failed:
            // A folder we cannot even create a file in is read-only: nothing
            // will be written, so the copy may show the progress without it.
            PW_WARN("profile store: cannot lock %s (%s); opening without the lock",
                    options.lockFile().c_str(), std::strerror(errno));
            break;
    }

    std::array<std::uint8_t, 32> key{};
    std::string detail;
    auto keyState = store::loadOrCreateInstallKey(options.keyFilePath, key, detail);
    if (keyState == store::KeyFileState::Failed) {
        PW_ERROR("profile store: %s; progress is kept in memory only", detail.c_str());
        return store::memoryFallback(kUnsavedNotice);
    }
    std::string notice;
    if (keyState == store::KeyFileState::Created && exists(path)) {
        // Saved rows cannot be read without their key: keep them, start anew.
        std::string aside = setAside(path, "nokey");
        PW_ERROR(
            "profile store: the install key was missing or invalid (%s); the old progress was set aside as "
            "%s",
            detail.empty() ? "no key file" : detail.c_str(), aside.c_str());
        notice = kLostNotice;
    }

    // The backups that read back whole with this key, newest first.
    std::vector<std::string> goodBackups;
    for (int n = 0; n < kBackups; ++n)
        if (auto count = verifiedValues(backupPath(path, n), key); count && *count > 0)
            goodBackups.push_back(backupPath(path, n));
    const bool backupHolds = !goodBackups.empty();

    // Created (or kept) private before SQLite opens it; its WAL files take its mode.
    makePrivate(path);
    for (const char* suffix : {"-wal", "-shm"})
        if (exists(path + suffix)) ::chmod((path + suffix).c_str(), 0600);
    OpenStatus status;
    std::string why;
    bool fresh = false;
    auto s = openAndLoad(path, key, backupHolds, status, why, fresh);
    if (status == OpenStatus::Refused) {
        PW_ERROR("profile store: cannot open %s (%s); progress is kept in memory only", path.c_str(),
                 why.c_str());
        return store::memoryFallback(kUnsavedNotice);
    }
    if (status == OpenStatus::Damaged) {
        const std::string aside = setAside(path, "damaged");
        for (const std::string& bak : goodBackups) {
            if (s || !copyFile(bak, path)) continue;
            bool restoredFresh = false;
            OpenStatus restoredStatus;
            std::string restoredWhy;
            s = openAndLoad(path, key, false, restoredStatus, restoredWhy, restoredFresh);
            if (s) {
                PW_WARN(
                    "profile store: %s was damaged (%s); set aside as %s and restored from backup %s (%zu "
                    "values)",
                    path.c_str(), why.c_str(), aside.c_str(), bak.c_str(), s->size());
                notice = kRestoredNotice;
            } else {
                setAside(path, "badbackup");
            }
        }
        if (!s) {
            makePrivate(path);
            s = openAndLoad(path, key, false, status, why, fresh);
            if (!s) {
                PW_ERROR("profile store: cannot start a new file at %s (%s); progress is kept in memory only",
                         path.c_str(), why.c_str());
                return store::memoryFallback(kUnsavedNotice);
            }
            PW_ERROR(
                "profile store: %s was damaged (%s) and set aside as %s; no usable backup, starting anew",
                path.c_str(), why.c_str(), aside.c_str());
            notice = kLostNotice;
        }
    }
    s->adopt(std::move(lock));
    // Back up what we trust: a store whose every row just read back whole.
    if (!s->readOnly() && !s->backupIsCurrent()) s->backup();
    if (s->readOnly() && notice.empty()) notice = kUnsavedNotice;
    StoreHealth health = StoreHealth::Lost;
    if (notice.empty())
        health = StoreHealth::Clean;
    else if (notice == kRestoredNotice)
        health = StoreHealth::Restored;
    else if (notice == kUnsavedNotice)
        health = StoreHealth::Unsaved;
    s->setNotice(notice, health);
    return s;
}

}  // namespace pw
