// The command line's text handling: a value as import stores it and export writes
// it, and CSV read line by line and written with its quoting.
#include <csv.h>
#include <gtest/gtest.h>

#include <random>

#include <nlohmann/json.hpp>

#include "platform/cp437.h"
#include "shell/cli/csv_in.h"
#include "shell/cli/csv_out.h"
#include "shell/cli/field_out.h"
#include "shell/cli/values.h"

namespace {

cli::Source from(const std::string& text, size_t piece = 3) {
    auto at = std::make_shared<size_t>(0);
    return [text, at, piece](char* buf, size_t n) {
        const size_t k = std::min({n, piece, text.size() - *at});
        std::copy_n(text.data() + *at, k, buf);
        *at += k;
        return k;
    };
}

// Every row of a CSV text, rows joined by '|' and fields by ';', with the line of
// each row; or "bad L:C why".
std::string rows(const std::string& text) {
    cli::CsvReader r(from(text));
    std::string out;
    std::vector<std::string> f;
    try {
        while (r.next(f)) {
            out += std::to_string(r.line()) + ":";
            for (size_t i = 0; i < f.size(); ++i) out += (i ? ";" : "") + f[i];
            out += "|";
        }
    } catch (cli::BadInput& e) {
        out += "bad " + std::to_string(e.line) + ":" + std::to_string(e.column) + " " + e.why;
    }
    return out;
}

std::string stored_or_why(const std::string& utf8) {
    try {
        return U(cli::stored(utf8, 40));
    } catch (cli::BadValue& e) {
        return "! " + e.why;
    }
}

}  // namespace

TEST(CliText, ValuesAreStoredAsTheRecordFormStoresTypedText) {
    struct Case {
        const char* in;
        const char* want;
    };
    const Case cases[] = {
        {"ana", "ANA"},
        {"  luis  pérez  ", "LUIS  PéREZ"},          // leading blanks go; a-z only
        {"año ñandú çà", "AÑO ÑANDú Çà"},             // ñ and ç as Caps Lock gives them; vowels as typed
        {"Ñ¿¡ü", "Ñ¿¡ü"},
        {"", ""},
        {"   ", ""},
        {"\u00A0x", "\u00A0X"},                      // a no-break space is no blank
        {"1234567890123456789012345678901234567890", "1234567890123456789012345678901234567890"},
        {"123456789012345678901234567890123456789012   ", "! 42 caracteres, caben 40"},
        {"1234567890123456789012345678901234567890   ", "1234567890123456789012345678901234567890"},
        {"precio 10€", "! el caracter € (U+20AC) no esta en el codigo 437; con --transliterate queda EUR"},
        {"Ángel", "! el caracter Á (U+00C1) no esta en el codigo 437; con --transliterate queda A"},
        {"a\tb", "! caracter de control U+0009"},
        {"a\x7f", "! caracter de control U+007F"},
        {"\u263A", "! el caracter \u263A (U+263A) es un codigo de control en el codigo 437"},
        {"\xC3", "! no es texto UTF-8 (si el archivo viene de Windows: --encoding windows-1252)"},
        {"\xC0\x80", "! no es texto UTF-8 (si el archivo viene de Windows: --encoding windows-1252)"},   // an overlong NUL
        {"\xED\xA0\x80", "! no es texto UTF-8 (si el archivo viene de Windows: --encoding windows-1252)"},   // a surrogate
        {"a\u0085b", "! caracter de control U+0085"},   // two bytes, but a control code
        {"\xC3\x28", "! no es texto UTF-8 (si el archivo viene de Windows: --encoding windows-1252)"},   // no continuation
        {"\xC3\xB1", "Ñ"},                              // the two bytes of ñ, last in the value
    };
    for (const Case& c : cases) EXPECT_EQ(stored_or_why(c.in), c.want) << c.in;
}

TEST(CliText, ExportedValuesLoseOnlyTheirFill) {
    EXPECT_EQ(cli::exported(T("ÑANDú") + std::string(35, ' ')), "ÑANDú");
    EXPECT_EQ(cli::exported(std::string("  A  ") + std::string(35, ' ')), "  A");
    EXPECT_EQ(cli::exported(std::string(40, '\0')), "");
    // The screen's glyphs, also for the codes below 32.
    EXPECT_EQ(cli::exported(std::string("\x01\x7f\xe1", 3)), "☺⌂ß");
}

TEST(CliText, CsvRowsAndTheirLines) {
    struct Case {
        std::string in, want;
    };
    const Case cases[] = {
        {"A,B\n1,2\n", "1:A;B|2:1;2|"},
        {"A,B\r\n1,2\r\n", "1:A;B|2:1;2|"},                       // CR LF
        {"A,B\n1,2", "1:A;B|2:1;2|"},                             // no line end at the end
        {"\xEF\xBB\xBF" "A,B\n", "1:A;B|"},                       // a byte order mark
        {"A\n\n   \n\t\nx\n", "1:A|5:x|"},                        // blank lines are skipped
        {"A,B\n\"x, y\",\"di \"\"no\"\"\"\n", "1:A;B|2:x, y;di \"no\"|"},
        {"A,B\n  x , y \n", "1:A;B|2:  x ; y |"},                  // blanks are the value's
        {"A,B\n,\n", "1:A;B|2:;|"},
        {"A\n\"\"\n", "1:A|2:|"},
        {"", ""},
        {"A,B\n\"abc\n", "1:A;B|bad 2:1 comilla sin cerrar (un valor no puede seguir en otra linea)"},
        {"A,B\nx,\"a\nb\"\n", "1:A;B|bad 2:2 comilla sin cerrar (un valor no puede seguir en otra linea)"},
        {"A,B\nx,ab\"c\n", "1:A;B|bad 2:2 comillas mal puestas"},
        {"A,B\n\"ab\"c,x\n", "1:A;B|bad 2:1 comillas mal puestas"},
        {"A,B\nx\ry\n", "1:A;B|bad 2:0 un retorno de carro (CR) suelto"},
        {std::string("A\nx\0y\n", 6), "1:A|bad 2:0 un byte 0: no es un archivo de texto"},
        {"A\n" + std::string(70000, 'x') + "\n", "1:A|bad 2:0 linea demasiado larga"},
    };
    for (const Case& c : cases) EXPECT_EQ(rows(c.in), c.want) << c.in.substr(0, 40);
}

// The import splits lines itself; libcsv in its strict mode (blanks kept) is the
// reference it must agree with on every line: the values, or the column of the
// fault and which fault.
std::string libcsv_row(const std::string& line, char sep) {
    struct Got {
        std::vector<std::string> fields;
    } got;
    csv_parser p;
    csv_init(&p, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_space_func(&p, [](unsigned char) { return 0; });
    csv_set_delim(&p, static_cast<unsigned char>(sep));
    auto field = [](void* s, size_t n, void* g) { static_cast<Got*>(g)->fields.emplace_back(static_cast<char*>(s), n); };
    std::string out;
    if (csv_parse(&p, line.data(), line.size(), field, nullptr, &got) < line.size()) {
        out = "bad " + std::to_string(got.fields.size() + 1) + " quotes";
    } else {
        const size_t before = got.fields.size();
        if (csv_fini(&p, field, nullptr, &got) != 0) out = "bad " + std::to_string(before + 1) + " open";
    }
    csv_free(&p);
    if (!out.empty()) return out;
    for (size_t i = 0; i < got.fields.size(); ++i) out += (i ? "|" : "") + got.fields[i];
    return out;
}

std::string our_row(const std::string& line, char sep) {
    cli::CsvReader r(from(line + "\n", 7), sep);
    try {
        const std::vector<std::string_view>* row = r.next();
        std::string out;
        for (size_t i = 0; row && i < row->size(); ++i) out += (i ? "|" : "") + std::string((*row)[i]);
        return out;
    } catch (cli::BadInput& e) {
        return "bad " + std::to_string(e.column) + (e.why == "comillas mal puestas" ? " quotes" : " open");
    }
}

TEST(CliText, CsvSplitsAsAStrictParserDoes) {
    std::mt19937 rng(7);
    const std::string alphabet = "a\",; \t\"b";
    for (int n = 0; n < 50000; ++n) {
        std::string line(1 + rng() % 12, ' ');
        for (char& c : line) c = alphabet[rng() % alphabet.size()];
        if (line.find_first_not_of(" \t") == std::string::npos) continue;   // skipped as blank
        for (char sep : {',', ';', '\t'}) ASSERT_EQ(our_row(line, sep), libcsv_row(line, sep)) << line;
    }
}

TEST(CliText, CsvWrittenIsCsvReadBack) {
    const std::vector<std::vector<std::string>> table = {
        {"NOMBRE", "NOTA"},
        {"ANA", "HOLA, QUE TAL"},
        {"LUIS \"EL\"", ""},
        {"  LEJOS", "a\nb"},
        {"", ""},
    };
    std::string text;
    for (auto& row : table) cli::csv_row(text, row);
    EXPECT_EQ(text, "NOMBRE,NOTA\nANA,\"HOLA, QUE TAL\"\n\"LUIS \"\"EL\"\"\",\n\"  LEJOS\",\"a\nb\"\n,\n");
    // Read back, the values as they were (a value of a record never holds a line
    // end: export writes byte 10 as another character).
    std::string back;
    for (auto& row : table)
        if (row[1] != "a\nb") cli::csv_row(back, row);
    EXPECT_EQ(rows(back), "1:NOMBRE;NOTA|2:ANA;HOLA, QUE TAL|3:LUIS \"EL\";|4:;|");
    // One empty value alone is quoted: an empty line would be no row.
    std::string one;
    cli::csv_row(one, {""});
    EXPECT_EQ(one, "\"\"\n");
}

TEST(CliText, RecordsWrittenStraightAreWhatTheValuesWouldBe) {
    // Every byte of the code page inside a field, first in it and alone in it,
    // with the blanks and zeros that fill fields: the row and the object written
    // straight from the record are csv_row's and nlohmann-json's of its values.
    auto field = [](std::string text) { return text.append(40 - text.size(), ' '); };
    for (int b = 0; b < 256; ++b) {
        const std::string c(1, static_cast<char>(b));
        for (int fields : {1, 3}) {
            std::vector<std::string> texts = {"A" + c + "B", c, c + "A \"X\""};
            texts.resize(static_cast<size_t>(fields));
            std::string rec;
            for (const std::string& t : texts) rec += field(t);
            rec += std::string(40, '\0');   // a field past the database's
            std::vector<std::string> values;
            for (const std::string& t : texts) values.push_back(cli::exported(field(t)));
            for (char sep : {',', ';', '\t'}) {
                std::string want, got;
                cli::csv_row(want, values, sep);
                cli::csv_record(got, rec, fields, sep);
                EXPECT_EQ(got, want) << "byte " << b << ", " << fields << " fields, separator " << int(sep);
            }
            nlohmann::ordered_json o;
            o["registro"] = 1234567;
            std::vector<std::string> keys;
            for (int k = 0; k < fields; ++k) {
                const std::string key = k == 1 ? "CAMPO \"2\"\\" : "CAMPO" + std::to_string(k + 1);
                o[key] = values[static_cast<size_t>(k)];
                keys.push_back(nlohmann::json(key).dump());
            }
            std::string got;
            cli::json_record(got, rec, 1234567, keys);
            EXPECT_EQ(got, o.dump()) << "byte " << b << ", " << fields << " fields";
        }
    }
    // An empty field alone in its row is quoted, as csv_row does.
    std::string one;
    cli::csv_record(one, std::string(40, ' '), 1, ',');
    EXPECT_EQ(one, "\"\"\n");
}
