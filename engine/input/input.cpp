/*
 * Turns fed device changes into state that holds steady during a frame. The calls for pointers,
 * keys, text and the wheel wrap their change in a closure for Feed, which runs it at once between
 * frames and queues it during one. EndFrame clears what belonged to the finished frame and then
 * replays the queue. The Apply functions make the actual updates and ignore repeats, while stick
 * values skip the queue and take effect immediately.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"

namespace engine {
namespace {
Vec2 ClampStick(Vec2 v) {
    return {std::clamp(v.x, -1.0f, 1.0f), std::clamp(v.y, -1.0f, 1.0f)};
}
}  // namespace

Input& Input::Current() {
    return Engine::Current().GetService<Input>();
}

void Input::EndFrame() {
    down_.reset();
    up_.reset();
    textEdits_.clear();
    events_.clear();
    scroll_ = 0;
    // Pointers no longer held were kept until now so the frame could read them. Erasing preserves
    // the order of the rest, which Primary relies on when it takes the front one.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.held; });
    for (Pointer& p : pointers_) p.pressedThisFrame = false;
    // The queue runs after the clearing, or its changes would be wiped before a frame saw them.
    // std::exchange empties deferred_ first, so each change runs once.
    for (const auto& change : std::exchange(deferred_, {})) change();
}

void Input::Feed(std::function<void()> change) {
    if (Time::InFrame())
        deferred_.push_back(std::move(change));
    else
        change();
}

void Input::PressPointer(int id, Vec2 pixel) {
    Feed([this, id, pixel] { ApplyPress(id, pixel); });
}

void Input::MovePointer(int id, Vec2 pixel) {
    Feed([this, id, pixel] { ApplyMove(id, pixel); });
}

void Input::ReleasePointer(int id, Vec2 pixel) {
    Feed([this, id, pixel] { ApplyRelease(id, pixel); });
}

void Input::SetKey(Key key, bool down) {
    Feed([this, key, down] { ApplyKey(key, down); });
}

void Input::AddTextEdit(TextEdit edit) {
    Feed([this, edit = std::move(edit)] { textEdits_.push_back(edit); });
}

void Input::Scroll(float delta) {
    Feed([this, delta] { scroll_ += delta; });
}

// The result points into pointers_, so a later press or EndFrame can invalidate it.
const Pointer* Input::FindPointer(int id) const {
    for (const Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

Pointer* Input::Find(int id) {
    return const_cast<Pointer*>(std::as_const(*this).FindPointer(id));
}

const Pointer* Input::Primary() const {
    if (const Pointer* mouse = FindPointer(kMouse)) return mouse;
    return pointers_.empty() ? nullptr : &pointers_.front();
}

bool Input::PointerPressedThisFrame() const {
    const Pointer* p = Primary();
    return p && p->pressedThisFrame;
}

bool Input::PointerReleasedThisFrame() const {
    const Pointer* p = Primary();
    return p && p->releasedThisFrame;
}

bool Input::PointerHeld() const {
    const Pointer* p = Primary();
    return p && p->held;
}

Vec2 Input::PointerPosition() const {
    const Pointer* p = Primary();
    // Once a released mouse pointer has been erased, hover_ still holds its last place.
    return p ? p->position : hover_;
}

void Input::ApplyPress(int id, Vec2 pixel) {
    Pointer* p = Find(id);
    if (p && p->held) return;  // a repeated press of a held pointer changes nothing
    if (!p) {
        pointers_.push_back(Pointer{id, pixel, pixel});
        p = &pointers_.back();
    }
    p->position = p->pressPosition = pixel;
    p->held = p->pressedThisFrame = true;
    events_.push_back({PointerEvent::Kind::Press, id, pixel});
    if (id == kMouse) hover_ = pixel;
}

void Input::ApplyMove(int id, Vec2 pixel) {
    if (id == kMouse) hover_ = pixel;
    Pointer* p = Find(id);
    if (!p || !p->held || p->position == pixel) return;
    p->position = pixel;
    events_.push_back({PointerEvent::Kind::Move, id, pixel});
}

void Input::ApplyRelease(int id, Vec2 pixel) {
    Pointer* p = Find(id);
    if (!p || !p->held) return;
    p->position = pixel;
    p->held = false;
    p->releasedThisFrame = true;
    events_.push_back({PointerEvent::Kind::Release, id, pixel});
    if (id == kMouse) hover_ = pixel;
}

void Input::ApplyKey(Key key, bool down) {
    const std::size_t i = Index(key);
    // Skipping an unchanged state gives one down mark per press. A key pressed and released
    // between the same two frames ends up not held, yet marked both down and up.
    if (i >= kKeys || held_[i] == down) return;
    held_[i] = down;
    (down ? down_ : up_)[i] = true;
}

void Input::SetGamepadConnected(bool connected) {
    gamepad_ = connected;
    if (!connected) stick_ = {};
}

void Input::SetGamepadStick(Vec2 stick) {
    stick_ = ClampStick(stick);
}

void Input::SetScriptedStick(std::optional<Vec2> stick) {
    if (stick) stick = ClampStick(*stick);
    scriptedStick_ = stick;
}

}  // namespace engine
