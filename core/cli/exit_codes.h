#pragma once
// How every program of the game ends, as scripts, service managers and the tests read it.
namespace core {

inline constexpr int kExitOk = 0;
// It could not be done (no window, no database, a port in use), or the files checked have
// problems.
inline constexpr int kExitFailure = 1;
// The command line is not understood.
inline constexpr int kExitUsage = 2;

}  // namespace core
