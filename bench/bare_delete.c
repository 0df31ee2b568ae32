/* The floor of deleting record 1: records 2..COUNT of BDD move down one slot, in
   blocks of 58 slots of 560 bytes, each block read before the one below it is
   written.
   bare_delete BDD IND COUNT same   the program's writes and flushes: the undo
                                    journal (BDD's name with .JNL: the blocks the
                                    move overwrites, each 40-byte field as its
                                    length and its bytes without the trailing
                                    blanks, a header with a sum; fdatasync, the
                                    folder's fsync), the move, fdatasync, the new
                                    count into slot 3 of IND, fdatasync, the
                                    journal removed, the folder's fsync
   bare_delete BDD IND COUNT shift  the move and one fdatasync */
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
    if (same) journal(fd, jnl, count);
    /* The block that starts at slot s gets slots s+1 .. s+PER. */
    long n = get(fd, cur, 1, count);
    for (long s = 1; s < count; s += PER) {
        long m = get(fd, next, s + PER, count);
        if (n < 0 || m < 0) die("read");
        memmove(cur, cur + SLOT, (n - 1) * SLOT);
        long out = n - 1;
        if (m > 0) memcpy(cur + (n - 1) * SLOT, next, SLOT), ++out;
        if (pwrite(fd, cur, out * SLOT, (s - 1) * SLOT) != out * SLOT) die("write");
        memcpy(cur, next, m * SLOT);
        n = m;
    }
    if (fdatasync(fd) != 0) die("fdatasync");
    close(fd);
    if (same) {
        int ind = open(argv[2], O_RDWR);
        float c = (float)(count - 1);
        if (ind < 0 || pwrite(ind, &c, 4, 256) != 4 || fdatasync(ind) != 0) die("count");
        close(ind);
        if (unlink(jnl) != 0) die("journal");
        sync_folder(jnl);
    }
    printf("delete_ms %.2f\n", now_ms() - t0);
    return 0;
}
