#pragma once
// The two entries that the layers below the shell may transfer to (with ENTER,
// state/transfer.h): home, and the way back into the database menu. They are
// defined above (shell/, database/); everything else a transfer reaches is
// entered from the layer that defines it.
struct Sys;

// The main menu (shell/main_menu.cpp).
void MAINMENU(Sys& s);
// The database menu through the password check of the chosen database
// (database/open.cpp).
void OPENBASE(Sys& s);
