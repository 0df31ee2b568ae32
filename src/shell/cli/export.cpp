/*
 * Writes the records of one database to the output as CSV or JSON. The definition fixes the
 * columns, a Reader goes through the records, and the text gathers in out, which emit passes on
 * and empties piece by piece, so the text of a large database is not held whole.
 */
#include "shell/cli/export.h"

#include "platform/basic_error.h"
#include "platform/cp437.h"
#include "shell/cli/access.h"
#include "shell/cli/csv_out.h"
#include "shell/cli/failure.h"
#include "shell/cli/json_out.h"
#include "shell/cli/values.h"

namespace cli {

namespace {
constexpr size_t CHUNK = 64 * 1024;   // output gathered before it is written

void emit(Io& io, std::string& out) {
    try {
        io.out(out);
    } catch (BasicError& e) {
        // Turned into a Failure here so that the handler in export_base does not report a write
        // error as records that cannot be read.
        throw Failure{FAILED, "no se puede escribir la salida: " + cause(e.code)};
    }
    out.clear();
}
}  // namespace

int export_base(Store& st, Io& io, const std::string& name, Format format) {
    const std::string base = base_of(name);
    const Definition d = take(st, io, base);
    std::vector<std::string> names;
    for (const std::string& n : d.names) names.push_back(exported(n));
    std::string out;
    JsonRecords json(names);
    // The header row goes out even when the database has no records.
    if (format == Format::CSV) csv_row(out, names);
    std::vector<std::string> values(names.size());
    try {
        Store::Reader rd(st, base, d.records);
        for (long r = 1; r <= d.records; ++r) {
            const std::string_view rec = rd.record(r);
            for (size_t k = 0; k < names.size(); ++k) values[k] = exported(Store::field(rec, static_cast<int>(k) + 1));
            if (format == Format::CSV) csv_row(out, values);
            else json.record(out, r, values);
            // Tested after a whole record, so out may pass CHUNK by part of a record.
            if (out.size() >= CHUNK) emit(io, out);
        }
    } catch (BasicError& e) {
        throw Failure{FAILED, U(base) + ": no se pueden leer los registros: " + cause(e.code)};
    }
    if (format == Format::JSON) json.end(out);
    emit(io, out);
    return 0;
}

}  // namespace cli
