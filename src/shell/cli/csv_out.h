#pragma once
// CSV rows as RFC 4180 has them, with LF line ends (the Linux habit; every
// spreadsheet reads them): a value is quoted when it holds a separator (the comma,
// the semicolon or the tab, whichever sep is: an import that looks for the
// separator then finds sep again), a quote or a line break, begins with a blank,
// or is the only one of its row and empty (an empty line would be taken for no row
// at all).
#include <string>
#include <vector>

namespace cli {

void csv_row(std::string& out, const std::vector<std::string>& values, char sep = ',');

}  // namespace cli
