#pragma once
// CSV as a spreadsheet writes it (RFC 4180), read a physical line at a time so that
// every row and every fault has its line number: a UTF-8 byte order mark at the
// start is dropped, blank lines are skipped, lines end in LF or CR LF. A line break
// inside a quoted value, broken quoting, a stray CR, a NUL byte or a line too long
// for any row is bad input. Fields come as the file has them, blanks included.
#include <memory>
#include <string>
#include <vector>

#include "shell/cli/io.h"

struct csv_parser;

namespace cli {

// Bad input at a line (and a column, 0 when the fault is the line's).
struct BadInput {
    long line;
    int column;
    std::string why;
};

class CsvReader {
public:
    explicit CsvReader(Source src);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;
    // The fields of the next row; false at the end of the input.
    bool next(std::vector<std::string>& fields);
    // The line of the row last read.
    long line() const { return line_; }

    // The longest line taken: fourteen values of forty characters, each quoted
    // and of quotes only, four bytes a character, fit many times over.
    static constexpr size_t MAXLINE = 64 * 1024;

private:
    bool read_line_(std::string& out);
    Source src_;
    std::unique_ptr<csv_parser> parser_;
    std::string buf_;
    size_t at_ = 0;
    bool eof_ = false;
    long line_ = 0;
    std::vector<std::string>* fields_ = nullptr;
    static void field_(void* data, size_t n, void* self);
    static void row_(int c, void* self);
};

}  // namespace cli
