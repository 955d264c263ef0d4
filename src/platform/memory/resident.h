#pragma once
// Resident memory the process can give back without losing anything.
#include <cstddef>

namespace pw::memory {

// Unmaps the pages of the program's and its libraries' read-only segments
// (code and constants), as the kernel itself does under memory pressure: a page
// used again is mapped again from the file's page cache on first touch. A page
// the process changed itself (its own copy) is kept. What
// only start-up needed (a large library's relocation tables, its static
// initialisers) then stops counting as resident. Nothing is done while a
// debugger is attached (its breakpoints live in those pages) or off Linux.
// Returns the bytes of address range given back.
std::size_t releaseReadOnlyPages();

}  // namespace pw::memory
