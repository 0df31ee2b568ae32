#pragma once
// The program's error numbers, as the system numbers them, and what each one says
// in words: one table for the file layer, the printer, the error handler's number,
// the command line's messages and the tests.
namespace err {

enum Code : int {
    OUT_OF_DATA = 4,         // a table read past its end
    ILLEGAL_CALL = 5,        // an argument out of range
    OVERFLOW = 6,
    OUT_OF_MEMORY = 7,       // the window store is full
    SUBSCRIPT = 9,           // an index outside an array
    DEVICE_TIMEOUT = 24,     // the printer does not answer
    DEVICE_FAULT = 25,       // the printer fails
    OUT_OF_PAPER = 27,       // the printer takes no more
    FIELD_OVERFLOW = 50,     // a record longer than its file's slots
    BAD_FILE_NUMBER = 52,
    FILE_NOT_FOUND = 53,
    DEVICE_IO = 57,          // the disk fails to read or write
    DISK_FULL = 61,
    INPUT_PAST_END = 62,
    BAD_RECORD_NUMBER = 63,
    BAD_FILE_NAME = 64,
    TOO_MANY_FILES = 67,
    PERMISSION_DENIED = 70,  // read-only media, permissions, an immutable file
    FILE_ACCESS = 75,        // a file that cannot be used: damaged, a link out, a folder
    PATH_NOT_FOUND = 76,
};

// In the command line's Spanish ("disco lleno"); "error del programa" for a number
// without words of its own.
const char* text(int code);

}  // namespace err
