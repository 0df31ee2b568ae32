/* The floor of a CSV export: NAME.IND's field names and count, then NAME.BDD read
   in big blocks, each field's trailing fill (blanks, zero bytes) cut, code page
   437 to UTF-8 by a 256-entry table, quoted as RFC 4180 wants (and as the program
   does: a comma, a quote or a line break, a leading blank, or the only field of
   its row empty), into one big buffer written in big pieces to standard output.
   export_floor NAME.IND NAME.BDD >OUT */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "cp437_utf8.h"

#define RECORD 560
#define FIELD 40
#define BLOCK (RECORD * 1872)            /* about 1 MiB of records */
#define OUTBUF (4 << 20)

static unsigned char utf8[256][4], len[256];
static unsigned char quoted[256];        /* a byte that makes its value quoted */
static char *out;
static size_t used;

static void flush(void) {
    for (size_t at = 0; at < used;) {
        const ssize_t w = write(1, out + at, used - at);
        if (w <= 0) { perror("export_floor"); exit(1); }
        at += (size_t)w;
    }
    used = 0;
}

static void value(const unsigned char *v, size_t n, int alone) {
    while (n > 0 && (v[n - 1] == ' ' || v[n - 1] == 0)) --n;
    int q = n == 0 ? alone : (len[v[0]] == 1 && utf8[v[0]][0] == ' ');
    for (size_t i = 0; i < n && !q; ++i) q = quoted[v[i]];
    char *o = out + used;
    if (q) *o++ = '"';
    for (size_t i = 0; i < n; ++i) {
        const unsigned char b = v[i];
        memcpy(o, utf8[b], 4);
        o += len[b];
        if (b == '"') *o++ = '"';
    }
    if (q) *o++ = '"';
    used = (size_t)(o - out);
}

static float single_at(const unsigned char *ind, size_t at) {
    float f;
    memcpy(&f, ind + at, 4);
    return f;
}

int main(int argc, char **argv) {
    if (argc < 3) return 2;
    for (int b = 0; b < 256; ++b) {
        len[b] = (unsigned char)strlen(cp437_utf8[b]);
        memcpy(utf8[b], cp437_utf8[b], len[b]);
    }
    quoted[','] = quoted['"'] = quoted['\r'] = quoted['\n'] = 1;
    out = malloc(OUTBUF);
    unsigned char ind[4096], *blk = malloc(BLOCK);
    const int fi = open(argv[1], O_RDONLY), fd = open(argv[2], O_RDONLY);
    if (fi < 0 || fd < 0 || !out || !blk) { perror("export_floor"); return 1; }
    const ssize_t il = read(fi, ind, sizeof ind);
    if (il < 512) return 1;
    const int fields = (int)single_at(ind, 128);
    const long records = (long)single_at(ind, 256);
    for (int k = 0; k < fields; ++k) {
        const unsigned char *s = ind + 512 + 128 * k;
        if (k) out[used++] = ',';
        value(s + 2, (size_t)(s[0] | s[1] << 8), fields == 1);
    }
    out[used++] = '\n';
    for (long r = 0; r < records;) {
        long want = records - r < BLOCK / RECORD ? records - r : BLOCK / RECORD;
        size_t got = 0;
        while (got < (size_t)want * RECORD) {
            const ssize_t n = read(fd, blk + got, (size_t)want * RECORD - got);
            if (n <= 0) { fprintf(stderr, "export_floor: short data file\n"); return 1; }
            got += (size_t)n;
        }
        for (long i = 0; i < want; ++i) {
            const unsigned char *rec = blk + i * RECORD;
            for (int k = 0; k < fields; ++k) {
                if (k) out[used++] = ',';
                value(rec + k * FIELD, FIELD, fields == 1);
            }
            out[used++] = '\n';
            if (used > OUTBUF - RECORD * 8) flush();
        }
        r += want;
    }
    flush();
    return 0;
}
