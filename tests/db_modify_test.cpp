// Modifying a record far into a database: the number form takes every digit of it.
#include <gtest/gtest.h>

#include "db_rig.h"

TEST(DbModify, RecordsFromOneHundredOnCanBeChosen) {
    DbRig r;
    std::vector<std::vector<std::string>> records;
    for (int i = 1; i <= 130; ++i) records.push_back({"R" + std::to_string(i)});
    r.make("MUCHOS", "NO_HAY", {"NOMBRE"}, records);
    const std::string before = r.file("MUCHOS.BDD");
    r.k("U").k(key::ENTER).k("M").line("123");
    bool titled = false;
    r.face.on_wait = [&] { titled = titled || r.shows("ESC CANCELA REGISTRO  123"); };
    r.line("nuevo").k("A");
    r.go();
    EXPECT_TRUE(titled) << r.text();
    ASSERT_EQ(r.file("MUCHOS.BDD").size(), 130u * 560);
    for (int k = 1; k <= 130; ++k)   // record 123 and nothing else; 12 untouched
        EXPECT_TRUE(r.slot("MUCHOS.BDD", k) == (k == 123 ? DbRig::record({"NUEVO"}) : before.substr((k - 1) * 560, 560)))
            << "record " << k;
    EXPECT_EQ(r.count("MUCHOS.IND"), 130);

    DbRig q;   // five digits at most; 12345 is past the last record
    q.make("MUCHOS", "NO_HAY", {"NOMBRE"}, records);
    q.k("U").k(key::ENTER).k("M").line("123456");
    q.go();
    EXPECT_TRUE(q.shows("INVALIDO")) << q.text();
    EXPECT_TRUE(q.file("MUCHOS.BDD") == before);
}
