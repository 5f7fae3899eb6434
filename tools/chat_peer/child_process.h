#pragma once
// Child processes of the chat peer and its users: a program found on PATH, started with its output
// going to a log file, so that a fixture can read what it said.
//
// Thread: any. The caller owns the child (waits for it or kills it).

#include <string>
#include <sys/types.h>
#include <vector>

namespace vantor::peer {

// The full path of an executable named `name` on PATH, or "" when there is none.
std::string FindInPath(const std::string& name);

// Starts args[0] (a path) with standard input from /dev/null and standard output and error appended to
// `logFile`; returns the pid, or -1 when it could not start.
pid_t SpawnWithLog(const std::vector<std::string>& args, const std::string& logFile);

}  // namespace vantor::peer
