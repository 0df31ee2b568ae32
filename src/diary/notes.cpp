#include "diary/notes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "dialogs/getfield.h"
#include "platform/attr.h"
#include "platform/basic_error.h"
#include "platform/bytes.h"
#include "platform/cp437.h"
#include "platform/held_lock.h"
#include "platform/keyboard.h"
#include "screen/video.h"
#include "screen/winstore.h"
#include "state/sys.h"

namespace {
const std::string NOTEFILE = "INDICE.VLX";
constexpr int RECLEN = 40;
constexpr size_t MAXTEXT = RECLEN - 2;
// Another program's note read or written meanwhile would mix with this one, so
// the file is locked for each. A note takes milliseconds; the wait is bounded for
// a program stopped in the middle of one, which is then a sharing violation (70).
constexpr int NOTEWAIT_MS = 5000;
constexpr int SHARING_VIOLATION = 70;
}  // namespace

long NOTEREC(int month, int day, int year) {
    return month * 1000L + day * 10L + std::abs(year % 10);
}

std::string READNOTE(Sys& s, long rec) {
    DosFiles& f = s.pc.files;
    if (!f.exists(NOTEFILE)) return "";
    const HeldLock lock(f, NOTEFILE, NOTEWAIT_MS);
    if (!lock) RAISE(SHARING_VIOLATION);
    // Our own file number: files that a form's operation holds open stay open.
    const int no = f.open(NOTEFILE, RECLEN);
    const std::string bytes = f.get(no, rec, RECLEN);
    f.close(no);
    // A damaged length word never reads past the record.
    const size_t n = std::min<size_t>(le16(bytes), MAXTEXT);
    return bytes.substr(2, n);
}

void WRITENOTE(Sys& s, long rec, const std::string& text) {
    DosFiles& f = s.pc.files;
    const std::string note = text.substr(0, MAXTEXT);
    const int no = f.open(NOTEFILE, RECLEN);
    const HeldLock lock(f, NOTEFILE, NOTEWAIT_MS);
    if (!lock) RAISE(SHARING_VIOLATION);
    // The whole record goes back: the file always ends on a record boundary, and
    // what follows a shorter note stays as it was.
    std::string bytes = f.get(no, rec, RECLEN);
    bytes.replace(0, 2 + note.size(), le16_bytes(static_cast<unsigned>(note.size())) + note);
    f.put(no, rec, bytes);
    f.flush(no);
    f.close(no);
}

void NOTEDIALOG(Sys& s, int month, int day, int year) {
    const long rec = NOTEREC(month, day, year);
    const bool have = s.pc.files.exists(NOTEFILE);
    std::string note = have ? READNOTE(s, rec) : "";
    WINSAVE(s.pc, s.store, Rect{9, 10, 13, 64}, have ? 23 : 43, Frame::BLOCK, 1);
    VBOX(s.pc, Rect{10, 11, 12, 63}, "", Frame::SINGLE, 1, 12, 12);
    s.pc.screen.color(12, 12);
    VPRINTA(s.pc, T("MENSAJE : [") + std::string(40, ' ') + "]", 11, 11, Attr::of(12, 4).byte);

    // A record holds 38 characters, so the field offers no more.
    FieldStyle style;
    style.bgDone = 12;
    style.curOvr = 1;
    style.mouse = style.beep = 0;
    std::string result, exitKey;
    GETFIELD(s, 11, 22, MAXTEXT, "X", style, note, result, exitKey);

    // The calendar is back before the write, so a failing disk is reported over it.
    WINREST(s.pc, s.store);
    s.pc.screen.color(15, 1);
    if (exitKey != key::ESC) WRITENOTE(s, rec, result);
}
