#pragma once
// Handles to running tweens and sequences, with the fluent settings:
//
//   using namespace engine::tween;
//   Move(node, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Landed(); });
//   Sequence s = NewSequence();
//   s.Append(Scale(node, 1.2f, 0.7f)).Append(Scale(node, 1.0f, 0.7f)).SetEase(Ease::OutBack);
//
// A tween starts on the frame it is made (its clock starts then) and applies its first value in
// that frame's tween update, so settings made right after creation take effect from the start.
// Handles are plain values; once a tween has ended (finished, killed, or its target destroyed)
// every call on its handles does nothing and IsActive() is false.

#include <functional>

#include "engine/tween/detail/record.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine::tween {

class Sequence;

// What every handle can tell and do.
class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(detail::Handle handle) : handle_(handle) {}

    // Alive: not yet finished (with auto-kill), killed, or ended with its target.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsPaused() const;
    bool IsComplete() const;
    // Seconds played since it started or restarted, its delay included.
    float Elapsed() const;
    // One pass, without delay or loops.
    float Duration() const;

    void Pause() const;
    void Play() const;
    // Back to the start values and playing from the beginning, delay included.
    void Restart() const;
    // Jumps to the end and calls OnComplete; a tween that loops forever has no end and is left as
    // it is.
    void Complete() const;
    // Ends it; OnKill is called. With `complete`, it first jumps to its end as Complete does.
    void Kill(bool complete = false) const;

    const detail::Handle& Handle() const { return handle_; }

protected:
    detail::Record* Resolve() const;
    detail::Handle handle_;
};

// The fluent settings, returning the handle's own type so chains keep it.
template <class Self>
class TweenSettings : public TweenRef {
public:
    using TweenRef::TweenRef;

    Self& SetEase(Ease ease);
    Self& SetDelay(float seconds);
    // loops: how many passes; -1 repeats forever. Sequences take Restart and Yoyo.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value becomes an offset from the start value.
    Self& SetRelative(bool relative = true);
    // Unscaled real time instead of game time.
    Self& SetRealTime(bool realTime = true);
    // Without auto-kill a finished tween stays, at its end, until restarted or killed.
    Self& SetAutoKill(bool autoKill);
    // Binds it to one more object (its owner, say): it ends quietly (no callbacks) once that
    // object is destroyed too, and kill-by-target on the object finds it. Every tween is already
    // bound so to what it animates.
    Self& SetLink(Object& link);
    Self& OnComplete(std::function<void()> callback);
    Self& OnKill(std::function<void()> callback);
    // Called whenever Pause stops it while it plays.
    Self& OnPause(std::function<void()> callback);

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

class Tween final : public TweenSettings<Tween> {
public:
    using TweenSettings::TweenSettings;
};

// A timeline of tweens, intervals and callbacks. Children are added before the sequence starts
// (the frame it was made); a child must not have started on its own either. The sequence's ease
// applies to its whole timeline (Linear unless set); each child keeps its own ease.
class Sequence final : public TweenSettings<Sequence> {
public:
    using TweenSettings::TweenSettings;

    // After everything added so far.
    Sequence& Append(const TweenRef& tween);
    // At the same time as the last thing added.
    Sequence& Join(const TweenRef& tween);
    // At `seconds` from the start.
    Sequence& Insert(float seconds, const TweenRef& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);
};

extern template class TweenSettings<Tween>;
extern template class TweenSettings<Sequence>;

}  // namespace engine::tween
