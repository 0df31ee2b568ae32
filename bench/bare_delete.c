/* The floor of deleting record 1: records 2..COUNT of BDD move down one slot, in
   blocks of 58 slots of 560 bytes, each block read before the one below it is
   written.
   bare_delete BDD IND COUNT same   the program's writes and flushes, in the way
                                    the program takes for these records: when the
                                    undo journal would be at least a quarter of
                                    the data file (16 of its blocks packed tell),
                                    the new data file (BDD's name with .$$D) made
                                    by copy_file_range in 8 MiB pieces, each sent
                                    on with sync_file_range, fdatasync, the
                                    folder's fsync; its journal (a 64-byte header
                                    with sums) written beside it as .JNT,
                                    fdatasync, the folder's fsync, renamed .JNL,
                                    the folder's fsync; the new data file renamed
                                    over BDD, the folder's fsync; the count as
                                    below. Else the undo journal (.JNL: the
                                    blocks the move overwrites, each 40-byte
                                    field as its length and its bytes without the
                                    trailing blanks, a header with a sum;
                                    fdatasync, the folder's fsync), the move,
                                    fdatasync, then the new count into slot 3 of
                                    IND, fdatasync, the journal removed, the
                                    folder's fsync
   bare_delete BDD IND COUNT shift  the move and one fdatasync */
#define _GNU_SOURCE
#include <fcntl.h>
#include <libgen.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { SLOT = 560, PER = 58, BLOCK = SLOT * PER, FIELD = 40, FIELDS = 14 };

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static long get(int fd, char *buf, long slot, long last) {
    long n = last - slot + 1;
    if (n > PER) n = PER;
    if (n <= 0) return 0;
    return pread(fd, buf, n * SLOT, (slot - 1) * SLOT) == n * SLOT ? n : -1;
}

static void die(const char *what) { perror(what); exit(1); }

static void sync_folder(const char *path) {
    char copy[4096];
    snprintf(copy, sizeof copy, "%s", path);
    int d = open(dirname(copy), O_RDONLY | O_DIRECTORY);
    if (d < 0 || fsync(d) != 0) die("folder");
    close(d);
}

static uint64_t lane[4];
static void sum(const char *p, size_t n) {
    const uint64_t prime = 1099511628211ull;
    size_t i = 0;
    for (; i + 32 <= n; i += 32)
        for (int j = 0; j < 4; ++j) {
            uint64_t w;
            memcpy(&w, p + i + 8 * j, 8);
            lane[j] = (lane[j] ^ w) * prime;
        }
    for (; i < n; ++i) lane[0] = (lane[0] ^ (uint8_t)p[i]) * prime;
}

/* Records 1..count-1, packed, into JNL beside BDD. */
static void journal(int fd, const char *jnl, long count) {
    static char block[BLOCK], out[2 * BLOCK];
    unlink(jnl);
    int jf = open(jnl, O_RDWR | O_CREAT | O_TRUNC, 0666);
    if (jf < 0) die("journal");
    for (int j = 0; j < 4; ++j) lane[j] = 14695981039346656037ull + j;
    size_t used = 0;
    long slot = 2, length = 0;
    for (long s = 1; s < count; s += PER) {
        long n = get(fd, block, s, count - 1);
        if (n < 0) die("read");
        for (long r = 0; r < n; ++r)
            for (int k = 0; k < FIELDS; ++k) {
                const char *f = block + r * SLOT + k * FIELD;
                const char fill = f[FIELD - 1] == 0 ? 0 : ' ';
                const uint64_t fills = fill ? 0x2020202020202020ull : 0;
                int len = FIELD;
                for (uint64_t w; len >= 8; len -= 8) { /* most fields are blank */
                    memcpy(&w, f + len - 8, 8);
                    if (w != fills) break;
                }
                while (len > 0 && f[len - 1] == fill) --len;
                out[used++] = (char)(len | (fill ? 0 : 0x80));
                memcpy(out + used, f, len);
                used += len;
            }
        while (used >= BLOCK) {
            sum(out, BLOCK);
            if (pwrite(jf, out, BLOCK, (off_t)(slot++ - 1) * BLOCK) != BLOCK) die("journal");
            length += BLOCK;
            memmove(out, out + BLOCK, used -= BLOCK);
        }
    }
    sum(out, used);
    if (used && pwrite(jf, out, used, (off_t)(slot - 1) * BLOCK) != (ssize_t)used) die("journal");
    length += used;
    char head[40] = "ZKJNL002";
    uint64_t v[4] = {1, (uint64_t)count, (uint64_t)length, 0};
    memcpy(head + 8, v, 24);
    sum(head, 32);
    v[3] = lane[0] ^ lane[1] ^ lane[2] ^ lane[3];
    memcpy(head + 32, v + 3, 8);
    if (pwrite(jf, head, 40, 0) != 40 || fdatasync(jf) != 0) die("journal");
    close(jf);
    sync_folder(jnl);
}

/* The packed length of the undo journal, from 16 of its blocks. */
static uint64_t estimate(int fd, long count) {
    static char block[BLOCK];
    const long blocks = (count - 2) / PER + 1, step = blocks / 16 > 1 ? blocks / 16 : 1;
    uint64_t packed = 0, records = 0;
    for (long b = 0; b < blocks; b += step) {
        long n = get(fd, block, b * PER + 1, count - 1);
        if (n < 0) die("read");
        for (long r = 0; r < n; ++r, ++records)
            for (int k = 0; k < FIELDS; ++k) {
                const char *f = block + r * SLOT + k * FIELD;
                const char fill = f[FIELD - 1] == 0 ? 0 : ' ';
                int len = FIELD;
                while (len > 0 && f[len - 1] == fill) --len;
                packed += 1 + len;
            }
    }
    return records ? packed * (uint64_t)(count - 1) / records : 0;
}

static uint64_t sum_of(const char *p, size_t n) {
    for (int j = 0; j < 4; ++j) lane[j] = 14695981039346656037ull + j;
    sum(p, n);
    uint64_t h = 14695981039346656037ull;
    for (int j = 0; j < 4; ++j) h = (h ^ lane[j]) * 1099511628211ull;
    return h;
}

static void copy(int in, off_t from, int out, off_t to, off_t n) {
    const off_t piece = 8 << 20;
    while (n > 0) {
        off_t m = n < piece - to % piece ? n : piece - to % piece, start = to, left = m;
        while (left > 0) {
            ssize_t r = copy_file_range(in, &from, out, &to, left, 0);
            if (r <= 0) die("copy_file_range");
            left -= r;
        }
        sync_file_range(out, start, m, SYNC_FILE_RANGE_WRITE);
        n -= m;
    }
}

/* Record 1 deleted by a new data file beside BDD, put in its place behind a journal. */
static void anew(int fd, const char *bdd, const char *ind, const char *jnl, long count) {
    char data[4096], temp[4096], rec[SLOT], def[4096];
    snprintf(data, sizeof data, "%.*s.$$D", (int)(strrchr(bdd, '.') - bdd), bdd);
    snprintf(temp, sizeof temp, "%.*s.JNT", (int)(strrchr(bdd, '.') - bdd), bdd);
    const off_t size = lseek(fd, 0, SEEK_END), end = (off_t)(count - 1) * SLOT;
    int nf = open(data, O_RDWR | O_CREAT | O_TRUNC, 0666);
    if (nf < 0) die("new data");
    copy(fd, SLOT, nf, 0, end);
    copy(fd, end, nf, end, size - end);
    close(fd);
    if (fdatasync(nf) != 0) die("fdatasync");
    sync_folder(data);
    /* The journal: its database's definition and last record, record 1 of the new data. */
    int df = open(ind, O_RDONLY);
    ssize_t dn = df < 0 ? -1 : read(df, def, sizeof def);
    if (dn < 0 || pread(nf, rec, SLOT, 0) != SLOT) die("journal");
    close(df);
    char head[64] = "ZKJNR001";
    uint64_t v[7] = {1, (uint64_t)count, sum_of(rec, SLOT), 0, sum_of(def, (size_t)dn), 0, 0};
    if (pread(nf, rec, SLOT, end) != SLOT) die("journal");
    v[5] = sum_of(rec, SLOT);
    memcpy(head + 8, v, 24);
    memcpy(head + 32, "GENTE   ", 8);
    memcpy(head + 40, v + 4, 16);
    v[6] = sum_of(head, 56);
    memcpy(head + 56, v + 6, 8);
    close(nf);
    int jf = open(temp, O_RDWR | O_CREAT | O_TRUNC, 0666);
    if (jf < 0 || pwrite(jf, head, 64, 0) != 64 || fdatasync(jf) != 0) die("journal");
    close(jf);
    sync_folder(temp);
    if (rename(temp, jnl) != 0) die("journal");
    sync_folder(jnl);
    if (rename(data, bdd) != 0) die("rename");
    sync_folder(bdd);
}

int main(int argc, char **argv) {
    if (argc < 5) return 2;
    const long count = atol(argv[3]);
    const int same = strcmp(argv[4], "same") == 0;
    static char cur[BLOCK], next[BLOCK];
    char jnl[4096];
    snprintf(jnl, sizeof jnl, "%.*s.JNL", (int)(strrchr(argv[1], '.') - argv[1]), argv[1]);
    const double t0 = now_ms();
    int fd = open(argv[1], O_RDWR);
    if (fd < 0) die("data");
    const int whole_anew = same && 4 * estimate(fd, count) >= (uint64_t)lseek(fd, 0, SEEK_END);
    if (whole_anew) anew(fd, argv[1], argv[2], jnl, count);
    else if (same) journal(fd, jnl, count);
    /* The block that starts at slot s gets slots s+1 .. s+PER. */
    long n = whole_anew ? 0 : get(fd, cur, 1, count);
    for (long s = 1; !whole_anew && s < count; s += PER) {
        long m = get(fd, next, s + PER, count);
        if (n < 0 || m < 0) die("read");
        memmove(cur, cur + SLOT, (n - 1) * SLOT);
        long out = n - 1;
        if (m > 0) memcpy(cur + (n - 1) * SLOT, next, SLOT), ++out;
        if (pwrite(fd, cur, out * SLOT, (s - 1) * SLOT) != out * SLOT) die("write");
        memcpy(cur, next, m * SLOT);
        n = m;
    }
    if (!whole_anew) {
        if (fdatasync(fd) != 0) die("fdatasync");
        close(fd);
    }
    if (same) {
        int ind = open(argv[2], O_RDWR);
        float c = (float)(count - 1);
        if (ind < 0 || pwrite(ind, &c, 4, 256) != 4 || fdatasync(ind) != 0) die("count");
        close(ind);
        if (unlink(jnl) != 0) die("journal");
        sync_folder(jnl);
    }
    printf("delete_ms %.2f %s\n", now_ms() - t0, whole_anew ? "anew" : same ? "in-place" : "shift");
    return 0;
}
