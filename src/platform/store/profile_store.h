#pragma once
// The saved progress: an encrypted key-value store in the persistent data
// folder. Every set is durable when it returns, or the store says so at once
// (saveState) and keeps retrying; reads come from memory.
#include <memory>
#include <string>
#include <string_view>

namespace pw {

struct StoreOptions {
    std::string databasePath;  // ".../profile.db"
    std::string keyFilePath;   // the install key, mode 0600, beside the database

    // "profile.db" and "profile.key" in a folder (the persistent data folder).
    static StoreOptions inFolder(const std::string& folder) {
        return {folder + "/profile.db", folder + "/profile.key"};
    }
    // Held while a copy of the game uses the folder.
    std::string lockFile() const { return databasePath + ".lock"; }
};

// How the store came up.
enum class StoreHealth {
    Clean,     // everything as it was left
    Restored,  // the file was damaged; the newest backup was restored
    Lost,      // nothing could be recovered; a new game begins (the old file is kept aside)
    Unsaved,   // the disk refuses (or another copy of the game holds the folder); memory only
};

// Whether the latest changes are on disk.
enum class SaveState {
    Saved,     // every change returned so far is durable
    DiskFull,  // the disk (or a file-size limit) refuses: changes are held and retried
    Failing,   // another write error: changes are held and retried
};

class ProfileStore {
public:
    virtual ~ProfileStore() = default;
    // Keys are looked up as they are passed: a literal key costs no copy.
    virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual std::string getString(std::string_view key, const std::string& defaultValue = "") const = 0;
    virtual void setString(std::string_view key, const std::string& value) = 0;
    virtual void deleteKey(std::string_view key) = 0;
    // True when the store opened without losing anything (no restore from backup).
    virtual bool openedClean() const = 0;
    // What had to be done at open, in a few words for logs and tests (the words
    // the player sees are the game's, chosen by health()); empty when clean.
    virtual std::string restoreNotice() const = 0;
    virtual StoreHealth health() const { return openedClean() ? StoreHealth::Clean : StoreHealth::Restored; }

    // Saved while every set so far reached the disk (memory-only stores: always).
    virtual SaveState saveState() const { return SaveState::Saved; }
    // Writes what the disk refused before; true when nothing is held any more.
    virtual bool retryPending() { return true; }
    // True when another copy of the game held the data folder at open.
    virtual bool heldByAnotherCopy() const { return false; }

    // Writes a consistent copy of the saved progress to `path` (a backup
    // before an import); false when it cannot (memory-only stores).
    virtual bool copyTo(const std::string& path) {
        (void)path;
        return false;
    }

    // Writes between begin and end land together or not at all (one
    // transaction at the outermost end). Use StoreBatch.
    virtual void beginBatch() {}
    virtual void endBatch() {}

    // Opens the SQLite store; never null (falls back to memory, logged, if the disk refuses).
    static std::unique_ptr<ProfileStore> open(const StoreOptions& options);
    // A store in memory only (tests).
    static std::unique_ptr<ProfileStore> inMemory();
};

// The writes of one player action (a purchase: the item and its price) as
// one commit, so a kill in between keeps both or neither.
class StoreBatch {
public:
    explicit StoreBatch(ProfileStore& store) : store_(store) { store_.beginBatch(); }
    ~StoreBatch() { store_.endBatch(); }
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

private:
    ProfileStore& store_;
};

// The store the game uses (set by the runner at start-up).
ProfileStore& profileStore();
void setProfileStore(std::unique_ptr<ProfileStore> store);

}  // namespace pw
