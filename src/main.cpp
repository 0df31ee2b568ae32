// The program on a terminal: the command tail, the terminal face, the PC and RUN.
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/machine.h"
#include "platform/terminal/terminal_face.h"
#include "shell/cli/options.h"
#include "shell/cli/run.h"
#include "shell/cli/values.h"
#include "shell/shell.h"
#include "state/sys.h"

namespace {

constexpr const char* kVersion = "ZORANTE-KIP 3.0";

constexpr const char* kUsage =
    "Uso: zorante [/C | /A | /B<campo><texto>]\n"
    "     zorante --list | --check [NOMBRE]\n"
    "     zorante --export NOMBRE [--format csv|json] | --import NOMBRE ARCHIVO [--create]\n";

// What follows the usage lines in --help. %s: the folder of the help file besides
// the current one.
constexpr const char* kHelp =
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
    "Sin la pantalla, sobre las bases de la carpeta actual:\n"
    "  --list                     las bases: campos, registros, si tienen clave\n"
    "  --export NOMBRE            los registros en CSV (UTF-8) por la salida estandar\n"
    "    --format json            ... o en JSON\n"
    "  --import NOMBRE ARCHIVO    agrega los registros de un CSV con cabecera\n"
    "                             (ARCHIVO - es la entrada estandar); todo o nada\n"
    "    --create                 ... y antes crea la base con los campos de la cabecera\n"
    "    --separator ','|';'|'\\t'  el separador del CSV (al importar sale de la cabecera)\n"
    "    --encoding COD           al exportar utf-8, utf-8-bom o windows-1252; al importar\n"
    "                             utf-8, windows-1252, latin1 o cp437 (si no, lo adivina)\n"
    "    --excel                  al exportar: --separator ';' --encoding windows-1252\n"
    "    --transliterate          lo que el otro lado no tiene, en su forma simple (A por Á)\n"
    "  --check [NOMBRE]           revisa una base, o todas, sin escribir nada\n"
    "  Estado de salida: 0 bien, 1 falla del sistema o base en uso, 2 uso o datos malos.\n"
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
    "  NO_COLOR          dibuja como en una pantalla monocroma\n"
    "  ZORANTE_PALETTE=ansi  los 16 colores del tema de la terminal, no los del PC\n"
    "  ZORANTE_PASSWORD  la clave para --export e --import (si no, se pide en la terminal)\n"
    "\n"
    "Mas en: man zorante\n";

// The folder of the help text when the current folder has none: ZORANTE_DATA,
// else the folder the program was installed with.
std::string data_folder() {
    const char* env = std::getenv("ZORANTE_DATA");
    return env && *env ? env : ZORANTE_DATADIR;
}

// The first argument that begins with "-" is an option: help and version end at
// once, the commands of the command line run without the screen, anything else
// is a usage error. Returns the exit status, or -1 to go on.
int options(int argc, char** argv) {
    const cli::Parsed p = cli::parse_options(argc, argv);
    using Job = cli::Command::Job;
    if (!p.error.empty()) {
        // An argument in the message is shown with no control code left in it.
        std::fprintf(stderr, "zorante: %s\n%s(pruebe zorante --help)\n", cli::shown(p.error).c_str(), kUsage);
        return 2;
    }
    switch (p.command.job) {
    case Job::SCREEN:
        return -1;
    case Job::HELP:
        std::fputs(kUsage, stdout);
        std::printf(kHelp, data_folder().c_str());
        return 0;
    case Job::VERSION:
        std::printf("%s\n", kVersion);
        return 0;
    default: {
        cli::Io io = cli::Io::system();
        return cli::run_command(p.command, io);
    }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Passwords come into memory, on the screen and on the command line alike: no
    // core file, and no other program of the user may read this one's memory.
    rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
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
