/*
 * Checks the help from its text format up to the window on the screen. help_items cuts the text
 * into items, help_lines gathers those of one topic, and SHOWHELP finds the file and shows the
 * topic or a message. Where a window is examined, the script has no key to close it and run()
 * gives true; where the screen must come back, a key closes it and the snapshots are compared.
 * SHOWHELP is also reached through HOTKEY, which restores the caller's LINES and NITEMS, and
 * through the main menu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "extras/help.h"
#include "extras/help_file.h"
#include "platform/basic_error.h"
#include "platform/cp437.h"
#include "rig.h"
#include "screen_util.h"
#include "shell/shell.h"
#include "state/hotkey.h"

namespace {

using Items = std::vector<std::string>;


// Binary mode keeps the bytes of the file unchanged. If the file cannot be opened the result is an
// empty string, which the caller has to check for.
std::string shipped() {
    std::ifstream in(std::string(ZORANTE_SOURCE_DIR) + "/data/VELMIR.HLP", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(KitHelpReader, ItemsLikeCommaSeparatedInput) {
    struct Case {
        std::string text;
        Items items;
    };
    // Blanks around a plain item are dropped, while quotes keep blanks and commas. Text between a
    // closing quote and the next comma is lost, and a quote left open runs to the end of its line.
    // An empty line or a comma at the end gives an empty item, and 0x1A ends the text. That
    // literal is split because B and A are hexadecimal digits and would join the escape.
    const Case cases[] = {
        {"UNO\r\nDOS,TRES\r\n", {"UNO", "DOS", "TRES"}},
        {"  UNO  ,  DOS \r\n", {"UNO", "DOS"}},
        {"\"  CON, COMA \"\r\n", {"  CON, COMA "}},
        {"  \"A,B\" , C\r\n", {"A,B", "C"}},
        {"\"ABIERTA, SIN CIERRE\r\n", {"ABIERTA, SIN CIERRE"}},
        {"\"A\"RESTO,B\r\n", {"A", "B"}},
        {"A\r\n\r\nB\r\n", {"A", "", "B"}},
        {"A,\r\n", {"A", ""}},
        {"SIN FIN DE LINEA", {"SIN FIN DE LINEA"}},
        {"UNIX\nLF\n", {"UNIX", "LF"}},
        {"A\r\n\x1a" "BASURA\r\n", {"A"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(help_items(c.text), c.items) << c.text;
}

TEST(KitHelpReader, Sections) {
    const std::string text =
        "FUERA\r\n:PPAL\r\nUNO\r\nDOS,TRES\r\n~~\r\n:OTRA\r\nX\r\n~~\r\n"
        ":PPAL\r\n\"  CUATRO, CINCO\"\r\n~~\r\n:VACIA\r\n~~\r\n";
    // Two sections with the same key are joined, and the "~~" that closes the first stays between
    // them as an item; the last one is dropped.
    EXPECT_EQ(help_lines(text, "PPAL"), (Items{"UNO", "DOS", "TRES", "~~", "  CUATRO, CINCO"}));
    EXPECT_EQ(help_lines(text, "OTRA"), (Items{"X"}));
    // A section without lines gives an empty list, which differs from the nullopt of a key that is
    // not there.
    EXPECT_EQ(help_lines(text, "VACIA"), Items{});
    EXPECT_EQ(help_lines(text, "ppal"), std::nullopt);  // keys are exact
    EXPECT_EQ(help_lines(text, "FUERA"), std::nullopt);
    try {
        // The text ends before a "~~" closes the section, which must throw and not return the
        // lines read so far.
        help_lines(":PPAL\r\nUNO\r\n", "PPAL");
        ADD_FAILURE() << "an open section must fail";
    } catch (const BasicError& e) {
        EXPECT_EQ(e.code, 62);
    }
}

TEST(KitHelpReader, ShippedFileHasEveryTopic) {
    const std::string text = shipped();
    ASSERT_FALSE(text.empty());
    // One item per line: a comma outside quotes would cut a line in two.
    EXPECT_EQ(help_items(text).size(), static_cast<size_t>(std::count(text.begin(), text.end(), '\n')));
    for (const char* key : {"PPAL", "USA", "ITEMS", "NOMBREITEMS", "NOMBREARCHIVO", "VELOCIDAD", "CALCU"}) {
        auto lines = help_lines(text, key);
        ASSERT_TRUE(lines) << key;
        EXPECT_GT(lines->size(), 3u) << key;
        bool alt = false;  // each topic names the Alt form of its help key
        for (const auto& l : *lines) {
            alt = alt || l.find("F1  (O ALT+1)") != std::string::npos;
            EXPECT_LE(l.size(), 74u) << key << ": " << l;  // the list window fits the screen
            // A second section with the same key would show up as a "~~" among the lines.
            EXPECT_NE(l, "~~") << key;                       // one section per topic
        }
        EXPECT_TRUE(alt) << key;
    }
}

TEST(KitHelp, ShowsTheTopicAndGivesEverythingBack) {
    Rig rig;
    rig.write_file("VELMIR.HLP", ":PPAL\r\nUNO\r\nDOS,TRES\r\n\"  CUATRO, CINCO\"\r\n~~\r\n");
    rig.s.st.NITEMS = 2;
    rig.s.st.LINES(1) = "CAMPO 1";
    rig.s.st.LINES(2) = "CAMPO 2";
    rig.s.st.LINES(3) = "OTRO";
    ASSERT_TRUE(rig.run([&] { SHOWHELP(rig.s, "PPAL"); }));
    EXPECT_EQ(U(screen_cells(rig.pc.screen, 6, 6, 42)), "ARRIBA, ABAJO, PGUP, PGDN, END, ENTER, ESC");
    // The text of the list is as wide as its longest item, the 15 characters of "  CUATRO, CINCO",
    // so "UNO" is padded with 12 blanks.
    EXPECT_EQ(U(screen_cells(rig.pc.screen, 8, 6, 15)), "UNO            ");
    EXPECT_EQ(U(screen_cells(rig.pc.screen, 9, 6, 4)), "DOS ");
    EXPECT_EQ(U(screen_cells(rig.pc.screen, 10, 6, 4)), "TRES");
    EXPECT_EQ(U(screen_cells(rig.pc.screen, 11, 6, 15)), "  CUATRO, CINCO");
    // Entries start on row 8, so four of them end on row 11 and the border belongs on row 12. A
    // "~~" taken as an entry would push it down.
    EXPECT_EQ(U(screen_cells(rig.pc.screen, 12, 5, 3)), "╘══");  // four lines, no "~~"

    Rig r2;
    r2.write_file("VELMIR.HLP", ":PPAL\r\nUNO\r\n~~\r\n");
    pattern(r2.pc.screen);
    const Snapshot before2 = snapshot(r2.pc.screen);
    r2.s.st.NITEMS = 2;
    r2.s.st.LINES(1) = "CAMPO 1";
    r2.s.st.LINES(2) = "CAMPO 2";
    r2.face.key(key::ESC);
    // F1 opens the help through the hot-key router, which gives the caller's back.
    r2.s.st.HELPKEY = "PPAL";
    EXPECT_FALSE(r2.run([&] { HOTKEY(r2.s, {.what = Accessory::HELP}); }));
    EXPECT_EQ(first_difference(snapshot(r2.pc.screen), before2), "");
    EXPECT_EQ(r2.s.st.NITEMS, 2);
    EXPECT_EQ(r2.s.st.LINES(1), "CAMPO 1");
    EXPECT_EQ(r2.s.st.LINES(2), "CAMPO 2");
    // The help file must be closed again once the help has ended.
    EXPECT_EQ(r2.pc.files.open_count(), 0);
}

TEST(KitHelp, Messages) {
    struct Case {
        const char* what;
        std::string file;  // "" = no help file anywhere
        std::string line1, line2;
    };
    const Case cases[] = {
        {"no file", "", "NO SE ENCUENTRA EL ARCHIVO DE AYUDA", ""},
        {"no section", ":OTRA\r\nX\r\n~~\r\n", "NO HAY AYUDA DISPONIBLE", "    PARA ESE ITEM"},
    };
    for (const Case& c : cases) {
        Rig rig;
        // This folder does not exist, so the search cannot fall back on an installed help file.
        rig.pc.data_folder = rig.dir + "/nada";
        if (!c.file.empty()) rig.write_file("VELMIR.HLP", c.file);
        ASSERT_TRUE(rig.run([&] { SHOWHELP(rig.s, "PPAL"); })) << c.what;
        const int left = static_cast<int>(std::nearbyint(40 - c.line1.size() / 2.0));
        EXPECT_EQ(U(screen_cells(rig.pc.screen, 12, left + 1, static_cast<int>(c.line1.size()))), c.line1) << c.what;
        EXPECT_EQ(U(screen_cells(rig.pc.screen, 13, left + 1, static_cast<int>(c.line2.size()))), c.line2) << c.what;

        Rig r2;
        if (!c.file.empty()) r2.write_file("VELMIR.HLP", c.file);
        pattern(r2.pc.screen);
        const Snapshot before = snapshot(r2.pc.screen);
        r2.face.key(key::ENTER);
        EXPECT_FALSE(r2.run([&] { SHOWHELP(r2.s, "PPAL"); })) << c.what;
        EXPECT_EQ(first_difference(snapshot(r2.pc.screen), before), "") << c.what;
    }
}

TEST(KitHelp, FileOrder) {
    {   // The installed data folder when the current one has none.
        Rig rig;
        rig.pc.data_folder = std::string(ZORANTE_SOURCE_DIR) + "/data";
        ASSERT_TRUE(rig.run([&] { SHOWHELP(rig.s, "PPAL"); }));
        EXPECT_EQ(U(screen_cells(rig.pc.screen, 8, 6, 14)), "MENU PRINCIPAL");
    }
    {   // The current folder first.
        Rig rig;
        rig.pc.data_folder = std::string(ZORANTE_SOURCE_DIR) + "/data";
        // The name is in small letters to check that the search in the current folder ignores
        // case.
        rig.write_file("velmir.hlp", ":PPAL\r\nPROPIA\r\n~~\r\n");
        ASSERT_TRUE(rig.run([&] { SHOWHELP(rig.s, "PPAL"); }));
        EXPECT_EQ(U(screen_cells(rig.pc.screen, 8, 6, 6)), "PROPIA");
    }
}

TEST(KitHelp, FaultsOfTheFile) {
    {   // A section left open reaches the error handler.
        Rig rig;
        rig.write_file("VELMIR.HLP", ":PPAL\r\nUNO\r\n");
        try {
            // Called directly, SHOWHELP lets the error out through run(), so that the handler of
            // the main program can deal with it.
            rig.run([&] { SHOWHELP(rig.s, "PPAL"); });
            ADD_FAILURE() << "no error";
        } catch (const BasicError& e) {
            EXPECT_EQ(e.code, 62);
        }
    }
    {   // ... and from the main menu's F1 the user sees the error number.
        Rig rig;
        rig.write_file("VELMIR.HLP", ":PPAL\r\nUNO\r\n");
        rig.face.key(key::F1);
        EXPECT_TRUE(rig.run([&] { RUN(rig.s); }));
        EXPECT_NE(rig.text().find("ANOTE ESTE NUMERO:  62"), std::string::npos) << rig.text();
    }
    {   // A topic longer than LINES holds is shown cut at 250 lines.
        Rig rig;
        std::string t = ":PPAL\r\n";
        for (int i = 1; i <= 300; ++i) t += "L" + std::to_string(i) + "\r\n";
        rig.write_file("VELMIR.HLP", t + "~~\r\n");
        rig.face.key(key::END);
        ASSERT_TRUE(rig.run([&] { SHOWHELP(rig.s, "PPAL"); }));
        // Entries begin on row 8, so END shows the last twelve, L239 to L250, with the final one
        // on row 19.
        EXPECT_EQ(U(screen_cells(rig.pc.screen, 19, 6, 4)), "L250");
    }
}
