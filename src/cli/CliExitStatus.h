#pragma once

namespace tolvane::cli {

// The exit statuses of tolvane-cli.
constexpr int Passed = 0;
constexpr int Failed = 1;
constexpr int WrongUsage = 2;

} // namespace tolvane::cli
