#pragma once
#include "Options.h"

// Runs the game with these options; returns the process exit code.
int RunGame(const Options& options);
