/* GENTE with 14 fields and N records, for the bench scripts: DIR/GENTE.IND and
   DIR/GENTE.BDD, no password, the same bytes on every run.
     make_db14 DIR N dense|real
   dense: every field filled with 12 to 40 letters and digits, no blank inside the
          slot but the fill after the value;
   real:  Spanish names, addresses and notes in code page 437 (accents, enes),
          values of varied length, some fields blank, about 1% of the values with
          a comma or a quote.
   In both, field 1 of every 100th record holds PEREZ and no other record's does. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define FIELDS 14
#define FIELDLEN 40
#define SLOT 560

static uint64_t seed = 88172645463325252ull;
static unsigned rnd(unsigned n) {
    seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
    return (unsigned)((seed >> 11) % n);
}
static const char *pick(const char *const *list, size_t n) { return list[rnd((unsigned)n)]; }
#define PICK(a) pick(a, sizeof a / sizeof *a)

/* Code page 437: \xa0 a', \x82 e', \xa1 i', \xa2 o', \xa3 u', \xa4 n~, \xa5 N~, \x90 E', \x81 u:,
   \xa6 a and \xa7 o as ordinals */
static const char *const first[] = {
    "JOS\x90", "MAR\xa1" "A", "JUAN", "ANA", "LUIS", "CARMEN", "JES\xa3S", "LUC\xa1" "A", "\xa5O\xa5O",
    "Mar\xa1" "a Jos\x82", "Andr\x82s", "In\x82s", "Ra\xa3l", "Sof\xa1" "a", "\xa0ngel", "Roc\xa1o",
    "FRANCISCO JAVIER", "MAR\xa1" "A DEL CARMEN", "Bego\xa4" "a", "Iv\xa0n", "Nuria", "Pilar"};
static const char *const last[] = {
    "GARC\xa1" "A", "FERN\xa0NDEZ", "L\xa2PEZ", "MART\xa1NEZ", "S\xa0NCHEZ", "G\xa2MEZ", "MU\xa5OZ",
    "Rodr\xa1guez", "Jim\x82nez", "Ib\xa0\xa4" "ez", "Due\xa4" "as", "Ag\x81" "ero", "Casta\xa4o",
    "DE LA FUENTE", "ORTU\xa5O", "Pe\xa4" "a", "V\xa0zquez", "Su\xa0rez"};
static const char *const street[] = {
    "Calle Mayor", "Avda. de la Constituci\xa2n", "Plaza de Espa\xa4" "a", "C/ Alcal\xa0",
    "Paseo de Gracia", "R\xa3" "a do Vilar", "Camino Real", "Ronda de Segovia", "Gran V\xa1" "a"};
static const char *const city[] = {
    "MADRID", "BARCELONA", "SEVILLA", "M\xa0laga", "C\xa2rdoba", "LE\xa2N", "Logro\xa4o",
    "A CORU\xa5" "A", "San Sebasti\xa0n", "Alcal\xa0 de Henares", "Zaragoza", "C\xa0" "ceres"};
static const char *const province[] = {
    "Madrid", "Barcelona", "Sevilla", "M\xa0laga", "C\xa2rdoba", "Le\xa2n", "La Rioja",
    "A Coru\xa4" "a", "Guip\xa3zcoa", "Zaragoza", "C\xa0" "ceres", "Ja\x82n", "\xa0vila"};
static const char *const job[] = {
    "Profesora", "Ingeniero de caminos", "M\x82" "dico", "Electricista", "Abogada", "Fontanero",
    "Dise\xa4" "adora gr\xa0" "fica", "Jubilado", "Estudiante", "Enfermera", "Panadero"};
static const char *const company[] = {
    "Construcciones P\x82rez e Hijos", "Talleres Mec\xa0nicos del Norte", "Farmacia Ib\xa0\xa4" "ez",
    "Ayuntamiento", "Caf\x82 \"El Rinc\xa2n\"", "Hermanos Nu\xa4" "ez, S.L.", "Librer\xa1" "a Cervantes"};
static const char *const note[] = {
    "Llamar despu\x82s de las 18 h", "Cumplea\xa4os en mayo", "Debe 2.000 ptas, pagar\xa0 en junio",
    "Cliente desde 1987", "Prefiere correo", "Vecino del 3\xa6 B", "Alergia a la penicilina",
    "Regalo: libro de cocina, flores", "Ojo: dice \"no molestar\""};

static const char *const names_real[FIELDS] = {
    "NOMBRE", "APELLIDOS", "CALLE", "NUMERO", "CIUDAD", "PROVINCIA", "CODIGO POSTAL",
    "TELEFONO", "MOVIL", "CORREO", "PROFESION", "EMPRESA", "NACIMIENTO", "NOTAS"};
static const char *const names_dense[FIELDS] = {
    "CAMPO 1", "CAMPO 2", "CAMPO 3", "CAMPO 4", "CAMPO 5", "CAMPO 6", "CAMPO 7",
    "CAMPO 8", "CAMPO 9", "CAMPO 10", "CAMPO 11", "CAMPO 12", "CAMPO 13", "CAMPO 14"};

/* value into a 40-byte field, blank-filled (cut at 40) */
static void put(char *field, const char *value) {
    size_t n = strlen(value);
    if (n > FIELDLEN) n = FIELDLEN;
    memset(field, ' ', FIELDLEN);
    memcpy(field, value, n);
}

static void real_record(char *rec, long i) {
    char v[128];
    const int perez = i % 100 == 0;
    if (perez) snprintf(v, sizeof v, "%s PEREZ", PICK(first));
    else snprintf(v, sizeof v, "%s", PICK(first));
    put(rec, v);
    snprintf(v, sizeof v, "%s %s", PICK(last), PICK(last));
    put(rec + 1 * FIELDLEN, v);
    put(rec + 2 * FIELDLEN, PICK(street));
    snprintf(v, sizeof v, "%u, %u\xa7", 1 + rnd(200), 1 + rnd(9));
    put(rec + 3 * FIELDLEN, rnd(10) ? v : "");
    put(rec + 4 * FIELDLEN, PICK(city));
    put(rec + 5 * FIELDLEN, PICK(province));
    snprintf(v, sizeof v, "%05u", 1000 + rnd(51000));
    put(rec + 6 * FIELDLEN, v);
    snprintf(v, sizeof v, "9%02u %03u %03u", rnd(100), rnd(1000), rnd(1000));
    put(rec + 7 * FIELDLEN, rnd(5) ? v : "");
    snprintf(v, sizeof v, "6%02u %03u %03u", rnd(100), rnd(1000), rnd(1000));
    put(rec + 8 * FIELDLEN, rnd(3) ? v : "");
    snprintf(v, sizeof v, "usuario%u@correo.es", rnd(100000));
    put(rec + 9 * FIELDLEN, rnd(2) ? v : "");
    put(rec + 10 * FIELDLEN, PICK(job));
    put(rec + 11 * FIELDLEN, rnd(5) < 3 ? PICK(company) : "");
    snprintf(v, sizeof v, "%02u/%02u/%04u", 1 + rnd(28), 1 + rnd(12), 1930 + rnd(80));
    put(rec + 12 * FIELDLEN, v);
    put(rec + 13 * FIELDLEN, rnd(10) < 3 ? PICK(note) : "");
    memset(rec + FIELDS * FIELDLEN, ' ', SLOT - FIELDS * FIELDLEN);
}

static void dense_record(char *rec, long i) {
    static const char letters[] = "ABCDEFGHJKLMNOQRSTUVWXYZ0123456789";   /* no P, no I: no PEREZ, no NADIE */
    for (int k = 0; k < FIELDS; ++k) {
        char *f = rec + k * FIELDLEN;
        const unsigned n = 12 + rnd(FIELDLEN - 12 + 1);
        memset(f, ' ', FIELDLEN);
        for (unsigned j = 0; j < n; ++j) f[j] = letters[rnd(sizeof letters - 1)];
        if (k == 0 && i % 100 == 0) memcpy(f + rnd(n - 5 + 1), "PEREZ", 5);
    }
    memset(rec + FIELDS * FIELDLEN, ' ', SLOT - FIELDS * FIELDLEN);
}

static void slot(FILE *f, const void *bytes, size_t n, int last) {
    char s[128] = {0};
    memcpy(s, bytes, n);
    fwrite(s, 1, last ? n : sizeof s, f);
}

static void text_slot(FILE *f, const char *text, int last) {
    char s[128];
    const size_t n = strlen(text);
    s[0] = (char)n, s[1] = 0;
    memcpy(s + 2, text, n);
    slot(f, s, n + 2, last);
}

int main(int argc, char **argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: make_db14 DIR N dense|real\n");
        return 2;
    }
    const long n = atol(argv[2]);
    const int dense = strcmp(argv[3], "dense") == 0;
    if (!dense && strcmp(argv[3], "real") != 0) return 2;
    char path[4096];
    snprintf(path, sizeof path, "%s/GENTE.IND", argv[1]);
    FILE *ind = fopen(path, "wb");
    if (!ind) return 1;
    const float fields = FIELDS, count = (float)n;   /* little-endian singles */
    text_slot(ind, "NO_HAY", 0);
    slot(ind, &fields, sizeof fields, 0);
    slot(ind, &count, sizeof count, 0);
    text_slot(ind, "", 0);
    for (int k = 0; k < FIELDS; ++k) text_slot(ind, (dense ? names_dense : names_real)[k], k == FIELDS - 1);
    if (fclose(ind) != 0) return 1;

    snprintf(path, sizeof path, "%s/GENTE.BDD", argv[1]);
    FILE *bdd = fopen(path, "wb");
    if (!bdd) return 1;
    enum { PER = 1024 };
    static char block[PER * SLOT];
    for (long i = 1; i <= n;) {
        int k = 0;
        for (; k < PER && i <= n; ++k, ++i) (dense ? dense_record : real_record)(block + (size_t)k * SLOT, i);
        if (fwrite(block, SLOT, (size_t)k, bdd) != (size_t)k) return 1;
    }
    return fclose(bdd) != 0;
}
