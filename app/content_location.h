#pragma once
// Where the game's content folder is. A build or an installation is self-contained: the folder
// is found from the executable's own place, so neither can depend on a source checkout.

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// The environment variable that names the content folder when no flag does.
inline constexpr const char* kContentEnvironmentVariable = "BRICKHAUL_CONTENT_DIR";

struct ContentSearch {
    std::string flag;         // --content-dir, or empty
    std::string environment;  // the variable's value, or empty
    std::filesystem::path executable;
};

struct ContentLocation {
    std::filesystem::path directory;  // empty when none was usable
    std::vector<std::string> tried;   // every candidate, in order, with why it failed
};

// The first usable candidate: the flag, then the variable, then `share/brickhaul/content`
// beside the executable's folder (`bin/` in an installation, the build tree's own link).
// A flag or variable that names an unusable folder is not passed over: it is an error.
ContentLocation LocateContent(const ContentSearch& search);

// The running executable's path (from /proc), or empty.
std::filesystem::path ExecutablePath();

}  // namespace app
