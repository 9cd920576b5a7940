/*
 * Picks one candidate by the first non-empty source and tests it for being a folder that holds the
 * marker file. A failure leaves the directory empty and puts the path, its source and the reason
 * in tried, from which the caller builds its message.
 */
#include "app/content_location.h"

#include <system_error>

namespace app {
namespace {

constexpr const char* kMarker = "build.json";

// Why a folder cannot serve as content, or empty when it can.
std::string Unusable(const std::filesystem::path& directory) {
    std::error_code ec;
    // The error_code overloads return false on a failed lookup instead of throwing.
    if (!std::filesystem::is_directory(directory, ec)) return "no such folder";
    if (!std::filesystem::is_regular_file(directory / kMarker, ec))
        return std::string("no ") + kMarker + " in it";
    return {};
}

}  // namespace

ContentLocation LocateContent(const ContentSearch& search) {
    ContentLocation location;
    auto consider = [&](const std::filesystem::path& candidate, const char* source) {
        const std::string why = Unusable(candidate);
        if (why.empty()) {
            location.directory = candidate;
            return true;
        }
        location.tried.push_back(candidate.string() + " (" + source + ": " + why + ")");
        return false;
    };
    if (!search.flag.empty()) {
        consider(search.flag, "--content-dir");
        return location;
    }
    if (!search.environment.empty()) {
        consider(search.environment, kContentEnvironmentVariable);
        return location;
    }
    // The first parent_path drops the file name and the second its folder: /opt/game/bin/brickhaul
    // leads to /opt/game/share/brickhaul/content.
    if (!search.executable.empty())
        consider(search.executable.parent_path().parent_path() / "share" / "brickhaul" / "content",
                 "beside the executable");
    return location;
}

std::filesystem::path ExecutablePath() {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

}  // namespace app
