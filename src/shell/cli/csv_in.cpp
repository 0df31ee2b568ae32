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

CsvReader::CsvReader(Source src, char sep, Encoding enc)
    : src_(std::move(src)), parser_(std::make_unique<csv_parser>()), sep_(sep), enc_(enc) {
    csv_init(parser_.get(), CSV_STRICT | CSV_STRICT_FINI);
    csv_set_space_func(parser_.get(), no_space);
}

namespace {
void count_field(void*, size_t, void* n) { ++*static_cast<long*>(n); }
// The columns of a line split at sep; -1 when its quoting breaks there.
long columns(const std::string& line, char sep) {
    csv_parser p;
    csv_init(&p, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_space_func(&p, no_space);
    csv_set_delim(&p, static_cast<unsigned char>(sep));
    long n = 0;
    const bool ok = csv_parse(&p, line.data(), line.size(), count_field, nullptr, &n) == line.size() &&
                    csv_fini(&p, count_field, nullptr, &n) == 0;
    csv_free(&p);
    return ok ? n : -1;
}
bool beyond_ascii(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}
}  // namespace

char CsvReader::guess_separator(const std::string& line) {
    const long comma = columns(line, ',');
    char best = ',';
    long most = comma;
    bool tie = false;
    for (char sep : {';', '\t'}) {
        const long n = columns(line, sep);
        if (n > most) {
            best = sep;
            most = n;
            tie = false;
        } else if (n == most && sep != best) {
            tie = true;
        }
    }
    return tie || most <= 1 ? ',' : best;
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
        if (out.size() + (end - at_) > MAXLINE) throw BadInput{line_ + 1, 0, "linea demasiado larga"};
        out.append(buf_, at_, end - at_);
        if (lf != std::string::npos) {
            at_ = lf + 1;
            return true;
        }
        buf_.clear();
        at_ = 0;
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
        const bool bom = line_ == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0;
        if (bom && (enc_ == Encoding::AUTO || enc_ == Encoding::UTF8 || enc_ == Encoding::UTF8_BOM)) {
            line.erase(0, 3);
            enc_ = Encoding::UTF8;   // the mark says so
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find('\0') != std::string::npos) throw BadInput{line_, 0, "un byte 0: no es un archivo de texto"};
        if (line.find('\r') != std::string::npos) throw BadInput{line_, 0, "un retorno de carro (CR) suelto"};
        if (!blank(line)) break;
    }
    if (sep_ == 0) sep_ = guess_separator(line);
    // Once a line beyond ASCII was UTF-8, a later line that is not is a bad value
    // of its own, which the values' reading says: no need to look for it here.
    if (enc_ == Encoding::AUTO && !beyond_ascii_) {
        if (!valid_utf8(line)) {
            // Not UTF-8 and no line before was UTF-8 beyond ASCII: Windows-1252
            // (and Latin-1 with it). After such lines the fault is the line's.
            if (!beyond_ascii_) enc_ = Encoding::CP1252;
        } else if (!beyond_ascii_ && beyond_ascii(line)) {
            beyond_ascii_ = true;
        }
    }
    if (enc_ == Encoding::CP1252 || enc_ == Encoding::LATIN1 || enc_ == Encoding::CP437) line = to_utf8(line, enc_);
    csv_set_delim(parser_.get(), static_cast<unsigned char>(sep_));
    fields.clear();
    fields_ = &fields;
    csv_parser* p = parser_.get();
    const size_t done = csv_parse(p, line.data(), line.size(), field_, row_, this);
    if (done < line.size()) {
        csv_fini(p, nullptr, nullptr, nullptr);
        throw BadInput{line_, static_cast<int>(fields.size()) + 1, "comillas mal puestas"};
    }
    const int column = static_cast<int>(fields.size()) + 1;
    if (csv_fini(p, field_, row_, this) != 0) {
        // The line ended inside a quoted value: a value may not go on past a line break.
        throw BadInput{line_, column, "comilla sin cerrar (un valor no puede seguir en otra linea)"};
    }
    fields_ = nullptr;
    return true;
}

}  // namespace cli
