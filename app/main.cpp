/*
 * Parses the flags, then either reports the early end or runs.
 */
#include "app/run_options.h"

int main(int argc, char** argv) {
    app::RunOptions options;
    if (const app::Result parsed = app::ParseCommandLine(argc, argv, options); !parsed.Ok())
        return parsed.Report();
    return app::Run(options);
}
