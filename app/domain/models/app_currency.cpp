#include "domain/models/app_currency.h"

namespace AppCurrencies {

const QList<AppCurrency>& all() {
    static const QList<AppCurrency> currencies = {
        {QStringLiteral("CRC"), QStringLiteral("₡"), QStringLiteral("Colón costarricense")},
        {QStringLiteral("USD"), QStringLiteral("$"), QStringLiteral("Dólar estadounidense")},
        {QStringLiteral("EUR"), QStringLiteral("€"), QStringLiteral("Euro")},
        {QStringLiteral("MXN"), QStringLiteral("$"), QStringLiteral("Peso mexicano")},
        {QStringLiteral("GTQ"), QStringLiteral("Q"), QStringLiteral("Quetzal guatemalteco")},
        {QStringLiteral("HNL"), QStringLiteral("L"), QStringLiteral("Lempira hondureño")},
        {QStringLiteral("NIO"), QStringLiteral("C$"), QStringLiteral("Córdoba nicaragüense")},
        {QStringLiteral("PAB"), QStringLiteral("B/."), QStringLiteral("Balboa panameño")},
        {QStringLiteral("DOP"), QStringLiteral("RD$"), QStringLiteral("Peso dominicano")},
        {QStringLiteral("COP"), QStringLiteral("$"), QStringLiteral("Peso colombiano")},
        {QStringLiteral("VES"), QStringLiteral("Bs."), QStringLiteral("Bolívar venezolano")},
        {QStringLiteral("BRL"), QStringLiteral("R$"), QStringLiteral("Real brasileño")},
        {QStringLiteral("ARS"), QStringLiteral("$"), QStringLiteral("Peso argentino")},
        {QStringLiteral("CLP"), QStringLiteral("$"), QStringLiteral("Peso chileno")},
        {QStringLiteral("PYG"), QStringLiteral("₲"), QStringLiteral("Guaraní paraguayo")},
        {QStringLiteral("UYU"), QStringLiteral("$U"), QStringLiteral("Peso uruguayo")},
        {QStringLiteral("BOB"), QStringLiteral("Bs."), QStringLiteral("Boliviano")},
        {QStringLiteral("PEN"), QStringLiteral("S/"), QStringLiteral("Sol peruano")},
        {QStringLiteral("CUP"), QStringLiteral("$"), QStringLiteral("Peso cubano")},
    };
    return currencies;
}

const AppCurrency& byCode(const QString& code) {
    for (const AppCurrency& currency : all())
        if (currency.code == code) return currency;
    return all().front();
}

}  // namespace AppCurrencies
