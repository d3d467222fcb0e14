/*
 * Carves components out of slabs, with separate slabs and a separate free list for each 16-byte
 * size class. Allocation tries the class's free list, then its current slab, then a new slab;
 * larger objects go to the global allocator. Deletion must get the size used for allocation, or
 * the block joins the wrong list; Component's virtual destructor ensures that.
 */
#include "platform/engine/Component.h"

#include <cstdlib>
#include <new>
#include <vector>

namespace Torvik::Engine {

namespace {
constexpr std::size_t Granule = 16;
constexpr std::size_t MaxPooled = 512;
constexpr std::size_t SlabBytes = 64 * 1024;

struct FreeNode {
    // The link lives inside the freed block itself, so free lists need no extra memory.
    FreeNode* next;
};

// Components are made and freed on the main thread only, so the pools need no lock.
struct Pools {
    FreeNode* free[MaxPooled / Granule + 1] = {};
    char* cursor[MaxPooled / Granule + 1] = {};
    char* end[MaxPooled / Granule + 1] = {};
    std::vector<void*> slabs;
    ~Pools() {
        for (void* s : slabs) std::free(s);
    }
};
Pools& ThePools() {
    static Pools p;
    return p;
}
}  // namespace

void* Component::operator new(std::size_t size) {
    if (size > MaxPooled) return ::operator new(size);
    // Rounds up: 100 bytes fall in class 7, whose blocks are 112 bytes.
    std::size_t cls = (size + Granule - 1) / Granule;
    auto& p = ThePools();
    if (FreeNode* n = p.free[cls]) {
        p.free[cls] = n->next;
        return n;
    }
    std::size_t bytes = cls * Granule;
    if (p.cursor[cls] == nullptr || p.cursor[cls] + bytes > p.end[cls]) {
        void* slab = std::aligned_alloc(Granule, SlabBytes);
        if (!slab) throw std::bad_alloc();
        p.slabs.push_back(slab);
        p.cursor[cls] = static_cast<char*>(slab);
        p.end[cls] = p.cursor[cls] + SlabBytes;
    }
    void* out = p.cursor[cls];
    p.cursor[cls] += bytes;
    return out;
}

void Component::operator delete(void* ptr, std::size_t size) noexcept {
    if (!ptr) return;
    if (size > MaxPooled) {
        ::operator delete(ptr);
        return;
    }
    std::size_t cls = (size + Granule - 1) / Granule;
    auto* n = static_cast<FreeNode*>(ptr);
    n->next = ThePools().free[cls];
    ThePools().free[cls] = n;
}

}  // namespace Torvik::Engine
