#pragma once
// DOS files in one directory (the current one for the program, a temporary one in
// tests): random files of fixed slot size, the existence test, the directory search,
// and whole text files. Names behave as on DOS: case-insensitive, 8.3, created in
// capitals; a name that is no plain DOS name is error 64 and never reaches a path
// outside the directory, nor does a symbolic link that leads out of it (75, as
// any file that cannot be used). A directory that cannot be read is an error, never a
// missing file. Failures raise BasicError with the program's numbers (53 not found,
// 61 disk full, 67 too many files, 70 permission denied, 57 I/O, ...).
//
// The folder is held open between calls and opened again whenever its names are
// read, and whenever one of its entries cannot be used: then a folder that can no
// longer be opened is the error, as if every call opened it afresh. Likewise a
// file closed with nothing left unflushed keeps its descriptor for the next open
// of its name, which takes it only while the name still leads to that file, with
// the same owner and permissions: otherwise the file is opened afresh.
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/os_calls.h"

namespace folder {
class Handle;
}

class DosFiles {
public:
    // calls: the system calls and clock it uses, the real ones unless a test's layer.
    explicit DosFiles(std::string dir = ".", os::Calls calls = {});
    ~DosFiles();
    DosFiles(const DosFiles&) = delete;
    DosFiles& operator=(const DosFiles&) = delete;

    const std::string& dir() const { return dir_; }

    // OPEN name FOR RANDOM LEN = reclen: opens for reading and writing, creating
    // the file when it does not exist. Returns the file number. A file that cannot
    // be written (read-only media, permissions, an immutable file) opens for
    // reading, and one that cannot be made there reads as empty: the refusal
    // (error 70) comes with the first put, so that everything that only reads works.
    int open(const std::string& name, int reclen);
    // The same for a file that must be there: -1, and nothing made, when exists()
    // would say there is none; an operation only when there is one.
    int open_existing(const std::string& name, int reclen);
    // The nbytes bytes at the start of slot k (k >= 1, else error 63); bytes beyond
    // the end of the file read as zero.
    std::string get(int fileno, long slot, int nbytes);
    // The same into out (its size becomes nbytes), for a reader that keeps one
    // buffer: it is read into without being cleared first. Returns how many of the
    // bytes came from the file (the rest lie beyond its end).
    size_t get_into(int fileno, long slot, int nbytes, std::string& out);
    // Writes exactly these bytes at the start of slot k; a short write is an error.
    void put(int fileno, long slot, std::string_view bytes);
    // The same for whole slots from slot k on, as many as the bytes fill (a
    // multiple of the slot size), in one write: large runs cost few system calls.
    void put_run(int fileno, long slot, std::string_view bytes);
    // Cuts the file back to its first `slots` slots (ftruncate).
    void cut(int fileno, long slots);
    // Puts what was written on the device (fdatasync), so a power cut keeps it.
    void flush(int fileno);
    long length(int fileno);
    // 0 when the file takes writes; else the error its first put will raise (70:
    // read-only media, permissions, an immutable file), for a change of several
    // files that must not begin when it cannot end.
    int write_refusal(int fileno);
    void close(int fileno);
    void close_all();
    int open_count() const { return static_cast<int>(open_.size()); }

    // FEXIST: a regular file that opens read-only.
    bool exists(const std::string& name);
    // FFIRST/FNEXT over a DOS wildcard pattern ("*.IND"), names in sorted order.
    // 0 = a file was found, 2 = no file, 3 = path not found (a path in the
    // pattern), 18 = no more files, -1 = empty pattern. A directory that cannot be
    // read raises its error.
    int find_first(const std::string& pattern, int attributes);
    int find_next();
    // The 43-byte search record as DOS fills it (name at offset 30, NUL-ended).
    const std::string& search_record() const { return dta_; }
    std::string found_name() const;

    // The whole contents of a file (CP437 bytes), nullopt when it does not exist.
    std::optional<std::string> read_all(const std::string& name);
    // Removes a file; missing is no error.
    void remove(const std::string& name);
    // The DOS names of every entry of the folder that matches a DOS wildcard
    // pattern, whatever it is (file, directory, link), sorted; one scan.
    std::vector<std::string> entries_like(const std::string& pattern);
    // The same, only the regular files (a link followed inside the folder), as
    // FFIRST/FNEXT give them: one scan, and a look only at links and entries of a
    // kind the scan does not tell.
    std::vector<std::string> files_like(const std::string& pattern);
    // For a listing: the first nbytes of a regular file, read at once under a
    // reader's lock held for the moment of the read where it can be had (a file
    // that a program holds for its writes is read as it stands). nullopt when there
    // is no such file; 75 when the name is there but no regular file of the folder.
    std::optional<std::string> peek(const std::string& name, size_t nbytes);
    // The length of a regular file, in one look; nullopt when there is none, 75
    // when the name is there but no regular file of the folder.
    std::optional<long> size_of(const std::string& name);
    // The permission bits of an open file, and new ones for it (fchmod).
    unsigned mode(int fileno);
    void set_mode(int fileno, unsigned mode);
    // Whether the open made the file (and its name is not yet on the device).
    bool created(int fileno) { return file_(fileno).created; }

    // --- Copies between files (dosfiles_copy.cpp) ---
    // n bytes of file from, at byte from_at, written into file to at byte to_at
    // by the kernel, and sent on their way to the device as they go (a flush then
    // waits for less). An operation, as a put is. Returns how many were copied:
    // fewer only when from ends first.
    uint64_t copy(int from, uint64_t from_at, int to, uint64_t to_at, uint64_t n);
    // Whether the open file is the one entry of a regular file: no symbolic link
    // led to it and it has no other name, so putting another in its place
    // (replace) changes nothing but what that entry holds.
    bool sole_name(int fileno);
    // File to made to look like file from to whoever looks at the folder: its owner,
    // group and permission bits. False when the owner or group cannot be given
    // (then only the permissions were).
    bool take_owner(int from, int to);

    // The file operations, each begun with its step in the calls (os::Op), where a
    // test's layer counts and fails them: open (and open_existing once there is a
    // file), get, put, put_run, cut, copy, flush, length, peek, size_of, remove, claim, replace,
    // rename_new and sync_folder. A scan of the folder is a step of its own.

    // The program's error number for an errno value.
    static int error_number(int err);

    // --- Locks between programs that share the folder ---
    // An exclusive lock on an existing file (53 when there is none), held on a
    // descriptor of its own that close_all leaves alone, until unlock or the end
    // of the program however it ends (the kernel drops it). While another program
    // holds it, tries again for up to wait_ms and then answers false. The lock
    // belongs to the file, not the name: a file this program holds already is
    // simply held, also when it was locked under another name and renamed to this
    // one; one that has been replaced under its name since is locked afresh.
    // held_before, when given, tells whether the program held it already.
    // Readers share: a shared lock (shared true, on a read-only descriptor) stands
    // beside other shared ones and keeps out only the exclusive one. A file that
    // cannot be opened for writing is locked with what it allows, a shared lock;
    // its writes are refused when they come (error 70). An exclusive lock asked
    // for a file held shared is taken afresh.
    bool lock(const std::string& name, int wait_ms = 0, bool* held_before = nullptr, bool shared = false);
    // A name taken by this program alone: the file of that name (made when there is
    // none, emptied when there is: a leftover of a program that ended) locked as
    // lock() locks, an operation. False, and nothing made or changed that another
    // program has, when another program holds it; a file this program holds
    // already stays as it is. Only the holder may remove it (then unlock it).
    bool claim(const std::string& name);
    // Whether this program holds the lock of the file now under that name.
    bool holds(const std::string& name);
    void unlock(const std::string& name);
    void unlock_all();
    int lock_count() const { return static_cast<int>(locks_.size()); }
    // --- Changes that happen whole or not at all ---
    // Puts file from in the place of file to (any entry of that name, in any case),
    // in one step, and the folder on the device: a crash leaves the one or the other.
    void replace(const std::string& from, const std::string& to);
    // The same when nothing has the name to (in any case): false, and nothing
    // changed, when something has. Any entry from may be moved: file, link or folder.
    bool rename_new(const std::string& from, const std::string& to);
    // Puts the folder's entries on the device: names created, replaced or removed
    // stay so after a power cut.
    void sync_folder();

private:
    struct Open {
        int fd;
        int reclen;
        std::string entry;
        bool created = false;   // its name is not yet known to be on the disk
        bool dirty = false;     // written since the last flush
        struct stat st {};      // the file as the open found it
        off_t size_seen = 0;    // its length then, or the end of a later write beyond it
        int opened_at = 0;      // the operations begun once it was open
        int readonly = 0;       // not 0: the errno that refused writing (fd -1: no file there)
    };
    // A file closed after reading, or after its writes were flushed, keeps its
    // descriptor for the next open of the same entry, which checks with one look
    // at the folder that the entry is still that file. An added record opened its
    // two files four times, each open three system calls.
    struct Kept {
        int fd;
        std::string entry;
        struct stat st;
    };
    static constexpr size_t KEPT = 4;
    std::vector<Kept> kept_;   // the oldest first
    // The kept descriptor of the entry when the entry is still its file (seen is
    // what the folder says of it now), else -1 and the descriptor closed.
    int take_kept_(const std::string& entry, struct stat& seen);
    // Closes a file, or keeps its descriptor.
    void let_go_(Open& f);
    // Closes the kept descriptors (of that entry only, when given).
    void drop_kept_(const std::string* entry = nullptr);
    int add_open_(int fd, int reclen, const std::string& entry, bool created, const struct stat& st,
                  int readonly = 0);
    // Begins a file operation: its step in the calls, and the error a layer gives it.
    void op_(os::Op kind, bool tearable = false);
    // The folder as held, opened when it is not.
    const folder::Handle& folder_now_();
    // After an entry could not be used: the folder opened again, its error raised
    // when that fails (errno is kept for the caller otherwise).
    void folder_failed_();
    // The names the directory holds (and their types), from the folder opened
    // afresh; raises when it cannot be opened or read.
    std::vector<std::string> scan_(std::vector<unsigned char>* types = nullptr);
    // The DOS names matching a pattern, sorted, once each; files_only: the regular
    // files alone.
    std::vector<std::string> names_like_(const std::string& pattern, bool files_only);
    // The entry of a plain DOS name: the one that matches it in any case, or
    // (must_exist false) a new one in capitals; "" when it must exist and does not.
    // The names of the folder are kept from the last scan and scanned afresh when
    // a name is not among them (another program may have made it) or fresh is
    // set; entry_cached_ tells whether the answer came from the kept names, so
    // that a caller whose entry has gone (ENOENT) asks again once with fresh set.
    std::string entry_for_(const std::string& name, bool must_exist, bool fresh = false);
    // f tried on the entry of name; when it fails with ENOENT on an entry that came
    // from the kept names, once more on the entry a fresh scan finds. entry is what
    // f was last tried on, "" (f not tried, -1) when the name must exist and does not.
    int on_entry_(const std::string& name, bool must_exist, std::string& entry,
                  const std::function<int(const std::string&)>& f);
    // The entry opened as a regular file. What it finds is kept: an entry known to
    // be a regular file opens for writing without the detour that a FIFO or a
    // device needs.
    // trust_scan: a name the last scan found as a regular file is opened without a
    // look at what it is now (seen then stays empty).
    int open_entry_(const std::string& entry, int flags, struct stat* seen = nullptr, bool trust_scan = false);
    // The entry for reading and writing: its kept descriptor, or opened afresh;
    // given readonly, a file that cannot be written is opened for reading and
    // *readonly set to the errno that refused writing.
    int open_file_(const std::string& entry, struct stat& seen, int* readonly = nullptr);
    void keep_names_(const std::vector<std::string>& entries,
                     const std::vector<unsigned char>& types);
    Open& file_(int fileno);
    void write_(Open& f, long slot, std::string_view bytes);   // put's write, no checks of size
    void sync_dir_();
    os::Calls os_;
    std::string dir_;
    std::map<int, Open> open_;
    std::vector<std::string> found_;  // names of the current search
    size_t found_pos_ = 0;
    std::string dta_ = std::string(43, '\0');
    int ops_ = 0;                     // begun, for a length asked right after the open

    std::optional<std::string> lock_key_(const std::string& name);
    bool held_(const std::string& name, const std::string& key);
    struct Held {
        int fd;
        bool shared;
        bool forced;   // shared because the file gives no write access
    };
    std::map<std::string, Held> locks_;   // DOS name -> the descriptor holding its lock
    // DOS name -> the folder's entry for it (the first in sorted order), from the
    // last scan; none before the first.
    struct Known {
        std::string entry;
        bool regular = false;   // a regular file when last looked at
    };
    std::optional<std::unordered_map<std::string, Known>> names_;
    bool entry_cached_ = false;
    std::string entry_key_;   // the DOS name of the last entry_for_
    std::unique_ptr<folder::Handle> folder_;
};
