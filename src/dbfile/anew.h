#pragma once
// A delete that writes the data file anew beside the old one, for a long tail of
// records whose undo journal would be large: the data file as the move in place
// would leave it is copied into NAME.$$D by the kernel and put on the device;
// then its journal stands (journal.h), NAME.$$D takes the data file's place, the
// count is lowered and the journal goes. A crash before the journal stands leaves
// the old database (NAME.$$D a leftover, removed at the next choice); one after
// it, a delete that the next choice finishes.
#include <string>

#include "dbfile/records.h"

class DosFiles;

namespace dbfile {

// The fewest records after the deleted one for which the way is weighed at all:
// below, the journal is small and the new file's extra syncs would weigh more.
constexpr long ANEW_FROM = 32 * BLOCK_RECORDS;   // about 1 MiB

// Deletes record k of count (k < count) that way, when it is the cheaper one (or
// forced) and the data file allows it: it takes writes, its name is its file's
// only one, and a new file beside it can have its owner and permissions. False,
// and nothing changed, when not: then the records are to move in place.
bool delete_anew(DosFiles& f, const std::string& base, long k, long count, bool forced);

}  // namespace dbfile
