#pragma once
// Lists the files of FILEPATTERN by name without extension; the choice goes to
// DLGRESULT and BASENAME.
struct Sys;
void PICKFILE(Sys& s);
