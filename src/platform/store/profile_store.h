#pragma once
// The saved progress: an encrypted key-value store in the persistent data
// folder. Every set is durable when it returns; reads come from memory.
#include <memory>
#include <string>

namespace pw {

struct StoreOptions {
    std::string databasePath;  // ".../profile.db"
    std::string keyFilePath;   // the install key, mode 0600, beside the database

    // "profile.db" and "profile.key" in a folder (the persistent data folder).
    static StoreOptions inFolder(const std::string& folder) {
        return {folder + "/profile.db", folder + "/profile.key"};
    }
};

// How the store came up.
enum class StoreHealth {
    Clean,     // everything as it was left
    Restored,  // the file was damaged; the newest backup was restored
    Lost,      // nothing could be recovered; a new game begins (the old file is kept aside)
    Unsaved,   // the disk refuses; progress lives in memory only
};

class ProfileStore {
public:
    virtual ~ProfileStore() = default;
    virtual int getInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual bool hasKey(const std::string& key) const = 0;
    virtual std::string getString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual void deleteKey(const std::string& key) = 0;
    // True when the store opened without losing anything (no restore from backup).
    virtual bool openedClean() const = 0;
    // A message for the player when something had to be restored; empty otherwise.
    virtual std::string restoreNotice() const = 0;
    virtual StoreHealth health() const { return openedClean() ? StoreHealth::Clean : StoreHealth::Restored; }

    // Opens the SQLite store; never null (falls back to memory, logged, if the disk refuses).
    static std::unique_ptr<ProfileStore> open(const StoreOptions& options);
    // A store in memory only (tests).
    static std::unique_ptr<ProfileStore> inMemory();
};

// The store the game uses (set by the runner at start-up).
ProfileStore& profileStore();
void setProfileStore(std::unique_ptr<ProfileStore> store);

}  // namespace pw
