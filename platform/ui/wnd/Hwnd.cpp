#include "platform/ui/wnd/Hwnd.h"

#include <mutex>
#include <vector>

namespace ui {
namespace {

// Low 16 bits index a slot, high 16 bits carry the slot's generation, which
// changes on every release so a recycled slot never answers an old handle. A
// slot whose generations are used up is retired, never handed out again, so
// no handle ever names a second window while the process lives.
struct Slot {
    Wnd* wnd = nullptr;
    std::uint16_t generation = 1;
};

struct HandleTable {
    std::mutex lock;
    std::vector<Slot> slots{Slot{}}; // slot 0 stays empty: the null handle
    std::vector<std::uint16_t> freeSlots;
};

HandleTable& Table()
{
    static HandleTable* table = new HandleTable; // lives as long as any handle may be tested
    return *table;
}

std::uint16_t IndexOf(Hwnd h) { return static_cast<std::uint16_t>(h.value & 0xFFFFu); }
std::uint16_t GenerationOf(Hwnd h) { return static_cast<std::uint16_t>(h.value >> 16); }

Slot* FindLocked(HandleTable& t, Hwnd h)
{
    const auto index = IndexOf(h);
    if (index == 0 || index >= t.slots.size())
        return nullptr;
    Slot& slot = t.slots[index];
    return slot.wnd != nullptr && slot.generation == GenerationOf(h) ? &slot : nullptr;
}

} // namespace

bool IsWindow(Hwnd h) noexcept
{
    auto& t = Table();
    std::lock_guard guard(t.lock);
    return FindLocked(t, h) != nullptr;
}

namespace detail {

Hwnd AllocateHandle(Wnd* wnd)
{
    auto& t = Table();
    std::lock_guard guard(t.lock);
    std::uint16_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        if (t.slots.size() > 0xFFFF)
            return Hwnd{};
        index = static_cast<std::uint16_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].wnd = wnd;
    return Hwnd{(std::uint32_t(t.slots[index].generation) << 16) | index};
}

void ReleaseHandle(Hwnd h) noexcept
{
    auto& t = Table();
    std::lock_guard guard(t.lock);
    Slot* slot = FindLocked(t, h);
    if (slot == nullptr)
        return;
    slot->wnd = nullptr;
    if (++slot->generation != 0)
        t.freeSlots.push_back(IndexOf(h));
}

Wnd* LookupHandle(Hwnd h) noexcept
{
    auto& t = Table();
    std::lock_guard guard(t.lock);
    Slot* slot = FindLocked(t, h);
    return slot ? slot->wnd : nullptr;
}

} // namespace detail
} // namespace ui
