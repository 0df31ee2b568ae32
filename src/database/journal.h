#pragma once
// The undo journal of a delete, NAME.JNL beside NAME.IND and NAME.BDD (the file
// picker lists only "*.IND", so the user never sees it). It holds the data file's
// blocks that moving the records down overwrites, as they were, and the record
// count they belong to; it is on the device before the first of them is written
// and removed once the lowered count is. Opening the database again after a crash
// puts those blocks back when the count was not lowered.
//
// Layout, in slots of BLOCK_RECORDS records (32,480 bytes): slot 1 begins with the
// header, "ZKJNL001", the deleted record and the count (64-bit little-endian each)
// and a 64-bit FNV-1a sum of those and of every block; slot 2 on hold the blocks
// of the data file from the deleted record's to that of record count - 1, each
// only up to record count - 1 (the last record itself is never written).
#include <string>

struct Sys;

namespace dbfile {

std::string journal_name(const std::string& base);
// The blocks that deleting record k of count overwrites, on the device with their
// folder entry. Raises as any file operation does; then nothing has been moved.
void write_journal(Sys& s, const std::string& base, long k, long count);
// The journal gone, and so on the device: a finished delete is never undone.
void drop_journal(Sys& s, const std::string& base);
// Run when a database is chosen, before anything else reads it: a delete that a
// crash cut short is undone (the count was not lowered) or its journal dropped (it
// was). A journal that is not whole was never relied on: nothing had moved yet.
void recover(Sys& s, const std::string& indfile);

}  // namespace dbfile
