/*
 * Puts file error numbers into words for the messages of the commands. The number is appended in
 * each case, so one without words of its own can still be told apart: 5 gives "error del programa
 * (error 5)".
 */
#include "shell/cli/failure.h"

namespace cli {

std::string cause(int code) {
    const char* what;
    switch (code) {
    case 53: what = "el archivo no existe"; break;
    case 57: what = "error de lectura o escritura en el disco"; break;
    case 61: what = "disco lleno"; break;
    case 64: what = "nombre de archivo no valido"; break;
    case 67: what = "demasiados archivos abiertos"; break;
    case 70: what = "permiso denegado o disco de solo lectura"; break;
    case 75: what = "archivo danado o que no se puede usar"; break;
    case 76: what = "la carpeta no existe"; break;
    default: what = "error del programa"; break;
    }
    return std::string(what) + " (error " + std::to_string(code) + ")";
}

}  // namespace cli
