/*
 * Reads build.json from the content directory and checks every entry against the disk, so a
 * missing scene file is found when the list is read and not when the scene is loaded. It stops at
 * the first problem.
 */
#include "engine/runtime/build_list.h"

#include <filesystem>

#include "engine/base/value.h"

namespace engine {

bool ReadBuildList(const std::string& contentDirectory, std::vector<std::string>& scenes,
                   std::string& error) {
    const std::string path = (std::filesystem::path(contentDirectory) / "build.json").string();
    std::string text;
    if (!ReadTextFile(path, text, error)) return false;
    Value doc;
    if (!ParseJson(text, doc, error)) {
        error = path + ": " + error;
        return false;
    }
    const Value* list = doc.Find("scenes");
    if (!list || !list->IsArray()) {
        error = path + ": \"scenes\" must be a list of scene file paths";
        return false;
    }
    // Failures above leave the caller's list untouched. A bad entry below leaves the ones before
    // it: if the third is wrong, the message says scenes[2] and two paths remain.
    scenes.clear();
    for (std::size_t i = 0; i < list->AsArray().size(); ++i) {
        const Value& entry = list->AsArray()[i];
        const std::filesystem::path scenePath =
            std::filesystem::path(contentDirectory) / (entry.IsString() ? entry.AsString() : "");
        if (!entry.IsString() || !std::filesystem::is_regular_file(scenePath)) {
            error = path + ": scenes[" + std::to_string(i) + "] names no scene file";
            return false;
        }
        // The path is stored as written, relative to the content directory, because
        // Engine::ResolveScenePath adds that directory itself.
        scenes.push_back(entry.AsString());
    }
    return true;
}

}  // namespace engine
