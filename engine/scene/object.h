#pragma once
// Identity and liveness shared by nodes and components. A Weak<T> reads back null once
// its object has been freed, so tweens, routines and listeners can outlive their targets
// safely.

#include <cstdint>
#include <memory>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t Id() const { return id_; }
    std::weak_ptr<const char> LifeToken() const { return life_; }

private:
    std::uint64_t id_;
    std::shared_ptr<const char> life_;
};

template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* object) : ptr_(object) {  // NOLINT(google-explicit-constructor)
        if (object) life_ = object->LifeToken();
    }
    T* Get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Weak& other) const { return Get() == other.Get(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const char> life_;
};

}  // namespace engine
