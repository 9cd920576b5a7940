/*
 * Keeps two process-wide lists of pointers to the grass objects to draw, without owning them. An
 * object must be removed before it is destroyed or moved, and the lists have no lock of their own.
 */
#include "engine/render/grass.h"

#include <algorithm>

namespace engine {
namespace {

// A function-local static is built on first use, so registration also works during static
// initialisation.
std::vector<ShellGrass*>& ShellList() {
    static std::vector<ShellGrass*> list;
    return list;
}

std::vector<InstancedMeshSet*>& SetList() {
    static std::vector<InstancedMeshSet*> list;
    return list;
}

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void RemoveAll(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace

void GrassRegistry::Add(ShellGrass& grass) {
    AddOnce(ShellList(), grass);
}

void GrassRegistry::Remove(ShellGrass& grass) {
    RemoveAll(ShellList(), grass);
}

void GrassRegistry::Add(InstancedMeshSet& set) {
    AddOnce(SetList(), set);
}

void GrassRegistry::Remove(InstancedMeshSet& set) {
    RemoveAll(SetList(), set);
}

// The span points into the list itself: adding or removing shells while walking it can invalidate
// it.
std::span<ShellGrass* const> GrassRegistry::Shells() {
    return ShellList();
}

std::span<InstancedMeshSet* const> GrassRegistry::Sets() {
    return SetList();
}

}  // namespace engine
