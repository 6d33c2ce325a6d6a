#pragma once

#include <functional>
#include <vector>

// Runs a measure in a process of its own, forked from the calling one: a measure that starts a
// whole program (its window, its GL context, its threads) meets the machine as the program's
// own start does, and leaves nothing behind in the benchmark's process.

// Runs the measure in a child process and answers the figures it gave; empty when the child
// failed or ended without giving them. The child ends at once after the measure, without exit
// handlers.
std::vector<double> RunInChildProcess(const std::function<std::vector<double>()> &measure);
