#pragma once
// A whole program on the fake face, in a fresh temporary directory, for scenario
// tests: rig.face scripts keys, rig.s is the program, rig.row(r) reads a screen row.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "code_of.h"
#include "platform/basic_error.h"
#include "platform/fake/fake_face.h"
#include "platform/fake/fault_layer.h"
#include "platform/machine.h"
#include "state/sys.h"

struct Rig {
    Rig();
    // A second program on the folder of another rig (which stays that rig's).
    explicit Rig(const std::string& folder);
    ~Rig();
    std::string dir;       // the temporary directory, removed afterwards
    FakeFace face;
    FaultLayer faults;     // under the program's files: a test fails or counts their operations
    Machine pc;
    Sys s;

    // Row r of the screen as UTF-8 (80 characters).
    std::string row(int r) const;
    // The whole screen, rows joined by '\n'.
    std::string text() const;
    uint8_t attr(int r, int c) const { return pc.screen.cell(r, c).attr; }
    uint8_t ch(int r, int c) const { return pc.screen.cell(r, c).ch; }
    // Runs f until the script runs out (ScriptDone) or f returns. True when the
    // script ran out.
    template <class F> bool run(F&& f) {
        try { f(); } catch (ScriptDone&) { return true; }
        return false;
    }
    // A file of the temporary directory, whole (empty when missing).
    std::string file(const std::string& name) const;
    // Every file of the temporary directory, whole, by name.
    std::map<std::string, std::string> files() const;
    // The names of the temporary directory's entries, sorted.
    std::vector<std::string> names() const;
    void write_file(const std::string& name, const std::string& bytes) const;
    // From now on every screen the program waits on is kept in shown (the face's
    // on_wait is taken), for what a message box said after it has closed.
    void keep_screens() {
        face.on_wait = [this] { shown += text() + "\n"; };
    }
    bool was_shown(const std::string& utf8) const { return shown.find(utf8) != std::string::npos; }
    std::string shown;

private:
    bool owns_dir_ = true;
};
