/*
 * Runs PICKFILE over a folder of small files and checks the list it shows, the name it returns and
 * its ways out when there is nothing to pick. The caller's pattern selects the files, the list
 * offers their names in capitals without the last four characters, and the chosen one comes back
 * without padding. Esc gives nullopt, while an empty folder gives a message followed by nullopt or
 * a Transfer, depending on the NoFiles value.
 */
#include <gtest/gtest.h>

#include "dialogs/pickfile.h"
#include "platform/cp437.h"
#include "rig.h"
#include "screen_util.h"
#include "state/transfer.h"

namespace {

// A folder with the named files and a patterned screen, on which a part not restored would show.
// chosen starts with a text no test expects, so that a run that did not return is not mistaken for
// nullopt, the answer for nothing chosen.
struct PickRig {
    Rig rig;
    std::string files_of = "*.IND";
    NoFiles none = NoFiles::LEAVE;
    std::optional<std::string> chosen{"(not yet)"};
    explicit PickRig(std::initializer_list<const char*> files) {
        for (const char* f : files) rig.write_file(f, "x");
        pattern(rig.pc.screen);
    }
    bool run() { return rig.run([&] { chosen = PICKFILE(rig.s, files_of, none); }); }
};

}  // namespace

TEST(KitPickfile, OneFile) {
    {
        PickRig shown({"CLIENTES.IND", "CLIENTES.BDD"});
        ASSERT_TRUE(shown.run());
        EXPECT_EQ(U(screen_cells(shown.rig.pc.screen, 6, 6, 8)), " ELIJA  ");   // the list's title
        EXPECT_EQ(U(screen_cells(shown.rig.pc.screen, 8, 6, 8)), "CLIENTES");
        // The title is on row 6 and entries start on row 8, so the border on row 9 proves that
        // CLIENTES.BDD was left out.
        EXPECT_EQ(U(screen_cells(shown.rig.pc.screen, 9, 5, 10)), "╘════════╛");   // one entry alone
    }
    PickRig p({"CLIENTES.IND", "CLIENTES.BDD"});
    const Snapshot before = snapshot(p.rig.pc.screen);
    p.rig.face.key(key::ENTER);
    EXPECT_FALSE(p.run());
    EXPECT_EQ(p.chosen, "CLIENTES");
    EXPECT_EQ(first_difference(snapshot(p.rig.pc.screen), before), "");
}

TEST(KitPickfile, SeveralFilesInNameOrderAnyCase) {
    PickRig p({"zeta.ind", "Clientes.Ind", "AMIGOS.IND", "NOTAS.TXT"});
    ASSERT_TRUE(p.run());
    EXPECT_EQ(U(screen_cells(p.rig.pc.screen, 11, 5, 10)), "╘════════╛");   // three entries
    // The list is as wide as its longest name, the eight characters of CLIENTES, and shorter names
    // are padded with blanks.
    EXPECT_EQ(U(screen_cells(p.rig.pc.screen, 8, 6, 8)), "AMIGOS  ");
    EXPECT_EQ(U(screen_cells(p.rig.pc.screen, 9, 6, 8)), "CLIENTES");
    EXPECT_EQ(U(screen_cells(p.rig.pc.screen, 10, 6, 8)), "ZETA    ");

    // A shorter name comes back without the blanks the list padded it with.
    PickRig q({"zeta.ind", "Clientes.Ind", "AMIGOS.IND"});
    q.rig.face.key(key::END).key(key::ENTER);
    EXPECT_FALSE(q.run());
    EXPECT_EQ(q.chosen, "ZETA");
}

TEST(KitPickfile, EscAndNoFiles) {
    {
        PickRig p({"AMIGOS.IND"});
        p.rig.face.key(key::ESC);
        EXPECT_FALSE(p.run());
        EXPECT_EQ(p.chosen, std::nullopt);
        EXPECT_EQ(p.rig.s.st.BASENAME, "");
    }
    {   // STAY: the message, then back to the caller.
        PickRig p({"NOTAS.TXT"});
        p.none = NoFiles::STAY;
        ASSERT_TRUE(p.run());
        EXPECT_EQ(U(screen_cells(p.rig.pc.screen, 12, 23, 35)), "NO EXISTEN BASES DE DATOS DEFINIDAS");
        EXPECT_EQ(U(screen_cells(p.rig.pc.screen, 13, 23, 29)), "    ELIJA LA OPCION CREA BASE");
        p.rig.face.key(key::ENTER);
        // The run before stopped at the message, so this one calls PICKFILE anew and Enter closes
        // the message it shows.
        EXPECT_FALSE(p.run());
        EXPECT_EQ(p.chosen, std::nullopt);
    }
    {   // Otherwise the main menu.
        PickRig p({});
        p.rig.keep_screens();
        p.rig.face.key(key::ENTER);
        EXPECT_THROW(p.run(), Transfer);
        EXPECT_TRUE(p.rig.was_shown("NO EXISTEN BASES DE DATOS DEFINIDAS"));
    }
    {
        PickRig p({"AMIGOS.IND"});
        // An empty pattern has its own message and leaves by Transfer, although the folder does
        // hold a file.
        p.files_of = "";
        p.rig.keep_screens();
        p.rig.face.key(key::ENTER);
        EXPECT_THROW(p.run(), Transfer);
        EXPECT_TRUE(p.rig.was_shown("NO SE HA ESPECIFICADO EL NOMBRE DE/LOS ARCHIVO/S"));
    }
}

TEST(KitPickfile, ExactlyTwoHundredFiftyFilesNeedNoWord) {
    PickRig p({});
    for (int i = 0; i < 250; ++i) p.rig.write_file("B" + std::to_string(1000 + i) + ".IND", "x");
    // A message about a cut list would use up the Enter, and the list would still be waiting at
    // the end of the script. A false result therefore shows that none came.
    p.rig.face.key(key::END).key(key::ENTER);
    EXPECT_FALSE(p.run());
    EXPECT_EQ(p.chosen, "B1249");
}

TEST(KitPickfile, FourCharactersAlwaysGo) {
    PickRig p({"XY.AB"});
    p.files_of = "*.AB";
    p.rig.face.key(key::ENTER);
    EXPECT_FALSE(p.run());
    // The cut is by count and not at the dot: "XY.AB" has five characters, and 5 - 4 leaves one.
    EXPECT_EQ(p.chosen, "X");
}

TEST(KitPickfile, MoreThan250FilesListTheFirst250) {
    PickRig p({});
    for (int i = 0; i < 260; ++i) p.rig.write_file("B" + std::to_string(1000 + i) + ".IND", "x");
    // First the user is told that the list is not whole, and how to see the rest.
    ASSERT_TRUE(p.run());
    // The 39 characters start at 40 - 19.5 = 20.5, rounded to the even 20, plus 1: column 21.
    EXPECT_EQ(U(screen_cells(p.rig.pc.screen, 12, 21, 39)), "SOLO SE MUESTRAN LAS PRIMERAS 250 BASES");
    EXPECT_EQ(U(screen_cells(p.rig.pc.screen, 13, 21, 29)), "VEA TODAS CON: zorante --list");
    // The first Enter closes the message of this new call; END and the second Enter work on the
    // list. Names run from B1000 to B1259, so the 250th is B1249.
    p.rig.face.key(key::ENTER).key(key::END).key(key::ENTER);
    EXPECT_FALSE(p.run());
    EXPECT_EQ(p.chosen, "B1249");   // the 250th, the last offered
}
