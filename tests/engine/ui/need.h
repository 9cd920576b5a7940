#pragma once
// What a test cannot go on without: a missing object fails the test at once (and tells the
// optimiser that the pointer is not null beyond this point).

#include <stdexcept>
#include <string>
#include <string_view>

template <class T>
T& Need(T* object, std::string_view what) {
    if (!object) throw std::runtime_error("missing " + std::string(what));
    return *object;
}
