#pragma once
// The desktop channel's cloud archive: one text per archive version, kept in the file
// "channel_archive.json" of the data directory (a name fixed here, never taken from input).
// A file that cannot be read is moved aside as "channel_archive.json.unreadable" with an error
// in the log, and the archive starts empty; nothing that was saved is overwritten.

#include <map>
#include <string>

namespace game {

class DesktopArchiveStore {
public:
    static constexpr const char* kFileName = "channel_archive.json";
    // Larger files are not read: an archive is a save of a small game.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
    // One version's archive; a larger one is refused.
    static constexpr std::size_t kMaxArchiveBytes = 1024 * 1024;

    // An empty directory keeps the archive in memory only.
    explicit DesktopArchiveStore(std::string directory);

    // Empty when the version holds nothing.
    std::string Get(const std::string& version);
    // False, with the reason logged, when the archive is too large or the file could not be
    // written.
    bool Set(const std::string& version, std::string archive);
    bool Clear(const std::string& version);

    std::string FilePath() const;

private:
    void LoadOnce();
    bool Save();

    std::string directory_;
    bool loaded_ = false;
    std::map<std::string, std::string> archives_;
};

}  // namespace game
