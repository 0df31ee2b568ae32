#include "shell/cli/export.h"

#include <optional>

#include "platform/basic_error.h"
#include "platform/cp437.h"
#include "shell/cli/access.h"
#include "shell/cli/csv_out.h"
#include "shell/cli/field_out.h"
#include "shell/cli/failure.h"
#include "shell/cli/json_out.h"
#include "shell/cli/values.h"

namespace cli {

namespace {
constexpr size_t CHUNK = 64 * 1024;   // output gathered before it is written

// A UTF-8 value in the export's encoding; nullopt when a character has no place
// in it and no plain form is wanted (or there is none), with that character in bad
// and the plain form there is in hint.
std::optional<std::string> encoded(const std::string& utf8, const TextForm& form, std::string& bad,
                                   std::string& hint) {
    if (form.encoding != Encoding::CP1252) return utf8;
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const size_t at = i;
        const long c = next_code_point(utf8, i);
        const int b = c < 0 ? -1 : cp1252_from_unicode(static_cast<char32_t>(c));
        if (b >= 0) {
            out += static_cast<char>(b);
            continue;
        }
        std::string_view plain;
        bool has_plain = false;
        if (c >= 0) {
            if (const auto p = plain_form(static_cast<char32_t>(c))) {
                plain = *p;
                has_plain = true;
            }
        }
        if (!form.transliterate || !has_plain) {
            bad = utf8.substr(at, i - at) + " (" + code_name(c) + ")";
            hint = has_plain ? "; con --transliterate queda " + std::string(plain) : "";
            return std::nullopt;
        }
        out += plain;
    }
    return out;
}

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

int export_base(Store& st, Io& io, const std::string& name, Format format, const TextForm& form) {
    const std::string base = base_of(name);
    const Definition d = take(st, io, base, true);
    const char sep = form.separator ? form.separator : ',';
    std::string bad, hint;
    // A value of record r (0: the header) and field k in the chosen encoding.
    auto in_form = [&](const std::string& utf8, long r, size_t k) {
        std::optional<std::string> v = encoded(utf8, form, bad, hint);
        if (v) return std::move(*v);
        const std::string field = "campo " + std::to_string(k + 1) + " (" + U(d.names[k]) + ")";
        throw Failure{BAD_INPUT, U(base) + ": " + (r == 0 ? "el nombre del " + field : "registro " + std::to_string(r) + ", " + field) +
                                     ": el caracter " + bad + " no esta en " + encoding_name(form.encoding) + hint};
    };
    std::vector<std::string> names;
    for (size_t k = 0; k < d.names.size(); ++k) names.push_back(exported(d.names[k]));
    std::string out;
    if (form.encoding == Encoding::UTF8_BOM && format == Format::CSV) out = "\xEF\xBB\xBF";
    JsonRecords json(names);
    if (format == Format::CSV) {
        std::vector<std::string> header;
        for (size_t k = 0; k < names.size(); ++k) header.push_back(in_form(names[k], 0, k));
        csv_row(out, header, sep);
    }
    std::vector<std::string> values(names.size());
    try {
        // A character Windows-1252 lacks is refused before anything is written:
        // the records are looked at once first (under the same lock, the same).
        if (format == Format::CSV && form.encoding == Encoding::CP1252 && !form.transliterate) {
            Store::Reader look(st, base, d.records);
            for (long r = 1; r <= d.records; ++r) {
                const std::string_view rec = look.record(r);
                for (size_t k = 0; k < names.size(); ++k)
                    in_form(exported(Store::field(rec, static_cast<int>(k) + 1)), r, k);
            }
        }
        Store::Reader rd(st, base, d.records);
        const int fields = static_cast<int>(names.size());
        for (long r = 1; r <= d.records; ++r) {
            const std::string_view rec = rd.record(r);
            if (format == Format::JSON) {
                json.record(out, r, rec);
            } else if (form.encoding != Encoding::CP1252) {
                csv_record(out, rec, fields, sep);   // UTF-8: straight from the record
            } else {
                for (size_t k = 0; k < names.size(); ++k)
                    values[k] = in_form(exported(Store::field(rec, static_cast<int>(k) + 1)), r, k);
                csv_row(out, values, sep);
            }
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
