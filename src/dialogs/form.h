#pragma once
// The questionnaire engine. The caller chooses the built-in table with RESTORE,
// sets NITEMS, FORMLEFT, FORMTOP, FORMTITLE, FORMHIDDEN, FORMERASE and HELPKEY,
// calls FORM and reads ANSWERS(1..NITEMS); RUNFORM does all of that from one call
// description. Esc in a form that is not hidden enters the main menu instead of
// returning.
#include <optional>
#include <string>

struct Sys;

// Where the field descriptions of each form begin in the built-in table.
enum class FormTable {
    CLAVE,        // access password (1 field, hidden)
    NRO,          // record number (1 field)
    CAMPOS,       // "CAMPO 1" .. "CAMPO 14": the fields of a record
    BUSCA,        // "CAMPO": the field number of a search
    ITEM,         // "ITEM": the text searched for
    NUMERO,       // record to modify (1 field)
    ITEMS,        // number of fields of a new database (1 field)
    NOMBRES,      // "ITEM 1" .. "ITEM 14": field names of a new database
    NOMBRE,       // name of a new database (1 field)
    CONTRASENA,   // the new password (hidden)
    CONFIRMA,     // the new password again, to confirm it (hidden)
    COUNT         // how many there are; a new one goes above, with its entries
};

void RESTORE(Sys& s, FormTable t);
void FORM(Sys& s);

// A form as its caller asks for it.
struct FormCall {
    FormTable start;                // the description of the first field
    float count = 1;                // fields, NITEMS
    float left = 0, top = 0;        // FORMLEFT, FORMTOP
    std::string title{};            // FORMTITLE, on the box
    bool hidden = false;            // FORMHIDDEN: what is typed is not shown, Esc stays
    std::optional<bool> erase{};    // FORMERASE: shaded away at the end; unset leaves the flag
    std::string help{};             // HELPKEY for F1; "" leaves the topic as it is
};
// Sets the form's state from the call and runs FORM; ANSWERS(1..count) out, and
// FORMHIDDEN off again afterwards.
void RUNFORM(Sys& s, const FormCall& call);
