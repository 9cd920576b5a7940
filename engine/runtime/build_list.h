#pragma once
// The build list: content/build.json names the scene files by build index.
//   { "scenes": ["scenes/Login.scene.json", ...] }

#include <string>
#include <vector>

namespace engine {

// Reads the build list of a content directory; false with a message naming the problem.
bool ReadBuildList(const std::string& contentDirectory, std::vector<std::string>& scenes,
                   std::string& error);

}  // namespace engine
