#include "platform/memory/resident.h"

#if defined(__linux__)
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>
#endif

namespace pw::memory {

#if defined(__linux__)

namespace {

bool traced() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0) return std::stol(line.substr(10)) != 0;
    return false;
}

// Text relocations write into code pages: those are the process's own copies, never dropped.
bool hasTextRelocations(const dl_phdr_info& info) {
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info.dlpi_phdr[i];
        if (ph.p_type != PT_DYNAMIC) continue;
        for (auto* d = reinterpret_cast<const ElfW(Dyn)*>(info.dlpi_addr + ph.p_vaddr); d->d_tag != DT_NULL;
             ++d)
            if (d->d_tag == DT_TEXTREL || (d->d_tag == DT_FLAGS && (d->d_un.d_val & DF_TEXTREL))) return true;
    }
    return false;
}

struct Walk {
    std::uintptr_t page = 0;
    std::uintptr_t vdso = 0;
    std::size_t released = 0;
    int pagemap = -1;  // /proc/self/pagemap: which pages are the process's own copies
    std::vector<std::uint64_t> entries;
};

// A page the process changed (a library patching its own code at run time) is an
// anonymous copy: dropping it would bring back the file's bytes. Present pages
// that are not file pages are such copies.
bool ownCopy(std::uint64_t entry) {
    constexpr std::uint64_t kPresent = 1ull << 63, kFilePage = 1ull << 61;
    return (entry & kPresent) && !(entry & kFilePage);
}

// Gives back [begin, end) but for the pages the process holds its own copy of.
void releaseRange(Walk& walk, std::uintptr_t begin, std::uintptr_t end) {
    const std::size_t pages = (end - begin) / walk.page;
    walk.entries.assign(pages, 0);
    const auto bytes = static_cast<ssize_t>(pages * sizeof(std::uint64_t));
    const auto offset = static_cast<off_t>(begin / walk.page * sizeof(std::uint64_t));
    if (pread(walk.pagemap, walk.entries.data(), static_cast<std::size_t>(bytes), offset) != bytes) return;
    std::size_t run = 0;  // first page of the run being gathered
    for (std::size_t i = 0; i <= pages; ++i) {
        if (i < pages && !ownCopy(walk.entries[i])) continue;
        if (i > run && madvise(reinterpret_cast<void*>(begin + run * walk.page), (i - run) * walk.page,
                               MADV_DONTNEED) == 0)
            walk.released += (i - run) * walk.page;
        run = i + 1;
    }
}

// The kernel's own page of helpers is no file of ours.
bool holds(const dl_phdr_info& info, std::uintptr_t address) {
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info.dlpi_phdr[i];
        const std::uintptr_t begin = info.dlpi_addr + ph.p_vaddr;
        if (ph.p_type == PT_LOAD && address >= begin && address < begin + ph.p_memsz) return true;
    }
    return false;
}

// Runs under the loader's lock: no library comes or goes while its segments are advised.
int releaseObject(dl_phdr_info* info, std::size_t, void* data) {
    auto& walk = *static_cast<Walk*>(data);
    if ((walk.vdso && holds(*info, walk.vdso)) || hasTextRelocations(*info)) return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        // Writable segments hold relocated and changed data: only read-only ones, whole pages
        // of them (a page shared with a writable neighbour stays).
        if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W) || ph.p_filesz == 0) continue;
        const std::uintptr_t begin = (info->dlpi_addr + ph.p_vaddr + walk.page - 1) & ~(walk.page - 1);
        const std::uintptr_t end = (info->dlpi_addr + ph.p_vaddr + ph.p_filesz) & ~(walk.page - 1);
        if (end <= begin) continue;
        releaseRange(walk, begin, end);
    }
    return 0;
}

}  // namespace

std::size_t releaseReadOnlyPages() {
    if (traced()) return 0;
    Walk walk;
    walk.page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    walk.vdso = static_cast<std::uintptr_t>(getauxval(AT_SYSINFO_EHDR));
    // Without the page map no page can be told safe to drop.
    walk.pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (walk.pagemap < 0) return 0;
    dl_iterate_phdr(releaseObject, &walk);
    close(walk.pagemap);
    return walk.released;
}

#else

std::size_t releaseReadOnlyPages() {
    return 0;
}

#endif

}  // namespace pw::memory
