/*
 * Turns the address of a symbol into a string that identifies the binary it was loaded from. Of
 * walks the loaded objects with dl_iterate_phdr, and FindBuildId, called back per object, leaves
 * the raw id in a BuildIdSearch on Of's stack. With no id found, Of hashes the file that dladdr
 * names, and failing that returns plain words.
 */
#include "platform/nav/NavLibraryIdentity.h"

#include "platform/store/Files.h"
#include "platform/util/Sha256.h"

#include <dlfcn.h>
#include <link.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

struct BuildIdSearch {
    uintptr_t address;
    std::string id;  // raw bytes; empty until found
};

// The GNU build id of the loaded object holding `address`: the linker derives it from the
// object's content, so another build of a library, even of the same version, has another.
int FindBuildId(dl_phdr_info* info, size_t, void* data) {
    auto* search = static_cast<BuildIdSearch*>(data);
    bool holds = false;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        const uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        holds = holds || (ph.p_type == PT_LOAD && search->address >= start && search->address < start + ph.p_memsz);
    }
    // Returning 0 moves the walk on to the next object. Once the right object is found the result
    // is 1, which ends the walk even if it carries no id.
    if (!holds) return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const char* note = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
        const char* const end = note + ph.p_memsz;
        while (end - note >= static_cast<std::ptrdiff_t>(sizeof(ElfW(Nhdr)))) {
            ElfW(Nhdr) header;
            std::memcpy(&header, note, sizeof header);
            const char* name = note + sizeof header;
            // Name and descriptor are padded to 4 bytes: a 5-byte descriptor takes up 8, a 20-byte
            // one stays 20.
            const char* desc = name + ((header.n_namesz + 3) & ~3u);
            const char* next = desc + ((header.n_descsz + 3) & ~3u);
            if (next > end) break;
            if (header.n_type == NT_GNU_BUILD_ID && header.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0)
                search->id.assign(desc, header.n_descsz);
            note = next;
        }
    }
    return 1;
}

}  // namespace

std::string NavLibraryIdentity::Of(const void* symbol) {
    BuildIdSearch search{reinterpret_cast<uintptr_t>(symbol), {}};
    dl_iterate_phdr(FindBuildId, &search);
    // The prefix keeps a hashed build id distinct from a hashed file, which is returned bare.
    if (!search.id.empty()) return "build " + Sha256::Hex(Sha256::Of(search.id));
    Dl_info info{};
    if (dladdr(symbol, &info) == 0 || !info.dli_fname) return "unknown";
    const std::optional<std::string> bytes = Files::ReadFile(info.dli_fname);
    return bytes ? Sha256::Hex(Sha256::Of(*bytes)) : std::string("unreadable ") + info.dli_fname;
}

