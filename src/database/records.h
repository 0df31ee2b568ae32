#pragma once
// Reading and moving the records of a data file. Records are fetched in blocks of
// whole slots, so a scan of a large database costs few system calls; what each
// reader sees is exactly the 560-byte records in order.
#include <string>
#include <string_view>

struct Sys;

namespace dbfile {

// Records per block: the largest whole number of records in one file slot.
constexpr int BLOCK_RECORDS = 32767 / 560;

class RecordReader {
public:
    // Opens the data file; records 1..count can then be read in increasing order.
    RecordReader(Sys& s, const std::string& name, long count, int per_block = BLOCK_RECORDS);
    // Record r (the next in order after the one before), 560 bytes.
    std::string_view record(long r);

private:
    Sys& s_;
    int fno_;
    long count_;
    int per_block_;
    long first_ = 0;          // first record in buf_, 0 when none
    std::string buf_;
};

// Deletes record k of the chosen database (BASENAME, NRECORDS records): records
// k+1 .. NRECORDS move down one slot and the count is lowered (NRECORDS with it),
// as one change that a crash leaves done or, at the next choice of the database,
// undone (journal.h). The data file keeps its length.
void delete_record(Sys& s, long k);

// Moves records k+1..count each down one slot,
// in increasing order, the data file keeps its length, and the moved records are
// on the device before it returns. The record count is the caller's to lower.
void move_down(Sys& s, const std::string& name, long k, long count,
               int per_block = BLOCK_RECORDS);

}  // namespace dbfile
