#include "shell/cli/import.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>

#include "platform/basic_error.h"
#include "platform/cp437.h"
#include "platform/dosfiles.h"
#include "platform/dosname.h"
#include "shell/cli/access.h"
#include "shell/cli/csv_in.h"
#include "shell/cli/failure.h"
#include "shell/cli/spool.h"
#include "shell/cli/values.h"

namespace cli {

namespace {

// A name compared as a header names it: in any case, trailing blanks aside.
std::string folded(std::string cp) {
    while (!cp.empty() && cp.back() == ' ') cp.pop_back();
    for (char& c : cp) c = static_cast<char>(dosname::fold(static_cast<uint8_t>(c)));
    return cp;
}

// The input file, closed when the import ends.
class Input {
public:
    Input(const std::string& file, int stdin_fd) : fd_(stdin_fd) {
        if (file == "-") return;
        fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            const int err = errno;
            if (err == ENOENT) throw Failure{BAD_INPUT, "no existe el archivo " + shown(file)};
            throw Failure{FAILED, "no se puede abrir " + shown(file) + ": " + cause(DosFiles::error_number(err))};
        }
        own_ = true;
    }
    ~Input() {
        if (own_) ::close(fd_);
    }
    Source source() {
        return [this](char* buf, size_t n) -> size_t {
            for (;;) {
                const ssize_t r = ::read(fd_, buf, n);
                if (r >= 0) return static_cast<size_t>(r);
                if (errno != EINTR) RAISE(DosFiles::error_number(errno));
            }
        };
    }

private:
    int fd_;
    bool own_ = false;
};

// What the header says: the field each column goes to.
struct Columns {
    std::vector<std::string> header;   // as the file has them (UTF-8)
    std::vector<size_t> field;         // column -> field index
    std::vector<std::string> names;    // with create: the new field names (CP437)
};

Columns match(const std::vector<std::string>& header, const Definition* d, bool transliterate) {
    Columns c{header, {}, {}};
    auto bad = [&](size_t j, const std::string& why) { return BadInput{1, static_cast<int>(j) + 1, why}; };
    if (!d) {
        if (header.size() > static_cast<size_t>(MAXFIELDS))
            throw BadInput{1, 0, std::to_string(header.size()) + " columnas: una base tiene de 1 a 14 campos"};
        for (size_t j = 0; j < header.size(); ++j) {
            try {
                c.names.push_back(stored(header[j], NAMELEN, transliterate));
            } catch (BadValue& e) {
                throw bad(j, "nombre de campo: " + e.why);
            }
            if (c.names.back().empty()) throw bad(j, "nombre de campo vacio");
            c.field.push_back(j);
        }
        return c;
    }
    // A header that is no text of a field can name none: nullopt.
    std::vector<std::optional<std::string>> wants;
    for (const std::string& h : header) {
        try {
            wants.push_back(folded(stored(h, 4 * h.size(), transliterate)));
        } catch (BadValue&) {
            wants.push_back(std::nullopt);
        }
    }
    std::vector<bool> taken(d->names.size(), false);
    for (size_t j = 0; j < header.size(); ++j) {
        // Two fields of one name take two columns of that name, in order.
        size_t k = 0;
        while (k < d->names.size() && (taken[k] || !wants[j] || folded(d->names[k]) != *wants[j])) ++k;
        if (k == d->names.size()) {
            for (size_t i = 0; i < j; ++i)
                if (wants[j] && wants[i] == wants[j]) throw bad(j, "columna repetida");
            throw bad(j, "la base no tiene un campo de ese nombre");
        }
        taken[k] = true;
        c.field.push_back(k);
    }
    return c;
}

std::string where(const std::string& file, const Columns& c, const BadInput& e) {
    std::string at = file == "-" ? std::string("entrada") : shown(file);
    if (e.line > 0) at += ": linea " + std::to_string(e.line);
    if (e.column > 0) {
        at += ", columna " + std::to_string(e.column);
        if (static_cast<size_t>(e.column) <= c.header.size()) at += " (" + shown(c.header[e.column - 1]) + ")";
    }
    return at + ": " + e.why;
}

std::string separator_name(char sep) {
    if (sep == ';') return "punto y coma (;)";
    if (sep == '\t') return "tabulador";
    return "coma (,)";
}

// The header's columns without the empty ones at its end (a spreadsheet's unused
// columns saved as ";;;").
size_t named_columns(const std::vector<std::string>& header) {
    size_t n = header.size();
    while (n > 0 && header[n - 1].find_first_not_of(' ') == std::string::npos) --n;
    return n;
}

// Where the records of an import go as they are read: next() gives a record's 560
// blanks to fill, done() takes it once filled.
class Records {
public:
    virtual ~Records() = default;
    virtual char* next() = 0;
    virtual void done() = 0;
};

// Reads and checks the whole file, each record into out; bad input is a Failure.
// transliterated counts the values that --transliterate changed. Returns the
// records read.
long read_all(Io& io, const std::string& file, const Definition* d, long before, Columns& cols,
              const TextForm& form, long& transliterated, const std::function<Records&(size_t fields)>& out) {
    Input in(file, io.stdin_fd);
    CsvReader csv(in.source(), form.separator, form.encoding);
    const std::string named = file == "-" ? std::string("entrada") : shown(file);
    // What was guessed, when it is not the plain comma and UTF-8.
    bool told = false;
    auto tell = [&] {
        if (told) return;
        told = true;
        if (form.separator == 0 && csv.line() > 0 && csv.separator() != ',')
            io.say(named + ": separador " + separator_name(csv.separator()) + ", leido de la cabecera (--separator para otro)");
        if (form.encoding == Encoding::AUTO && csv.encoding() == Encoding::CP1252)
            io.say(named + ": no es UTF-8; leido como Windows-1252 (--encoding para otra)");
    };
    std::vector<std::string> header;
    long count = 0;
    try {
        if (!csv.next(header)) throw BadInput{0, 0, "el archivo esta vacio"};
        const size_t width = header.size();   // with the empty columns at the end
        const size_t named = named_columns(header);
        if (named == 0) throw BadInput{1, 0, "la cabecera no nombra ninguna columna"};
        header.resize(named);
        cols = match(header, d, form.transliterate);
        Records& rec = out(d ? d->names.size() : cols.names.size());
        while (const std::vector<std::string_view>* row = csv.next()) {
            if (row->size() < named || row->size() > width) {
                const std::string has = std::to_string(named) + (width > named ? " (y " + std::to_string(width - named) +
                                                                                   " vacias al final)"
                                                                             : "");
                throw BadInput{csv.line(), 0, std::to_string(row->size()) + (row->size() == 1 ? " columna" : " columnas") +
                                                  ", la cabecera tiene " + has};
            }
            for (size_t j = named; j < row->size(); ++j)
                if ((*row)[j].find_first_not_of(' ') != std::string_view::npos)
                    throw BadInput{csv.line(), static_cast<int>(j) + 1, "un valor en una columna sin nombre en la cabecera"};
            if (before + count >= MAXRECORDS)
                throw BadInput{csv.line(), 0, "la base no puede contar mas de 16777216 registros"};
            char* r = rec.next();
            for (size_t j = 0; j < named; ++j) {
                bool changed = false;
                try {
                    store_into((*row)[j], r + cols.field[j] * FIELDLEN, FIELDLEN, form.transliterate, &changed);
                } catch (BadValue& e) {
                    throw BadInput{csv.line(), static_cast<int>(j) + 1, e.why};
                }
                transliterated += changed;
            }
            rec.done();
            ++count;
        }
        tell();
    } catch (BadInput& e) {
        tell();
        if (e.column > 0 && cols.header.empty()) cols.header = header;   // a fault in the header itself
        throw Failure{BAD_INPUT, where(file, cols, e)};
    } catch (BasicError& e) {
        throw Failure{FAILED, "no se puede leer " + (file == "-" ? std::string("la entrada") : shown(file)) + ": " +
                                  cause(e.code)};
    }
    return count;
}

// The records of a new database wait in the spool until its name is claimed.
class Spooled : public Records {
public:
    explicit Spooled(size_t fields) {
        guarded([&] { spool_ = std::make_unique<Spool>(fields); });
    }
    char* next() override {
        rec_.assign(FIELDLEN * MAXFIELDS, ' ');
        return rec_.data();
    }
    void done() override {
        guarded([&] { spool_->put(rec_.data()); });
    }
    Spool& spool() { return *spool_; }

private:
    // Its faults are the temporary folder's, not the input's.
    template <class F>
    static void guarded(F step) {
        try {
            step();
        } catch (BasicError& e) {
            throw Failure{FAILED, "no se puede guardar la importacion en " + Spool::folder() + ": " + cause(e.code)};
        }
    }
    std::unique_ptr<Spool> spool_;
    std::string rec_;
};

// The records added to a database go straight into its data file past the count,
// which no reader looks at, as they are read; the count covers them only once the
// whole input is read and they are on the device, and a failure before takes them
// away again. A fault of the disk while writing is held until the input is read
// through, so that bad input is still what is said when there is any, as when the
// records were written only after reading.
class Appended : public Records {
public:
    Appended(Store& st, const std::string& base, long after) : st_(st), base_(base), after_(after) {}
    char* next() override {
        if (!fault_) {
            try {
                if (!out_) out_.emplace(st_, base_, after_);
                return out_->next();
            } catch (BasicError& e) {
                fault_ = e.code;
            }
        }
        scratch_.assign(FIELDLEN * MAXFIELDS, ' ');   // only checked from here on
        return scratch_.data();
    }
    void done() override {}
    // The records on the device; raises the disk's fault.
    void finish() {
        if (fault_) RAISE(fault_);
        if (out_) out_->finish();
    }
    // What was written taken away; the fault that stopped it was said already.
    void undo() noexcept {
        if (!out_) return;
        try {
            out_->undo();
        } catch (BasicError&) {   // past the count it stays unseen
        }
    }

private:
    Store& st_;
    std::string base_;
    long after_;
    std::optional<Store::Appender> out_;
    int fault_ = 0;
    std::string scratch_;
};

}  // namespace

int import_csv(Store& st, Io& io, const std::string& name, const std::string& file, bool create,
               const TextForm& form) {
    const std::string base = base_of(name);
    Definition d;
    if (create) {
        for (char c : base)
            if (c < 'A' || c > 'Z')
                throw Failure{BAD_INPUT, "con --create el nombre de la base lleva solo letras (hasta 8)"};
        bool there = false;
        try {
            there = st.exists(Store::ind(base));
        } catch (BasicError& e) {
            throw Failure{FAILED, U(base) + ": " + cause(e.code)};
        }
        if (there) throw Failure{BAD_INPUT, "ya hay una base " + U(base) + ": --create hace una nueva"};
    } else {
        d = take(st, io, base);
    }
    Columns cols;
    long transliterated = 0;
    long added = 0;
    if (create) {
        std::unique_ptr<Spooled> spooled;
        added = read_all(io, file, nullptr, 0, cols, form, transliterated, [&](size_t n) -> Records& {
            spooled = std::make_unique<Spooled>(n);
            return *spooled;
        });
        Spool& spool = spooled->spool();
        spool.rewind();
        // The name taken before any file of the new database exists: another
        // program making it now keeps it, and nothing of that program's is removed.
        try {
            if (!st.claim(base))
                throw Failure{FAILED, U(base) + " esta en uso: otro programa esta creando esa base; no se creo"};
            if (st.exists(Store::ind(base))) {
                st.release(base);
                throw Failure{BAD_INPUT, "ya hay una base " + U(base) + ": --create hace una nueva"};
            }
            st.create(base, cols.names, [&](std::string& r) { return spool.get(r); });
            st.release(base);
        } catch (BasicError& e) {
            // The name was this program's: a definition there now is the whole new one,
            // put in place before the failure (the folder's sync after it, say).
            bool made = false;
            try {
                made = st.exists(Store::ind(base));
            } catch (BasicError&) {
            }
            throw Failure{FAILED, U(base) + ": no se pudo terminar la importacion: " + U(Store::ind(base)) + ": " +
                                      cause(e.code) +
                                      (made ? "; la base quedo creada con sus " + std::to_string(added) +
                                                  " registros, pero puede no estar en el disco todavia"
                                            : "; la base no se creo")};
        }
    } else {
        Appended out(st, base, d.records);
        try {
            added = read_all(io, file, &d, d.records, cols, form, transliterated, [&](size_t) -> Records& {
                // The records no longer wait in the temporary folder, but one that
                // cannot take a file is still refused at this point, as it was.
                Spooled probe(0);
                return out;
            });
        } catch (...) {
            out.undo();
            throw;
        }
        if (added > 0) {
            std::string writing = Store::bdd(base);   // the file being written, for the message
            try {
                try {
                    out.finish();
                } catch (BasicError&) {
                    out.undo();
                    throw;
                }
                writing = Store::ind(base);
                st.set_count(base, d.records + added);
            } catch (BasicError& e) {
                throw Failure{FAILED, U(base) + ": no se pudo terminar la importacion: " + U(writing) + ": " +
                                          cause(e.code) + "; los " + std::to_string(d.records) +
                                          " registros que tenia siguen intactos"};
            }
        }
    }
    std::string sum = U(base) + ": " + std::to_string(added) +
                      (added == 1 ? " registro agregado" : " registros agregados") + " (" +
                      std::to_string(d.records + added) + " en total)";
    if (form.transliterate)
        sum += "; " + std::to_string(transliterated) +
               (transliterated == 1 ? " valor cambiado" : " valores cambiados") + " por --transliterate";
    io.say(sum);
    return 0;
}

}  // namespace cli
