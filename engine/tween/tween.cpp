/*
 * Carries out the calls on tween and sequence handles. A handle holds no tween state: a call looks
 * its record up anew, then reads or changes it directly or passes it to the manager. When the
 * lookup fails, queries give false or zero and the other calls do nothing, yet setters still
 * return the handle so a chain runs on. Sequence building takes its insertion times from the
 * record's own duration and last start.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween {

detail::Record* TweenRef::Resolve() const {
    // Having no manager counts as an ended tween. The calls below use Current() only after this
    // lookup has succeeded, so a manager exists by then.
    TweenManager* manager = TweenManager::Find();
    return manager ? manager->Resolve(handle_) : nullptr;
}

bool TweenRef::IsActive() const {
    return Resolve() != nullptr;
}

bool TweenRef::IsPlaying() const {
    const detail::Record* r = Resolve();
    // A finished tween kept without auto-kill is still active but no longer playing.
    return r && !r->paused && !r->completed;
}

bool TweenRef::IsPaused() const {
    const detail::Record* r = Resolve();
    return r && r->paused;
}

bool TweenRef::IsComplete() const {
    const detail::Record* r = Resolve();
    return r && r->completed;
}

float TweenRef::Elapsed() const {
    const detail::Record* r = Resolve();
    // An ended tween also reads 0, so IsActive is what tells it from one that has not advanced
    // yet.
    return r ? static_cast<float>(r->position) : 0.0f;
}

float TweenRef::Duration() const {
    const detail::Record* r = Resolve();
    return r ? r->duration : 0.0f;
}

void TweenRef::Pause() const {
    if (detail::Record* r = Resolve()) TweenManager::Current().Pause(*r);
}

void TweenRef::Play() const {
    if (detail::Record* r = Resolve()) TweenManager::Current().Play(*r);
}

void TweenRef::Restart() const {
    if (detail::Record* r = Resolve()) TweenManager::Current().Restart(*r);
}

void TweenRef::Complete() const {
    if (detail::Record* r = Resolve()) TweenManager::Current().Complete(*r);
}

void TweenRef::Kill(bool complete) const {
    if (detail::Record* r = Resolve()) TweenManager::Current().Kill(*r, complete);
}

template <class Self>
Self& TweenSettings<Self>::SetEase(Ease ease) {
    // The ease is read again whenever a pass is applied, so a change while running shows at the
    // next update and can make the value jump.
    if (detail::Record* r = Resolve()) r->ease = ease;
    return Me();
}

template <class Self>
Self& TweenSettings<Self>::SetDelay(float seconds) {
    // Goto subtracts the delay from the clock each time, so changing it on a running tween shifts
    // the tween in time.
    if (detail::Record* r = Resolve()) r->delay = std::max(0.0f, seconds);
    return Me();
}

template <class Self>
Self& TweenSettings<Self>::SetLoops(int loops, LoopType type) {
    detail::Record* r = Resolve();
    if (!r) return Me();
    // A sequence hands no increment count to its children, so passes could not build on each
    // other.
    if (r->isSequence && type == LoopType::Incremental) {
        log::Warn("tween sequence: incremental loops are for single tweens; restarting instead");
        type = LoopType::Restart;
    }
    // 0 becomes a single pass, and any negative count becomes -1, which Goto takes as endless.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
    return Me();
}

template <class Self>
Self& TweenSettings<Self>::SetRelative(bool relative) {
    // Goto gives this flag to the driver's Begin at the start; setting it later does not move an
    // end that is already fixed.
    if (detail::Record* r = Resolve()) r->relative = relative;
    return Me();
}

template <class Self>
Self& TweenSettings<Self>::SetRealTime(bool realTime) {
    if (detail::Record* r = Resolve()) TweenManager::Current().SetRealTime(*r, realTime);
    return Me();
}

template <class Self>
Self& TweenSettings<Self>::SetAutoKill(bool autoKill) {
    if (detail::Record* r = Resolve()) r->autoKill = autoKill;
    return Me();
}

template <class Self>
Self& TweenSettings<Self>::SetLink(Object& link) {
    if (detail::Record* r = Resolve()) TweenManager::Current().SetLink(*r, &link);
    return Me();
}

template <class Self>
Self& TweenSettings<Self>::OnComplete(std::function<void()> callback) {
    // There is one slot, so a second call replaces the earlier callback.
    if (detail::Record* r = Resolve()) r->onComplete = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenSettings<Self>::OnKill(std::function<void()> callback) {
    if (detail::Record* r = Resolve()) r->onKill = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenSettings<Self>::OnPause(std::function<void()> callback) {
    if (detail::Record* r = Resolve()) r->onPause = std::move(callback);
    return Me();
}

// The setters are defined in this file and the header declares these instantiations extern, so a
// new handle type needs a line in both places or it will not link.
template class TweenSettings<Tween>;
template class TweenSettings<Sequence>;

Sequence& Sequence::Append(const TweenRef& tween) {
    if (detail::Record* r = Resolve())
        TweenManager::Current().Insert(*r, tween.Handle(), r->duration);
    return *this;
}

Sequence& Sequence::Join(const TweenRef& tween) {
    // Append a (0.5 s), append b, then join c: b and c both start at 0.5, given no delays or
    // loops.
    if (detail::Record* r = Resolve())
        TweenManager::Current().Insert(*r, tween.Handle(), r->lastStart);
    return *this;
}

Sequence& Sequence::Insert(float seconds, const TweenRef& tween) {
    if (detail::Record* r = Resolve()) TweenManager::Current().Insert(*r, tween.Handle(), seconds);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (detail::Record* r = Resolve()) TweenManager::Current().ExtendBy(*r, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (detail::Record* r = Resolve())
        TweenManager::Current().InsertCallback(*r, r->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (detail::Record* r = Resolve())
        TweenManager::Current().InsertCallback(*r, seconds, std::move(callback));
    return *this;
}

}  // namespace engine::tween
