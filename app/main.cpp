/*
 * Parses the command line, then returns 2 for a bad option, 0 after printing the help, or else the
 * exit code of RunGame.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "Game.h"
#include "Options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    Options o = ParseOptions(args, error);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), UsageText());
        return 2;
    }
    if (o.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    return RunGame(o);
}
