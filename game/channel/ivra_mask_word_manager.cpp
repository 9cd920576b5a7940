/*
 * Loads the mask-word list from JSON and searches texts for its words. Instance() loads once for
 * each content directory and hands out the cached list; Load checks the asset entry by entry and
 * delivers either the whole list or an empty one.
 */
#include "game/channel/ivra_mask_word_manager.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/base/log.h"
#include "engine/base/value.h"
#include "engine/runtime/engine.h"

namespace game {
namespace {

// Changes only A to Z, so the bytes of multi-byte UTF-8 characters pass through untouched.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), LowerAscii);
    return out;
}

}  // namespace

const IvraMaskWordManager& IvraMaskWordManager::Instance() {
    // Keyed by directory, so an engine running with other content gets its own list. References
    // handed out earlier stay valid, since std::map does not move its elements on insertion.
    static std::map<std::string, IvraMaskWordManager> loadedByDirectory;
    const std::string& directory = engine::Engine::Current().Config().contentDirectory;
    auto it = loadedByDirectory.find(directory);
    if (it == loadedByDirectory.end()) {
        IvraMaskWordManager manager;
        if (std::string error; !Load(directory, manager, error))
            engine::log::Error("mask words: {}", error);
        // A failed load is cached too: the empty list stays in use and the error is logged once
        // for that directory.
        it = loadedByDirectory.emplace(directory, std::move(manager)).first;
    }
    return it->second;
}

bool IvraMaskWordManager::Load(const std::string& contentDirectory, IvraMaskWordManager& out,
                               std::string& error) {
    out = {};
    const std::string path =
        (std::filesystem::path(contentDirectory) / (std::string(kResourcePath) + ".json")).string();
    std::string text;
    engine::Value root;
    if (!engine::ReadTextFile(path, text, error)) return false;
    if (!engine::ParseJson(text, root, error)) {
        error = path + ": " + error;
        return false;
    }
    const engine::Value* entries = root.Find("dataArray");
    if (!entries || !entries->IsArray()) {
        error = path + ": \"dataArray\" must be a list";
        return false;
    }
    for (std::size_t i = 0; i < entries->AsArray().size(); ++i) {
        const engine::Value* field = entries->AsArray()[i].Find("field");
        // An empty word would be found in any text and make Contains true for everything, so it is
        // refused here.
        if (!field || !field->IsString() || field->AsString().empty()) {
            error = path + ": dataArray[" + std::to_string(i) + "].field must be a non-empty text";
            // Drops the words already taken: a bad third entry must not leave a list of two in
            // use.
            out.dataArray.clear();
            return false;
        }
        out.dataArray.push_back({field->AsString()});
    }
    // Set last, so it is true only after each entry has passed.
    out.loaded = true;
    return true;
}

bool IvraMaskWordManager::Contains(std::string_view text) const {
    const std::string haystack = Lowered(text);
    return std::any_of(dataArray.begin(), dataArray.end(), [&](const IvraMaskWord& word) {
        return haystack.find(Lowered(word.field)) != std::string::npos;
    });
}

}  // namespace game
