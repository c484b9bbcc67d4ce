/*
 * Supplies the fixed currency list and finds one currency by its code. byCode searches the list
 * that all() builds, so both hand out references into the same vector.
 */
#include "domain/models/app_currency.h"

namespace AppCurrencies {

const std::vector<AppCurrency>& all() {
    // The lambda runs once, on the first call, and later calls reuse the vector; references to its
    // entries therefore stay valid between calls.
    static const std::vector<AppCurrency> currencies = [] {
        const char* rows[][3] = {
            {"CRC", "₡", "Colón costarricense"},
            {"USD", "$", "Dólar estadounidense"},
            {"EUR", "€", "Euro"},
            {"MXN", "$", "Peso mexicano"},
            {"GTQ", "Q", "Quetzal guatemalteco"},
            {"HNL", "L", "Lempira hondureño"},
            {"NIO", "C$", "Córdoba nicaragüense"},
            {"PAB", "B/.", "Balboa panameño"},
            {"DOP", "RD$", "Peso dominicano"},
            {"COP", "$", "Peso colombiano"},
            {"VES", "Bs.", "Bolívar venezolano"},
            {"BRL", "R$", "Real brasileño"},
            {"ARS", "$", "Peso argentino"},
            {"CLP", "$", "Peso chileno"},
            {"PYG", "₲", "Guaraní paraguayo"},
            {"UYU", "$U", "Peso uruguayo"},
            {"BOB", "Bs.", "Boliviano"},
            {"PEN", "S/", "Sol peruano"},
            {"CUP", "$", "Peso cubano"},
        };
        std::vector<AppCurrency> list;
        for (const auto& row : rows)
            list.push_back({QString::fromUtf8(row[0]), QString::fromUtf8(row[1]), QString::fromUtf8(row[2])});
        return list;
    }();
    return currencies;
}

const AppCurrency& byCode(const QString& code) {
    for (const AppCurrency& currency : all())
        if (currency.code == code) return currency;
    // Needs a list that is not empty; the CRC row must stay first, as it is the fallback.
    return all().front();
}

}  // namespace AppCurrencies
