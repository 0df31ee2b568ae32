#include "dbfile/records.h"

#include <algorithm>
#include <cstring>

#include "dbfile/anew.h"
#include "dbfile/dbfiles.h"
#include "dbfile/journal.h"
#include "platform/basic_error.h"
#include "platform/dosfiles.h"

namespace dbfile {

RecordReader::RecordReader(DosFiles& f, const std::string& name, long count, int per_block)
    : f_(f), fno_(open_data(f, name, RECSLOT * per_block)), count_(count),
      per_block_(per_block) {}

RecordReader::~RecordReader() {
    try {
        f_.close(fno_);
    } catch (BasicError&) {   // nothing was written through it
    }
}

void RecordReader::fetch_(long r) {
    const long block = (r - 1) / per_block_;
    first_ = block * per_block_ + 1;
    // Only what the count covers is read: slots behind it are never looked at.
    const long n = std::min<long>(per_block_, count_ - first_ + 1);
    f_.get_into(fno_, block + 1, static_cast<int>(n * RECSLOT), buf_);
}

RecordWriter::RecordWriter(DosFiles& f, const std::string& name, long after, int per_run)
    : f_(f), name_(name), fno_(open_data(f, name, RECSLOT)), made_(f.created(fno_)), held_(0), per_run_(per_run),
      next_(after + 1) {
    try {
        held_ = f.length(fno_) / RECSLOT;
    } catch (BasicError&) {
        f.close(fno_);   // no destructor runs for a writer never made
        throw;
    }
    buf_.resize(static_cast<size_t>(per_run) * RECSLOT);
}

RecordWriter::~RecordWriter() {
    if (fno_ < 0) return;
    // Closed after a failure too; a late error then adds nothing to the first.
    try {
        f_.close(fno_);
    } catch (BasicError&) {
    }
}

void RecordWriter::put_() {
    f_.put_run(fno_, next_, std::string_view(buf_).substr(0, used_));
    next_ += static_cast<long>(used_ / RECSLOT);
    used_ = 0;
}

char* RecordWriter::next() {
    if (used_ == buf_.size()) put_();
    char* slot = buf_.data() + used_;
    std::memset(slot, ' ', RECSLOT);
    used_ += RECSLOT;
    return slot;
}

void RecordWriter::add(std::string_view record) {
    record = record.substr(0, RECSLOT);
    std::memcpy(next(), record.data(), record.size());
}

void RecordWriter::finish() {
    if (used_) put_();
    f_.flush(fno_);
}

void RecordWriter::undo() {
    used_ = 0;
    if (!made_) {
        f_.cut(fno_, held_);
        return;
    }
    const int fno = fno_;
    fno_ = -1;
    f_.close(fno);
    f_.remove(name_);
}

// Blocks are read and written at the same block boundaries: block b gets its own
// records from k on shifted down by one, and its last slot the first record of
// block b + 1, which is read before block b + 1 is written. Two buffers take turns
// for every block.
void move_down(DosFiles& f, const std::string& name, long k, long count, int per_block) {
    if (k >= count) return;
    const int fno = f.open(name, RECSLOT * per_block);
    std::string cur, next;
    auto read_block = [&](long b, std::string& into) {
        const long n = std::min<long>(per_block, count - b * per_block);
        f.get_into(fno, b + 1, static_cast<int>(n * RECSLOT), into);
    };
    auto at = [](long slots) { return static_cast<size_t>(slots) * RECSLOT; };
    const long first = (k - 1) / per_block;
    const long last = (count - 2) / per_block;   // block of slot count - 1
    read_block(first, cur);
    for (long b = first; b <= last; ++b) {
        const bool more = (b + 1) * per_block < count;
        if (more) read_block(b + 1, next);
        const long base = b * per_block + 1;             // first slot of block b
        const long from = std::max(k, base);             // first slot that changes
        const long to = std::min(count - 1, base + per_block - 1);
        // Slots from .. to take the record after each; the block's last slot
        // takes the first of the next block.
        const long inside = std::min(to, base + per_block - 2);
        if (inside >= from)
            std::memmove(cur.data() + at(from - base), cur.data() + at(from + 1 - base),
                         at(inside - from + 1));
        if (to > inside) std::memcpy(cur.data() + at(to - base), next.data(), RECSLOT);
        f.put(fno, b + 1, std::string_view(cur).substr(0, at(to - base + 1)));
        if (more) cur.swap(next);
    }
    f.flush(fno);
    f.close(fno);
}

float delete_record(DosFiles& f, const std::string& base, long k, float count, DeleteWay way) {
    const long n = static_cast<long>(count);
    // The last record moves nothing: lowering the count is the whole change.
    const bool moves = k < n;
    const bool weigh = way == DeleteWay::ANEW || (way == DeleteWay::CHEAPER && n - k >= ANEW_FROM);
    if (moves && weigh && delete_anew(f, base, k, n, way == DeleteWay::ANEW)) return count - 1;
    if (moves) write_journal(f, base, k, n);
    move_down(f, base + ".BDD", k, n);
    const float lowered = count - 1;
    write_count(f, base + ".IND", lowered);
    if (moves) drop_journal(f, base);
    return lowered;
}

}  // namespace dbfile
