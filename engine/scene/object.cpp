/*
 * Gives each object the next id, counting from 1, and a life token.
 */
#include "engine/scene/object.h"

namespace engine {
namespace {
std::uint64_t NextId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

Object::Object() : id_(NextId()), life_(std::make_shared<const char>('\0')) {}

}  // namespace engine
