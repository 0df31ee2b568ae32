// Compiled as the command line is: the byte layer yes, the program state no.
#include "database/dbfiles.h"
#include "state/sys.h"
