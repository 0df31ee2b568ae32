/* The floor of a scan: reads FILE from start to end in blocks of BLOCK bytes,
   PASSES times, into one buffer; prints the time of the reads.
   plain_read FILE BLOCK [PASSES] */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char **argv) {
    if (argc < 3) return 2;
    const size_t block = strtoul(argv[2], NULL, 10);
    const int passes = argc > 3 ? atoi(argv[3]) : 1;
    char *buf = malloc(block);
    const double t0 = now_ms();
    int fd = open(argv[1], O_RDONLY);
    if (fd < 0 || !buf) return 1;
    long long total = 0;
    for (int p = 0; p < passes; ++p) {
        off_t off = 0;
        ssize_t r;
        while ((r = pread(fd, buf, block, off)) > 0) off += r, total += r;
        if (r < 0) return 1;
    }
    close(fd);
    printf("read_ms %.2f bytes %lld\n", now_ms() - t0, total);
    return 0;
}
