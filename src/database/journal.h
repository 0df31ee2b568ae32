#pragma once
// The undo journal of a delete, NAME.JNL beside NAME.IND and NAME.BDD (the file
// picker lists only "*.IND", so the user never sees it). It holds the data file's
// blocks that moving the records down overwrites, as they were, and the record
// count they belong to; it is on the device before the first of them is written
// and removed once the lowered count is. Opening the database again after a crash
// puts those blocks back when the count was not lowered.
//
// Layout, in slots of BLOCK_RECORDS records (32,480 bytes): slot 1 begins with the
// header: "ZKJNL002", the deleted record, the count, the length of the packed
// records and a 64-bit sum of the packed records and those values (little-endian,
// 8 bytes each). From slot 2 on: the records of the data file's blocks from the
// deleted record's to that of record count - 1, from each block's first record up
// to count - 1 (the last record itself is never written), packed: each 40-byte
// field as one byte, its length without its trailing blanks (bit 7: trailing zero
// bytes instead), and then the bytes of that length. Fields are mostly blank, so
// the journal is a fraction of the records it keeps.
#include <string>

class DosFiles;

namespace dbfile {

std::string journal_name(const std::string& base);
// The blocks that deleting record k of count overwrites, on the device with their
// folder entry. Raises as any file operation does; then nothing has been moved.
void write_journal(DosFiles& f, const std::string& base, long k, long count);
// The journal gone, and so on the device: a finished delete is never undone.
void drop_journal(DosFiles& f, const std::string& base);
// Run when a database is chosen, before anything else reads it: a delete that a
// crash cut short is undone (the count was not lowered) or its journal dropped (it
// was). A journal that is not whole was never relied on: nothing had moved yet.
void recover(DosFiles& f, const std::string& indfile);

}  // namespace dbfile
