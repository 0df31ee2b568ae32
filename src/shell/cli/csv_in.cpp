#include "shell/cli/csv_in.h"

#include <algorithm>
#include <cstring>

namespace cli {

namespace {
bool blank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

bool beyond_ascii(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

enum class Split { OK, BAD_QUOTES, OPEN_QUOTE };

// A line split at sep as RFC 4180 quotes it, strictly: a quote inside an unquoted
// value, or anything but the separator after a closing quote, is broken quoting;
// blanks belong to the values. fields gets the values before any fault. Quoted
// values are views of the line, or of unquoted when they held a doubled quote
// (reserved for the whole line, so that its views stay put). Hand-written over the
// line's bytes: a general parser's call and copy per value cost more than the rest
// of an import's reading.
Split split(std::string_view line, char sep, std::vector<std::string_view>& fields, std::string& unquoted) {
    fields.clear();
    unquoted.clear();
    unquoted.reserve(line.size());
    const char* p = line.data();
    const size_t n = line.size();
    size_t i = 0;
    for (;;) {
        if (i < n && p[i] == '"') {
            size_t j = i + 1;
            const char* q = static_cast<const char*>(std::memchr(p + j, '"', n - j));
            if (!q) return Split::OPEN_QUOTE;
            size_t e = static_cast<size_t>(q - p);
            std::string_view value(p + j, e - j);
            if (e + 1 < n && p[e + 1] == '"') {
                // Doubled quotes: the value is put together without them.
                const size_t from = unquoted.size();
                for (;;) {
                    unquoted.append(p + j, e - j + 1);   // up to and with one quote
                    j = e + 2;
                    q = static_cast<const char*>(std::memchr(p + j, '"', n - j));
                    if (!q) return Split::OPEN_QUOTE;
                    e = static_cast<size_t>(q - p);
                    if (e + 1 >= n || p[e + 1] != '"') break;
                }
                unquoted.append(p + j, e - j);
                value = std::string_view(unquoted).substr(from);
            }
            if (e + 1 < n && p[e + 1] != sep) return Split::BAD_QUOTES;
            fields.push_back(value);
            if (e + 1 == n) return Split::OK;
            i = e + 2;
        } else {
            size_t e = i;
            while (e < n && p[e] != sep && p[e] != '"') ++e;
            if (e < n && p[e] == '"') return Split::BAD_QUOTES;
            fields.emplace_back(p + i, e - i);
            if (e == n) return Split::OK;
            i = e + 1;
        }
    }
}

// The columns of a line split at sep; -1 when its quoting breaks there.
long columns(std::string_view line, char sep) {
    std::vector<std::string_view> fields;
    std::string unquoted;
    return split(line, sep, fields, unquoted) == Split::OK ? static_cast<long>(fields.size()) : -1;
}
}  // namespace

CsvReader::CsvReader(Source src, char sep, Encoding enc)
    : src_(std::move(src)), buf_(READ + MAXLINE, '\0'), sep_(sep), enc_(enc) {}

char CsvReader::guess_separator(std::string_view line) {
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

// A line is a view of buf_ up to its LF; the start of one that the buffer cuts
// goes to the front before the next read, so lines are never copied.
bool CsvReader::read_line_(std::string_view& out) {
    for (;;) {
        const char* base = buf_.data();
        const void* lf = std::memchr(base + at_, '\n', end_ - at_);
        const size_t end = lf ? static_cast<size_t>(static_cast<const char*>(lf) - base) : end_;
        if (end - at_ > MAXLINE) throw BadInput{line_ + 1, 0, "linea demasiado larga"};
        if (lf || (eof_ && at_ < end_)) {
            out = std::string_view(base + at_, end - at_);
            at_ = lf ? end + 1 : end;
            return true;
        }
        if (eof_) return false;
        std::memmove(buf_.data(), base + at_, end_ - at_);
        end_ -= at_;
        at_ = 0;
        const size_t n = src_(buf_.data() + end_, buf_.size() - end_);
        if (n == 0) eof_ = true;
        end_ += n;
    }
}

const std::vector<std::string_view>* CsvReader::next() {
    std::string_view line;
    for (;;) {
        if (!read_line_(line)) return nullptr;
        ++line_;
        const bool bom = line_ == 1 && line.substr(0, 3) == "\xEF\xBB\xBF";
        if (bom && (enc_ == Encoding::AUTO || enc_ == Encoding::UTF8 || enc_ == Encoding::UTF8_BOM)) {
            line.remove_prefix(3);
            enc_ = Encoding::UTF8;   // the mark says so
        }
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (std::memchr(line.data(), '\0', line.size())) throw BadInput{line_, 0, "un byte 0: no es un archivo de texto"};
        if (std::memchr(line.data(), '\r', line.size())) throw BadInput{line_, 0, "un retorno de carro (CR) suelto"};
        if (!blank(line)) break;
    }
    if (sep_ == 0) sep_ = guess_separator(line);
    // Once a line beyond ASCII was UTF-8, a later line that is not is a bad value
    // of its own, which the values' reading says: no need to look for it here.
    if (enc_ == Encoding::AUTO && !beyond_ascii_) {
        if (!valid_utf8(line)) {
            // Not UTF-8 and no line before was UTF-8 beyond ASCII: Windows-1252
            // (and Latin-1 with it). After such lines the fault is the line's.
            enc_ = Encoding::CP1252;
        } else if (beyond_ascii(line)) {
            beyond_ascii_ = true;
        }
    }
    if (enc_ == Encoding::CP1252 || enc_ == Encoding::LATIN1 || enc_ == Encoding::CP437) {
        converted_ = to_utf8(line, enc_);
        line = converted_;
    }
    switch (split(line, sep_, fields_, unquoted_)) {
    case Split::OK: return &fields_;
    case Split::BAD_QUOTES: throw BadInput{line_, static_cast<int>(fields_.size()) + 1, "comillas mal puestas"};
    case Split::OPEN_QUOTE:
        // The line ended inside a quoted value: a value may not go on past a line break.
        throw BadInput{line_, static_cast<int>(fields_.size()) + 1,
                       "comilla sin cerrar (un valor no puede seguir en otra linea)"};
    }
    return &fields_;
}

bool CsvReader::next(std::vector<std::string>& fields) {
    const std::vector<std::string_view>* row = next();
    if (!row) return false;
    fields.assign(row->begin(), row->end());
    return true;
}

}  // namespace cli
