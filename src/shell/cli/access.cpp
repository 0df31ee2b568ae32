/*
 * Turns a command's argument into a base name and opens that base under a lock. take checks that
 * the base exists, locks it, opens it, refuses it if a journal was set aside, and asks for the
 * password last, because the key comes with the opened definition. Problems leave as a Failure
 * carrying a message for the user.
 */
#include "shell/cli/access.h"

#include "platform/basic_error.h"
#include "platform/cp437.h"
#include "shell/cli/failure.h"
#include "shell/cli/password.h"
#include "shell/cli/values.h"

namespace cli {

std::string base_of(const std::string& arg) {
    const std::string cp = cp437::from_utf8(arg);
    // The name must survive the trip to the code page and back; otherwise a character the code
    // page lacks could lead to a different base.
    const auto base = cp437::to_utf8(cp) == arg ? Store::base_name(cp) : std::nullopt;
    if (!base) throw Failure{BAD_INPUT, shown(arg) + " no es un nombre de base (hasta 8 caracteres, sin .IND)"};
    return *base;
}

Definition take(Store& st, Io& io, const std::string& base, bool shared) {
    const std::string name = U(base);
    try {
        if (!st.exists(Store::ind(base))) throw Failure{BAD_INPUT, "no hay una base " + name + " en esta carpeta"};
        bool locked = st.lock(base, shared);
        // No writer can start beside the shared lock, so a journal found now is one a
        // crash left; undoing it writes, which wants the exclusive lock.
        if (locked && shared && st.exists(Store::journal(base))) {
            // The shared lock is released before the exclusive one is requested. If that is
            // refused, the command ends with the in-use message below.
            st.unlock(base);
            locked = st.lock(base);
        }
        if (!locked)
            throw Failure{FAILED, name + " esta en uso en otro programa; pruebe de nuevo cuando lo deje"};
        Definition d = st.open(base);
        if (!d.kept.empty()) throw Failure{FAILED, half_done(base, d.kept.front())};
        if (d.has_key()) need_password(io, base, d.key);
        return d;
    } catch (BasicError& e) {
        throw Failure{FAILED, name + ": no se puede abrir: " + cause(e.code)};
    }
}

std::string half_done(const std::string& base, const std::string& kept) {
    return U(base) + ": un borrado pudo quedar a medias y su diario no se puede usar; quedo aparte en " + U(kept) +
           " (borrarlo acepta los datos como estan: un registro puede estar dos veces)";
}

}  // namespace cli
