// The listings: the scrolling frame on the screen and the table on the printer.
#include <gtest/gtest.h>

#include "database/listtext.h"
#include "db_rig.h"

namespace {
std::vector<std::vector<std::string>> numbered(int n) {
    std::vector<std::vector<std::string>> out;
    for (int i = 1; i <= n; ++i) out.push_back({"R" + std::to_string(i)});
    return out;
}
// Repeats a string and not a char, because the frame characters take several bytes each.
std::string rep(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}
// Searching backwards from position 0 can match only at the very start, so this is a prefix test.
bool starts(const std::string& row, const std::string& prefix) { return row.rfind(prefix, 0) == 0; }
}  // namespace

TEST(DbListing, ThreeRecordsOfTwoFieldsInTheFrame) {
    DbRig r;
    r.make("GENTE", "NO_HAY", {"NOMBRE", "TEL"}, {{"ANA", "1"}, {"LUIS", ""}, {"EVA", "3"}});
    // No key is queued for the closing prompt, so the finished listing is still on the screen when
    // it is examined.
    r.k("U").k(key::ENTER).k("L").k("P").k("4");
    r.go();
    // One column of background, the frame with 73 columns inside, and four more of background make
    // the 80 of a row.
    EXPECT_EQ(r.row(5), "░╔" + rep("═", 73) + "╗░░░░");
    EXPECT_EQ(r.row(6), "░║ REGISTROS :  3 " + std::string(57, ' ') + "║░░░░");
    EXPECT_EQ(r.row(7), "░║---REGISTRO :  1  ↓" + std::string(54, '-') + "║░░░░");
    EXPECT_EQ(r.row(8), "░║NOMBRE : ANA" + std::string(61, ' ') + "║░░░░");
    EXPECT_EQ(r.row(9), "░║TEL : 1" + std::string(66, ' ') + "║░░░░");
    // Each record takes three rows, a heading and two fields. The headings fall on rows 7, 10 and
    // 13, so the second field of record 2 is on row 12 and that of record 3 on row 15.
    EXPECT_EQ(r.row(12), "░║TEL : " + std::string(67, ' ') + "║░░░░");   // a blank value
    EXPECT_EQ(r.row(15), "░║TEL : 3" + std::string(66, ' ') + "║░░░░");
    EXPECT_EQ(r.row(16), "░╚" + rep("═", 73) + "╝░░░░");
    EXPECT_EQ(r.row(17), rep("░", 80));
    EXPECT_EQ(r.attr(6, 77), 0x08);   // the dark shadow
    EXPECT_EQ(r.attr(6, 79), 0x07);
    EXPECT_EQ(r.attr(8, 3), 0x01);    // record 1 in blue
    EXPECT_EQ(r.attr(11, 3), 0x02);   // record 2 in green
    EXPECT_TRUE(r.row(25).find("PRESIONE UNA TECLA") != std::string::npos) << r.text();
    r.pc.screen.view_print();
}

TEST(DbListing, ColoursCycleAfterFifteenAndTheTopStaysWhileScrolling) {
    DbRig r;
    r.make("GENTE", "NO_HAY", {"NOMBRE"}, numbered(16));
    r.k("U").k(key::ENTER).k("L").k("P").k("4");
    r.go();
    // The end of the listing: record 16's field line, the bottom line, the shadow row.
    EXPECT_TRUE(starts(r.row(22), "░║NOMBRE : R16 ")) << r.text();
    // The colour follows the record number from 1 to 15 and then starts over: record 15 has 0x0F
    // and record 16 has 0x01 again, skipping black.
    EXPECT_EQ(r.attr(22, 3), 0x01);
    EXPECT_EQ(r.attr(20, 3), 0x0F);    // record 15 in white
    EXPECT_TRUE(starts(r.row(21), "░║---REGISTRO :  16  ↓"));
    EXPECT_TRUE(starts(r.row(23), "░╚═"));
    // Sixteen records of two rows do not fit on 25 rows, so the listing has scrolled. The top line
    // at row 5 lies above the scrolling region, which begins at row 6, and so it stays.
    EXPECT_TRUE(starts(r.row(5), "░╔═"));
    EXPECT_TRUE(starts(r.row(4), "░░░░▒▒"));   // the header's shadow line
    EXPECT_EQ(r.row(25), rep("░", 29) + "PRESIONE UNA TECLA" + rep("░", 33));
    EXPECT_EQ(r.pc.screen.view_top(), 6);   // scrolling region until the key
}

TEST(DbListing, MonochromeShowsEveryRecordInLightRed) {
    DbRig r;
    r.face.colour_display = false;
    r.make("GENTE", "NO_HAY", {"NOMBRE"}, numbered(2));
    r.k("U").k(key::ENTER).k("L").k("P").k("4");
    r.go();
    ASSERT_TRUE(starts(r.row(8), "░║NOMBRE : R1 ")) << r.text();
    EXPECT_EQ(r.attr(8, 3), 0x0C);
    EXPECT_EQ(r.attr(10, 3), 0x0C);
    // Column 2 is the frame, which keeps its own colour; only the inside takes the record's.
    EXPECT_EQ(r.attr(10, 2), 0x07);
}

TEST(DbListing, SpeedsPauseAfterEachRecord) {
    struct Case {
        const char* key;
        int64_t min_ms, max_ms;   // for three records
    };
    // Speed 1 comes to about 2.2 seconds a record and speed 3 to about 0.27. With both limits at
    // 0, speed 4 may not wait at all.
    const Case cases[] = {{"1", 6500, 6700}, {"3", 800, 850}, {"4", 0, 0}};
    for (const Case& c : cases) {
        DbRig r;
        r.make("GENTE", "NO_HAY", {"NOMBRE", "TEL"}, numbered(3));
        r.k("U").k(key::ENTER).k("L").k("P").k(c.key);
        r.go();
        const int64_t t0 = 0;
        // The rig's clock is taken to start at 0, so its reading after the run is the time spent,
        // menus included.
        const int64_t spent = r.face.now_ms() - t0;
        EXPECT_GE(spent, c.min_ms) << c.key;
        EXPECT_LE(spent, c.max_ms) << c.key;
    }
}

TEST(DbListing, TheTwoMenusAndTheirHelp) {
    DbRig r;
    r.make("GENTE", "NO_HAY", {"NOMBRE"}, numbered(2));
    r.k("U").k(key::ENTER).k("L");
    r.go();
    EXPECT_TRUE(r.shows("LISTADO DE : GENTE")) << r.text();
    for (const char* o : {"» IMPRESORA  ║", "» PANTALLA   ║", "» RETROCEDE  ║"})
        EXPECT_TRUE(r.shows(o)) << o << "\n" << r.text();
    DbRig q;
    q.make("GENTE", "NO_HAY", {"NOMBRE"}, numbered(2));
    // A topic in the help file runs from its name after a colon to the line with ~~. Two topics
    // with different texts show which menu F1 was pressed in.
    q.write_file("VELMIR.HLP", ":USA\r\nMENU DE LA BASE\r\n~~\r\n:VELOCIDAD\r\nLAS CUATRO\r\n~~\r\n");
    q.k("U").k(key::ENTER).k("L").k("P").k(key::F1);
    q.go();
    EXPECT_TRUE(q.shows("LAS CUATRO")) << q.text();
    // The menu must still be visible while its help is open.
    for (const char* o : {"» 1- LENTO   ║", "» 2- MEDIANO ║", "» 3- RAPIDO  ║", "» 4- CONTINUO║",
                          "» RETROCEDE  ║"})
        EXPECT_TRUE(q.shows(o)) << o;
    for (const char* k : {"R", "P"}) {   // RETROCEDE in either menu
        DbRig x;
        x.make("GENTE", "NO_HAY", {"NOMBRE"}, numbered(2));
        x.k("U").k(key::ENTER).k("L");
        // For "R" the key below leaves the destination menu. For "P" the speed menu is opened
        // first, and the same key leaves that one.
        if (std::string(k) == "P") x.k("P");
        x.k("R");
        x.go();
        EXPECT_TRUE(x.shows("AGREGA REGISTROS")) << k << "\n" << x.text();
    }
}

TEST(DbListing, EmptyAndBackToTheDatabaseMenu) {
    DbRig r;
    r.make("VACIA", "NO_HAY", {"NOMBRE"});
    r.k("U").k(key::ENTER).k("L").k("P").k("1");
    r.go();
    EXPECT_TRUE(r.shows("NO HAY REGISTROS INGRESADOS !!!")) << r.text();
    DbRig q;
    q.make("GENTE", "NO_HAY", {"NOMBRE"}, numbered(2));
    q.k("U").k(key::ENTER).k("L").k("P").k("4").k("x");
    q.go();
    EXPECT_TRUE(q.shows("AGREGA REGISTROS")) << q.text();
    // The key at the prompt must also end the scrolling region, or later screens could not use the
    // rows above it.
    EXPECT_EQ(q.pc.screen.view_top(), 1);
}

TEST(DbPrint, TableWithColumnWidths) {
    DbRig r;
    // The second name is stored with a blank at each end. It is measured and printed without them,
    // so it counts 10 characters and not 12.
    r.make("GENTE", "NO_HAY", {"NOMBRE", "TELEFONO", "NOTA"},
           {{"ANA", "1", ""}, {" LUIS MARIA ", "22", ""}});
    r.k("U").k(key::ENTER).k("L").k("I");
    r.go();
    // An assertion, since the lines below index into the list: one empty line, the header and two
    // records.
    ASSERT_EQ(r.face.printed.size(), 4u) << r.text();
    EXPECT_EQ(r.face.printed[0], "");
    // Widths 10 (LUIS MARIA), 8 (a name wider than its values widens the column),
    // 4 (a field blank in every record).
    EXPECT_EQ(r.face.printed[1], "NOMBRE     TELEFONO NOTA ");
    EXPECT_EQ(r.face.printed[2], "ANA        1             ");
    EXPECT_EQ(r.face.printed[3], "LUIS MARIA 22            ");
    EXPECT_TRUE(r.shows("MENU PRINCIPAL"));
}

TEST(DbPrint, EmptyDatabasePrintsTheHeaderOnly) {
    DbRig r;
    r.make("VACIA", "NO_HAY", {"NOMBRE", "TEL"});
    r.k("U").k(key::ENTER).k("L").k("I");
    r.go();
    // With no values to measure, each column is as wide as its name, plus one blank between
    // columns and after the last.
    EXPECT_EQ(r.face.printed, (std::vector<std::string>{"", "NOMBRE TEL "}));
}

TEST(DbPrint, PrinterFaultGoesToTheErrorHandler) {
    DbRig r;
    r.make("GENTE", "NO_HAY", {"NOMBRE"}, numbered(2));
    // The number set here must reach the user unchanged in the error message.
    r.face.printer_error = 27;
    r.k("U").k(key::ENTER).k("L").k("I");
    r.go();
    EXPECT_TRUE(r.shows("ANOTE ESTE NUMERO:  27")) << r.text();
}

// Record numbers are written as the counts are: all digits below 10^7, and from
// there on in the exponent form of a single.
TEST(DbListing, RecordNumbersReadAsTheCountsDo) {
    // The values lie on both sides of 10^7, where the form changes. The largest is 2^24, up to
    // which a single holds every whole number exactly, so the cast loses nothing.
    for (long r : {1L, 9L, 10L, 58L, 99999L, 9999999L, 10000000L, 12345678L, 16777216L}) {
        std::string out = "X";
        // The X already in the string shows that the number is appended and does not replace what
        // was there.
        dbfile::append_num(out, r);
        EXPECT_EQ(out, "X" + dbfile::num(static_cast<float>(r))) << r;
    }
}
