#pragma once
// The level tool's commands, callable from tests: arguments and input in,
// text and an exit code out. Exit codes: 0 done, 1 the answer is "no"
// (unsolvable, unbalanced, a pour refused, nothing generated), 2 bad input or
// usage, 3 the level is larger than the reader or the solvers take.

#include <iosfwd>
#include <string>
#include <vector>

namespace levelcli {

enum ExitCode { kDone = 0, kNo = 1, kBadInput = 2, kTooLarge = 3 };

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err);

}  // namespace levelcli
