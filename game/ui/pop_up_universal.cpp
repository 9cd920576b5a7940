/*
 * Indexes the scene's pop-ups by key and lets the queued ones show one at a time. OnCreate builds
 * the index and gives each pop-up two hooks: one asks AddToOpeningQueue whether it may show, the
 * other reports its closing to OnQueuedPopUpClosed, which opens the next in line. The index, the
 * queue and the list of hooked pop-ups hold weak references, so a destroyed pop-up reads as null
 * there.
 */
#include "game/ui/pop_up_universal.h"

#include <algorithm>

#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/ui/pop_up.h"

namespace game {
namespace {

engine::Weak<PopUpUniversal>& Current() {
    static engine::Weak<PopUpUniversal> current;
    return current;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(PopUpUniversal)

PopUpUniversal* PopUpUniversal::Instance() {
    // The reference is weak: once the registry is gone the test fails and the active scene is
    // searched again.
    if (!Current())
        Current() = engine::Engine::Current().ActiveScene().FindObjectOfType<PopUpUniversal>();
    return Current().Get();
}

void PopUpUniversal::OnCreate() {
    Current() = this;
    if (_findPopUpsOnCreate) FindPopUps();
    for (PopUp* popUp : _popUps)
        if (popUp && !_popUpsDict.contains(popUp->Key())) _popUpsDict.emplace(popUp->Key(), popUp);
    for (PopUp* popUp : _popUps)
        if (popUp) Register(*popUp);
}

void PopUpUniversal::Register(PopUp& popUp) {
    _registered.emplace_back(&popUp);
    popUp.OpeningQueueAction = [this](PopUp& p) { return AddToOpeningQueue(p); };
    popUp.ClosingQueueAction.Add(this, &PopUpUniversal::OnQueuedPopUpClosed);
}

// The hooks point at this registry, so a pop-up that outlives it must lose them.
void PopUpUniversal::OnDestroy() {
    for (const engine::Weak<PopUp>& registered : _registered) {
        PopUp* popUp = registered.Get();
        if (!popUp) continue;
        popUp->OpeningQueueAction = nullptr;
        popUp->ClosingQueueAction.Remove(this, &PopUpUniversal::OnQueuedPopUpClosed);
    }
}

PopUp* PopUpUniversal::GetPopUp(PopUpEnum key) const {
    const auto it = _popUpsDict.find(key);
    return it == _popUpsDict.end() ? nullptr : it->second.Get();
}

void PopUpUniversal::FindPopUps() {
    _popUps = GetNode().GetScene().FindObjectsOfType<PopUp>(true);
}

void PopUpUniversal::ClearPopUps() {
    _popUps.clear();
}

void PopUpUniversal::DropDeadEntries() {
    std::erase_if(_openingQueue, [](const engine::Weak<PopUp>& p) { return !p; });
}

bool PopUpUniversal::AddToOpeningQueue(PopUp& popUp) {
    // A destroyed pop-up left at the head would never report closing and would block those behind
    // it.
    DropDeadEntries();
    const bool queued = std::ranges::any_of(
        _openingQueue, [&](const engine::Weak<PopUp>& p) { return p.Get() == &popUp; });
    if (!queued) _openingQueue.emplace_back(&popUp);
    // Opening A and then B gives the queue A, B: true for A, false for B.
    return _openingQueue.front().Get() == &popUp;
}

void PopUpUniversal::OnQueuedPopUpClosed(PopUp& popUp) {
    DropDeadEntries();
    if (_openingQueue.empty()) return;
    if (_openingQueue.front().Get() != &popUp) {
        std::erase_if(_openingQueue,
                      [&](const engine::Weak<PopUp>& p) { return p.Get() == &popUp; });
        return;
    }
    // The closing pop-up must leave before the next opens, since Open asks again and only the head
    // gets true.
    _openingQueue.pop_front();
    DropDeadEntries();
    if (!_openingQueue.empty()) _openingQueue.front()->Open();
}

std::vector<PopUp*> PopUpUniversal::OpeningQueue() const {
    std::vector<PopUp*> queue;
    for (const engine::Weak<PopUp>& p : _openingQueue)
        if (p) queue.push_back(p.Get());
    return queue;
}

}  // namespace game
