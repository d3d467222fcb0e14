#pragma once
// The enabled components of one kind, kept by their OnEnabled/OnDisabled so the
// renderer never walks the scene tree. Removal swaps with the last entry; each
// entry remembers its slot, and a sequence number gives a stable order when needed.

#include <cstdint>
#include <vector>

namespace Torvik::Render::detail {

struct RegistrySlot {
    int Index = -1;
    std::uint64_t Sequence = 0;
};

template <class T>
class Registry {
public:
    void Add(T* item, RegistrySlot& slot) {
        if (slot.Index >= 0) return;
        slot.Index = static_cast<int>(_items.size());
        slot.Sequence = ++_sequence;
        _items.push_back(item);
        _slots.push_back(&slot);
    }
    void Remove(RegistrySlot& slot) {
        if (slot.Index < 0) return;
        int i = slot.Index, last = static_cast<int>(_items.size()) - 1;
        _items[i] = _items[last];
        _slots[i] = _slots[last];
        _slots[i]->Index = i;
        _items.pop_back();
        _slots.pop_back();
        slot.Index = -1;
    }
    const std::vector<T*>& Items() const { return _items; }

private:
    std::vector<T*> _items;
    std::vector<RegistrySlot*> _slots;
    std::uint64_t _sequence = 0;
};

}  // namespace Torvik::Render::detail
