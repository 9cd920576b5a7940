/*
 * Keeps game archive texts by version in a map backed by one JSON object file. Get, Set and Clear
 * call LoadOnce before touching the map, so the file is read on first use and later calls work
 * from memory. Set and Clear change the map, then Save rewrites the whole file from it. With an
 * empty directory there is no path, and the store works in memory only.
 */
#include "game/channel/desktop/desktop_archive_store.h"

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/base/value.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The archives in `text`, or false with the reason.
bool ParseArchives(const std::string& text, std::map<std::string, std::string>& out,
                   std::string& error) {
    engine::Value root;
    if (!engine::ParseJson(text, root, error)) return false;
    if (!root.IsObject()) {
        error = "the file holds no JSON object";
        return false;
    }
    for (const auto& [version, archive] : root.AsObject()) {
        if (!archive.IsString()) {
            error = "the archive of version \"" + version + "\" is not a text";
            return false;
        }
        // Entries read before a bad one stay in out; LoadOnce clears the map on an error, so a
        // file counts whole or not at all.
        out[version] = archive.AsString();
    }
    return true;
}

}  // namespace

DesktopArchiveStore::DesktopArchiveStore(std::string directory)
    : directory_(std::move(directory)) {}

std::string DesktopArchiveStore::FilePath() const {
    return directory_.empty() ? std::string() : (fs::path(directory_) / kFileName).string();
}

void DesktopArchiveStore::LoadOnce() {
    if (loaded_) return;
    // Set before reading, so a failed load is not tried again and cannot wipe archives stored
    // since.
    loaded_ = true;
    const std::string path = FilePath();
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec)) return;
    std::string error;
    std::string text;
    // The size is looked at first, so an oversized file is not read. Each step leaves its reason
    // in error, which is why ParseArchives' result is not tested.
    const auto size = fs::file_size(path, ec);
    if (ec)
        error = ec.message();
    else if (size > kMaxFileBytes)
        error = "it is " + std::to_string(size) + " bytes, more than the " +
                std::to_string(kMaxFileBytes) + " allowed";
    else if (engine::ReadTextFile(path, text, error))
        ParseArchives(text, archives_, error);
    if (error.empty()) return;
    archives_.clear();
    // Moved aside because the next Save would otherwise replace the unreadable file.
    const std::string aside = path + ".unreadable";
    fs::rename(path, aside, ec);
    engine::log::Error("channel archive '{}' cannot be read ({}); {}; the archive starts empty",
                       path, error, ec ? "it is left in place" : "moved to '" + aside + "'");
}

bool DesktopArchiveStore::Save() {
    const std::string path = FilePath();
    if (path.empty()) return true;
    engine::Value::Object members;
    for (const auto& [version, archive] : archives_) members.emplace_back(version, archive);
    // Written beside the file and renamed over it, so a crash never leaves half a file.
    const std::string temporary = path + ".tmp";
    {
        // The inner block ends the stream's life, closing the file before it is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << engine::ToJson(engine::Value(std::move(members)), 2);
        if (!out.flush()) {
            engine::log::Error("channel archive '{}' cannot be written", temporary);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        engine::log::Error("channel archive '{}' cannot be replaced: {}", path, ec.message());
        return false;
    }
    return true;
}

std::string DesktopArchiveStore::Get(const std::string& version) {
    LoadOnce();
    const auto it = archives_.find(version);
    return it == archives_.end() ? std::string() : it->second;
}

bool DesktopArchiveStore::Set(const std::string& version, std::string archive) {
    if (archive.size() > kMaxArchiveBytes) {
        engine::log::Error("channel archive of version \"{}\" refused: {} bytes, more than {}",
                           version.substr(0, 64), archive.size(), kMaxArchiveBytes);
        return false;
    }
    LoadOnce();
    // The map changes before the write, so when Save returns false the file is behind while Get
    // already gives the new text.
    archives_[version] = std::move(archive);
    return Save();
}

bool DesktopArchiveStore::Clear(const std::string& version) {
    LoadOnce();
    // Erasing an unknown version changes nothing, yet the file is still written.
    archives_.erase(version);
    return Save();
}

}  // namespace game
