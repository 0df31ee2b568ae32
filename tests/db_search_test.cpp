// Searching the chosen database, and the "/B" switch.
#include <gtest/gtest.h>

#include "database/database.h"
#include "database/scan.h"
#include "db_rig.h"

namespace {
// The position in the list is the record number the tests expect. PEREZ stands at the start of
// record 1, after a blank in record 2 and inside a longer word in record 3, so a plain substring
// search finds all three. The second field lets a test search something other than the name: "5"
// is only in record 5.
const std::vector<std::vector<std::string>> PEOPLE = {
    {"PEREZ", "1"}, {"LOPEZ PEREZ", "2"}, {"PEREZOSO", "3"}, {"PEñA", "4"}, {"GOMEZ", "5"}};

// Record numbers listed on the screen, in order.
std::vector<int> listed(const DbRig& r) {
    std::vector<int> out;
    for (int row = 1; row <= 25; ++row) {
        const std::string t = r.row(row);
        // The prefix is 16 characters long, so substr(16) starts at the number. stoi skips the
        // blank before it and stops at the blank after it: " 1 -----" gives 1. Only what is still
        // on the screen is counted, so a listing that scrolled would come back short.
        if (t.rfind("---- REGISTRO : ", 0) == 0) out.push_back(std::stoi(t.substr(16)));
    }
    return out;
}
}  // namespace

TEST(DbSearch, MatchingRule) {
    // Values reach the matching rule filled with blanks to the 40 bytes of a field; PEREZ takes 5,
    // which leaves 35.
    const std::string pad(40 - 5, ' ');
    EXPECT_TRUE(MATCHES("LOPEZ PEREZ" + std::string(29, ' '), "PEREZ"));
    EXPECT_TRUE(MATCHES("PEREZ" + pad, "PEREZ "));        // the filling blanks count
    // The text is 37 bytes, so it would fit in the field, but it wants a blank where the value has
    // the O of PEREZOSO.
    EXPECT_FALSE(MATCHES("PEREZOSO" + std::string(32, ' '), "PEREZ  " + std::string(30, ' ')));
    EXPECT_TRUE(MATCHES(std::string(40, ' '), ""));
}

// The text at every place of a value, among near misses (its first and last
// bytes everywhere, its middle once wrong), for every length up to the whole
// field and past it: the rule is find()'s, wherever the text lies.
TEST(DbSearch, MatchingRuleAtEveryPlaceAndLength) {
    // At 41 the loop over places does not run, since no place is left in 40 bytes; only the last
    // check of the body applies.
    for (size_t m = 1; m <= 41; ++m) {
        std::string text(m, 'B');
        text.front() = 'A';
        text.back() = 'C';
        std::string miss = text;
        // With one or two bytes there is no middle to spoil, so miss equals text and the value
        // below does contain it. That is why the second expectation asks find() instead of
        // expecting false.
        if (m >= 3) miss[m / 2] = 'x';
        for (size_t p = 0; p + m <= 40; ++p) {
            std::string value(40, ' ');
            // Copies start every 3 bytes and overwrite the tails of longer ones, which leaves many
            // false starts: for m = 5, ABxBC becomes ABxABxAB and so on.
            for (size_t q = 0; q + m <= 40; q += 3) value.replace(q, m, miss);
            std::string with = value;
            // The text replaces as many bytes as it has, so the value stays 40 long and p is its
            // exact place.
            with.replace(p, m, text);
            EXPECT_EQ(MATCHES(with, text), true) << m << " at " << p;
            EXPECT_EQ(MATCHES(value, text), value.find(text) != std::string::npos) << m << " at " << p;
        }
        // D occurs nowhere in the value, so no length may match; with m at 40 and 41 the text is
        // 41 and 42 bytes, longer than the value itself.
        EXPECT_FALSE(MATCHES(std::string(40, 'A'), text + "D"));
    }
}

TEST(DbSearch, ListsTheRecordsWhoseFieldContainsTheText) {
    struct Case {
        const char* text;
        std::vector<int> found;
    };
    const Case cases[] = {
        {"perez", {1, 2, 3}},     // typed small, stored and searched in capitals
        {"PEÑA", {4}},            // typed PEÑA arrives as peña, stored PEñA
        {"", {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        DbRig r;
        r.make("GENTE", "NO_HAY", {"NOMBRE", "NUMERO"}, PEOPLE);
        // U and Enter choose the only database, B opens the search, then come the field number and
        // the text. The script ends there, so the listing is still on the screen when it is read.
        r.k("U").k(key::ENTER).k("B").line("1").line(c.text);
        r.go();
        EXPECT_EQ(listed(r), c.found) << c.text << "\n" << r.text();
        // The heading gives the records in the database, not the matches: it is 5 for every case,
        // while MATCHCOUNT follows the text.
        EXPECT_EQ(r.row(1).substr(0, 16), "REGISTROS :  5  ");
        EXPECT_EQ(r.s.st.MATCHCOUNT, static_cast<float>(c.found.size()));
    }
    DbRig r;   // Ñ does not find ñ: typed ñ arrives as Ñ
    r.make("GENTE", "NO_HAY", {"NOMBRE", "NUMERO"}, PEOPLE);
    r.k("U").k(key::ENTER).k("B").line("1").line("PEñA");
    r.go();
    EXPECT_TRUE(r.shows("NO HAY COINCIDENCIAS")) << r.text();
}

TEST(DbSearch, FieldListAndNumbersOutOfRange) {
    DbRig r;
    r.make("GENTE", "NO_HAY", {"NOMBRE", "NUMERO"}, PEOPLE);
    r.k("U").k(key::ENTER).k("B");
    r.go();
    EXPECT_EQ(r.row(11).substr(0, 21), " 1  - NOMBRE-------->");
    EXPECT_EQ(r.row(12).substr(0, 21), " 2  - NUMERO-------->");
    EXPECT_EQ(r.row_of("CAMPO:"), 11);
    EXPECT_EQ(r.ch(10, 28), 201);   // the box's corner: its inside starts at column 29
    DbRig t;   // the text form, lower down
    t.make("GENTE", "NO_HAY", {"NOMBRE", "NUMERO"}, PEOPLE);
    t.k("U").k(key::ENTER).k("B").line("1");
    t.go();
    // The row tells the two forms apart: the field number is asked on row 11, the text on row 16.
    EXPECT_EQ(t.row_of("ITEM:"), 16) << t.text();
    EXPECT_EQ(t.ch(15, 18), 201);
    // With two fields, 0 and 3 are the nearest numbers outside the range on either side.
    for (const char* n : {"0", "3", "99", "-1"}) {
        DbRig q;
        q.make("GENTE", "NO_HAY", {"NOMBRE", "NUMERO"}, PEOPLE);
        q.k("U").k(key::ENTER).k("B").line(n);
        q.go();
        EXPECT_TRUE(q.shows("DEBE INGRESAR UN NUMERO")) << n;
        EXPECT_TRUE(q.shows("     ENTRE 1 Y  2")) << n;
    }
}

TEST(DbSearch, StartsAgainAfterEachAnswerUntilEsc) {
    struct Case {
        const char* text;
        std::string ack;   // what leaves the listing or the message
    };
    const Case cases[] = {{"gomez", "x"}, {"nadie", key::ENTER}};
    for (const Case& c : cases) {
        DbRig r;
        r.make("GENTE", "NO_HAY", {"NOMBRE", "NUMERO"}, PEOPLE);
        r.k("U").k(key::ENTER).k("B").line("1").line(c.text).k(c.ack);
        r.go();
        EXPECT_TRUE(r.shows("BUSQUEDA DE DATOS")) << c.text << "\n" << r.text();
        // The field list is back on its first row, so the search restarted from the field number
        // and not from the text form.
        EXPECT_EQ(r.row(11).substr(0, 21), " 1  - NOMBRE-------->") << c.text;
        EXPECT_TRUE(r.shows("INGRESE EL NRO. DE CAMPO")) << c.text;
    }
    DbRig r;   // Esc: the main menu, the database still chosen
    r.make("GENTE", "NO_HAY", {"NOMBRE", "NUMERO"}, PEOPLE);
    r.k("U").k(key::ENTER).k("B").k(key::ESC);
    r.go();
    EXPECT_TRUE(r.shows("MENU PRINCIPAL")) << r.text();
    EXPECT_EQ(r.s.st.INDFILE, "GENTE.IND");
}

TEST(DbSearch, FourteenFields) {
    std::vector<std::string> names, values, other;
    for (int j = 1; j <= 14; ++j) {
        names.push_back("CAMPO" + std::to_string(j));
        values.push_back("VALOR" + std::to_string(j));
        other.push_back("OTRO");
    }
    DbRig r;
    r.make("ANCHA", "NO_HAY", names, {other, values});
    // The search is called directly, so the field and text are set by hand and the one key needed
    // is the Enter that picks the database.
    r.s.st.BATCHFIELD = 14;
    r.s.st.BATCHTEXT = "VALOR14";
    r.k(key::ENTER);
    r.run([&] { BATCHSEARCH(r.s); });
    EXPECT_EQ(listed(r), std::vector<int>{2}) << r.text();
    for (int j = 1; j <= 14; ++j) {
        // The closing blank makes the value end there: without it VALOR1 would also be accepted
        // where VALOR14 stands.
        const std::string want = names[j - 1] + " : " + values[j - 1] + " ";
        EXPECT_EQ(r.row(2 + j).substr(0, want.size()), want);
    }
    DbRig q;
    q.make("ANCHA", "NO_HAY", names, {other, values});
    q.k("U").k(key::ENTER).k("B").line("15");
    q.go();
    // The two blanks before the limit are the same as for a one-digit limit, so the number is not
    // aligned to the right.
    EXPECT_TRUE(q.shows("     ENTRE 1 Y  14")) << q.text();
}

TEST(DbSearch, FieldLinesPutTheRuleInColumnFifty) {
    DbRig r;
    const std::string forty(40, 'X');
    r.make("GENTE", "NO_HAY", {"NOMBRE", "ABCDEFGHIJKL"}, {{"ANA", forty}});
    r.k("U").k(key::ENTER).k("B").line("1").line("ana");
    r.go();
    // 19 characters of heading and 30 dashes fill columns 1 to 49, which puts the block in column
    // 50. The rows are UTF-8, where a box character takes three bytes; hence the lengths of 52
    // below for 50 columns.
    EXPECT_EQ(r.row(2), "---- REGISTRO :  1 " + std::string(30, '-') + "█" + std::string(30, ' '));
    EXPECT_EQ(r.row(3).substr(0, 52), "NOMBRE : ANA" + std::string(37, ' ') + "║");
    // 15 characters of name and colon plus 40 of value run past column 50, so the rule has to go
    // on a line of its own, row 5.
    EXPECT_EQ(r.row(4).substr(0, 55), "ABCDEFGHIJKL : " + forty);   // 55 characters
    EXPECT_EQ(r.row(5).substr(0, 52), std::string(49, ' ') + "║");
    EXPECT_EQ(r.row(6), std::string(80, '-'));
}

// A value that ends at column 49 keeps the rule on its line; one byte further,
// even after inner blanks, puts it on the next.
TEST(DbSearch, FieldLinesAtTheRuleByValueLength) {
    struct Case {
        std::string value;
        bool same_line;
    };
    // The name takes 12 columns and " : " three more, so 34 characters end exactly at column 49
    // and the 35th falls on the rule's column.
    const std::string name = "NOMBRE LARGO";   // the value may fill columns 16..49
    const Case cases[] = {
        {std::string(34, 'X'), true},
        {"X" + std::string(32, ' ') + "X", true},
        {std::string(35, 'X'), false},
        {"X" + std::string(33, ' ') + "X", false},
        {"", true},
    };
    for (const Case& c : cases) {
        DbRig r;
        r.make("GENTE", "NO_HAY", {"NOMBRE", name}, {{"ANA", c.value}});
        r.k("U").k(key::ENTER).k("B").line("1").line("ana");
        r.go();
        const std::string text = name + " : " + c.value;
        if (c.same_line) {
            EXPECT_EQ(r.row(4).substr(0, 52), text + std::string(49 - text.size(), ' ') + "║") << c.value;
            // The separator directly below shows that no extra line was used; in the other branch
            // the rule alone takes row 5.
            EXPECT_EQ(r.row(5), std::string(80, '-')) << c.value;
        } else {
            EXPECT_EQ(r.row(4).substr(0, text.size() + 1), text + " ") << c.value;
            EXPECT_EQ(r.row(5).substr(0, 52), std::string(49, ' ') + "║") << c.value;
        }
    }
}

TEST(DbSearch, EmptyDatabaseGoesBackToTheDatabaseMenu) {
    DbRig r;
    r.make("VACIA", "NO_HAY", {"NOMBRE"});
    r.k("U").k(key::ENTER).k("B");
    r.go();
    EXPECT_TRUE(r.shows("NO HAY REGISTROS INGRESADOS !!!")) << r.text();
    DbRig q;
    q.make("VACIA", "NO_HAY", {"NOMBRE"});
    q.k("U").k(key::ENTER).k("B").k(key::ENTER);
    q.go();
    EXPECT_TRUE(q.shows("AGREGA REGISTROS")) << q.text();
    // Searching an empty database must not create its data file.
    EXPECT_FALSE(q.pc.files.exists("VACIA.BDD"));
}

TEST(DbBatch, SearchesThePickedDatabaseAndCounts) {
    struct Case {
        float field;
        const char* text;
        std::vector<int> found;
    };
    const Case cases[] = {
        {1, "PEREZ", {1, 2, 3}},
        {2, "5", {5}},
        {3, "", {}},      // a field the database does not have finds nothing
        {0, "", {}},
        {-1, "", {}},
    };
    for (const Case& c : cases) {
        DbRig r;
        r.make("GENTE", "NO_HAY", {"NOMBRE", "NUMERO"}, PEOPLE);
        r.s.st.BATCHMODE = 1;
        r.s.st.BATCHFIELD = c.field;
        r.s.st.BATCHTEXT = c.text;
        r.k(key::ENTER);
        r.run([&] { BATCHSEARCH(r.s); });
        EXPECT_EQ(listed(r), c.found) << c.field;
        EXPECT_EQ(r.s.st.MATCHCOUNT, static_cast<float>(c.found.size())) << c.field;
        if (c.found.empty()) {
            EXPECT_TRUE(r.shows("NO HAY COINCIDENCIAS")) << c.field;
        }
    }
}

TEST(DbBatch, AProtectedDatabaseAsksItsPassword) {
    DbRig r;
    r.make("GENTE", "SECRETO", {"NOMBRE", "NUMERO"}, PEOPLE);
    r.s.st.BATCHFIELD = 1;
    r.s.st.BATCHTEXT = "GOMEZ";
    r.k(key::ENTER).k(key::ENTER);   // pick, then give up at the password
    // run() gives false when the program ended by itself and true when it was left waiting for a
    // key; here giving up the password ends the search.
    EXPECT_FALSE(r.run([&] { BATCHSEARCH(r.s); }));
    EXPECT_EQ(r.s.st.MATCHCOUNT, 0);
    EXPECT_TRUE(listed(r).empty());

    DbRig q;
    q.make("GENTE", "SECRETO", {"NOMBRE", "NUMERO"}, PEOPLE);
    q.s.st.BATCHFIELD = 1;
    q.s.st.BATCHTEXT = "GOMEZ";
    q.k(key::ENTER).line("secreto");
    q.run([&] { BATCHSEARCH(q.s); });
    EXPECT_EQ(listed(q), std::vector<int>{5});
}

TEST(DbBatch, WholeProgramWithTheSwitch) {
    DbRig r;
    r.make("GENTE", "NO_HAY", {"NOMBRE", "NUMERO"}, PEOPLE);
    // The switch carries the field number and then the text: field 1, "perez". It lists the same
    // records as field 1 with PEREZ does above.
    r.s.tail = "/b1perez";
    r.k(key::ENTER);
    EXPECT_TRUE(r.go());   // waits for a key over the listing
    EXPECT_EQ(listed(r), (std::vector<int>{1, 2, 3}));

    // After the key, or at once when nothing matched, the screen from before comes back.
    struct Case {
        const char* tail;
        std::vector<std::string> keys;   // after the pick
    };
    // The last tail names field 7 of a database with two and gives no text, so it ends like a
    // search without matches.
    const Case cases[] = {{"/b1perez", {"x"}}, {"/b1nadie", {key::ENTER}}, {"/b7", {key::ENTER}}};
    for (const Case& c : cases) {
        DbRig q;
        q.make("GENTE", "NO_HAY", {"NOMBRE", "NUMERO"}, PEOPLE);
        q.pc.screen.locate(1, 1);
        // A mark put on the screen before the program starts; finding it in row 1 afterwards shows
        // the old screen was restored.
        q.pc.screen.print("ANTES", false);
        q.s.tail = c.tail;
        q.k(key::ENTER);
        for (const std::string& k : c.keys) q.k(k);
        EXPECT_FALSE(q.go()) << c.tail << "\n" << q.text();   // ended without another key
        EXPECT_EQ(q.row(1).substr(0, 5), "ANTES") << c.tail;
    }
}
