/*
 * Builds a JSON array of records piece by piece, so that the caller can write it out in parts:
 * record for each one, then end once.
 */
#include "shell/cli/json_out.h"

#include <nlohmann/json.hpp>
#include <set>

namespace cli {

JsonRecords::JsonRecords(const std::vector<std::string>& names) {
    std::set<std::string> used = {"registro"};
    for (const std::string& n : names) {
        std::string key = n;
        // Equal keys would overwrite each other in the object: the names registro, A, A become
        // registro_2, A, A_2.
        for (int i = 2; used.count(key); ++i) key = n + "_" + std::to_string(i);
        used.insert(key);
        keys_.push_back(key);
    }
}

void JsonRecords::record(std::string& out, long number, const std::vector<std::string>& values) {
    nlohmann::ordered_json o;
    o["registro"] = number;
    for (size_t k = 0; k < keys_.size() && k < values.size(); ++k) o[keys_[k]] = values[k];
    out += first_ ? "[\n" : ",\n";
    first_ = false;
    out += o.dump();
}

// If first_ is still set, no record opened the array, so it is opened and closed here.
void JsonRecords::end(std::string& out) { out += first_ ? "[]\n" : "\n]\n"; }

}  // namespace cli
