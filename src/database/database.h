#pragma once
// The personal database. Each of these is entered (by the menus or by a transfer)
// and ends by entering the main menu or the database menu; RECFORM in replace mode
// and BATCHSEARCH return to their callers.
struct Sys;

void OPENBASE(Sys& s);      // main menu "USA BASE": pick, password, database menu
void CHANGEBASE(Sys& s);    // database menu "CAMBIA DE BASE DE DATOS"
void DBMENU(Sys& s);        // the database menu
void CREATEBASE(Sys& s);    // main menu "CREA BASE "
void RECFORM(Sys& s);       // add records (EDITREC <= 0) or replace record EDITREC
void SEARCH(Sys& s);
void BATCHSEARCH(Sys& s);   // the "/B" switch
void DELETEREC(Sys& s);
void MODIFYREC(Sys& s);
void LISTING(Sys& s);
