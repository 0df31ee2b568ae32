#pragma once
// The one program state, under the system's own names. The error handler's reset
// is one assignment of a fresh State.
#include <cstdint>
#include <string>

#include "state/basic_array.h"
#include "state/calc_work.h"
#include "state/create_work.h"
#include "state/diary_work.h"
#include "state/form_work.h"
#include "state/saver_work.h"

using Lines = BasicArray<std::string, 0, 250>;

struct State {
    int16_t COLORFLAG = 0;        // -1 colour display, 0 monochrome
    std::string HEADERTITLE;      // the screen header's, as last drawn; a menu takes it along as it closes
    std::string HELPKEY;          // help topic for F1
    float NITEMS = 0;             // the loaded definition's field count, or a text window's lines
    Lines LINES;                  // the loaded definition's names from 4 on, or a text window's lines
    std::string BASENAME;         // chosen database, "" when none
    std::string INDFILE;          // BASENAME + ".IND", "" when none chosen
    std::string BDDFILE;          // file an operation is about to open
    std::string STOREDKEY;        // slot 1 of the definition file
    std::string ENTEREDKEY;       // password typed for the open database
    float NRECORDS = 0;
    float NFIELDS = 0;
    std::string RECORD = std::string(560, ' ');
    float BATCHMODE = 0;
    float BATCHFIELD = 0;
    std::string BATCHTEXT;
    float MATCHCOUNT = 0;
    float SAVEDROW = 0, SAVEDCOL = 0;

    float EDITREC = 0;            // record editor: > 0 replace that record, else add
    bool CALCOPEN = false;        // the calculator is open
    bool DIARYOPEN = false;       // the diary is open

    // Working storage of the subsystems.
    FormWork form;
    CreateWork create;
    SaverWork saver;
    CalcWork calc;
    DiaryWork diary;
};
