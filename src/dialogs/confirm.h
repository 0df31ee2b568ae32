#pragma once
// "PEDIDO DE CONFIRMACION": DLGRESULT 1 accepted, 2 rejected (Esc too).
struct Sys;
void CONFIRM(Sys& s);
