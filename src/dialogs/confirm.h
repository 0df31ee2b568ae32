#pragma once
// "PEDIDO DE CONFIRMACION": true when accepted; false when rejected (Esc too).
struct Sys;
bool CONFIRM(Sys& s);
