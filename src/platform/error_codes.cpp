/*
 * Finds the words for an error number by searching a small constant table from the top, and falls
 * back on one general message when no row has that number.
 */
#include "platform/error_codes.h"

namespace err {

const char* text(int code) {
    struct Entry {
        int code;
        const char* text;
    };
    static constexpr Entry kTable[] = {
        {FILE_NOT_FOUND, "el archivo no existe"},
        {DEVICE_IO, "error de lectura o escritura en el disco"},
        {DISK_FULL, "disco lleno"},
        {BAD_FILE_NAME, "nombre de archivo no valido"},
        {TOO_MANY_FILES, "demasiados archivos abiertos"},
        {PERMISSION_DENIED, "permiso denegado o disco de solo lectura"},
        {FILE_ACCESS, "archivo danado o que no se puede usar"},
        {PATH_NOT_FOUND, "la carpeta no existe"},
        {DEVICE_TIMEOUT, "la impresora no responde"},
        {DEVICE_FAULT, "falla de la impresora"},
        {OUT_OF_PAPER, "la impresora no tiene papel"},
        {OUT_OF_MEMORY, "no queda memoria"},
    };
    for (const Entry& e : kTable)
        if (e.code == code) return e.text;
    // OVERFLOW and SUBSCRIPT, for example, have no row and end here. Either way the caller gets a
    // string literal, never null and never to be freed.
    return "error del programa";
}

}  // namespace err
