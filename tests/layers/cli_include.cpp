// Compiled as the command line is: the byte layer yes, the program state no.
#include "dbfile/dbfiles.h"
#include "state/sys.h"
