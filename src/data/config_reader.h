#pragma once
// Reading the configuration asset into the tables.
#include <string>
#include <string_view>

#include "data/res.h"

namespace pawhouse {

// Parses a configuration document into a set of tables. Every section must be
// present (it may be empty), every record must carry every attribute with a
// well-formed number where one is expected, and keys must be unique and follow
// the numbering consumers walk. On failure returns false and sets error to one
// line naming the file, line, section and attribute; `out` is then partial.
bool parseConfig(std::string_view text, std::string_view fileName, ConfigTables& out,
                 std::string* error = nullptr);

// The rows the game addresses directly (state rows 1..4, level 1, the fixed
// reward rows and the reward groups); false with a message naming what is missing.
bool checkRequiredRows(const ConfigTables& tables, std::string_view fileName, std::string* error = nullptr);

// Fills the registry from the configuration asset, once per process: when the
// tasks table already has rows it returns true at once. A broken asset leaves
// the registry empty and returns false with one message (logged here unless
// `error` takes it); start-up must stop then.
bool ReadItem(std::string* error = nullptr);

// The asset's path (assets/config/config.xml under the asset folder); tests may
// point it elsewhere before the first read.
std::string configPath();
void setConfigPath(std::string path);

}  // namespace pawhouse
