// The program on a terminal: the command tail, the terminal face, the PC and RUN.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/machine.h"
#include "platform/terminal/terminal_face.h"
#include "shell/shell.h"
#include "state/sys.h"

namespace {

constexpr const char* kVersion = "ZORANTE-KIP 3.0";

constexpr const char* kUsage = "Uso: zorante [/C | /A | /B<campo><texto>]\n";

// %s: the folder of the help file besides the current one.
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
    "  -h, --help        este texto;  -V, --version  la version\n"
    "\n"
    "La pantalla es de 80x25: una terminal mas chica se agranda si lo acepta (xterm);\n"
    "si no, un aviso dice como agrandarla. Una ventana mas grande la muestra centrada.\n"
    "\n"
    "Teclas:\n"
    "  F1  (Alt+1)       ayuda\n"
    "  F11 (Alt+-)       calculadora\n"
    "  F12 (Alt+=)       agenda\n"
    "  F2..F10           tambien Alt+2 .. Alt+0\n"
    "  la letra marcada  elige la opcion de un menu; Esc vuelve al menu principal\n"
    "  Bloq Mayus queda activo, como en el PC: a-z, ñ y ç llegan en mayusculas\n"
    "\n"
    "Archivos, en la carpeta actual:\n"
    "  NOMBRE.IND, NOMBRE.BDD  definicion y datos de cada base\n"
    "  INDICE.VLX              notas de la agenda\n"
    "  VELMIR.HLP              textos de ayuda, buscados aqui y luego en %s\n"
    "  IMPRESORA.TXT           listados impresos cuando no hay impresora\n"
    "\n"
    "Variables de entorno:\n"
    "  ZORANTE_PRINTER   destino de los listados: |orden o un archivo\n"
    "                    (sin ella: |lp si hay una impresora, si no IMPRESORA.TXT)\n"
    "  ZORANTE_MOUSE=1   usa el raton en los campos de los formularios\n"
    "  ZORANTE_DATA      otra carpeta para VELMIR.HLP\n"
    "  NO_COLOR          dibuja como en una pantalla monocroma\n";

// The folder of the help text when the current folder has none: ZORANTE_DATA,
// else the folder the program was installed with.
std::string data_folder() {
    const char* env = std::getenv("ZORANTE_DATA");
    return env && *env ? env : ZORANTE_DATADIR;
}

// The first argument that begins with "-" is an option: help and version end at
// once; any other is a usage error. Returns the exit status, or -1 to go on.
int options(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (a[0] != '-') continue;
        if (std::strcmp(a, "-h") == 0 || std::strcmp(a, "--help") == 0) {
            std::printf(kHelp, data_folder().c_str());
            return 0;
        }
        if (std::strcmp(a, "-V") == 0 || std::strcmp(a, "--version") == 0) {
            std::printf("%s\n", kVersion);
            return 0;
        }
        std::fprintf(stderr, "zorante: opcion desconocida: %s\n%s(pruebe zorante --help)\n", a, kUsage);
        return 2;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (int status = options(argc, argv); status >= 0) return status;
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
    Machine pc(face, ".", data_folder());
    pc.mouse.installed = face.mouse_enabled();  // off: the terminal keeps its text selection
    Sys s(pc, tail);
    int status = RUN(s);
    face.finish(pc.screen);
    return status;
}
