/* The floor of a CSV import into NAME (NAME.IND there, its columns in the order
   of the fields): the CSV read in big blocks and split as RFC 4180 has it, each
   value from UTF-8 to code page 437 by a table, small letters in capitals,
   leading blanks dropped, filled to 40 with blanks, the records written after
   the count in big blocks; then the same three syncs as the program, in its
   order: the data file, the folder, and the definition after its new count.
   import_floor NAME FILE.csv */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "cp437_utf8.h"

#define RECORD 560
#define FIELD 40
#define RECS 1872                        /* records a write: about 1 MiB */
#define INBUF (1 << 20)

static short from[0x10000];              /* code point -> CP437, -1 none */

static void fail(const char *what) { perror(what); exit(1); }

static void put_all(int fd, const void *p, size_t n, off_t at) {
    for (size_t done = 0; done < n;) {
        const ssize_t w = pwrite(fd, (const char *)p + done, n - done, at + (off_t)done);
        if (w <= 0) fail("import_floor: write");
        done += (size_t)w;
    }
}

/* One value (q: quoted, "" inside) of UTF-8 bytes s..e into a 40-byte slot. */
static void store(const unsigned char *s, const unsigned char *e, int q, unsigned char *slot) {
    int n = 0;
    while (s < e && n < FIELD) {
        unsigned c = *s++;
        if (c >= 0x80) {
            if (c < 0xE0) c = (c & 0x1F) << 6 | (s[0] & 0x3F), s += 1;
            else c = (c & 0x0F) << 12 | (s[0] & 0x3F) << 6 | (s[1] & 0x3F), s += 2;
            c = (unsigned)from[c];
            if (c == 0xA4) c = 0xA5;        /* ñ and ç as Caps Lock gives them */
            else if (c == 0x87) c = 0x80;
        } else if (c == '"' && q) {
            ++s;
        } else if (c >= 'a' && c <= 'z') {
            c -= 'a' - 'A';
        }
        if (c == ' ' && n == 0) continue;
        slot[n++] = (unsigned char)c;
    }
}

int main(int argc, char **argv) {
    if (argc < 3) return 2;
    memset(from, -1, sizeof from);
    for (int b = 255; b >= 0; --b) {
        const unsigned char *u = (const unsigned char *)cp437_utf8[b];
        unsigned c = u[0] < 0x80 ? u[0] : u[0] < 0xE0 ? (u[0] & 0x1Fu) << 6 | (u[1] & 0x3F)
                                                      : (u[0] & 0x0Fu) << 12 | (u[1] & 0x3F) << 6 | (u[2] & 0x3F);
        from[c] = (short)b;
    }
    char ind_name[64], bdd_name[64];
    snprintf(ind_name, sizeof ind_name, "%s.IND", argv[1]);
    snprintf(bdd_name, sizeof bdd_name, "%s.BDD", argv[1]);
    const int ind = open(ind_name, O_RDWR), csv = open(argv[2], O_RDONLY);
    const int bdd = open(bdd_name, O_RDWR | O_CREAT, 0666), dir = open(".", O_RDONLY | O_DIRECTORY);
    if (ind < 0 || csv < 0 || bdd < 0 || dir < 0) fail("import_floor");
    float count;
    if (pread(ind, &count, 4, 256) != 4) fail("import_floor: definition");
    const long before = (long)count;
    long added = 0;

    unsigned char *recs = malloc(RECORD * RECS), *in = malloc(INBUF + 1);
    if (!recs || !in) fail("import_floor");
    int held = 0, header = 1;
    size_t have = 0;
    for (;;) {
        const ssize_t r = read(csv, in + have, INBUF - have);
        if (r < 0) fail("import_floor: read");
        have += (size_t)r;
        if (r == 0 && have > 0 && in[have - 1] != '\n') in[have++] = '\n';
        const unsigned char *p = in, *end = in + have;
        const unsigned char *last = end;
        while (last > in && last[-1] != '\n') --last;
        while (p < last) {
            const unsigned char *line = p, *eol = memchr(p, '\n', (size_t)(last - p));
            p = eol + 1;
            if (eol > line && eol[-1] == '\r') --eol;
            if (eol == line) continue;
            if (header) { header = 0; continue; }
            unsigned char *rec = recs + (size_t)held * RECORD;
            memset(rec, ' ', RECORD);
            int k = 0;
            for (const unsigned char *s = line; s <= eol; ++k) {
                const unsigned char *e;
                if (*s == '"') {
                    e = ++s;
                    while (!(e[0] == '"' && e[1] != '"')) e += e[0] == '"' ? 2 : 1;
                    store(s, e, 1, rec + k * FIELD);
                    s = e + 2;
                } else {
                    e = memchr(s, ',', (size_t)(eol - s));
                    if (!e) e = eol;
                    store(s, e, 0, rec + k * FIELD);
                    s = e + 1;
                }
            }
            if (++held == RECS) {
                put_all(bdd, recs, (size_t)held * RECORD, (off_t)(before + added) * RECORD);
                added += held, held = 0;
            }
        }
        have = (size_t)(end - last);
        memmove(in, last, have);
        if (r == 0) break;
    }
    if (held) put_all(bdd, recs, (size_t)held * RECORD, (off_t)(before + added) * RECORD), added += held;
    if (fdatasync(bdd) || fsync(dir)) fail("import_floor: sync");
    count = (float)(before + added);
    put_all(ind, &count, 4, 256);
    if (fdatasync(ind)) fail("import_floor: sync");
    printf("%ld records added\n", added);
    return 0;
}
