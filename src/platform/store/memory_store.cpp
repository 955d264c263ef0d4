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

    int getInt(const std::string& key, int defaultValue) const override {
        auto it = values_.find(key);
        return it != values_.end() && it->second.type == store::Value::Type::Int ? it->second.i
                                                                                 : defaultValue;
    }
    void setInt(const std::string& key, int value) override {
        values_[key] = store::Value{store::Value::Type::Int, value, {}};
    }
    bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
    std::string getString(const std::string& key, const std::string& defaultValue) const override {
        auto it = values_.find(key);
        return it != values_.end() && it->second.type == store::Value::Type::String ? it->second.s
                                                                                    : defaultValue;
    }
    void setString(const std::string& key, const std::string& value) override {
        values_[key] = store::Value{store::Value::Type::String, 0, value};
    }
    void deleteKey(const std::string& key) override { values_.erase(key); }
    bool openedClean() const override { return notice_.empty(); }
    std::string restoreNotice() const override { return notice_; }
    StoreHealth health() const override { return health_; }
    bool heldByAnotherCopy() const override { return heldElsewhere_; }

private:
    std::unordered_map<std::string, store::Value> values_;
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
    current() = std::move(store);
}

}  // namespace pw
