#pragma once
// A scene's live components by type, so that finding the objects of a type costs what it
// returns and not the size of the scene. There is one list per type that has been asked for,
// in registration order (the order a whole-scene walk would meet them), filled from the scene
// the first time the type is asked for and kept up to date as components register and
// unregister from then on. Whether a component belongs to a type's list is decided once per
// concrete class (one dynamic_cast per class and asked-for type), not per component, also when
// a list is first filled.
//
// Unregistering leaves a hole (a null entry) so that a walk under way stays valid; the scene
// closes the holes at the end of the frame.

#include <cstddef>
#include <cstdint>
#include <span>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

// A process-wide number for each type that is looked up by type.
std::size_t NextComponentTypeSlot();
template <class T>
std::size_t ComponentTypeSlot() {
    static const std::size_t slot = NextComponentTypeSlot();
    return slot;
}

class ComponentIndex {
public:
    // A component and the number it registered with; entries of a list are ordered by it.
    struct Entry {
        std::uint64_t order;
        Component* component;  // null once unregistered, until Compact
    };
    using Matcher = bool (*)(const Component*);

    void Add(Component& component, std::uint64_t order);
    void Remove(const Component& component, std::uint64_t order);
    // The list of a type's slot; built from `all` (every registered component, in order) the
    // first time it is asked for.
    const std::vector<Entry>& Of(std::size_t slot, Matcher matches, std::span<const Entry> all);
    // The list of a slot that Of has built.
    const std::vector<Entry>& Built(std::size_t slot) const { return lists_[slot].entries; }
    // Closes the holes left by Remove.
    void Compact();

private:
    struct List {
        Matcher matches = nullptr;  // null: not built yet
        std::vector<Entry> entries;
        bool holes = false;
    };
    // The slots a concrete class belongs to, among the first `checked` built slots.
    struct Membership {
        std::vector<std::size_t> slots;
        std::size_t checked = 0;
    };

    Membership& MembershipOf(const Component& component);

    std::vector<List> lists_;              // by slot
    std::vector<std::size_t> builtSlots_;  // in the order they were built
    // By the class's type_info object; a class that had two would only be matched twice.
    std::unordered_map<const std::type_info*, Membership> classes_;
};

// Empties the entry of `order` in a list ordered by it (leaving a hole); false when it is not
// there.
bool ClearEntry(std::vector<ComponentIndex::Entry>& entries, std::uint64_t order);
// Closes the holes of a list, keeping its order.
void CloseHoles(std::vector<ComponentIndex::Entry>& entries);

}  // namespace engine
