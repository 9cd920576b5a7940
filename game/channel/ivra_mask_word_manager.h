#pragma once
// The channel's list of masked words, a content asset loaded on first use from the resource
// path "Ivra/IvraMaskWordData" (content/Ivra/IvraMaskWordData.json):
//   {"dataArray": [{"field": "..."}, ...]}
// A missing or malformed asset leaves the list empty, with an error naming the file and entry.

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct IvraMaskWord {
    std::string field;
};

class IvraMaskWordManager {
public:
    static constexpr std::string_view kResourcePath = "Ivra/IvraMaskWordData";

    // The asset under the running engine's content directory.
    static const IvraMaskWordManager& Instance();
    // Reads the asset of a content directory; false with `error` set when it is unusable.
    static bool Load(const std::string& contentDirectory, IvraMaskWordManager& out,
                     std::string& error);

    std::vector<IvraMaskWord> dataArray;
    // False when the asset could not be read.
    bool loaded = false;

    // Whether `text` holds any masked word, ignoring the case of Latin letters.
    bool Contains(std::string_view text) const;
};

}  // namespace game
