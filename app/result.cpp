/*
 * Error builds on Exit, which marks the run as ended even with code 0; help can thus stop a run
 * without counting as a failure.
 */
#include "app/result.h"

#include <cstdio>

namespace app {

Result Result::Error(std::string message, int exitCode) {
    Result r = Exit(exitCode);
    r.message_ = std::move(message);
    return r;
}

Result Result::Exit(int exitCode) {
    Result r;
    r.ends_ = true;
    r.exitCode_ = exitCode;
    return r;
}

Result Result::FromMessage(std::string message, int exitCode) {
    if (message.empty()) return {};
    return Error(std::move(message), exitCode);
}

void Result::Also(const Result& later) {
    if (later.Ok()) return;
    if (Ok()) {
        *this = later;
        return;
    }
    // Only the text is joined; the exit code stays that of the first outcome that ended the run.
    if (!later.message_.empty())
        message_ += message_.empty() ? later.message_ : "\n" + later.message_;
}

int Result::Report() const {
    if (!message_.empty()) std::fprintf(stderr, "brickhaul: %s\n", message_.c_str());
    return exitCode_;
}

}  // namespace app
