/*
 * Turns the installed version and the state of the release check into the words, refresh flag and
 * link of the update card. The cases are tried in order and return early: checking, unknown, up to
 * date, and last a newer version.
 */
#include "presentation/screens/settings/about/update_row.h"

#include "core/format/date_patterns.h"
#include "core/format/locale_format.h"

QString longSpanishDate(const QDateTime& moment) {
    return LocaleFormat::date(moment, DatePatterns::kSpokenFullDate, QStringLiteral("es"));
}

UpdateRow updateRow(const AppVersionInfo& installed, const AsyncValue<std::optional<LatestRelease>>& release,
                    const std::optional<QUrl>& storePage) {
    UpdateRow row;
    // Only a check with no value yet shows as checking; while a repeated check still carries a
    // value, that value goes on being shown. The kind is already checking by default.
    if (!release.value()) {
        if (release.isLoading()) {
            row.title = QStringLiteral("Buscando actualizaciones…");
            return row;
        }
    }
    const std::optional<LatestRelease>* found = release.value();
    // A failed check, an answer without a release and a release without a version all end here, so
    // the code below can rely on a version text.
    if (!found || !*found || (*found)->version.isEmpty()) {
        row.kind = UpdateRow::Kind::unknown;
        row.title = QStringLiteral("No se pudo verificar si hay actualizaciones");
        row.subtitle = QStringLiteral("Revisa tu conexión a internet.");
        row.refresh = true;
        return row;
    }
    const LatestRelease& latest = **found;
    // Carries its own separator, so a release without a date leaves the sentences below whole.
    const QString date =
        latest.releasedAt ? QStringLiteral(" · publicada el ") + longSpanishDate(*latest.releasedAt) : QString();
    const bool store = installed.updatesThroughStore();
    // An installed version ahead of the published one also counts as up to date.
    if (AppVersionService::compare(latest.version, installed.version) <= 0) {
        row.kind = UpdateRow::Kind::upToDate;
        row.title = QStringLiteral("Tienes la versión más reciente");
        row.subtitle = store ? QStringLiteral("Las actualizaciones se instalan automáticamente desde ") +
                                   installed.installSourceLabel() + QStringLiteral(".")
                             : QStringLiteral("Versión ") + latest.version + date + QStringLiteral(".");
        row.refresh = true;
        return row;
    }
    row.kind = UpdateRow::Kind::newer;
    row.title = QStringLiteral("Nueva versión ") + latest.version + QStringLiteral(" disponible");
    if (store) {
        row.subtitle = QStringLiteral("Se instalará automáticamente desde ") + installed.installSourceLabel() + date +
                       QStringLiteral(".");
        row.actionLabel = QStringLiteral("Abrir tienda");
        // Other stores get the words but no link, hence no button. Even here the link stays empty
        // when the store page isn't known.
        if (installed.installSource == QLatin1String("microsoft_store")) row.link = storePage;
    } else {
        row.subtitle = QStringLiteral("Descárgala e instálala encima de la actual; tus datos se conservan") + date +
                       QStringLiteral(".");
        row.actionLabel = QStringLiteral("Descargar");
        if (latest.downloadUrl) row.link = QUrl(*latest.downloadUrl);
    }
    return row;
}
