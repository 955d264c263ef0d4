#include "platform/memory/resident.h"

#if defined(__linux__)
#include <elf.h>
#include <link.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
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
};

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
        if (madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED) == 0)
            walk.released += end - begin;
    }
    return 0;
}

}  // namespace

std::size_t releaseReadOnlyPages() {
    if (traced()) return 0;
    Walk walk;
    walk.page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    walk.vdso = static_cast<std::uintptr_t>(getauxval(AT_SYSINFO_EHDR));
    dl_iterate_phdr(releaseObject, &walk);
    return walk.released;
}

#else

std::size_t releaseReadOnlyPages() {
    return 0;
}

#endif

}  // namespace pw::memory
