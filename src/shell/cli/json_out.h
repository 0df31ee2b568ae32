#pragma once
// The records of a database as one JSON array of objects, written as they come, so
// that a database of any size needs no more memory than one record: each object
// holds "registro" (the record number) and then the fields under their names.
#include <string>
#include <string_view>
#include <vector>

namespace cli {

class JsonRecords {
public:
    // names: the field names (UTF-8). A name that is already a key (two fields of
    // one name, or a field called "registro") gets "_2", "_3", ... after it.
    explicit JsonRecords(const std::vector<std::string>& names);
    // "[" and the first record, or ",\n" and the next: the fields of a record of
    // the data file (code page 437), written as nlohmann-json writes them.
    void record(std::string& out, long number, std::string_view record);
    // The end of the array.
    void end(std::string& out);

private:
    std::vector<std::string> keys_;   // as JSON strings, quotes included
    bool first_ = true;
};

}  // namespace cli
