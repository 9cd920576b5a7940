#pragma once
// The --trace-events file: one JSON line per bus broadcast.

#include <fstream>
#include <string>

namespace app {

class EventTrace {
public:
    // Returns false when the file cannot be opened.
    bool Open(const std::string& path);
    ~EventTrace();

private:
    std::ofstream out_;
};

}  // namespace app
