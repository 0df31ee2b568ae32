#include <new>
#include <stdexcept>

#include "database/chosen.h"
#include "platform/basic_error.h"
#include "shell/shell.h"
#include "state/sys.h"
#include "state/transfer.h"

// The trampoline: every transfer, error and restart comes back here, so the
// stack is as deep after the ten-thousandth round trip as after the first.
int RUN(Sys& s) {
    INSTALLHOTKEYS(s);
    Entry next = STARTUP;
    int error = 0;
    for (;;) {
        try {
            if (error) {
                const int code = error;
                error = 0;
                next = STARTUP;
                try {
                    ERRHANDLER(s, code);
                } catch (BasicError&) {
                    // Not even the message box fits: windows that errors left open
                    // filled the store. The restart paints the whole screen anew,
                    // so they go; else the same box would fail again without end.
                    s.store = WindowStore{};
                    ERRHANDLER(s, code);
                }
            }
            next(s);
            return 0;
        } catch (Transfer& t) {
            next = t.target;
        } catch (EndProgram&) {
            FORGETDB(s);
            return 0;
        } catch (BasicError& e) {
            error = e.code;
        } catch (std::bad_alloc&) {
            error = 7;
        } catch (std::length_error&) {
            error = 14;
        } catch (std::out_of_range&) {
            error = 9;
        } catch (std::exception&) {
            // A failure of our own environment that has no number of its own.
            error = 51;
        }
    }
}
