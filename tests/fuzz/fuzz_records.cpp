// The record reader over arbitrary .BDD bytes and counts: every record it hands
// out is 560 bytes, whatever the file holds and however short it is; the search's
// scan, the screen listing and the printer listing read the same bytes.
#include <string>

#include "database/chosen.h"
#include "dbfile/dbfiles.h"
#include "database/listing.h"
#include "dbfile/records.h"
#include "database/scan.h"
#include "fuzz_rig.h"
#include "platform/keyboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6) return 0;
    // Fields, a count beyond the file's records, a block size, the search's field
    // and the length of its text; then the text, then the data file.
    const int fields = 1 + data[0] % dbfile::MAXFIELDS;
    const long beyond = data[1] % 8;
    const int per_block = 1 + data[2] % 64;
    const int f = data[3] % 16;
    const size_t tlen = std::min<size_t>(data[4] % 8, size - 5);
    const std::string text(reinterpret_cast<const char*>(data) + 5, tlen);
    const std::string_view bdd = bytes(data + 5 + tlen, size - 5 - tlen);
    const long slots = static_cast<long>(bdd.size() / dbfile::RECSLOT);

    {
        FuzzRig r;
        r.write("FUZZ.BDD", bdd);
        r.run([&] {
            const long count = slots + beyond;
            dbfile::RecordReader reader(r.s.pc.files, "FUZZ.BDD", count, per_block);
            for (long i = 1; i <= count; ++i) {
                const std::string_view rec = reader.record(i);
                fuzz_check(rec.size() == static_cast<size_t>(dbfile::RECSLOT), "a record of another size");
                if (i <= slots)
                    fuzz_check(rec == bdd.substr((i - 1) * dbfile::RECSLOT, dbfile::RECSLOT),
                               "a record that is not the file's");
            }
        });
    }

    // The same file behind a sound definition counting its whole records.
    auto prepared = [&](FuzzRig& r) -> dbfile::Definition {
        r.write("FUZZ.BDD", bdd);
        std::vector<std::string> names = {""};
        for (int k = 1; k <= fields; ++k) names.push_back("CAMPO" + std::to_string(k));
        dbfile::write_definition(r.s.pc.files, "FUZZ.IND", "NO_HAY", names);
        r.s.st.BASENAME = "FUZZ";
        r.s.st.INDFILE = "FUZZ.IND";
        dbfile::write_count(r.s.pc.files, r.s.st.INDFILE, static_cast<float>(slots));
        dbfile::Definition d = LOADDEFINITION(r.s);
        r.s.st.NFIELDS = r.s.st.NITEMS;
        return d;
    };
    {
        FuzzRig r;
        r.run([&] {
            const dbfile::Definition d = prepared(r);
            SCANLIST(r.s, d, f, text);
            fuzz_check(r.s.st.MATCHCOUNT <= slots, "more matches than records");
        });
    }
    {
        FuzzRig r;
        r.face.key("X");
        r.run([&] {
            prepared(r);
            SCREENLIST(r.s, 0);
        });
    }
    {
        FuzzRig r;
        r.run([&] {
            prepared(r);
            PRINTLIST(r.s);
        });
        // A blank line, the names, then one line a record.
        fuzz_check(r.face.printed.size() == static_cast<size_t>(slots) + 2, "printed lines");
    }
    return 0;
}
