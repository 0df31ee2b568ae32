#pragma once
// The questionnaire engine: a box of fields described by the built-in table, each
// edited by GETFIELD, asked with one RUNFORM call that gives back what was typed.
// Esc in a form that is not hidden enters the main menu instead of returning.
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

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

// The descriptions a form reads: the built-in table from a form's start (and on
// into the forms after it, in the table's order), or a list of the caller's own.
using FormSource = std::variant<FormTable, std::span<const std::string>>;

// A form as its caller asks for it.
struct FormCall {
    FormSource start;               // the description of the first field
    int count = 1;                  // fields
    float left = 0, top = 0;        // the labels' column and the row above the first
    std::string title{};            // on the box
    bool hidden = false;            // what is typed is not shown, Esc stays
    // Shaded away at the end. Unset: as a form before asked, when it was left
    // by Esc before it could shade itself away.
    std::optional<bool> erase{};
    std::string help{};             // HELPKEY for F1; "" leaves the topic as it is
    std::string header{};           // the screen header drawn with it first; "" draws none
};
// Runs the form; gives back the answers of fields 1 .. count, in order.
std::vector<std::string> RUNFORM(Sys& s, const FormCall& call);
