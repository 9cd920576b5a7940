/*
 * Keeps the queue as a ring: the live entries are the count_ slots from head_ on, wrapping at the
 * buffer's end.
 */
#include "game/player/pool_info.h"

#include <algorithm>

namespace game {

void PartQueue::Push(Part* part) {
    // Also true for a fresh queue (0 == 0), so the first push makes 8 slots and the modulo below
    // never divides by zero.
    if (count_ == ring_.size()) {
        // Grow: unroll the ring into a buffer twice the size, oldest first.
        std::vector<Part*> grown(std::max<std::size_t>(8, ring_.size() * 2));
        // With 8 slots and head_ at 6, entry 2 comes from slot 0.
        for (std::size_t i = 0; i < count_; ++i) grown[i] = ring_[(head_ + i) % ring_.size()];
        ring_ = std::move(grown);
        head_ = 0;
    }
    ring_[(head_ + count_) % ring_.size()] = part;
    ++count_;
}

Part* PartQueue::Pop() {
    if (count_ == 0) return nullptr;
    Part* part = ring_[head_];
    head_ = (head_ + 1) % ring_.size();
    --count_;
    return part;
}

bool PartQueue::Contains(const Part* part) const {
    for (std::size_t i = 0; i < count_; ++i)
        if (ring_[(head_ + i) % ring_.size()] == part) return true;
    return false;
}

}  // namespace game
