/* The floor of deleting record 1: records 2..COUNT of BDD move down one slot, in
   blocks of 58 slots of 560 bytes, each block read before the one below it is
   written.
   bare_delete BDD IND COUNT same   the program's writes and flushes: the move,
                                    fdatasync, the new count into slot 3 of IND,
                                    fdatasync
   bare_delete BDD IND COUNT shift  the move and one fdatasync */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { SLOT = 560, PER = 58, BLOCK = SLOT * PER };

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static long get(int fd, char *buf, long slot, long count) {
    long n = count - slot + 1;
    if (n > PER) n = PER;
    if (n <= 0) return 0;
    return pread(fd, buf, n * SLOT, (slot - 1) * SLOT) == n * SLOT ? n : -1;
}

int main(int argc, char **argv) {
    if (argc < 5) return 2;
    const long count = atol(argv[3]);
    const int same = strcmp(argv[4], "same") == 0;
    static char cur[BLOCK + SLOT], next[BLOCK];
    const double t0 = now_ms();
    int fd = open(argv[1], O_RDWR);
    if (fd < 0) return 1;
    /* The block that starts at slot s gets slots s+1 .. s+PER. */
    long n = get(fd, cur, 1, count);
    for (long s = 1; s < count; s += PER) {
        long m = get(fd, next, s + PER, count);
        if (n < 0 || m < 0) return 1;
        memmove(cur, cur + SLOT, (n - 1) * SLOT);
        long out = n - 1;
        if (m > 0) memcpy(cur + (n - 1) * SLOT, next, SLOT), ++out;
        if (pwrite(fd, cur, out * SLOT, (s - 1) * SLOT) != out * SLOT) return 1;
        memcpy(cur, next, m * SLOT);
        n = m;
    }
    if (fdatasync(fd) != 0) return 1;
    close(fd);
    if (same) {
        int ind = open(argv[2], O_RDWR);
        float c = (float)(count - 1);
        if (ind < 0 || pwrite(ind, &c, 4, 256) != 4 || fdatasync(ind) != 0) return 1;
        close(ind);
    }
    printf("delete_ms %.2f\n", now_ms() - t0);
    return 0;
}
