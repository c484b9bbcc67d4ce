#include "presentation/screens/widgets/ventas/checkout_utils.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "core/providers/app_context.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/sales/checkout_providers.h"

#include <QDebug>
#include <QRegularExpression>
#include <QWidget>
#include <cstring>

namespace CheckoutUtils {

void showSuccessSnackBar(const QWidget* context, AppContext& providers, qint64 invoiceId) {
    if (!context) return;
    try {
        providers.read(topMessageProvider)
            .showFor(QStringLiteral("Venta #%1 guardada correctamente").arg(invoiceId), kSuccessShown);
    } catch (const std::exception& error) {
        LogSink::debug(QStringLiteral("⚠️ Ref ya no disponible al intentar mostrar mensaje: ") +
                       exceptionMessage(error));
    }
}

void showErrorSnackBar(const QWidget* context, const QString& message) {
    if (!context) return;
    Toast::clearMessages(context);
    ToastOptions options;
    options.kind = ToastKind::error;
    options.width = kErrorWidth;
    options.top = true;
    Toast::showMessage(context, message, options);
}

QString cloudIdWord(const std::optional<QString>& businessName) {
    QString text = businessName.value_or(QString()).toLower().trimmed();
    static const std::pair<const char*, char> plain[] = {
        {"á", 'a'}, {"é", 'e'}, {"í", 'i'}, {"ó", 'o'}, {"ú", 'u'}, {"ý", 'y'}, {"à", 'a'}, {"è", 'e'}, {"ì", 'i'},
        {"ò", 'o'}, {"ù", 'u'}, {"ä", 'a'}, {"ë", 'e'}, {"ï", 'i'}, {"ö", 'o'}, {"ü", 'u'}, {"ÿ", 'y'}, {"ñ", 'n'}};
    for (const auto& [accented, letter] : plain)
        text.replace(QString::fromUtf8(accented), QString(QLatin1Char(letter)));

    static const QRegularExpression separators(QStringLiteral("[^a-z0-9]+"));
    const QStringList pieces = text.split(separators, Qt::SkipEmptyParts);
    static const QStringList skipped = {QStringLiteral("la"),  QStringLiteral("el"), QStringLiteral("los"),
                                        QStringLiteral("las"), QStringLiteral("de"), QStringLiteral("del"),
                                        QStringLiteral("y"),   QStringLiteral("mi"), QStringLiteral("tu"),
                                        QStringLiteral("su")};
    QString word = pieces.isEmpty() ? QString() : pieces.first();
    for (const QString& piece : pieces) {
        if (piece.size() >= 2 && !skipped.contains(piece)) {
            word = piece;
            break;
        }
    }
    word.truncate(10);
    return word.isEmpty() ? QStringLiteral("negocio") : word;
}

QString generateUniqueCloudId(const std::optional<QString>& businessName, Random& random) {
    const auto alphabetSize = std::uint32_t(std::strlen(kSuffixAlphabet));
    QString suffix;
    for (int i = 0; i < kSuffixLength; ++i) suffix += QLatin1Char(kSuffixAlphabet[random.secureNext(alphabetSize)]);
    return cloudIdWord(businessName) + u'-' + suffix;
}

}  // namespace CheckoutUtils
