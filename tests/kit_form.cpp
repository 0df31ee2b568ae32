/*
 * Drives RUNFORM with scripted keys and checks the answers, the cells of the screen and the state
 * that the form leaves behind. A test builds a FormRig, queues keys, calls run() and then looks:
 * true means that the keys ran out with the form still waiting, so its open box can be examined,
 * and false means that RUNFORM returned. The rig and the call live on between runs of one FormRig,
 * which the checks of the erase flag and of the option number depend on. Two tests read the
 * built-in descriptions without opening a form.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "dialogs/form.h"
#include "dialogs/form_tables.h"
#include "platform/cp437.h"
#include "rig.h"
#include "screen/basic.h"
#include "screen_util.h"
#include "state/transfer.h"

namespace {

using namespace key;

// One form on a shaded screen; the keys are scripted by the test.
struct FormRig {
    Rig rig;
    // Declared before call because members are initialised in this order and call.start may be a
    // span over these strings. Growing the vector later could leave that span dangling.
    std::vector<std::string> table;   // descriptions of the test's own
    FormCall call;
    // Assigned when RUNFORM returns; after a Transfer, or a script that ran out, it still holds
    // what the run before left.
    std::vector<std::string> answers;
    FormRig(FormTable t, int n, float x, float y)
        : call{.start = t, .count = n, .left = x, .top = y, .title = "T"} {
        // An erased box has to go back to this shade, so the closing tests compare with character
        // 176 and attribute 7.
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c) rig.pc.screen.set_cell(r, c, Cell{176, 7});
    }
    // The span is taken from table and not from items, which has been moved from by then. The
    // screen is not shaded here.
    FormRig(std::vector<std::string> items, int n, float x, float y)
        : table(std::move(items)), call{.start = std::span<const std::string>(table), .count = n, .left = x,
                                        .top = y, .title = "T"} {}
    // True when the script ran out while the form waited, false when it returned. Exceptions such
    // as Transfer pass through to the test.
    bool run() { return rig.run([&] { answers = RUNFORM(rig.s, call); }); }
    // n counts cells, not bytes: a ░ in an expected string takes three bytes in UTF-8 but one cell
    // on the screen.
    std::string at(int r, int c, int n) const { return U(screen_cells(rig.pc.screen, r, c, n)); }
    FormRig& keys(std::initializer_list<std::string> ks) {
        for (auto& k : ks) rig.face.key(k);
        return *this;
    }
    // i counts from 1, as the fields do. at() throws if the form has given no such answer, where
    // [] would read past the end.
    std::string answer(int i) const { return answers.at(static_cast<size_t>(i - 1)); }
};

}  // namespace

TEST(KitForm, RecordNumberFormGeometry) {
    FormRig f(FormTable::NRO, 1, 10, 10);
    f.keys({"1"});
    ASSERT_TRUE(f.run());
    // The first field sits one row below top. With left 10 the label takes columns 10 to 12, the
    // bracket is at 10 + 3 + 3 = 16, and the five cells of the field run from 17 to 21.
    EXPECT_EQ(f.at(11, 10, 13), "NRO:  [1░░░░]");
    EXPECT_EQ(f.rig.ch(11, 16), '[');
    EXPECT_EQ(f.rig.ch(11, 22), ']');
    // The background has three bits, so colour 12 is reduced to 4 there: 4 * 16 + 12 = 0x4C.
    EXPECT_EQ(f.rig.attr(11, 10), 0x4C);   // label 12 on 12: light red on red
    EXPECT_EQ(f.rig.attr(11, 17), 0x4C);   // the field while editing
    // The inside ends at left + label + length + 5 = 10 + 3 + 5 + 5 = 23, which puts the right
    // side of the frame in column 24; the left side is at 10 - 2 = 8.
    EXPECT_EQ(f.rig.ch(11, 8), 186);       // the frame one cell outside X - 1 .. X + 13
    EXPECT_EQ(f.rig.ch(11, 24), 186);
    EXPECT_EQ(f.rig.ch(10, 8), 201);
    EXPECT_EQ(f.rig.ch(12, 24), 188);
    // The help line on row 25, centred: 26 characters from column 27.
    EXPECT_EQ(f.at(25, 27, 26), "INGRESE EL NRO DE REGISTRO");
    // Dashes fill the rest of the row: 26 before the text, 26 of text and 28 after it make the 80
    // columns.
    EXPECT_EQ(f.at(25, 1, 26), std::string(26, '-'));
    EXPECT_EQ(f.at(25, 53, 28), std::string(28, '-'));
}

TEST(KitForm, ClosingAndErase) {
    FormRig f(FormTable::NRO, 1, 10, 10);
    // erase has three settings: true shades the box away at the end, false leaves it, and unset
    // takes whatever st.form.erase holds. A form that finishes leaves that flag false.
    f.call.erase = true;
    f.keys({"1", "2", key::ENTER});
    EXPECT_FALSE(f.run());
    EXPECT_EQ(f.answer(1), "12");
    EXPECT_EQ(f.at(25, 1, 80), U(STRING(80, 176)));
    for (int r = 10; r <= 13; ++r) EXPECT_EQ(f.at(r, 6, 20), U(STRING(20, 176))) << r;
    EXPECT_EQ(f.rig.attr(11, 17), 7);
    EXPECT_FALSE(f.rig.s.st.form.erase);
    // Done: the next form that does not say stays.
    f.call.erase.reset();
    // This is a second run on the same rig, with the flag already cleared by the first one, so the
    // box must still be there afterwards.
    f.keys({"3", key::ENTER});
    EXPECT_FALSE(f.run());
    EXPECT_EQ(f.at(11, 17, 6), "3    ]");

    FormRig g(FormTable::NRO, 1, 10, 10);
    g.call.erase = false;
    g.keys({"7", key::ENTER});
    EXPECT_FALSE(g.run());
    EXPECT_EQ(g.at(11, 17, 6), "7    ]");  // the box stays
    EXPECT_EQ(g.rig.attr(11, 17), 0x4C);
    EXPECT_FALSE(g.rig.s.st.form.erase);

    // Left by Esc before it could shade itself away, a form hands that on to the
    // next one that does not say.
    FormRig h(FormTable::NRO, 1, 10, 10);
    h.call.erase = true;
    h.keys({ESC});
    // The Transfer leaves RUNFORM before the box is erased and the flag cleared. The flag is
    // therefore still true for the run below, which leaves erase unset and yet has its box shaded
    // away.
    EXPECT_THROW(h.run(), Transfer);
    EXPECT_TRUE(h.rig.s.st.form.erase);
    h.call.erase.reset();
    h.keys({"5", key::ENTER});
    EXPECT_FALSE(h.run());
    for (int r = 10; r <= 13; ++r) EXPECT_EQ(h.at(r, 6, 20), U(STRING(20, 176))) << r;
    EXPECT_FALSE(h.rig.s.st.form.erase);
}

TEST(KitForm, MovingBetweenFields) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        std::vector<std::string> answers;
    };
    // Letters come back in capitals. Enter, Tab and Down take the field and go on; Up and
    // Shift+Tab go back and show its answer, so "a", Enter, Shift+Tab, "b" gives "AB". Leaving
    // with Up also stores what was typed, as the "B" of field 2 shows. Emptying a field that has
    // an answer and pressing Enter keeps the old answer. The spare Enters in a script walk through
    // the remaining fields, since the form returns after the last one.
    const Case cases[] = {
        {"Enter through all", {"a", key::ENTER, "b", TAB, "c", DOWN}, {"A", "B", "C"}},
        {"Up on the first field stays", {UP, "a", key::ENTER, key::ENTER, key::ENTER}, {"A", "", ""}},
        {"Shift+Tab goes back", {"a", key::ENTER, SHIFT_TAB, "b", key::ENTER, key::ENTER, key::ENTER}, {"AB", "", ""}},
        {"an emptied field keeps its answer",
         {"a", "b", key::ENTER, UP, BKSP, BKSP, key::ENTER, key::ENTER, key::ENTER}, {"AB", "", ""}},
        {"going back shows the last result", {"a", key::ENTER, "b", UP, key::ENTER, key::ENTER, key::ENTER}, {"A", "B", ""}},
        {"PgUp without options keeps the text", {"a", PGUP, "b", key::ENTER, key::ENTER, key::ENTER}, {"AB", "", ""}},
        {"other keys keep the text", {"a", F2, "9", key::ENTER, key::ENTER, key::ENTER}, {"A9", "", ""}},
    };
    for (const Case& c : cases) {
        FormRig f(FormTable::CAMPOS, 3, 20, 5);
        for (auto& k : c.keys) f.rig.face.key(k);
        EXPECT_FALSE(f.run()) << c.what;
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(f.answer(i), c.answers[i - 1]) << c.what << " " << i;
    }
    // maxw of "CAMPO 10" .. is 8 + 40: the box spans X - 1 .. X + 53.
    FormRig f(FormTable::CAMPOS, 14, 20, 5);
    // With no keys the form stops at field 1. The widest label decides the frame: 20 + 8 + 40 + 5
    // = 73, so the right side stands in column 74, and field 14 is on row 5 + 14 = 19.
    ASSERT_TRUE(f.run());
    EXPECT_EQ(f.rig.ch(10, 18), 186);
    EXPECT_EQ(f.rig.ch(10, 74), 186);
    EXPECT_EQ(f.at(19, 20, 10), "CAMPO 14: ");
    EXPECT_EQ(f.at(25, 18, 44), "-INGRESE EL DATO CORRESPONDIENTE AL CAMPO 1-");
}

TEST(KitForm, EscLeavesToTheMainMenu) {
    FormRig f(FormTable::CAMPOS, 2, 20, 5);
    f.keys({"a", ESC});
    // Esc in a visible form does not return answers; it throws, so code after RUNFORM in a caller
    // is skipped.
    EXPECT_THROW(f.run(), Transfer);
}

TEST(KitForm, HiddenFormsIgnoreEscAndF12) {
    FormRig f(FormTable::CLAVE, 1, 10, 10);
    f.call.hidden = true;
    // Esc and F12 sit between two letters, so "AB" proves both that they did nothing and that the
    // text before them survived.
    f.keys({"a", ESC, F12, "b"});
    ASSERT_TRUE(f.run());
    EXPECT_FALSE(f.rig.s.st.DIARYOPEN);
    EXPECT_EQ(f.at(11, 19, 4), "AB██");
    // The letters are really in the cells; attribute 0, black on black, is what hides them.
    EXPECT_EQ(f.rig.attr(11, 19), 0);

    FormRig g(FormTable::CLAVE, 1, 10, 10);
    g.call.hidden = true;
    g.keys({"a", ESC, F12, "b", key::ENTER});
    EXPECT_FALSE(g.run());
    EXPECT_EQ(g.answer(1), "AB");
    EXPECT_EQ(g.rig.attr(11, 19), 0);
}

TEST(KitForm, ClicksKeepTheText) {
    FormRig f(FormTable::CAMPOS, 1, 20, 5);
    f.rig.pc.mouse.installed = true;
    // The click comes in the middle of the typing: had it restarted the field, the answer would be
    // "B".
    f.rig.face.key("a").click(3, 3).key("b").key(key::ENTER);
    EXPECT_FALSE(f.run());
    EXPECT_EQ(f.answer(1), "AB");
}

TEST(KitForm, MandatoryField) {
    // A description is seven values: name, length, type, 1 for a mandatory field, help line,
    // number of F-key presets and number of options. The presets or options themselves follow.
    const std::vector<std::string> t = {"NOMBRE", "5", "X", "1", "DEBE PONERLO", "0", "0"};
    FormRig f(t, 1, 10, 10);
    f.keys({key::ENTER});
    ASSERT_TRUE(f.run());
    EXPECT_NE(f.rig.text().find("ESTE ITEM ES OBLIGATORIO"), std::string::npos);
    EXPECT_EQ(f.rig.face.tones.front().hz, 1760);  // the warning tune first

    FormRig g(t, 1, 10, 10);
    // The first Enter leaves the field empty and brings up the warning, the second closes it, and
    // then the field can be filled.
    g.keys({key::ENTER, key::ENTER, "z", key::ENTER});
    EXPECT_FALSE(g.run());
    EXPECT_EQ(g.answer(1), "Z");
}

TEST(KitForm, OptionsAndPresets) {
    const std::vector<std::string> table = {"COLOR", "8", "X", "0", "ELIJA", "0", "3",
                                            "ROJO", "VERDE", "AZUL",
                                            "FECHA", "10", "X", "0", "F", "1", "0", "HOY"};
    // The first description takes 7 values and 3 options, so the second one starts at index 10.
    const std::vector<std::string> fecha(table.begin() + 10, table.end());
    {
        FormRig f(table, 1, 10, 10);
        f.keys({PGUP});
        ASSERT_TRUE(f.run());
        EXPECT_EQ(f.at(25, 30, 20), "ELIJA █ Pg ↑↓ Opcs.-");
        EXPECT_EQ(f.at(11, 19, 8), "ROJO    ");
    }
    {
        FormRig f(table, 1, 10, 10);
        // PgUp steps forward through the options and wraps after the last, so a fourth press is
        // back at the first.
        f.keys({PGUP, PGUP, PGUP, PGUP, key::ENTER});
        EXPECT_FALSE(f.run());
        EXPECT_EQ(f.answer(1), "ROJO");  // 1, 2, 3, back to 1
    }
    {
        FormRig f(table, 1, 10, 10);
        // PgDn steps backward; with no option chosen yet it starts from the last one.
        f.keys({PGDN, key::ENTER});
        EXPECT_FALSE(f.run());
        EXPECT_EQ(f.answer(1), "AZUL");
        // The option number survives into the next run of the form.
        f.keys({PGDN, key::ENTER});
        EXPECT_FALSE(f.run());
        // The run before ended on option 3, so one PgDn now gives 2. Resetting the number between
        // runs would give "AZUL" again.
        EXPECT_EQ(f.answer(1), "VERDE");
    }
    {   // "HOY" becomes the date; its F-key types it with Enter.
        FormRig f(fecha, 1, 10, 10);
        ASSERT_TRUE(f.run());
        EXPECT_EQ(f.at(25, 32, 17), "F-► F1_01-01-2026");
        FormRig g(fecha, 1, 10, 10);
        // F1 alone finishes the form because the text bound to the key ends in a carriage return,
        // which acts as Enter.
        g.keys({F1});
        EXPECT_FALSE(g.run());
        EXPECT_EQ(g.answer(1), "01-01-2026");
        EXPECT_EQ(g.rig.pc.kbd.binding(1), "01-01-2026\r");  // outlives the form
    }
    {   // A long preset is cut to 15 characters and loses its Enter.
        // The preset has 18 characters and its Enter would be the 19th, so the cut at 15 loses it
        // and the script has to press Enter itself. A date with its Enter has 11 and fits.
        FormRig f({"X", "20", "X", "0", "H", "1", "0", "ABCDEFGHIJKLMNOPQR"}, 1, 10, 10);
        f.keys({F1, key::ENTER});
        EXPECT_FALSE(f.run());
        EXPECT_EQ(f.answer(1), "ABCDEFGHIJKLMNO");
    }
}

TEST(KitForm, FaultsOfTheTables) {
    {
        // A field of length 0 is fatal: after the message is closed the program ends. A help line
        // that is too long, below, costs a message and the form goes on.
        FormRig f({"NOMBRE", "0", "X", "0", "H", "0", "0"}, 1, 10, 10);
        // The message is gone by the time the test looks, so the screens shown on the way are kept
        // for was_shown.
        f.rig.keep_screens();
        f.keys({key::ENTER});
        EXPECT_THROW(f.run(), EndProgram);
        EXPECT_TRUE(f.rig.was_shown("FALTAN PARAMETROS EN CUESTIONARIO"));
    }
    {
        FormRig f({"N", "5", "X", "0", std::string(79, 'H'), "0", "0"}, 1, 10, 10);
        f.rig.keep_screens();
        f.keys({key::ENTER, "a", key::ENTER});
        EXPECT_FALSE(f.run());
        EXPECT_TRUE(f.rig.was_shown("LINEA DE ABAJO MUY LARGA"));
        EXPECT_EQ(f.answer(1), "A");
    }
}

TEST(KitForm, HalfRowsKeepOneRowPerField) {
    // Field rows must come from one rounded top: 12.5 gives 12, then 13, 14 and 15. Rounding 13.5,
    // 14.5 and 15.5 separately, halves to even, would give 14, 14 and 16, with two fields on one
    // row.
    FormRig f(FormTable::NOMBRES, 3, 25, 12.5);
    ASSERT_TRUE(f.run());
    EXPECT_EQ(f.at(13, 25, 6), "ITEM 1");
    EXPECT_EQ(f.at(14, 25, 6), "ITEM 2");
    EXPECT_EQ(f.at(15, 25, 6), "ITEM 3");
}

TEST(KitForm, HelpAndCalculatorGiveTheFormItsLinesBack) {
    {   // F1 shows the form's topic; the form keeps its field names and count.
        FormRig f(FormTable::CAMPOS, 2, 20, 5);
        f.rig.write_file("VELMIR.HLP", ":USA\r\nAYUDA DE USA\r\n~~\r\n");
        f.rig.s.st.HELPKEY = "USA";
        // CAMPOS has no F-key presets, so F1 opens the help here instead of typing a text. The
        // keys end with the help still open.
        f.keys({"a", F1});
        ASSERT_TRUE(f.run());
        EXPECT_NE(f.rig.text().find("AYUDA DE USA"), std::string::npos);

        FormRig g(FormTable::CAMPOS, 2, 20, 5);
        g.rig.write_file("VELMIR.HLP", ":USA\r\nAYUDA DE USA\r\n~~\r\n");
        g.rig.s.st.HELPKEY = "USA";
        g.keys({"a", F1, ESC, "b", key::ENTER, key::ENTER});
        EXPECT_FALSE(g.run());
        EXPECT_EQ(g.answer(1), "AB");
        EXPECT_EQ(g.at(6, 20, 7), "CAMPO 1");
        EXPECT_EQ(g.at(7, 20, 7), "CAMPO 2");
        EXPECT_EQ(g.answers.size(), 2u);
    }
    {   // F11: a positive result goes into the field; an unknown calculator key
        // (which shows its own list of keys) changes nothing of the form's.
        FormRig f(FormTable::CAMPOS, 2, 20, 5);
        f.rig.s.st.LINES(5) = "NOMBRE";  // a database's first field name, kept behind
        // "I" leaves the calculator with its result, which replaces the "A" typed before instead
        // of following it. The Enter after "Q" closes the list of keys.
        f.keys({"a", F11, "1", "2", "+", "Q", key::ENTER, "I", key::ENTER, key::ENTER});
        EXPECT_FALSE(f.run());
        EXPECT_EQ(f.answer(1), "12");
        EXPECT_EQ(f.at(6, 20, 7), "CAMPO 1");
        EXPECT_EQ(f.rig.s.st.LINES(5), "NOMBRE");
        EXPECT_EQ(f.answers.size(), 2u);
    }
    {   // Nothing above zero empties the field.
        FormRig f(FormTable::CAMPOS, 1, 20, 5);
        f.keys({"a", F11, ESC, key::ENTER});
        EXPECT_FALSE(f.run());
        EXPECT_EQ(f.answer(1), "");
    }
}

TEST(KitForm, BuiltInDescriptions) {
    // name, length, type and help line of every field, in the order each form reads them.
    struct Form {
        FormTable t;
        std::vector<std::array<std::string, 4>> fields;
    };
    // The two long forms number their fields from 1 to 14, so their expected values are built in a
    // loop.
    std::vector<std::array<std::string, 4>> campos, items;
    for (int k = 1; k <= 14; ++k) {
        const std::string n = std::to_string(k);
        campos.push_back({"CAMPO " + n, "40", "X", "INGRESE EL DATO CORRESPONDIENTE AL CAMPO " + n});
        items.push_back({"ITEM " + n, "12", "X", "INGRESE EL NOMBRE DEL ITEM"});
    }
    // 0xA5 is Ñ in code page 437. The literal is split after it because A is a hexadecimal digit
    // and would otherwise be taken into the escape.
    const Form forms[] = {
        {FormTable::CLAVE, {{"CLAVE", "10", "X", "INGRESE LA CLAVE DE ACCESO A ESTA BASE DE DATOS"}}},
        {FormTable::NRO, {{"NRO", "5", "F", "INGRESE EL NRO DE REGISTRO"}}},
        {FormTable::CAMPOS, campos},
        {FormTable::BUSCA,
         {{"CAMPO", "2", "F", "INGRESE EL NRO. DE CAMPO"}, {"ITEM", "40", "X", "INGRESE LO QUE QUIERA BUSCAR"}}},
        {FormTable::NUMERO, {{"NUMERO", "5", "F", "INGRESE EL NUMERO DE REGISTRO A MODIFICAR"}}},
        {FormTable::ITEMS, {{"ITEMS", "2", "F", "INGRESE LA CANTIDAD DE ITEMS QUE QUIERA PARA LA BASE"}}},
        {FormTable::NOMBRES, items},
        {FormTable::NOMBRE, {{"NOMBRE", "8", "B", "INGRESE EL NOMBRE DE LA BASE"}}},
        {FormTable::CONTRASENA,
         {{"CONTRASE\xa5" "A", "10", "X", "INGRESE LA CONTRASE\xa5" "A"},
          {"CONTRASE\xa5" "A", "10", "X", "RE-INGRESE LA CONTRASE\xa5" "A PARA CONFIRMAR"}}},
    };
    for (const Form& f : forms) {
        FormReader in(f.t);
        for (const auto& d : f.fields) {
            // The values in these places are zero for the fields listed: none is mandatory, and
            // none has presets or options.
            const std::array<std::string, 7> want{d[0], d[1], d[2], "0", d[3], "0", "0"};
            for (const std::string& w : want) EXPECT_EQ(in.next(), w) << d[0];
        }
    }
}

TEST(KitForm, CalculatorAndDiaryLeaveTheFormAsItWas) {
    // The screen of a form whose second field is being edited, keys typed before.
    auto screen = [](std::initializer_list<std::string> ks) {
        FormRig f(FormTable::CAMPOS, 3, 20, 5);
        f.rig.s.st.COLORFLAG = -1;
        f.keys({"a", key::ENTER});
        f.keys(ks);
        EXPECT_TRUE(f.run());
        return snapshot(f.rig.pc.screen);
    };
    struct Case {
        const char* what;
        std::initializer_list<std::string> keys, same_as;
    };
    // An accessory left without a result also drops the "b" typed before it, hence the empty
    // script to compare with. For the result 12, Up stores the typed text and Enter comes back to
    // field 2, so that it is shown there as a stored answer.
    const Case cases[] = {
        {"F12 and Esc: the field empty again", {"b", F12, ESC}, {}},
        {"F11 and Esc: the field empty again", {"b", F11, ESC}, {}},
        {"F11 with a result: the result in the field", {"b", F11, "1", "2", "+", "I"}, {"1", "2", UP, key::ENTER}},
    };
    for (const Case& c : cases) EXPECT_EQ(first_difference(screen(c.keys), screen(c.same_as)), "") << c.what;
}

TEST(KitForm, CalculatorFromTheDiaryLeavesTheFieldNames) {
    // The calculator's key list, opened from the diary over a form, must not take
    // the form's field names with it, nor the database's names and count behind.
    FormRig f(FormTable::CAMPOS, 2, 20, 5);
    f.rig.s.st.LINES(5) = "NOMBRE";
    f.rig.s.st.NITEMS = 2;
    // Enter closes the list of keys, the first Esc leaves the calculator and the second the diary.
    // Field 1 is empty again by then, so it ends as "B" and not "AB".
    f.keys({"a", F12, F11, "Q", key::ENTER, ESC, ESC, "b", key::ENTER});
    ASSERT_TRUE(f.run());
    EXPECT_EQ(f.rig.s.st.LINES(5), "NOMBRE");
    EXPECT_EQ(f.rig.s.st.NITEMS, 2);
    EXPECT_EQ(f.at(6, 20, 12), "CAMPO 1:  [B");
    EXPECT_EQ(f.at(7, 20, 12), "CAMPO 2:  [░");
}

// A form named by its first description reads that one, whatever a form before it
// read, at the place the call names.
TEST(KitForm, RunFormStartsAtTheDescriptionItNames) {
    // ITEM starts at the second description of BUSCA and CONFIRMA at the second password one, so
    // both check a start that is not the first field of a longer form.
    for (const auto& [start, name, hidden] : std::vector<std::tuple<FormTable, std::string, bool>>{
             {FormTable::BUSCA, "CAMPO", false}, {FormTable::ITEM, "ITEM", false},
             {FormTable::CONTRASENA, "CONTRASEÑA", true}, {FormTable::CONFIRMA, "CONTRASEÑA", true}}) {
        Rig rig;
        rig.s.st.HELPKEY = "ANTES";
        rig.face.type("7").key(key::ENTER);
        std::vector<std::string> answers;
        ASSERT_FALSE(rig.run([&] {
            answers = RUNFORM(rig.s, {.start = start, .count = 1, .left = 20, .top = 15, .title = "T",
                                      .hidden = hidden, .help = name == "ITEM" ? "BUSCA" : ""});
        })) << name;
        // T(name) has one byte for a cell, where the UTF-8 name is a byte longer because of its Ñ;
        // the extra cell is the colon.
        EXPECT_EQ(U(screen_cells(rig.pc.screen, 16, 20, static_cast<int>(T(name).size()) + 1)), name + ":")
            << name;
        EXPECT_EQ(answers, std::vector<std::string>{"7"}) << name;
        // A help key in the call replaces HELPKEY; an empty one leaves the caller's.
        EXPECT_EQ(rig.s.st.HELPKEY, name == "ITEM" ? "BUSCA" : "ANTES") << name;
    }
    // The two password forms share their name; only the second asks again.
    for (FormTable start : {FormTable::CONTRASENA, FormTable::CONFIRMA}) {
        Rig rig;
        bool asked = false, again = false;
        rig.face.on_wait = [&] {
            // The second prompt contains this text too, since "RE-INGRESE" ends in "INGRESE", so
            // asked holds for both forms and again is what tells them apart.
            asked = asked || rig.text().find("INGRESE LA CONTRASEÑA") != std::string::npos;
            again = again || rig.text().find("RE-INGRESE LA CONTRASEÑA PARA CONFIRMAR") != std::string::npos;
        };
        rig.face.type("7").key(key::ENTER);
        rig.run([&] { RUNFORM(rig.s, {.start = start, .count = 1, .left = 20, .top = 15, .title = "T", .hidden = true}); });
        EXPECT_TRUE(asked) << rig.text();
        EXPECT_EQ(again, start == FormTable::CONFIRMA) << rig.text();
    }
}

TEST(KitForm, EveryFormTableHasItsEntries) {
    // A form named without entries of its own would read the next form's fields.
    const auto& items = form_table();
    size_t last = 0;
    for (int t = 0; t < static_cast<int>(FormTable::COUNT); ++t) {
        const size_t at = form_table_start(static_cast<FormTable>(t));
        EXPECT_LT(at, items.size()) << t;
        // This holds as long as the built-in fields have no presets or options, whose texts would
        // add values beyond the seven.
        EXPECT_EQ(at % 7, 0u) << t;   // seven values a field
        // The first form is left out because last is still 0 there and a start of 0 would not be
        // greater.
        if (t > 0) {
            EXPECT_GT(at, last) << t;
        }
        last = at;
    }
}
