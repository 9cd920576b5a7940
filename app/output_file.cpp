/*
 * Tests a path by really opening it, so the system itself judges permissions and missing folders.
 */
#include "app/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace app {

Result CheckWritableFile(const std::string& path, std::string_view what) {
    const std::string named = "cannot write the " + std::string(what) + " '" + path + "': ";
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return Result::Error(named + "it is a directory", Result::kUsage);
    // Must be asked before fopen, which creates a missing file.
    const bool existed = std::filesystem::exists(path, ec);
    // Append mode leaves an existing file's contents untouched.
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) return Result::Error(named + std::strerror(errno), Result::kUsage);
    std::fclose(file);
    if (!existed) std::filesystem::remove(path, ec);
    return {};
}

}  // namespace app
