#include "platform/relocation_pages.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace runtime {

std::size_t releaseRelocationPages(const void* addressInLibrary) {
    Dl_info info{};
    link_map* library = nullptr;
    if (dladdr1(addressInLibrary, &info, reinterpret_cast<void**>(&library), RTLD_DL_LINKMAP) ==
            0 ||
        !library || !library->l_ld) {
        return 0;
    }
    std::uintptr_t table = 0;
    std::size_t size = 0;
    for (const ElfW(Dyn)* entry = library->l_ld; entry->d_tag != DT_NULL; ++entry) {
        if (entry->d_tag == DT_RELA) {
            table = entry->d_un.d_ptr;
        } else if (entry->d_tag == DT_RELASZ) {
            size = entry->d_un.d_val;
        }
    }
    if (table == 0 || size == 0) {
        return 0;
    }
    // The loader rewrites the entry to the address it mapped the table at, where it may.
    if (table < library->l_addr) {
        table += library->l_addr;
    }
    // Only the pages wholly inside the table: the ones it shares hold what is read later.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (table + page - 1) & ~(page - 1);
    const std::uintptr_t end = (table + size) & ~(page - 1);
    if (end <= first) {
        return 0;
    }
    // Clean pages of a read-only file mapping: dropped, they would be read again from the file.
    if (madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED) != 0) {
        return 0;
    }
    return end - first;
}

}  // namespace runtime
