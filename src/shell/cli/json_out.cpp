/*
 * Writes records as one JSON array: record() puts the bracket or comma before each object, and
 * end() closes it, giving [] without records.
 */
#include "shell/cli/json_out.h"

#include <nlohmann/json.hpp>
#include <set>

#include "shell/cli/field_out.h"

namespace cli {

JsonRecords::JsonRecords(const std::vector<std::string>& names) {
    std::set<std::string> used = {"registro"};
    for (const std::string& n : names) {
        std::string key = n;
        // Names A, A become A, A_2; a field called registro becomes registro_2.
        for (int i = 2; used.count(key); ++i) key = n + "_" + std::to_string(i);
        used.insert(key);
        keys_.push_back(nlohmann::json(key).dump());
    }
}

void JsonRecords::record(std::string& out, long number, std::string_view record) {
    out += first_ ? "[\n" : ",\n";
    first_ = false;
    json_record(out, record, number, keys_);
}

void JsonRecords::end(std::string& out) { out += first_ ? "[]\n" : "\n]\n"; }

}  // namespace cli
