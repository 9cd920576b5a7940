// Feeds arbitrary bytes to the input-script reader, as --input-script hands it a file. Besides
// crashes and sanitizer reports, it stops when a script is refused without a reason or
// accepted with events out of time order.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/input/input_script.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::InputScript script;
    std::string errors;
    if (!engine::ParseInputScript(text, "fuzz", script, errors)) {
        Require(!errors.empty());
        return 0;
    }
    for (std::size_t i = 1; i < script.events.size(); ++i)
        Require(script.events[i - 1].time <= script.events[i].time);
    return 0;
}
