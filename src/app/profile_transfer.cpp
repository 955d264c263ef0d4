/*
 * Converts between a profile store and a checksummed JSON document, and wraps both directions for
 * the command line and for the running game. Export collects the defined keys the store holds,
 * seals them with a checksum and renames a finished temporary file into place. Import goes through
 * readProfileFile, which either accepts the whole document or names the first problem, and only
 * then changes the store in one batch. Callers run the check first, then copy the current profile
 * aside, then import, so a refused file costs nothing.
 */
#include "app/profile_transfer.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/progress_transfer.h"
#include "data/saved_key_specs.h"
#include "platform/store/profile_store.h"
#include "platform/store/store_crypto.h"

#ifndef PAWHOUSE_VERSION
// Stands in when the build defines no version. Import does not compare gameVersion, though the
// checksum covers it.
#define PAWHOUSE_VERSION "0"
#endif

namespace pawhouse::app {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Part of the stored checksum string, so a checksum without this prefix does not match on import.
constexpr const char* kChecksumPrefix = "blake2b-256:";

// The checksum covers the whole document but the checksum itself, in its
// compact form (object members sorted), so layout changes do not matter.
std::string checksumOf(json doc) {
    // The document is taken by value, so the caller's copy keeps its checksum. Export calls this
    // before the member exists, import after, and both hash the same content.
    doc.erase("checksum");
    return kChecksumPrefix + pw::store::checksumHex(doc.dump());
}

std::string localNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

// The line of the file on which `needle` first appears (1 when it does not).
int lineOf(const std::string& text, const std::string& needle) {
    // Counts the newlines before the match: for "a\nb\nc" and the needle "c" there are two, so the
    // answer is 3.
    const auto at = text.find(needle);
    if (at == std::string::npos) return 1;
    int line = 1;
    for (std::size_t i = 0; i < at; ++i) line += text[i] == '\n';
    return line;
}

// Lets a check set its message and leave in one statement, as return fail(...).
bool fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

}  // namespace

bool exportProfile(const pw::ProfileStore& store, const std::string& file, const std::string& exportedAt,
                   std::string& error) {
    json profile = json::object();
    keys::forEachKey([&](const std::string& key, const keys::KeySpec& rule) {
        // Keys the store does not hold are left out rather than written with a default, so import
        // can tell an unset key from one set to 0 or to empty text.
        if (!store.hasKey(key)) return;
        json entry;
        entry["type"] = keys::kindName(rule.kind);
        if (rule.kind == keys::KeyKind::Text)
            entry["value"] = store.getString(key, "");
        else
            entry["value"] = store.getInt(key, 0);
        profile[key] = entry;
    });
    json doc;
    doc["format"] = kTransferFormat;
    doc["game"] = "Pawhouse";
    doc["gameVersion"] = PAWHOUSE_VERSION;
    doc["exportedAt"] = exportedAt;
    doc["profile"] = profile;
    // Must come last: a member added or changed after this would make import refuse the file.
    doc["checksum"] = checksumOf(doc);

    // The document is written beside the target and renamed over it, so a failed write leaves an
    // earlier export at that path as it was.
    const std::string tmp = file + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << "\n";
        // Pushes buffered data out now, so that a write error shows in the stream state tested
        // next, before the rename.
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(tmp, ec);
            return fail(error, "cannot write " + file);
        }
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
    if (ec) return fail(error, "cannot write " + file + ": " + ec.message());
    return true;
}

namespace {

// One accepted key of the file. The rule is borrowed from the key table, not owned, and tells
// importProfile whether to store text or a number.
struct Entry {
    const keys::KeySpec* rule;
    json value;
};

// Reads and checks a whole file; nothing is written.
bool readProfileFile(const std::string& file, std::map<std::string, Entry>& entries, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail(error, "cannot read " + file);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        const int line = lineOf(text.substr(0, std::min<std::size_t>(e.byte, text.size())) + "\x01", "\x01");
        return fail(error, file + " line " + std::to_string(line) + ": not a saved profile (damaged JSON)");
    }
    if (!doc.is_object()) return fail(error, file + ": not a saved profile");
    if (!doc.contains("format") || !doc["format"].is_number_integer())
        return fail(error, file + " line " + std::to_string(lineOf(text, "\"format\"")) +
                               ": no format version; not a saved profile");
    if (doc["format"].get<long long>() != kTransferFormat)
        return fail(error, file + " line " + std::to_string(lineOf(text, "\"format\"")) +
                               ": format version " + doc["format"].dump() +
                               " is not one this game reads (it reads " + std::to_string(kTransferFormat) +
                               ")");
    // Compared before any key is looked at, so a hand edit such as 80 to 90 is refused here even
    // if the new value would be in range.
    if (!doc.contains("checksum") || !doc["checksum"].is_string() ||
        doc["checksum"].get<std::string>() != checksumOf(doc))
        return fail(error, file + ": the checksum does not match: the file was changed or damaged");
    if (!doc.contains("profile") || !doc["profile"].is_object())
        return fail(error, file + ": no \"profile\" section");

    // Stops at the first bad key. Entries may then be partly filled, so callers use the map only
    // when the result is true.
    for (const auto& [key, entry] : doc["profile"].items()) {
        const std::string where =
            file + " line " + std::to_string(lineOf(text, "\"" + key + "\"")) + ", key \"" + key + "\"";
        const keys::KeySpec* rule = keys::specOf(key);
        if (!rule) return fail(error, where + ": the game has no such key");
        if (!entry.is_object() || !entry.contains("type") || !entry.contains("value"))
            return fail(error, where + ": needs a \"type\" and a \"value\"");
        // The stored type has to equal the rule's name exactly. A type that is not a string
        // compares unequal too, and dump can still print it in the message.
        if (entry["type"] != keys::kindName(rule->kind))
            return fail(error, where + ": the type must be " + keys::kindName(rule->kind) + ", not " +
                                   entry["type"].dump());
        const json& value = entry["value"];
        if (rule->kind == keys::KeyKind::Text) {
            if (!value.is_string()) return fail(error, where + ": the value must be text");
        } else {
            if (!value.is_number_integer()) return fail(error, where + ": the value must be a whole number");
            // Read wide and compared before importProfile narrows it to int. Both ends are
            // allowed: with a range of 0..100, 100 passes and 101 is refused.
            const long long v = value.get<long long>();
            if (v < rule->lo || v > rule->hi)
                return fail(error, where + ": " + value.dump() + " is outside " + std::to_string(rule->lo) +
                                       ".." + std::to_string(rule->hi));
        }
        entries[key] = {rule, value};
    }
    return true;
}

}  // namespace

bool checkProfileFile(const std::string& file, std::string& error) {
    std::map<std::string, Entry> entries;
    return readProfileFile(file, entries, error);
}

bool importProfile(pw::ProfileStore& store, const std::string& file, std::string& error) {
    std::map<std::string, Entry> entries;
    if (!readProfileFile(file, entries, error)) return false;
    // Every value in one commit: a kill leaves the old profile or the new one.
    {
        // The braces end the batch before saveState is read below; keep that check outside them,
        // or it would not see the outcome of the commit.
        pw::StoreBatch batch(store);
        // Walks the defined keys only, so an entry in the store that the key table does not know
        // stays where it is.
        keys::forEachKey([&](const std::string& key, const keys::KeySpec&) {
            if (!entries.count(key) && store.hasKey(key)) store.deleteKey(key);
        });
        for (const auto& [key, e] : entries) {
            if (e.rule->kind == keys::KeyKind::Text)
                store.setString(key, e.value.get<std::string>());
            else
                store.setInt(key, static_cast<int>(e.value.get<long long>()));
        }
    }
    if (store.saveState() != pw::SaveState::Saved)
        return fail(error, "the imported profile could not be saved (the disk refused)");
    return true;
}

namespace {

// The profile of a data folder, refused while another copy of the game runs on it.
std::unique_ptr<pw::ProfileStore> openOwned(const std::string& dataDir, std::string& message) {
    // The caller owns the returned store. A null result means message already holds the reason.
    auto store = pw::ProfileStore::open(pw::StoreOptions::inFolder(dataDir));
    if (store->heldByAnotherCopy()) {
        message = "another copy of the game is using " + dataDir + "; close it first";
        return nullptr;
    }
    // A store that cannot keep its data is refused here, so neither export nor import works on it.
    if (store->health() == pw::StoreHealth::Unsaved) {
        message = "the saved progress in " + dataDir + " cannot be used: " + store->restoreNotice();
        return nullptr;
    }
    return store;
}

}  // namespace

int runExport(const std::string& dataDir, const std::string& file, std::string& message) {
    auto store = openOwned(dataDir, message);
    if (!store) return 1;
    std::string error;
    // On failure the exporter's text becomes the message unchanged, and the result turns into exit
    // code 1.
    if (!exportProfile(*store, file, localNow(), error)) {
        message = error;
        return 1;
    }
    message = "exported the profile of " + dataDir + " to " + file;
    return 0;
}

namespace {

// The current profile kept aside before an import, under a dated name.
std::string asideName(const std::string& dataDir) {
    std::string stamp = localNow();
    // Replaces the colons of the time for use in a file name: T10:20:30 becomes T10-20-30.
    for (char& c : stamp)
        if (c == ':') c = '-';
    return dataDir + "/profile.db.before-import-" + stamp;
}

}  // namespace

void installProgressTransfer(const std::string& dataDir) {
    ProgressTransfer& t = progressTransfer();
    // The store is looked up at each call instead of being captured, so the action uses whichever
    // store is current then.
    t.exportTo = [](const std::string& file, std::string& error) {
        return exportProfile(pw::profileStore(), file, localNow(), error);
    };
    // dataDir is captured by value because the callback outlives this function's argument.
    t.importFrom = [dataDir](const std::string& file, std::string& error) {
        // Checking first avoids leaving a copy aside for a file that would be refused.
        // importProfile later reads and checks the file again by itself.
        if (!checkProfileFile(file, error)) return false;
        const std::string aside = asideName(dataDir);
        if (!pw::profileStore().copyTo(aside)) {
            error = "the current profile could not be set aside";
            return false;
        }
        return importProfile(pw::profileStore(), file, error);
    };
}

int runImport(const std::string& dataDir, const std::string& file, std::string& message) {
    // A bad file is refused before anything is touched.
    if (!checkProfileFile(file, message)) {
        message += "; nothing was imported";
        return 1;
    }
    auto store = openOwned(dataDir, message);
    if (!store) return 1;
    const std::string aside = asideName(dataDir);
    // Without a copy of the old profile the import stops here, before the store has been changed.
    if (!store->copyTo(aside)) {
        message = "could not set the current profile aside as " + aside + "; nothing was imported";
        return 1;
    }
    std::string error;
    if (!importProfile(*store, file, error)) {
        message = error + "; nothing was imported";
        return 1;
    }
    message = "imported " + file + " into " + dataDir + " (the previous profile is kept as " + aside + ")";
    return 0;
}

}  // namespace pawhouse::app
