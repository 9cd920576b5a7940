#pragma once
// The tween clock: a pool of tween and sequence records, advanced once per frame in the engine's
// service update (after routines and delayed calls). Records are reused, so a game that keeps
// making tweens stops allocating once the pool has grown to its working size.
//
// Game code uses the functions of engine/tween/tweens.h and the handles of tween.h; the manager
// is public for new drivers and for tests that count tweens.

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/runtime/service.h"
#include "engine/tween/detail/record.h"

namespace engine::tween {

class TweenManager final : public Service {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the running engine, made on first use.
    static TweenManager& Current();
    // Null when no engine runs or it has made no tween yet.
    static TweenManager* Find();

    void Update(float dt) override;

    // A tween driving D(args...) for `duration` seconds. `target` is what it animates (null for
    // nothing): the tween ends quietly once the target is destroyed, and kill-by-target finds
    // it; `part` narrows the target (a material index), -1 for the whole object.
    template <class D, class... Args>
    detail::Handle Create(Object* target, int part, float duration, Args&&... args);
    detail::Handle CreateSequence();

    // The live record of a handle; null once the tween has been killed or has finished.
    detail::Record* Resolve(const detail::Handle& handle);

    void Pause(detail::Record& record);
    void Play(detail::Record& record);
    void Restart(detail::Record& record);
    // Jumps to the end and calls OnComplete. A tween that loops forever has no end: nothing
    // happens.
    void Complete(detail::Record& record);
    // Ends the tween (OnKill is called); with `complete`, first as Complete does.
    void Kill(detail::Record& record, bool complete);
    void SetRealTime(detail::Record& record, bool realTime);
    void SetLink(detail::Record& record, Object* link);

    // Sequence building; false (with an error logged) when the child cannot be added.
    bool Insert(detail::Record& sequence, const detail::Handle& child, double at);
    bool InsertCallback(detail::Record& sequence, double at, std::function<void()> callback);
    bool ExtendBy(detail::Record& sequence, double seconds);

    // Tweens of an object (any part when `part` is -1). Returns how many were ended.
    int KillTarget(std::uint64_t object, int part, bool complete);
    int CompleteTarget(std::uint64_t object, int part);
    bool IsTweening(std::uint64_t object, int part);
    void KillAll(bool complete);

    // Tweens and sequences alive, nested ones included.
    std::size_t AliveCount() const { return aliveCount_; }
    // Records the pool holds, alive or free.
    std::size_t PoolSize() const { return chunks_.size() * kChunkSize; }

private:
    static constexpr std::uint32_t kChunkSize = 128;
    static constexpr std::size_t kScratchPoints = 16;
    static constexpr std::size_t kScratchLengths = 16;
    struct Chunk {
        detail::Record records[kChunkSize];
    };

    detail::Record& At(std::uint32_t index) {
        return chunks_[index / kChunkSize]->records[index % kChunkSize];
    }
    std::uint32_t Acquire();
    detail::Handle Activate(std::uint32_t index, Object* target, int part, float duration);
    void Dispose(detail::Record& record, bool notify);
    void Release(detail::Record& record);
    void Finish(detail::Record& record);
    bool CanEdit(detail::Record& sequence, const char* what);
    template <class Match>
    int ForTargets(std::uint64_t object, int part, Match match);

    // The timeline (timeline.cpp): where a record stands at time `t` of its own clock, its delay
    // included. Returns whether it has reached its end.
    bool Goto(detail::Record& record, double t, bool callbacks);
    void ApplyPass(detail::Record& record, int pass, double fraction, bool callbacks);
    void WalkPasses(detail::Record& sequence, int pass, double position, bool callbacks);
    void Walk(detail::Record& sequence, double from, double to, bool callbacks);
    void Rewind(detail::Record& record);
    bool ChildAlive(detail::SequenceChild& child);

    std::uint64_t serial_;
    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;    // top-level records, in creation order
    std::vector<std::uint32_t> released_;  // ended; returned to the pool after the update walk
    std::size_t aliveCount_ = 0;
};

template <class D, class... Args>
detail::Handle TweenManager::Create(Object* target, int part, float duration, Args&&... args) {
    static_assert(std::is_base_of_v<Driver, D>, "a tween drives a Driver");
    static_assert(sizeof(D) <= detail::kDriverBytes, "driver too big for a tween record");
    static_assert(alignof(D) <= alignof(std::max_align_t), "driver over-aligned");
    const std::uint32_t index = Acquire();
    detail::Record& record = At(index);
    record.driver = ::new (static_cast<void*>(record.driverStorage)) D(std::forward<Args>(args)...);
    return Activate(index, target, part, duration);
}

}  // namespace engine::tween
