#pragma once
// An id-keyed table of configuration records, read-only for its users.
#include <map>
#include <set>

#include "platform/log/log.h"

namespace pawhouse {

template <class Record>
class ConfigTable {
public:
    using Map = std::map<int, Record>;

    // The row with this key. Consumers only ask for keys the numbering rules
    // guarantee; a missing one is logged (once) and answered with an empty row
    // rather than undefined behaviour.
    const Record& operator[](int key) const {
        auto it = rows_.find(key);
        if (it != rows_.end()) return it->second;
        if (missingLogged_.insert(key).second) PW_ERROR("config: no row %d in table %s", key, name_);
        static const Record empty{};
        return empty;
    }
    const Record* find(int key) const {
        auto it = rows_.find(key);
        return it == rows_.end() ? nullptr : &it->second;
    }
    bool contains(int key) const { return rows_.count(key) != 0; }
    int Count() const { return static_cast<int>(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    // Rows in ascending key order.
    typename Map::const_iterator begin() const { return rows_.begin(); }
    typename Map::const_iterator end() const { return rows_.end(); }

    explicit ConfigTable(const char* name) : name_(name) {}
    const char* name() const { return name_; }

    // Filling is for the reader only.
    bool insert(int key, Record record) { return rows_.emplace(key, std::move(record)).second; }
    void clear() { rows_.clear(); }

private:
    Map rows_;
    const char* name_;
    mutable std::set<int> missingLogged_;  // each missing key is logged once
};

}  // namespace pawhouse
