// Two programs on one folder: a database chosen in one is refused to the other,
// and nothing either of them accepted is ever lost.
#include <gtest/gtest.h>

#include "db_rig.h"

namespace {
const char* IN_USE = "ESA BASE DE DATOS ESTA EN USO";

// The first rig's screen shows text (the other program is run from its waits).
auto when_shown(DbRig& r, const std::string& text, std::function<void()> then) {
    return [&r, text, then, done = false]() mutable {
        if (!done && r.shows(text)) {
            done = true;
            then();
        }
    };
}
}  // namespace

// Both programs open the add form of one database and each accepts a record: the
// second write must not take the slot of the first.
TEST(TwoPrograms, TwoAddsLoseNothing) {
    DbRig a;
    a.make("GENTE", "NO_HAY", {"NOMBRE"});
    a.pc.files.close_all();
    DbRig b(a.dir);
    bool b_accepted = false, b_refused = false;
    b.face.on_wait = [&] {
        b_refused = b_refused || b.shows(IN_USE);
        b_accepted = b_accepted || b.shows("ESC CANCELA REGISTRO  2");
    };
    b.k("U").k(key::ENTER).k("A").line("luis").k("A");
    // A has read the count for its form when B adds.
    a.face.on_wait = when_shown(a, "ESC CANCELA REGISTRO  1", [&] { b.go(); });
    a.k("U").k(key::ENTER).k("A").line("ana").k("A");
    a.pc.files.close_all();
    a.go();
    a.pc.files.close_all();
    b.pc.files.close_all();

    // Every record that was accepted is on disk once and counted.
    std::vector<std::string> want = {DbRig::record({"ANA"})};
    if (b_accepted) want.insert(want.begin(), DbRig::record({"LUIS"}));
    EXPECT_EQ(a.count("GENTE.IND"), static_cast<float>(want.size()));
    for (size_t i = 0; i < want.size(); ++i) {
        bool found = false;
        for (size_t k = 1; k <= want.size(); ++k) found = found || a.slot("GENTE.BDD", k) == want[i];
        EXPECT_TRUE(found) << "record " << i << " lost";
    }
    EXPECT_TRUE(b_refused || b_accepted);
}
