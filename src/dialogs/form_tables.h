#pragma once
// The built-in field descriptions of every form, read one item after the other
// like the program's DATA lines: name, length, type, mandatory, help line, preset
// count, option count, then the presets and the options.
#include <span>
#include <string>
#include <vector>

#include "dialogs/form.h"

// Every item of the built-in table, in reading order.
const std::vector<std::string>& form_table();
// Index of the first item of a form.
size_t form_table_start(FormTable t);

// The items of a form's descriptions, one after the other.
class FormReader {
public:
    explicit FormReader(const FormSource& from);
    // The next item (error 4 when there are no more).
    std::string next();

private:
    std::span<const std::string> items_;
    size_t at_ = 0;
};
