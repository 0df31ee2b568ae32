#pragma once
// The chosen database and its lock. While a database is chosen (INDFILE set) its
// definition file is locked, so no other program on the folder can choose it,
// replace it or add to it; the lock goes as soon as it is no longer chosen. These
// are the only places that choose or forget a database.
#include <string>

#include "dbfile/dbfiles.h"

struct Sys;

// Chooses the database base: BASENAME, INDFILE and STOREDKEY of it, locked (the
// lock of one chosen before goes). When another program has it: the message,
// nothing changed (what was chosen stays chosen), false. A definition that makes
// no sense is error 75 now; a journal of a delete kept aside (journal.h) is told
// in a message box, every time until the user removes it.
bool CHOOSEDB(Sys& s, const std::string& base);
// No database is chosen any more, and no password held.
void FORGETDB(Sys& s);
// Whether indfile is the chosen database.
bool ISCHOSEN(Sys& s, const std::string& indfile);
// The message for a database that another program has.
void INUSE(Sys& s);
// The definition of the chosen database (INDFILE, beside BASENAME.BDD). The state
// keeps it as the open database's: NRECORDS the record count, NITEMS the field
// count, LINES(4..4+NITEMS) the empty text and the field names.
dbfile::Definition LOADDEFINITION(Sys& s);
