#pragma once
// Whether the machine's print system has somewhere to print: PRINTER or LPDEST
// set, or a default destination that "lpstat -d" reports. lpstat is asked in the
// C locale and given timeout_ms to answer; one that cannot start, fails or does
// not answer in time means no destination.
bool print_destination_known(int timeout_ms = 2000);
