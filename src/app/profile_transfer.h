#pragma once
// Moving a profile between machines: the saved progress as a JSON file a
// person can read (every defined key with its type and value, in the clear),
// with a BLAKE2b checksum over its content so accidental damage is found.
#include <string>

namespace pw {
class ProfileStore;
}

namespace pawhouse::app {

inline constexpr int kTransferFormat = 1;

// Writes every saved key of `store` to `file`; `exportedAt` is the local time.
bool exportProfile(const pw::ProfileStore& store, const std::string& file, const std::string& exportedAt,
                   std::string& error);

// Checks `file` whole (format, checksum, every key known, its type and range)
// and only then writes it into `store` in one batch: keys the file does not
// hold are removed, so the profile becomes exactly the file's. The caller has
// set the current profile aside first.
bool importProfile(pw::ProfileStore& store, const std::string& file, std::string& error);
// The checks of importProfile alone: false with the message naming the line or key.
bool checkProfileFile(const std::string& file, std::string& error);

// The command-line actions: the profile of `dataDir`; 0 on success, else 1
// with the reason in `message` (which otherwise says what was done).
int runExport(const std::string& dataDir, const std::string& file, std::string& message);
int runImport(const std::string& dataDir, const std::string& file, std::string& message);

// The settings panel's buttons act on the running store of `dataDir`.
void installProgressTransfer(const std::string& dataDir);

}  // namespace pawhouse::app
