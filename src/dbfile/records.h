#pragma once
// Reading and moving the records of a data file, on the platform's files alone.
// Records are fetched in blocks of whole slots, so a scan of a large database costs
// few system calls; what each reader sees is exactly the 560-byte records in order.
#include <string>
#include <string_view>

#include "dbfile/dbfiles.h"

class DosFiles;

namespace dbfile {

// Records per block: the largest whole number of records in one file slot.
constexpr int BLOCK_RECORDS = 32767 / 560;

class RecordReader {
public:
    // Opens the data file; records 1..count can then be read in increasing order.
    RecordReader(DosFiles& f, const std::string& name, long count, int per_block = BLOCK_RECORDS);
    // Closes the data file.
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;
    // Record r (the next in order after the one before), 560 bytes. Inline: a scan
    // asks for every record, and most are in the block already read.
    std::string_view record(long r) {
        if (first_ == 0 || r < first_ || r >= first_ + per_block_) fetch_(r);
        return std::string_view(buf_).substr(static_cast<size_t>(r - first_) * RECSLOT, RECSLOT);
    }
    // Records r .. the last of its block that the count covers, whole and in
    // order (at least record r), for a scan that takes a block at a time.
    std::string_view records_from(long r) {
        if (first_ == 0 || r < first_ || r >= first_ + per_block_) fetch_(r);
        return std::string_view(buf_).substr(static_cast<size_t>(r - first_) * RECSLOT);
    }

private:
    void fetch_(long r);   // the block that holds record r
    DosFiles& f_;
    int fno_;
    long count_;
    int per_block_;
    long first_ = 0;          // first record in buf_, 0 when none
    std::string buf_;
};

// Records per write of a RecordWriter: about half a MiB, few system calls for a
// large import and little memory for a small one.
constexpr int RUN_RECORDS = 936;

// Appends whole records to a data file (created when missing) after record `after`:
// record after + 1 first, then the next, gathered and written per_run at a time.
// finish() writes what is left and puts every record on the device; only then may
// a count cover them, so the count is the caller's to write after finish().
class RecordWriter {
public:
    RecordWriter(DosFiles& f, const std::string& name, long after, int per_run = RUN_RECORDS);
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;
    // One record of 560 bytes (cut or filled with blanks).
    void add(std::string_view record);
    // The next record's 560 bytes, all blanks, to be filled in place before the
    // next call; what was gathered before is written first when the run is full.
    char* next();
    void finish();
    // After a failure, before any count covers the records: the data file back to
    // the slots it had (removed when this writer made it). Slots it held past
    // `after` keep what was written over them.
    void undo();
    // Slots the data file held when opened.
    long held() const { return held_; }

private:
    void put_();
    DosFiles& f_;
    std::string name_;
    int fno_;
    bool made_;
    long held_;
    int per_run_;
    long next_;               // the record the buffer starts with
    size_t used_ = 0;         // bytes of the buffer gathered
    std::string buf_;
};

// How a delete moves the records: in place with an undo journal, or into a data
// file written anew (anew.h); CHEAPER picks the one that costs less for the
// records at hand.
enum class DeleteWay { CHEAPER, IN_PLACE, ANEW };
// Deletes record k of the database base (BASE.IND and BASE.BDD, count records):
// records k+1 .. count move down one slot and the stored count is lowered, as one
// change that a crash leaves done or, at the next choice of the database, undone
// or finished (journal.h). The data file keeps its length, and its bytes are the
// same whichever the way. Returns the lowered count.
float delete_record(DosFiles& f, const std::string& base, long k, float count,
                    DeleteWay way = DeleteWay::CHEAPER);

// Moves records k+1..count each down one slot,
// in increasing order, the data file keeps its length, and the moved records are
// on the device before it returns. The record count is the caller's to lower.
void move_down(DosFiles& f, const std::string& name, long k, long count,
               int per_block = BLOCK_RECORDS);

}  // namespace dbfile
