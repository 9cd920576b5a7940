/*
 * Works as a two-state switch on noticed_: idle while the store has nothing unsaved, then retrying
 * on the steady clock until the count is back at zero, with one line on stderr at each change.
 */
#include "app/save_watch.h"

#include <cstdio>
#include <string>

#include "engine/storage/storage.h"

namespace app {
namespace {

constexpr std::chrono::seconds kRetryEvery{1};

}  // namespace

void SaveWatch::Tick() {
    const bool unsaved = engine::Storage::UnsavedCount() > 0;
    // Once noticed_ is set, the count alone no longer ends the tick, so the message that progress
    // is saved again still gets printed.
    if (!unsaved && !noticed_) return;  // every usual frame
    const auto now = std::chrono::steady_clock::now();
    if (!noticed_) {
        noticed_ = true;
        nextTry_ = now + kRetryEvery;
        std::fputs("brickhaul: progress cannot be saved; it is kept and retried\n", stderr);
        return;
    }
    if (now < nextTry_) return;
    nextTry_ = now + kRetryEvery;
    engine::Storage::RetryUnsaved();
    if (engine::Storage::UnsavedCount() > 0) return;
    noticed_ = false;
    std::fputs("brickhaul: progress is saved again\n", stderr);
}

Result SaveWatch::Finish() {
    engine::Storage::RetryUnsaved();
    const std::size_t unsaved = engine::Storage::UnsavedCount();
    if (unsaved == 0) return {};
    return Result::Error("progress could not be saved: " + std::to_string(unsaved) +
                         " changes are lost");
}

}  // namespace app
