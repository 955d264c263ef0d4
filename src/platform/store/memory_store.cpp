/*
 * Keeps values in a hash map and owns the one store that callers reach through profileStore(). A
 * setter replaces the whole typed value under its key, and a getter returns it only if the type
 * matches. ProfileStore::open uses memoryFallback when it cannot use the disk, and the notice
 * passed there is what the status methods report. A store should be installed with setProfileStore
 * before the first profileStore() call, which otherwise creates an empty one.
 */
#include <functional>
#include <string_view>
#include <unordered_map>

#include "platform/log/log.h"
#include "platform/store/profile_store.h"
#include "platform/store/store_crypto.h"

namespace pw {
namespace {

// Plain values in memory: tests, and the fallback when the disk refuses.
class MemoryStore final : public ProfileStore {
public:
    MemoryStore() = default;
    MemoryStore(std::string notice, StoreHealth health, bool heldElsewhere)
        : notice_(std::move(notice)), health_(health), heldElsewhere_(heldElsewhere) {}

    int getInt(std::string_view key, int defaultValue) const override {
        auto it = values_.find(key);
        // A key last set as a string counts as absent here: after setString("a", "5"), getInt("a",
        // 1) returns 1, though hasKey("a") is true.
        return it != values_.end() && it->second.type == store::Value::Type::Int ? it->second.i
                                                                                 : defaultValue;
    }
    void setInt(std::string_view key, int value) override {
        put(key, store::Value{store::Value::Type::Int, value, {}});
    }
    bool hasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
    std::string getString(std::string_view key, const std::string& defaultValue) const override {
        auto it = values_.find(key);
        return it != values_.end() && it->second.type == store::Value::Type::String ? it->second.s
                                                                                    : defaultValue;
    }
    void setString(std::string_view key, const std::string& value) override {
        put(key, store::Value{store::Value::Type::String, 0, value});
    }
    void deleteKey(std::string_view key) override {
        auto it = values_.find(key);
        // Erases by iterator, since erasing by a string_view key needs C++23; an unknown key is a
        // no-op.
        if (it != values_.end()) values_.erase(it);
    }
    bool openedClean() const override { return notice_.empty(); }
    std::string restoreNotice() const override { return notice_; }
    StoreHealth health() const override { return health_; }
    bool heldByAnotherCopy() const override { return heldElsewhere_; }

private:
    // Looks up first so that a std::string key is built only for a new entry.
    void put(std::string_view key, store::Value value) {
        auto it = values_.find(key);
        if (it == values_.end())
            values_.emplace(std::string(key), std::move(value));
        else
            it->second = std::move(value);
    }
    // The transparent std::equal_to<> is needed for find() to accept a string_view.
    std::unordered_map<std::string, store::Value, store::KeyHash, std::equal_to<>> values_;
    std::string notice_;
    StoreHealth health_ = StoreHealth::Clean;
    bool heldElsewhere_ = false;
};

std::unique_ptr<ProfileStore>& current() {
    static std::unique_ptr<ProfileStore> store;
    return store;
}

}  // namespace

std::unique_ptr<ProfileStore> ProfileStore::inMemory() {
    return std::make_unique<MemoryStore>();
}

namespace store {
std::unique_ptr<ProfileStore> memoryFallback(std::string notice, bool heldByAnotherCopy) {
    return std::make_unique<MemoryStore>(std::move(notice), StoreHealth::Unsaved, heldByAnotherCopy);
}
}  // namespace store

ProfileStore& profileStore() {
    auto& s = current();
    if (!s) {
        // Nothing opened one (a test or tool): keep progress in memory.
        PW_INFO("profile store: none opened; keeping progress in memory");
        s = ProfileStore::inMemory();
    }
    return *s;
}

void setProfileStore(std::unique_ptr<ProfileStore> store) {
    // Destroys the previous store, so references from profileStore() must not be kept across this
    // call. Passing null makes the next profileStore() start an empty memory store.
    current() = std::move(store);
}

}  // namespace pw
