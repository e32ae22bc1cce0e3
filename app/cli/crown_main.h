#pragma once

#include <iosfwd>
#include <string_view>
#include <vector>

// The whole program behind main: reads the command line and runs the chosen host.
int CrownMain(const std::vector<std::string_view>& arguments, std::ostream& out, std::ostream& err);
