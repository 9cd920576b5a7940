#include "app/save_watch.h"

#include <cstdio>
#include <string>

#include "engine/storage/storage.h"

namespace app {
namespace {

constexpr double kRetrySeconds = 1.0;

}  // namespace

void SaveWatch::Tick(double realTime) {
    if (realTime < nextTry_) return;
    nextTry_ = realTime + kRetrySeconds;
    engine::Storage::RetryUnsaved();
    const bool unsaved = engine::Storage::UnsavedCount() > 0;
    if (unsaved == noticed_) return;
    noticed_ = unsaved;
    std::fputs(unsaved ? "brickhaul: progress cannot be saved; it is kept and retried\n"
                       : "brickhaul: progress is saved again\n",
               stderr);
}

Result SaveWatch::Finish() {
    engine::Storage::RetryUnsaved();
    const std::size_t unsaved = engine::Storage::UnsavedCount();
    if (unsaved == 0) return {};
    return Result::Error("progress could not be saved: " + std::to_string(unsaved) +
                         " changes are lost");
}

}  // namespace app
