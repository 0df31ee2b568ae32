/*
 * Checks databases one after another and prints every fault as a line of text, leaving the data as
 * it found it. check_bases settles which databases to look at and hands each to check_one, which
 * takes the shared lock, has inspect look at the files, walks the records only if that found no
 * fault, and then looks for what an interrupted delete or creation left behind. The faults of one
 * database gather in a single list, in that order, and whether it is empty decides both the "bien"
 * line and the exit status.
 */
#include "shell/cli/check.h"

#include <cstdint>
#include <cstring>

#include "platform/basic_error.h"
#include "platform/cp437.h"
#include "shell/cli/access.h"
#include "shell/cli/failure.h"
#include "shell/cli/inspect.h"
#include "shell/cli/values.h"

namespace cli {

namespace {
// Faults of the records past this many are counted, not shown one by one.
constexpr long SHOWN = 20;

// High half of the byte first, then the low: 0x1F gives digits 1 and 15, so "0x1F".
std::string hex(uint8_t b) {
    static const char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[b >> 4] + digits[b & 15];
}

// No control code and no DEL among the bytes: sixteen bytes at a step, as the
// compiler's vector types do it on any processor (SSE2 here).
bool all_text(std::string_view bytes) {
    using Bytes = uint8_t __attribute__((vector_size(16)));
    // A comparison of vectors sets a matching byte to all ones and the others to 0, so OR-ing
    // every step into bad keeps any hit until the end. The loop has no early way out, since nearly
    // all records are expected to pass.
    Bytes bad{};
    size_t i = 0;
    for (; i + sizeof(Bytes) <= bytes.size(); i += sizeof(Bytes)) {
        Bytes v;
        // Copied rather than read through a cast pointer, because a record's bytes need not be
        // aligned to 16.
        std::memcpy(&v, bytes.data() + i, sizeof v);
        bad |= reinterpret_cast<Bytes>((v < 0x20) | (v == 0x7F));
    }
    uint8_t any = 0;
    for (size_t k = 0; k < sizeof(Bytes); ++k) any |= bad[k];
    // The tail that does not fill a vector: of 40 bytes, 32 go in two steps and the last 8 come
    // through here. Its test must stay the same as the vector one.
    for (; i < bytes.size(); ++i) {
        const auto b = static_cast<uint8_t>(bytes[i]);
        any |= static_cast<uint8_t>(b < 0x20 || b == 0x7F);
    }
    return any == 0;
}

// Each field of records 1..count holds printable text filled up with blanks.
void check_records(Store& st, const std::string& base, const Inspection& in, std::vector<std::string>& faults) {
    Store::Reader rd(st, base, in.def.records);
    long bad = 0;
    const size_t used = in.def.names.size() * FIELDLEN;
    for (long r = 1; r <= in.def.records; ++r) {
        const std::string_view rec = rd.record(r);
        // The whole record is tested at once, and only one that fails is taken apart by field to
        // find where the byte is.
        if (all_text(rec.substr(0, used))) continue;
        for (size_t k = 1; k <= in.def.names.size(); ++k) {
            const std::string f = Store::field(rec, static_cast<int>(k));
            for (unsigned char b : f) {
                if (printable(b)) continue;
                if (++bad <= SHOWN)
                    faults.push_back(U(Store::bdd(base)) + ": registro " + std::to_string(r) + ", campo " +
                                     std::to_string(k) + " (" + shown_cp(in.def.names[k - 1]) + "): el byte " +
                                     hex(b) + " no es texto");
                // One fault a field, however many bad bytes it has, so bad counts fields: with 25
                // of them, 20 are shown and the last line says 5 more.
                break;
            }
        }
    }
    if (bad > SHOWN) faults.push_back(U(Store::bdd(base)) + ": " + std::to_string(bad - SHOWN) + " campos mas con bytes que no son texto");
}

// The faults of one database.
std::vector<std::string> check_one(Store& st, const std::string& base) {
    try {
        // A reader: beside other readers; a journal to undo is only reported, never undone.
        if (!st.lock(base, true)) return {U(Store::ind(base)) + ": en uso en otro programa, no se revisa"};
    } catch (BasicError& e) {
        return {U(Store::ind(base)) + ": " + cause(e.code)};
    }
    Inspection in = inspect(st, base);
    std::vector<std::string>& faults = in.faults;
    try {
        // The reader works from the field names and the record count that inspect found, so
        // records are not read when it reported a fault.
        if (faults.empty()) check_records(st, base, in, faults);
    } catch (BasicError& e) {
        faults.push_back(U(Store::bdd(base)) + ": " + cause(e.code));
    }
    // A try of its own, so that leftovers are still reported when reading the records failed.
    try {
        using State = Store::Journal::State;
        const Store::Journal j = st.journal_of(base);
        if (j.state == State::UNDO)
            faults.push_back("queda " + U(Store::journal(base)) +
                             " de un borrado interrumpido (se deshace al abrir la base)");
        else if (j.state == State::FINISH)
            faults.push_back("queda " + U(Store::journal(base)) +
                             " de un borrado interrumpido (se termina al abrir la base)");
        else if (j.state == State::FINISHED)
            faults.push_back("queda " + U(Store::journal(base)) +
                             " de un borrado que termino (se borra al abrir la base)");
        else if (j.state == State::NOT_STARTED)
            faults.push_back("queda " + U(Store::temporary_journal(base)) +
                             " de un borrado que no llego a empezar (no se usa; se borra al abrir la base)");
        if (!j.set_aside.empty())
            faults.push_back(U(Store::journal(base)) + " no se puede usar (danado, no es un archivo o es de otra base): " +
                             "quedo aparte en " + U(j.set_aside));
        for (const std::string& k : j.kept) faults.push_back(half_done(base, k));
        if (st.exists(Store::temporary(base)))
            faults.push_back("queda " + U(Store::temporary(base)) +
                             " de una creacion interrumpida (no se usa; se puede borrar)");
        // With FINISH the delete is still to be completed at the next opening and its journal is
        // already reported above, so the new data file is not called unused.
        if (j.state != State::FINISH && st.exists(Store::new_data(base)))
            faults.push_back("queda " + U(Store::new_data(base)) +
                             " de un borrado interrumpido (no se usa; se borra al abrir la base)");
        if (st.exists(Store::temporary_data(base)))
            faults.push_back("queda " + U(Store::temporary_data(base)) +
                             " de una creacion interrumpida (no se usa; se puede borrar)");
    } catch (BasicError& e) {
        faults.push_back(U(base) + ": " + cause(e.code));
    }
    st.unlock(base);
    return faults;
}
}  // namespace

int check_bases(Store& st, Io& io, const std::string& base) {
    const std::vector<std::string> bases = base.empty() ? st.bases() : std::vector<std::string>{base};
    long unsound = 0;
    for (const std::string& b : bases) {
        const std::vector<std::string> faults = check_one(st, b);
        std::string out;
        for (const std::string& f : faults) out += f + "\n";
        if (faults.empty()) out += U(b) + ": bien\n";
        else ++unsound;
        io.out(out);
    }
    std::string sum = std::to_string(bases.size()) + (bases.size() == 1 ? " base revisada" : " bases revisadas");
    // A database that is in use elsewhere also counts here, as its check returned a fault. A
    // folder with no databases gives "0 bases revisadas, todas bien" and status 0.
    sum += unsound == 0 ? ", todas bien\n" : ", " + std::to_string(unsound) + " con fallas\n";
    io.out(sum);
    return unsound == 0 ? 0 : 1;
}

}  // namespace cli
