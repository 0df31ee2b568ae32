#pragma once
// The questionnaire engine. The caller chooses the built-in table with RESTORE,
// sets NITEMS, FORMLEFT, FORMTOP, FORMTITLE, FORMHIDDEN, FORMERASE and HELPKEY,
// calls FORM and reads ANSWERS(1..NITEMS). Esc in a form that is not hidden
// enters the main menu instead of returning.
struct Sys;

// Where the field descriptions of each form begin in the built-in table.
enum class FormTable {
    CLAVE,        // access password (1 field, hidden)
    NRO,          // record number (1 field)
    CAMPOS,       // "CAMPO 1" .. "CAMPO 14": the fields of a record
    BUSCA,        // "CAMPO" then "ITEM": field number and search text
    NUMERO,       // record to modify (1 field)
    ITEMS,        // number of fields of a new database (1 field)
    NOMBRES,      // "ITEM 1" .. "ITEM 14": field names of a new database
    NOMBRE,       // name of a new database (1 field)
    CONTRASENA,   // new password, then its confirmation (2 fields, hidden)
};

void RESTORE(Sys& s, FormTable t);
void FORM(Sys& s);
