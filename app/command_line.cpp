// The only translation unit that includes CLI11: it is slow to compile.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <limits>

#include "app/run_options.h"

namespace app {
namespace {

// CLI11's own checks let nan and inf through as positive, and wrap a negative or too large
// seed silently; these refuse them and say the range.
const CLI::Validator kGameSeconds(
    [](std::string& text) -> std::string {
        double seconds = 0;
        // nan <= 0 and inf <= 0 are both false, so the sign test alone would let them through;
        // isfinite stops them. 0.5 passes, 0 does not.
        if (!CLI::detail::lexical_cast(text, seconds) || !std::isfinite(seconds) || seconds <= 0)
            return "'" + text + "' is not a positive, finite number of seconds";
        // An empty string is how a CLI11 validator reports success.
        return {};
    },
    "SECONDS");

const CLI::Validator kSeed(
    [](std::string& text) -> std::string {
        std::uint64_t seed = 0;
        const char* end = text.data() + text.size();
        // from_chars accepts no sign or leading space for an unsigned type, and reports a value
        // beyond 64 bits in ec instead of wrapping. For "12x" it reads 12 and leaves stop at the
        // x, so the comparison with end refuses it.
        const auto [stop, ec] = std::from_chars(text.data(), end, seed);
        if (text.empty() || ec != std::errc() || stop != end)
            return "'" + text + "' is not a whole number from 0 to " +
                   std::to_string(std::numeric_limits<std::uint64_t>::max());
        return {};
    },
    "UINT64");

// Both bounds are themselves allowed: 64 and 8192 pass, 63 and 8193 are refused.
constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 8192;  // what software GL can still allocate

// "WxH": whole pixels on both sides, within what a GL surface can be.
bool ReadWindowSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "1080x1920" gives "1080" and "1920". A second x lands in the height's
    // digits, where parsing stops short of the end and fails.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const auto side = [](std::string_view digits, int& value) {
        const char* end = digits.data() + digits.size();
        const auto [stop, ec] = std::from_chars(digits.data(), end, value);
        // The range tests come last because value holds a parsed number only once the earlier
        // tests have passed.
        return !digits.empty() && ec == std::errc() && stop == end && value >= kSmallestSide &&
               value <= kLargestSide;
    };
    const std::string_view all(text);
    // For "800x" the second substr starts exactly at the end, which is allowed and gives an empty
    // view that side refuses. Sides are stored as they are parsed: "800x9" returns false with 800
    // and 9 already written, so callers must not use them after a failure.
    return side(all.substr(0, x), width) && side(all.substr(x + 1), height);
}

// "auto" (0: the renderer chooses) or a fraction of the window from a quarter to the whole.
bool ReadRenderScale(const std::string& text, float& scale) {
    if (text == "auto") {
        // 0 cannot clash with a given number, since the smallest one accepted is 0.25.
        scale = 0;
        return true;
    }
    double value = 0;
    // The range is tested on the double, before narrowing. nan would slip past both comparisons,
    // hence isfinite. On failure scale keeps its old value.
    if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < 0.25 ||
        value > 1)
        return false;
    scale = static_cast<float>(value);
    return true;
}

}  // namespace

// Registering a flag only binds it to a field of options by reference; the fields are written when
// parse runs, and a flag left out keeps its field's default. An Ok result means the run goes on.
Result ParseCommandLine(int argc, char** argv, RunOptions& options) {
    CLI::App cli{"Brickhaul: carry parts, feed converters, raise buildings.", "brickhaul"};
    cli.set_version_flag("--version", std::string("brickhaul ") + BRICKHAUL_VERSION);
    cli.footer(
        "Progress is kept in the data directory (progress.db). Content is found with\n"
        "--content-dir, else $BRICKHAUL_CONTENT_DIR, else share/brickhaul/content beside\n"
        "the executable's folder. Without --headless the game opens a window.");
    cli.add_flag("--headless", options.headless, "No window, GL or audio; run as fast as possible");
    // Without the flag seconds stays empty, which RunFrames takes as no time limit at all.
    cli.add_option("--seconds", options.seconds, "Run this many seconds of game time, then exit")
        ->check(kGameSeconds);
    cli.add_option("--data-dir", options.dataDirectory, "Where progress is kept");
    // This only requires that the folder exists; LocateContent later tests whether it holds the
    // marker file.
    cli.add_option("--content-dir", options.contentDirectory,
                   "Where scenes and prefabs are read from")
        ->check(CLI::ExistingDirectory);
    // The match is exact, so "Debug" is refused.
    cli.add_option("--log-level", options.logLevel, "debug, info, warn, error or off")
        ->check(CLI::IsMember({"debug", "info", "warn", "error", "off"}));
    cli.add_option("--log-file", options.logFile, "Also write the log to this file");
    cli.add_option("--dump-state", options.dumpStateFile, "At exit, write the game state as JSON");
    cli.add_option("--trace-events", options.traceEventsFile,
                   "Write every event broadcast as a JSON line");
    cli.add_option("--scene", options.scene,
                   "Start in this scene (a name in the build list or a sample)");
    cli.add_option("--seed", options.seed, "Seed of every random draw")->check(kSeed);
    cli.add_option("--screenshot", options.screenshotFile,
                   "Render offscreen and write a PNG at the end");
    // One text fills two fields, so this needs a callback instead of a bound variable. The
    // callback runs inside parse, so its ValidationError reaches the catch below and ends as a
    // usage error like that of any other flag.
    cli.add_option_function<std::string>(
           "--window-size",
           [&options](const std::string& text) {
               if (!ReadWindowSize(text, options.windowWidth, options.windowHeight))
                   throw CLI::ValidationError(
                       "--window-size",
                       "'" + text + "' is not WIDTHxHEIGHT in whole pixels, each from " +
                           std::to_string(kSmallestSide) + " to " + std::to_string(kLargestSide));
           },
           "Window, screenshot and screen size, e.g. 1080x1920 (default: a 720x1280 phone)")
        ->type_name("WxH");
    cli.add_flag("--offscreen", options.offscreen,
                 "Render into an offscreen window: no display needed, nothing shown");
    cli.add_option("--frame-report", options.frameReportFile,
                   "Write the time of every rendered frame (milliseconds, one a line)");
    cli.add_option("--anti-aliasing", options.antiAliasing,
                   "auto (multisampling on a GPU, a post-process pass on software GL), msaa, "
                   "fxaa or none")
        ->check(CLI::IsMember({"auto", "msaa", "fxaa", "none"}));
    // A callback again, because the value may be a word or a number while the field is a float.
    cli.add_option_function<std::string>(
           "--render-scale",
           [&options](const std::string& text) {
               if (!ReadRenderScale(text, options.renderScale))
                   throw CLI::ValidationError(
                       "--render-scale", "'" + text + "' is not auto or a number from 0.25 to 1");
           },
           "The world's size against the window's, each way (the UI is always drawn whole): "
           "auto (1 on a GPU, 0.5 on software GL) or a number from 0.25 to 1")
        ->type_name("S");
    cli.add_option("--shadows", options.shadows,
                   "auto (soft on a GPU, hard on software GL), soft or hard")
        ->check(CLI::IsMember({"auto", "soft", "hard"}));
    cli.add_option("--input-script", options.inputScriptFile,
                   "Replay timed joystick values and presses");
    cli.add_option("--language", options.language,
                   "Language of every text, kept for later runs: en, zh (the default) or ru")
        ->check(CLI::IsMember({"en", "zh", "ru"}));
    // Giving both pilots parses without complaint; CheckFlagCombinations refuses the pair when the
    // run starts.
    cli.add_flag("--autoplay", options.autoplay, "Let the pilot play through the player's input");
    cli.add_flag("--guided", options.guided,
                 "Let the pilot play as a new player who follows only the on-screen guidance");
    cli.add_flag("--check-parts", options.checkParts,
                 "Check once a second that every part is in one place; faults are logged");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version end the run successfully; every wrong flag is a usage error.
        const int code = cli.exit(e);
        // cli.exit has already printed the help or the error, so the result carries no message and
        // Report adds nothing. CLI11's own non-zero codes are folded into kUsage.
        return Result::Exit(code == 0 ? 0 : Result::kUsage);
    }
    return {};
}

}  // namespace app
