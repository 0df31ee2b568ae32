#include "dialogs/form_tables.h"

#include <array>
#include <stdexcept>

#include "platform/basic_error.h"
#include "platform/cp437.h"

namespace {

using Items = std::vector<std::string>;

void add(Items& v, const std::string& name, const char* length, const char* type,
         const std::string& help) {
    // Seven items in the order read_field takes them; the zeros are the mandatory flag, preset
    // count and option count.
    v.insert(v.end(), {name, length, type, "0", help, "0", "0"});
}

constexpr size_t kUnmarked = ~size_t{0};

struct Table {
    Items items;
    std::array<size_t, static_cast<size_t>(FormTable::COUNT)> start;
    Table() { start.fill(kUnmarked); }
};

Table build() {
    Table t;
    Items& v = t.items;
    auto mark = [&](FormTable f) { t.start.at(static_cast<size_t>(f)) = v.size(); };
    mark(FormTable::CLAVE);
    add(v, "CLAVE", "10", "X", "INGRESE LA CLAVE DE ACCESO A ESTA BASE DE DATOS");
    mark(FormTable::NRO);
    add(v, "NRO", "5", "F", "INGRESE EL NRO DE REGISTRO");
    mark(FormTable::CAMPOS);
    for (int k = 1; k <= 14; ++k) {
        const std::string n = std::to_string(k);
        add(v, "CAMPO " + n, "40", "X", "INGRESE EL DATO CORRESPONDIENTE AL CAMPO " + n);
    }
    mark(FormTable::BUSCA);
    add(v, "CAMPO", "2", "F", "INGRESE EL NRO. DE CAMPO");
    mark(FormTable::ITEM);
    add(v, "ITEM", "40", "X", "INGRESE LO QUE QUIERA BUSCAR");
    mark(FormTable::NUMERO);
    // Five positions, as the delete form has: records from 100 on can be chosen too.
    add(v, "NUMERO", "5", "F", "INGRESE EL NUMERO DE REGISTRO A MODIFICAR");
    mark(FormTable::ITEMS);
    add(v, "ITEMS", "2", "F", "INGRESE LA CANTIDAD DE ITEMS QUE QUIERA PARA LA BASE");
    mark(FormTable::NOMBRES);
    for (int k = 1; k <= 14; ++k)
        add(v, "ITEM " + std::to_string(k), "12", "X", "INGRESE EL NOMBRE DEL ITEM");
    mark(FormTable::NOMBRE);
    add(v, "NOMBRE", "8", "B", "INGRESE EL NOMBRE DE LA BASE");
    mark(FormTable::CONTRASENA);
    add(v, T("CONTRASEÑA"), "10", "X", T("INGRESE LA CONTRASEÑA"));
    mark(FormTable::CONFIRMA);
    add(v, T("CONTRASEÑA"), "10", "X", T("RE-INGRESE LA CONTRASEÑA PARA CONFIRMAR"));
    return t;
}

const Table& table() {
    static const Table t = build();
    return t;
}

}  // namespace

const std::vector<std::string>& form_table() { return table().items; }

size_t form_table_start(FormTable t) {
    const size_t at = table().start.at(static_cast<size_t>(t));
    // A form named in FormTable without its entries here would read another's.
    if (at == kUnmarked) throw std::logic_error("form table without entries");
    return at;
}

FormReader::FormReader(const FormSource& from) {
    if (const FormTable* t = std::get_if<FormTable>(&from)) {
        items_ = form_table();
        at_ = form_table_start(*t);
    } else {
        items_ = std::get<std::span<const std::string>>(from);
    }
}

std::string FormReader::next() {
    if (at_ >= items_.size()) RAISE(err::OUT_OF_DATA);
    return items_[at_++];
}
