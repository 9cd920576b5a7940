#pragma once
// An element of a keyed list: effects, pointers, pop-ups and their buckets are looked up by
// their enum key (see ListExtention).

namespace game {

template <class TKey>
class IContentable {
public:
    virtual ~IContentable() = default;
    virtual TKey Key() const = 0;

protected:
    // Buckets are plain records kept by value in lists, so implementers stay copyable;
    // copying through the interface itself would slice.
    IContentable() = default;
    IContentable(const IContentable&) = default;
    IContentable(IContentable&&) = default;
    IContentable& operator=(const IContentable&) = default;
    IContentable& operator=(IContentable&&) = default;
};

}  // namespace game
