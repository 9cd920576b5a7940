#pragma once
// The --frame-report file: the wall-clock time of every rendered frame (update and drawing,
// waited out to the end of the GPU's work), one number of milliseconds a line, written when
// the run ends. The log gets the count and the median.

#include <string>
#include <vector>

namespace app {

class FrameReport {
public:
    // Room for this many frames without growing while the game runs.
    explicit FrameReport(std::size_t expectedFrames);

    void Record(double milliseconds) { times_.push_back(milliseconds); }
    // Writes the file; returns an error, empty on success.
    std::string Write(const std::string& path) const;
    // The middle frame time of those recorded (the mean of the two middle ones for an even
    // count); 0 with none.
    double Median() const;
    std::size_t Frames() const { return times_.size(); }

private:
    std::vector<double> times_;
};

}  // namespace app
