#include "dbfile/anew.h"

#include <cstdint>

#include "dbfile/dbfiles.h"
#include "dbfile/journal.h"
#include "dbfile/records.h"
#include "platform/basic_error.h"
#include "platform/dosfiles.h"

namespace dbfile {
namespace {

// The undo journal against a new file: both cost a write of every byte, but
// the move in place writes the records twice (journal and move) and a new file
// costs blocks to find and the old file's to free.
bool anew_is_cheaper(DosFiles& f, int data, long k, long count, uint64_t size) {
    return 4 * journal_estimate(f, data, k, count) >= size;
}

// Records 1 .. k-1 where they are, k+1 .. count one slot lower, and slot count and
// whatever lies behind it as they are: the bytes the move in place leaves.
void copy_moved(DosFiles& f, int from, int to, long k, long count, uint64_t size) {
    const uint64_t at = static_cast<uint64_t>(k - 1) * RECSLOT, end = static_cast<uint64_t>(count - 1) * RECSLOT;
    auto copy = [&](uint64_t from_at, uint64_t to_at, uint64_t n) {
        if (n && f.copy(from, from_at, to, to_at, n) != n) RAISE(DAMAGED);   // the file shrank meanwhile
    };
    copy(0, 0, at);
    copy(at + RECSLOT, at, end - at);
    copy(end, end, size - end);
}

}  // namespace

bool delete_anew(DosFiles& f, const std::string& base, long k, long count, bool forced) {
    const std::string data = new_data_name(base);
    int old = f.open(base + ".BDD", BLOCK_RECORDS * RECSLOT);
    int fresh = -1;
    bool journal = false;   // its journal may stand: NAME.$$D may be relied on
    try {
        const uint64_t size = static_cast<uint64_t>(f.length(old));
        // A file that refuses writes is refused by the move in place, which says so.
        if (f.write_refusal(old) || !f.sole_name(old) || (!forced && !anew_is_cheaper(f, old, k, count, size))) {
            f.close(old);
            return false;
        }
        f.remove(data);   // a leftover
        fresh = f.open(data, RECSLOT);
        if (f.write_refusal(fresh) || !f.take_owner(old, fresh)) {
            f.close(fresh);
            f.close(old);
            f.remove(data);
            return false;
        }
        copy_moved(f, old, fresh, k, count, size);
        f.close(old);   // no longer held: the old file goes with its name
        old = -1;
        f.flush(fresh);
        f.close(fresh);
        fresh = -1;
        journal = true;
        write_anew_journal(f, base, k, count);
    } catch (BasicError&) {
        // Nothing relies on NAME.$$D yet: it goes, the journal first if it may stand.
        try {
            if (old >= 0) f.close(old);
            if (fresh >= 0) f.close(fresh);
            if (journal) {
                f.remove(temp_journal_name(base));
                f.remove(journal_name(base));
                f.sync_folder();
            }
            f.remove(data);
        } catch (BasicError&) {   // left for the next choice of the database to remove
        }
        throw;
    }
    finish_anew(f, base, count);
    return true;
}

}  // namespace dbfile
