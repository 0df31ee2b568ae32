#pragma once
// CSV as a spreadsheet writes it (RFC 4180), read a physical line at a time so that
// every row and every fault has its line number: a UTF-8 byte order mark at the
// start is dropped, blank lines are skipped, lines end in LF or CR LF. A line break
// inside a quoted value, broken quoting, a stray CR, a NUL byte or a line too long
// for any row is bad input. Fields come as the file has them, blanks included, in
// UTF-8.
//
// The separator, unless given, is read from the header line: of comma, semicolon
// and tab the one that splits it into the most columns; a tie, or one column, is a
// comma. The encoding, unless given, is UTF-8 (with or without the byte order
// mark) as long as the lines are UTF-8; a line that is not, before any line has
// shown a character of UTF-8 beyond ASCII, makes the file Windows-1252 from there
// on (the lines before were ASCII, the same in both).
#include <string>
#include <string_view>
#include <vector>

#include "shell/cli/encoding.h"
#include "shell/cli/io.h"

namespace cli {

// Bad input at a line (and a column, 0 when the fault is the line's).
struct BadInput {
    long line;
    int column;
    std::string why;
};

class CsvReader {
public:
    // sep 0: found from the header; enc AUTO: guessed as above.
    explicit CsvReader(Source src, char sep = 0, Encoding enc = Encoding::AUTO);
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;
    // The fields of the next row, valid until the next call; nullptr at the end
    // of the input.
    const std::vector<std::string_view>* next();
    // The same copied.
    bool next(std::vector<std::string>& fields);
    // The line of the row last read.
    long line() const { return line_; }
    // The separator (known once the header is read) and the encoding as read so far.
    char separator() const { return sep_; }
    Encoding encoding() const { return enc_; }
    // The separator of a header line, as the guess finds it.
    static char guess_separator(std::string_view line);

    // The longest line taken: fourteen values of forty characters, each quoted
    // and of quotes only, four bytes a character, fit many times over.
    static constexpr size_t MAXLINE = 64 * 1024;
    // Bytes asked of the source at a time.
    static constexpr size_t READ = 256 * 1024;

private:
    bool read_line_(std::string_view& out);
    Source src_;
    std::string buf_;          // READ bytes and the start of a line carried over
    size_t at_ = 0, end_ = 0;  // the bytes of buf_ not yet taken
    bool eof_ = false;
    long line_ = 0;
    char sep_;
    Encoding enc_;
    bool beyond_ascii_ = false;   // a line so far held UTF-8 beyond ASCII
    std::string converted_;       // a line of a single-byte encoding, in UTF-8
    std::string unquoted_;        // the quoted values that held a doubled quote
    std::vector<std::string_view> fields_;
};

}  // namespace cli
