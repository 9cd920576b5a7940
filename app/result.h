#pragma once
// The outcome of each step of a run of the app: go on, or end the run with an exit code and
// a message for the player's terminal. Every step of the app reports through it.

#include <string>

namespace app {

class [[nodiscard]] Result {
public:
    static constexpr int kFailure = 1;
    static constexpr int kUsage = 2;  // flags or files given on the command line are wrong

    Result() = default;  // go on
    static Result Error(std::string message, int exitCode = kFailure);
    // Ends the run; whoever asked has already said why (help, flag errors).
    static Result Exit(int exitCode);
    // Wraps the engine's habit of returning an error message, empty on success.
    static Result FromMessage(std::string message, int exitCode = kFailure);

    bool Ok() const { return !ends_; }
    int ExitCode() const { return exitCode_; }
    const std::string& Message() const { return message_; }
    // Keeps this outcome's error and adds a later one's, so neither is lost.
    void Also(const Result& later);
    // Prints the message as "brickhaul: ..." and gives the exit code.
    int Report() const;

private:
    bool ends_ = false;
    int exitCode_ = 0;
    std::string message_;
};

}  // namespace app
