// The program on a terminal: the command tail, the terminal face, the PC and RUN.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/machine.h"
#include "platform/terminal/terminal_face.h"
#include "shell/shell.h"
#include "shell/sys.h"

namespace {

constexpr const char* kVersion = "ZORANTE-KIP 3.0";

constexpr const char* kHelp =
    "Uso: zorante [/C | /A | /B<campo><texto>]\n"
    "\n"
    "Base de datos personal con agenda, calculadora y ayuda, en una pantalla de 80x25.\n"
    "\n"
    "  (sin nada)        el menu principal\n"
    "  /C                la calculadora sola\n"
    "  /A                la agenda sola\n"
    "  /B<campo><texto>  elige una base y lista los registros cuyo campo <campo>\n"
    "                    contiene <texto> (por ejemplo /B2PEREZ)\n"
    "  --help            este texto;  --version  la version\n"
    "\n"
    "Teclas:\n"
    "  F1  (Alt+1)       ayuda\n"
    "  F11 (Alt+-)       calculadora\n"
    "  F12 (Alt+=)       agenda\n"
    "  F2..F10           tambien Alt+2 .. Alt+0\n"
    "  la letra marcada  elige la opcion de un menu; Esc vuelve al menu principal\n"
    "\n"
    "Archivos, en la carpeta actual:\n"
    "  NOMBRE.IND, NOMBRE.BDD  definicion y datos de cada base\n"
    "  INDICE.VLX              notas de la agenda\n"
    "  VELMIR.HLP              textos de ayuda (si no, los de ZORANTE_DATA)\n"
    "  IMPRESORA.TXT           listados impresos cuando no hay impresora\n"
    "\n"
    "Variables de entorno:\n"
    "  ZORANTE_PRINTER   destino de los listados: |orden o un archivo\n"
    "                    (sin ella: |lp si existe, si no IMPRESORA.TXT)\n"
    "  ZORANTE_MOUSE=1   usa el raton en los campos de los formularios\n"
    "  ZORANTE_DATA      carpeta de VELMIR.HLP\n"
    "  NO_COLOR          dibuja como en una pantalla monocroma\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s\n", kVersion);
        return 0;
    }
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs("zorante: necesita una terminal (pruebe zorante --help)\n", stderr);
        return 1;
    }
    std::signal(SIGPIPE, SIG_IGN);  // a printer command that quits is a printer error

    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) tail += ' ';
        tail += argv[i];
    }
    TerminalFace face;
    Machine pc(face, ".");
    pc.mouse.installed = face.mouse_enabled();  // off: the terminal keeps its text selection
    Sys s(pc, tail);
    int status = RUN(s);
    face.finish(pc.screen);
    return status;
}
