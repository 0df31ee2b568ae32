/*
 * Reads CSV rows from a Source one physical line at a time and gives each line to libcsv as a
 * complete row. next takes a line from read_line_, which refills buf_ in blocks, checks it, and
 * has the parser call field_ for each value. field_ appends to the caller's vector through
 * fields_, which next sets before parsing. Blank lines are counted as well, so the numbers match
 * the file.
 */
#include "shell/cli/csv_in.h"

#include <csv.h>

#include <algorithm>
#include <cstring>

namespace cli {

namespace {
// Blanks belong to the value: only quoted values are taken apart.
int no_space(unsigned char) { return 0; }
bool blank(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}
}  // namespace

CsvReader::CsvReader(Source src) : src_(std::move(src)), parser_(std::make_unique<csv_parser>()) {
    // In strict mode a misplaced quote stops csv_parse early, and with CSV_STRICT_FINI an unclosed
    // one makes csv_fini fail.
    csv_init(parser_.get(), CSV_STRICT | CSV_STRICT_FINI);
    csv_set_space_func(parser_.get(), no_space);
}

CsvReader::~CsvReader() { csv_free(parser_.get()); }

void CsvReader::field_(void* data, size_t n, void* self) {
    auto* r = static_cast<CsvReader*>(self);
    r->fields_->emplace_back(static_cast<const char*>(data), n);
}

void CsvReader::row_(int, void*) {}

bool CsvReader::read_line_(std::string& out) {
    out.clear();
    for (;;) {
        const size_t lf = buf_.find('\n', at_);
        const size_t end = lf == std::string::npos ? buf_.size() : lf;
        // Tested before the append, so out does not grow past MAXLINE however long the line runs
        // on.
        if (out.size() + (end - at_) > MAXLINE) throw BadInput{line_ + 1, 0, "linea demasiado larga"};
        out.append(buf_, at_, end - at_);
        if (lf != std::string::npos) {
            at_ = lf + 1;
            return true;
        }
        buf_.clear();
        at_ = 0;
        // A last line without a line feed still counts as a line.
        if (eof_) return !out.empty();
        buf_.resize(64 * 1024);
        const size_t n = src_(buf_.data(), buf_.size());
        buf_.resize(n);
        if (n == 0) eof_ = true;
    }
}

bool CsvReader::next(std::vector<std::string>& fields) {
    std::string line;
    for (;;) {
        if (!read_line_(line)) return false;
        ++line_;
        if (line_ == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find('\0') != std::string::npos) throw BadInput{line_, 0, "un byte 0: no es un archivo de texto"};
        if (line.find('\r') != std::string::npos) throw BadInput{line_, 0, "un retorno de carro (CR) suelto"};
        if (!blank(line)) break;
    }
    fields.clear();
    fields_ = &fields;
    csv_parser* p = parser_.get();
    // The line feed is gone from the line, so its last value reaches field_ only at csv_fini.
    const size_t done = csv_parse(p, line.data(), line.size(), field_, row_, this);
    if (done < line.size()) {
        csv_fini(p, nullptr, nullptr, nullptr);
        throw BadInput{line_, static_cast<int>(fields.size()) + 1, "comillas mal puestas"};
    }
    // Taken before csv_fini, which may add the last value: for a,"b one field is done, so the
    // fault is in column 2.
    const int column = static_cast<int>(fields.size()) + 1;
    if (csv_fini(p, field_, row_, this) != 0) {
        // The line ended inside a quoted value: a value may not go on past a line break.
        throw BadInput{line_, column, "comilla sin cerrar (un valor no puede seguir en otra linea)"};
    }
    fields_ = nullptr;
    return true;
}

}  // namespace cli
