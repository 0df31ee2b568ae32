/* A CSV of N made-up Spanish address-book records in UTF-8, as a spreadsheet
   would hand it to an import: 14 fields (or 3: name, surnames, notes), mixed
   case, accents of code page 437 (á é í ó ú ñ Ñ ü), values of varied length up
   to 40 characters, some blank, and about 1% of values holding a comma or a
   double quote. The same N always gives the same file.
   cli_csv N [FIELDS] >FILE */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Single state behind every random choice, so one more or one fewer call to rnd changes all the
   values after it. It must start nonzero, because shifts and xors of zero give zero for ever. */
static unsigned long long seed = 88172645463325252ULL;
/* One xorshift step, then a number from 0 to n - 1 taken from the state without its low 11 bits. n
   must not be 0, as it is the divisor. */
static unsigned rnd(unsigned n) {
    seed ^= seed << 13; seed ^= seed >> 7; seed ^= seed << 17;
    return (unsigned)((seed >> 11) % n);
}
/* a has to be a real array in scope: sizeof on a pointer would give a wrong count. Each use draws
   one number. */
#define PICK(a) a[rnd(sizeof a / sizeof a[0])]

static const char *nombres[] = {"José", "María", "Juan", "Ana", "Luis", "Lucía", "Jesús", "Begoña", "Andrés",
    "Inés", "Ramón", "Sofía", "Iñigo", "Raúl", "Mónica", "Adrián", "Verónica", "Carmen", "Francisco", "Pilar",
    "Oscar", "Joaquín", "Rocío", "Martín", "Nuria", "Angel", "Noemí", "Tomás", "Dolores", "Sebastián", "Elena"};
static const char *apellidos[] = {"García", "Fernández", "González", "Rodríguez", "López", "Martínez", "Sánchez",
    "Pérez", "Gómez", "Martín", "Jiménez", "Ruiz", "Hernández", "Díaz", "Moreno", "Muñoz", "Alvarez", "Romero",
    "Alonso", "Gutiérrez", "Navarro", "Torres", "Domínguez", "Vázquez", "Ramos", "Gil", "Ramírez", "Serrano",
    "Blanco", "Suárez", "Molina", "Castro", "Ortiz", "Rubio", "Marín", "Núñez", "Iglesias", "Medina", "Garrido",
    "Cortés", "Castillo", "Santos", "Lozano", "Guerrero", "Cano", "Prieto", "Méndez", "Calvo", "Peña", "Ibáñez",
    "Argüello", "Nieves", "Vidal", "León", "Márquez", "Herrera", "Montaña", "Güemes", "Carreño", "Avendaño"};
static const char *calles[] = {"C/ Mayor", "Avda. de la Constitución", "C/ Real", "Pza. de España",
    "C/ San José", "Paseo de Gracia", "C/ Alcalá", "Avda. Andalucía", "C/ Núñez de Balboa", "Ronda de Segovia",
    "C/ Peñuelas", "Camino de Santiago", "C/ Iglesia", "Travesía del Río", "C/ Cervantes", "C/ Pío XII"};
static const char *ciudades[] = {"Madrid", "Barcelona", "Valencia", "Sevilla", "Zaragoza", "Málaga", "Murcia",
    "Palma", "Bilbao", "Alicante", "Córdoba", "Valladolid", "Vigo", "Gijón", "A Coruña", "Vitoria", "Granada",
    "Elche", "Oviedo", "Cádiz", "Jaén", "León", "Logroño", "Cáceres", "Avila", "Almería", "Castellón", "Peñíscola"};
static const char *provincias[] = {"Madrid", "Barcelona", "Valencia", "Sevilla", "Zaragoza", "Málaga", "Murcia",
    "Baleares", "Vizcaya", "Alicante", "Córdoba", "Valladolid", "Pontevedra", "Asturias", "La Coruña", "Alava",
    "Granada", "Cádiz", "Jaén", "León", "La Rioja", "Cáceres", "Avila", "Almería", "Castellón", "Guipúzcoa"};
static const char *empresas[] = {"Construcciones Peña", "Almacenes Núñez", "Talleres Martín", "Gestoría López",
    "Frutas Hernández", "Ferretería El Clavo", "Panadería San Ginés", "Transportes Muñoz", "Seguros Ibáñez",
    "Imprenta Güell", "Bodegas Ordóñez", "Farmacia Castaño", "Electricidad Jiménez", "Academia Cervantes"};
/* These carry their own comma or blank, so value joins them with strcat and not with add. */
static const char *formas[] = {", S.A.", ", S.L.", " y Cía.", " Hnos."};
static const char *cargos[] = {"Gerente", "Contable", "Técnico", "Administración", "Jefe de ventas",
    "Dirección", "Secretaría", "Almacén", "Diseñador gráfico", "Auxiliar", "Ingeniería", "Atención al público"};
static const char *palabras[] = {"llamar", "el", "lunes", "por", "la", "mañana", "pedido", "pendiente", "de",
    "pago", "cliente", "antiguo", "envío", "a", "domicilio", "factura", "número", "revisión", "año", "próximo",
    "cumpleaños", "en", "junio", "regalo", "vacaciones", "agosto", "reunión", "oficina", "teléfono", "móvil",
    "también", "según", "acordó", "devolución", "garantía", "pingüino", "cigüeña", "sueño", "compañía", "niño"};
static const char *motes[] = {"\"el Chino\"", "\"la Nena\"", "\"Pepe\"", "\"el Rubio\"", "\"Paquita\""};
static const char *dominios[] = {"correo.es", "telefonica.net", "gmail.com", "hotmail.es", "yahoo.es"};

/* Characters (not bytes) of UTF-8 text. */
static int chars(const char *s) {
    int n = 0;
    /* Bytes of the form 10xxxxxx continue a character and are not counted: "José" is 5 bytes but 4
       characters. */
    for (; *s; ++s) n += ((unsigned char)*s & 0xC0) != 0x80;
    return n;
}

/* Appends word to v (with a blank before it unless first) if it still fits in 40. */
static int add(char *v, const char *word) {
    /* The middle term is the joining blank. With 36 characters in v, a word of 3 makes 40 and goes
       in; one of 4 makes 41 and is refused, leaving v as it was. */
    if (chars(v) + (*v != 0) + chars(word) > 40) return 0;
    if (*v) strcat(v, " ");
    strcat(v, word);
    return 1;
}

/* ASCII letters folded, accents left as typed (an e-mail address in small letters). */
static void ascii_lower(char *s) {
    for (; *s; ++s)
        if (*s >= 'A' && *s <= 'Z') *s += 'a' - 'A';
}

/* Fills v with one value of the given kind, which is also the index of its heading in names. v is
   emptied first, so a case whose draw fails leaves a blank field. */
static void value(int kind, char *v) {
    char t[128];
    *v = 0;
    switch (kind) {
    case 0: add(v, PICK(nombres)); if (rnd(3) == 0) add(v, PICK(nombres)); break;
    case 1: add(v, PICK(apellidos)); add(v, PICK(apellidos)); break;
    case 2:
        if (rnd(10) < 9) {
            /* One address in ten takes the format with a comma, which makes put quote it. The
               longest street has 24 characters, so ", 180" and " 3º B" bring it to 34, within the
               40. */
            sprintf(v, rnd(10) ? "%s %u" : "%s, %u", PICK(calles), 1 + rnd(180));
            if (rnd(4) == 0) add(v, "3º B");
        }
        break;
    case 3: add(v, PICK(ciudades)); break;
    case 4: add(v, PICK(provincias)); break;
    /* From 1000 to 51999, padded to five digits: 1000 becomes "01000". */
    case 5: sprintf(v, "%05u", 1000 + rnd(51000)); break;
    case 6: if (rnd(10) < 8) sprintf(v, "9%02u %03u %03u", rnd(100), rnd(1000), rnd(1000)); break;
    case 7: if (rnd(10) < 7) sprintf(v, "6%02u %03u %03u", rnd(100), rnd(1000), rnd(1000)); break;
    case 8: if (rnd(10) < 6) {
                /* Built in t because sprintf knows nothing of the 40-character limit; a longer
                   address would be dropped and the field left blank. The present lists reach 36 at
                   most: 9 + 1 + 9 + 2 + 1 + 14. */
                sprintf(t, "%s.%s%u@%s", PICK(nombres), PICK(apellidos), rnd(100), PICK(dominios));
                ascii_lower(t);
                if (chars(t) <= 40) strcpy(v, t);
            } break;
    case 9: if (rnd(10) < 7) { add(v, PICK(empresas)); if (rnd(10) == 0) strcat(v, PICK(formas)); } break;
    case 10: if (rnd(10) < 6) add(v, PICK(cargos)); break;
    /* Days stop at 28 so that the date exists in every month; years run from 1930 to 2009. */
    case 11: sprintf(v, "%02u/%02u/%u", 1 + rnd(28), 1 + rnd(12), 1930 + rnd(80)); break;
    case 12: if (rnd(10) < 5) sprintf(v, "%u ptas", 100 * (1 + rnd(5000))); break;
    default:
        if (rnd(10) < 4) {
            int n = 1 + rnd(8);
            if (rnd(25) == 0) add(v, PICK(motes));
            /* Ends after n words or at the first that does not fit. */
            while (n-- && add(v, PICK(palabras)))
                if (n && rnd(40) == 0 && chars(v) < 40) strcat(v, ",");
            /* A note that opens with a nickname starts with a double quote and stays as it is. */
            if (*v >= 'a' && *v <= 'z') *v += 'A' - 'a';
        }
    }
}

/* The order must match the cases of value, since one index picks both. */
static const char *names[] = {"Nombre", "Apellidos", "Dirección", "Localidad", "Provincia", "Cód. postal",
    "Teléfono", "Móvil", "Correo", "Empresa", "Cargo", "Nacimiento", "Saldo", "Notas"};

/* Empty values print nothing between their commas. Inner quotes are doubled: "Pepe" with its
   quotes comes out as """Pepe""". */
static void put(const char *v) {
    if (!strpbrk(v, ",\"")) { fputs(v, stdout); return; }
    putchar('"');
    for (; *v; ++v) { if (*v == '"') putchar('"'); putchar(*v); }
    putchar('"');
}

int main(int argc, char **argv) {
    if (argc < 2) return 2;
    const long n = atol(argv[1]);
    const int fields = argc > 2 ? atoi(argv[2]) : 14;
    static const int three[] = {0, 1, 13};
    int kinds[14];
    /* Column k to kind: with 3 fields the last column is kind 13, the notes, which value handles
       in its default case. */
    for (int k = 0; k < fields; ++k) kinds[k] = fields == 3 ? three[k] : k;
    char v[256];
    /* Static because stdout still uses this buffer when it is closed at exit, after main has
       returned. */
    static char out[1 << 16];
    setvbuf(stdout, out, _IOFBF, sizeof out);
    for (int k = 0; k < fields; ++k) { if (k) putchar(','); put(names[kinds[k]]); }
    putchar('\n');
    for (long r = 0; r < n; ++r) {
        for (int k = 0; k < fields; ++k) {
            if (k) putchar(',');
            value(kinds[k], v);
            put(v);
        }
        putchar('\n');
    }
    /* ferror reports a write that failed earlier, fflush one that fails on the last buffered
       piece; either gives exit status 1. */
    return ferror(stdout) || fflush(stdout) ? 1 : 0;
}
