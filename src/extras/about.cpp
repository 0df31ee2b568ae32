/*
 * Shows one fixed page of text in a box, waits for a key and goes on to the main menu. The colours
 * follow COLORFLAG, and the backdrop is put back before the menu is entered.
 */
#include "extras/about.h"

#include "dialogs/backdrop.h"
#include "dialogs/credit.h"
#include "dialogs/header.h"
#include "screen/system.h"
#include "screen/video.h"
#include "state/entries.h"
#include "state/sys.h"
#include "state/transfer.h"

void ABOUT(Sys& s) {
    SCRHEADER(s, "ACERCA DEL PROGRAMA");
    const bool colour = s.st.COLORFLAG != 0;
    const int fg = colour ? 12 : 0, bg = colour ? 12 : 7;
    Screen& sc = s.pc.screen;
    sc.color(fg, bg);
    VBOX(s.pc, Rect{10, 9, 20, 70}, "CUALQUIER TECLA", Frame::DOUBLE, 3, fg, bg);
    struct Text {
        int row, col;
        std::string text;
    };
    // Drawn after the box, because the first text lies on its top frame, row 10. Inside the frame
    // are columns 10 to 69, so a text starting at 10 can have 60 characters.
    const Text texts[] = {
        {10, 35, "ZORANTE-KIP"},
        {12, 28, "SISTEMA DE REGISTRO DE DATOS."},
        {13, 28, CREDIT() + "  VERSION 3.0"},
        {15, 10, "SUS BASES DE DATOS Y SU AGENDA QUEDAN GUARDADAS EN ARCHIVOS"},
        {16, 10, "DEL DIRECTORIO ACTUAL: HAGA COPIAS DE ELLOS CON FRECUENCIA."},
        {17, 10, "F1 AYUDA, F11 CALCULADORA Y F12 AGENDA, DESDE CADA MENU."},
        {19, 10, "PUEDE COPIAR Y REPARTIR ESTE PROGRAMA LIBREMENTE."},
    };
    for (const Text& t : texts) {
        sc.locate(t.row, t.col);
        sc.print(t.text);
    }
    s.pc.changed();
    s.pc.waitkey();
    // Drops keys typed ahead, so that they do not act in the menu.
    KBFLUSH(s.pc);
    BACKDROP(s);
    ENTER(MAINMENU);
}
