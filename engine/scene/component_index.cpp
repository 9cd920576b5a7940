/*
 * Maintains one ordered component list per requested type, plus a cache of which lists each
 * concrete class belongs to. Of builds a list on first request; after that Add and Remove find the
 * lists to change through MembershipOf, which matches a class only against types built since its
 * last visit. Remove empties entries in place, and Compact later erases them.
 */
#include "engine/scene/component_index.h"

#include <algorithm>
#include <typeinfo>

#include "engine/scene/component.h"

namespace engine {

std::size_t NextComponentTypeSlot() {
    static std::size_t next = 0;
    // Slots are shared by the whole process, so one index may hold gaps for types it was never
    // asked about.
    return next++;
}

bool ClearEntry(std::vector<ComponentIndex::Entry>& entries, std::uint64_t order) {
    // Emptied entries keep their order number, so the list stays sorted and the binary search
    // works with holes in it.
    const auto it = std::lower_bound(
        entries.begin(), entries.end(), order,
        [](const ComponentIndex::Entry& e, std::uint64_t o) { return e.order < o; });
    if (it == entries.end() || it->order != order || !it->component) return false;
    it->component = nullptr;
    return true;
}

void CloseHoles(std::vector<ComponentIndex::Entry>& entries) {
    std::erase_if(entries, [](const ComponentIndex::Entry& e) { return !e.component; });
}

ComponentIndex::Membership& ComponentIndex::MembershipOf(const Component& component) {
    // typeid gives the concrete class only while the object is whole; inside Component's
    // destructor it would name Component, so removal has to happen before that.
    Membership& membership = classes_[&typeid(component)];
    // Types asked for since this class was last seen.
    for (; membership.checked < builtSlots_.size(); ++membership.checked) {
        const std::size_t slot = builtSlots_[membership.checked];
        if (lists_[slot].matches(&component)) membership.slots.push_back(slot);
    }
    return membership;
}

void ComponentIndex::Add(Component& component, std::uint64_t order) {
    if (builtSlots_.empty()) return;
    // Appending keeps a list sorted only if `order` is higher than the numbers already in it,
    // which ClearEntry's search depends on.
    for (const std::size_t slot : MembershipOf(component).slots)
        lists_[slot].entries.push_back({order, &component});
}

void ComponentIndex::Remove(const Component& component, std::uint64_t order) {
    if (builtSlots_.empty()) return;
    for (const std::size_t slot : MembershipOf(component).slots)
        if (ClearEntry(lists_[slot].entries, order)) lists_[slot].holes = true;
}

const std::vector<ComponentIndex::Entry>& ComponentIndex::Of(std::size_t slot, Matcher matches,
                                                             std::span<const Entry> all) {
    if (slot >= lists_.size()) lists_.resize(slot + 1);
    if (!lists_[slot].matches) {
        lists_[slot].matches = matches;
        // Must precede the loop below, because MembershipOf tests a class only against slots
        // listed here.
        builtSlots_.push_back(slot);
        // Each class is matched once, as it is first met; that brings every class now
        // registered up to date, so that removals find their entries. The new slot is the last
        // one a matching class takes.
        for (const Entry& entry : all) {
            // Holes in the scene's own list have no component to take a class from.
            if (!entry.component) continue;
            const Membership& membership = MembershipOf(*entry.component);
            if (!membership.slots.empty() && membership.slots.back() == slot)
                lists_[slot].entries.push_back(entry);
        }
    }
    return lists_[slot].entries;
}

void ComponentIndex::Compact() {
    for (const std::size_t slot : builtSlots_) {
        List& list = lists_[slot];
        // Lists that lost nothing since the last call are skipped without a scan.
        if (!list.holes) continue;
        CloseHoles(list.entries);
        list.holes = false;
    }
}

}  // namespace engine
