#pragma once
// Records of the data file written straight into the output as UTF-8, each field's
// trailing blanks cut and the field quoted for CSV or escaped for JSON on the way:
// no string of its own per field or record, as an export writes millions of them.
// The text is what csv_row and nlohmann-json write for the same values.
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Fields 1..fields of the record as one CSV row, separated by sep, with its line end.
void csv_record(std::string& out, std::string_view record, int fields, char sep);

// The record as one JSON object: "registro" and then each field under its key;
// keys holds the keys already written as JSON strings, quotes included.
void json_record(std::string& out, std::string_view record, long number, const std::vector<std::string>& keys);

}  // namespace cli
