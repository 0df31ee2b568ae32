#pragma once
// The built-in field descriptions of every form, read one item after the other
// like the program's DATA lines: name, length, type, mandatory, help line, preset
// count, option count, then the presets and the options.
#include <string>
#include <vector>

#include "dialogs/form.h"

struct Sys;

// Every item of the built-in table, in reading order.
const std::vector<std::string>& form_table();
// Index of the first item of a form.
size_t form_table_start(FormTable t);
// The next item (error 4 when the table has no more).
std::string form_read(Sys& s);
// Tests: a table of their own, which the next FORM reads from its start.
void form_test_table(Sys& s, std::vector<std::string> items);
