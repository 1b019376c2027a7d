#pragma once
// The level tool's commands, callable from tests: arguments and input in,
// text and an exit code out. Exit codes: 0 done, 1 the answer is "no"
// (unsolvable, unbalanced, nothing generated), 2 bad input or usage.

#include <iosfwd>
#include <string>
#include <vector>

namespace levelcli {

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err);

}  // namespace levelcli
