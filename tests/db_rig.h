#pragma once
// A rig for database scenarios: databases written straight to disk, keys typed the
// way a user types them (Caps Lock is on once the header has been drawn), and the
// whole program run through its trampoline.
#include <cstring>
#include <string>
#include <vector>

#include "database/chosen.h"
#include "dbfile/dbfiles.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "rig.h"
#include "shell/shell.h"

struct DbRig : Rig {
    using Rig::Rig;
    // Keys as the BIOS gives them.
    DbRig& k(const std::string& key) {
        face.key(key);
        return *this;
    }
    // Text typed at the keyboard (UTF-8), a few characters per wait.
    DbRig& t(const std::string& utf8) {
        const std::string cp = T(utf8);
        for (size_t i = 0; i < cp.size(); i += 10) face.type(U(cp.substr(i, 10)));
        return *this;
    }
    // The user does nothing for ms milliseconds.
    DbRig& idle(int64_t ms) {
        face.pause(ms);
        return *this;
    }
    DbRig& line(const std::string& utf8) { return t(utf8).k(key::ENTER); }

    // NAME.IND and NAME.BDD with these fields and records (one text per field).
    void make(const std::string& base, const std::string& password,
              const std::vector<std::string>& names,
              const std::vector<std::vector<std::string>>& records = {}) {
        std::vector<std::string> slots = {""};
        for (auto& n : names) slots.push_back(T(n));
        dbfile::write_definition(s.pc.files, base + ".IND", password, slots);
        std::string data;
        for (auto& r : records) data += record(r);
        if (!records.empty()) write_file(base + ".BDD", data);
        dbfile::write_count(s.pc.files, base + ".IND", static_cast<float>(records.size()));
    }
    static std::string record(const std::vector<std::string>& fields) {
        std::string f[14];
        for (size_t i = 0; i < fields.size(); ++i) f[i] = T(fields[i]);
        return dbfile::make_record(f, static_cast<int>(fields.size()));
    }
    // The record count in slot 3 of a definition file.
    float count(const std::string& ind) const {
        const std::string f = file(ind);
        float v = -1;
        if (f.size() >= 260) std::memcpy(&v, f.data() + 256, 4);
        return v;
    }
    // Slot k of a data file (empty when the file is shorter).
    std::string slot(const std::string& bdd, int k) const {
        const std::string f = file(bdd);
        return f.size() >= static_cast<size_t>(k) * 560 ? f.substr((k - 1) * 560, 560) : "";
    }

    // Runs the whole program until the script runs out.
    bool go() {
        return run([&] { RUN(s); });
    }
    bool shows(const std::string& utf8) const { return text().find(utf8) != std::string::npos; }
    // The row on which a text stands, 0 when it is nowhere.
    int row_of(const std::string& utf8) const {
        for (int r = 1; r <= 25; ++r)
            if (row(r).find(utf8) != std::string::npos) return r;
        return 0;
    }
};
