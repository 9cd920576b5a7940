#pragma once
// Files the run writes at its end (or all along) are checked before anything runs, so a wrong
// path is refused at once instead of after a long run, or by an abort inside a library.

#include <string>
#include <string_view>

#include "app/result.h"

namespace app {

// Refuses a path that is a directory, lies under a regular file or cannot be created; a file
// created only to find that out is removed again.
Result CheckWritableFile(const std::string& path, std::string_view what);

}  // namespace app
