#pragma once
// "PEDIDO DE CONFIRMACION": true when accepted; false when rejected (Esc too).
struct Sys;
// The header the confirmation draws.
inline constexpr const char* CONFIRM_TITLE = "PEDIDO DE CONFIRMACION";
bool CONFIRM(Sys& s);
