#pragma once
#include "Options.h"

// Runs the game with these options; returns the process exit code.
int RunGame(const Options& options);

// One frame's time from the monotonic clock's elapsed seconds: never negative, at most 0.1 s
// (a stall, or a pause that keeps the scene, does not jump the game ahead).
float FrameTime(double elapsedSeconds);
