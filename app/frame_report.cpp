/*
 * Keeps frame times in memory while the game runs and leaves formatting, file writing and sorting
 * to the end, outside the timed frames.
 */
#include "app/frame_report.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace app {

FrameReport::FrameReport(std::size_t expectedFrames) {
    times_.reserve(expectedFrames);
}

std::string FrameReport::Write(const std::string& path) const {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "w"),
                                                               &std::fclose);
    if (!file) return "cannot write the frame report '" + path + "'";
    for (double ms : times_) fmt::print(file.get(), "{:.3f}\n", ms);
    if (std::ferror(file.get())) return "cannot write the frame report '" + path + "'";
    return {};
}

double FrameReport::Median() const {
    if (times_.empty()) return 0;
    // Sorts a copy, because Write must still list the times in the order they were recorded.
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    // For 10, 12, 16 and 40, middle is 2 and the result is (12 + 16) / 2 = 14.
    return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

}  // namespace app
