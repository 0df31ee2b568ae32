// Creating a database from the main menu.
#include <gtest/gtest.h>

#include "db_rig.h"

namespace {
std::string text(const std::string& t) {
    std::string s;
    s += static_cast<char>(t.size());
    s += '\0';
    return s + t;
}
}  // namespace

TEST(DbCreate, OneFieldWithoutPasswordWritesTheDefinitionFile) {
    DbRig r;
    r.k("C").line("1").line("nombre").k("A").line("clientes").k("A").k("N");
    EXPECT_TRUE(r.go());
    const std::string f = r.file("CLIENTES.IND");
    ASSERT_EQ(f.size(), 520u);
    EXPECT_EQ(f.substr(0, 8), text("NO_HAY"));
    EXPECT_EQ(f.substr(128, 4), std::string("\0\0\x80\x3F", 4));
    EXPECT_EQ(f.substr(256, 4), std::string(4, '\0'));
    EXPECT_EQ(f.substr(384, 2), std::string(2, '\0'));
    EXPECT_EQ(f.substr(512), text("NOMBRE"));
    EXPECT_FALSE(r.pc.files.exists("CLIENTES.BDD"));
    EXPECT_EQ(r.s.st.INDFILE, "");                  // created, not opened
    EXPECT_TRUE(r.shows("MENU PRINCIPAL"));
}

TEST(DbCreate, CountsOutsideOneToFourteen) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"15", "MAXIMO 14"}, {"99", "MAXIMO 14"}, {"-3", "MAXIMO 14"}, {".5", "MAXIMO 14"},
        {"0", "MENU PRINCIPAL"}, {"", "MENU PRINCIPAL"},
    };
    for (const Case& c : cases) {
        DbRig r;
        r.k("C").line(c.typed);
        r.go();
        EXPECT_TRUE(r.shows(c.shown)) << c.typed << "\n" << r.text();
    }
    DbRig r;   // fourteen is accepted: the names form has fourteen lines from row 8
    r.k("C").line("14");
    r.go();
    EXPECT_TRUE(r.shows("ITEM 14")) << r.text();
    EXPECT_EQ(r.row_of("ITEM 1:"), 8);
}

TEST(DbCreate, PasswordsTypedTwice) {
    struct Case {
        const char* first;
        const char* second;
        const char* shown;   // what is on the screen afterwards
    };
    const Case cases[] = {
        {"abc", "abd", "LAS CONTRASEÑAS NO COINCIDEN"},
        {"abc", "", "LAS CONTRASEÑAS NO COINCIDEN"},
        {"", "", "NO AGREGA CONTRASEÑA"},   // the question again, no message
    };
    for (const Case& c : cases) {
        DbRig r;
        r.k("C").line("1").line("nombre").k("A").line("amigos").k("A").k("A");
        r.line(c.first).line(c.second);
        r.go();
        EXPECT_TRUE(r.shows(c.shown)) << c.first << "/" << c.second << "\n" << r.text();
        EXPECT_FALSE(r.pc.files.exists("AMIGOS.IND"));   // nothing written yet
    }
    DbRig r;
    r.k("C").line("2").line("nombre").line("tel").k("A").line("amigos").k("A").k("A");
    r.line("año1").line("AñO1");   // letters, ñ too, arrive in capitals
    r.go();
    EXPECT_EQ(r.file("AMIGOS.IND").substr(0, 6), text(T("AÑO1")));
}

TEST(DbCreate, RejectingTheNamesAsksTheCountAgain) {
    DbRig r;
    r.k("C").line("1").line("nombre").k("R");
    r.go();
    EXPECT_TRUE(r.shows("INGRESE LA CANTIDAD DE ITEMS")) << r.text();
}

TEST(DbCreate, ReplacingAnExistingDatabaseOverwritesInPlace) {
    DbRig r;
    r.make("AMIGOS", "NO_HAY", {"NOMBRE", "DIRECCION", "TELEFONO"}, {{"ANA", "X", "1"}});
    const std::string old = r.file("AMIGOS.IND");
    const std::string data = r.file("AMIGOS.BDD");
    {
        DbRig q;
        q.make("AMIGOS", "NO_HAY", {"NOMBRE"});
        q.k("C").line("1").line("clave").k("A").line("amigos").k("A");
        q.go();
        EXPECT_TRUE(q.shows("ESE ARCHIVO YA EXISTE, DESEA REEMPLAZARLO ?")) << q.text();
        EXPECT_TRUE(q.shows("(BORRAR EL ANTERIOR Y DEJAR ESTE)"));
    }
    r.k("C").line("1").line("clave").k("A").line("amigos").k("A").k("S").k("N");
    r.go();
    const std::string f = r.file("AMIGOS.IND");
    ASSERT_EQ(f.size(), old.size());
    EXPECT_EQ(f.substr(256, 4), std::string(4, '\0'));     // the count starts again at 0
    EXPECT_EQ(f.substr(512, 7), text("CLAVE"));
    EXPECT_EQ(f.substr(519), old.substr(519));             // old bytes behind the new last name
    EXPECT_EQ(r.file("AMIGOS.BDD"), data);                  // the data file is not touched
}

// The confirmation box leaves its own title behind; the forms after it keep theirs.
TEST(DbCreate, FormsAfterAConfirmationAreTitledEscCancela) {
    struct Case {
        int rows;            // the form's top frame line
        const char* after;   // keys after the names were accepted
    };
    const Case cases[] = {{20, ""}, {10, "amigos\rAA"}, {15, "amigos\rAAabc\r"}};
    for (const Case& c : cases) {
        DbRig r;
        r.k("C").line("1").line("nombre").k("A").t(c.after);
        r.go();
        EXPECT_NE(r.row(c.rows).find("[ESC - CANCELA]"), std::string::npos)
            << c.after << "\n" << r.text();
        EXPECT_FALSE(r.shows("[ELIJA UNA OPCION]")) << c.after;
    }
}

TEST(DbCreate, TheReplaceQuestion) {
    struct Case {
        const char* key;
        const char* shown;   // what comes next
        bool replaced;
    };
    const Case cases[] = {
        {"S", "MENU PRINCIPAL", true},   // then no password
        {"N", "INGRESE EL NOMBRE DE LA BASE", false},
        {"\x1b", "MENU PRINCIPAL", false},
    };
    for (const Case& c : cases) {
        DbRig r;
        r.make("AMIGOS", "NO_HAY", {"NOMBRE", "TEL"});
        const std::string old = r.file("AMIGOS.IND");
        r.k("C").line("1").line("clave").k("A").line("amigos").k("A").k(c.key);
        if (c.replaced) r.k("N");
        r.go();
        EXPECT_TRUE(r.shows(c.shown)) << c.key << "\n" << r.text();
        EXPECT_EQ(r.file("AMIGOS.IND") != old, c.replaced) << c.key;
        if (c.key[0] == 'N') {   // asked again over the same screen, question gone
            EXPECT_FALSE(r.shows("DESEA REEMPLAZARLO")) << r.text();
            EXPECT_TRUE(r.shows("ITEM 1:  [CLAVE")) << r.text();
        }
    }
}

TEST(DbCreate, AnEmptyBaseNameIsRefusedByTheFileSystem) {
    DbRig r;
    r.k("C").line("1").line("nombre").k("A").k(key::ENTER).k("A").k("N");
    r.go();
    EXPECT_TRUE(r.shows("ANOTE ESTE NUMERO:  64")) << r.text();
    r.pc.files.close_all();
    EXPECT_EQ(r.pc.files.find_first("*.*", 1), 2);   // nothing written
}

// A minute without keys at the password question: the saver, then the main menu,
// and nothing written.
TEST(DbCreate, IdlePasswordQuestionWritesNothing) {
    auto script = [](DbRig& r) { r.k("C").line("1").line("nombre").k("A").line("amigos").k("A"); };
    DbRig q;
    script(q);
    q.go();
    ASSERT_TRUE(q.shows("NO AGREGA CONTRASEÑA")) << q.text();
    DbRig r;
    script(r);
    r.face.pause(61'000).key(" ");
    r.go();
    EXPECT_TRUE(r.shows("MENU PRINCIPAL")) << r.text();
    EXPECT_FALSE(r.pc.files.exists("AMIGOS.IND"));
}
