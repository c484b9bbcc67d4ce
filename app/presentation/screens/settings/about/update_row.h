#pragma once
// What the about page's update card says: the state of the update check for
// the installed version, and the link its button opens (none: no button).

#include "core/state/async_value.h"
#include "infrastructure/services/support/app_version_info.h"
#include "infrastructure/services/support/app_version_service.h"

#include <QUrl>
#include <optional>

struct UpdateRow {
    enum class Kind { checking, unknown, upToDate, newer };
    Kind kind = Kind::checking;
    QString title{};
    QString subtitle{};  // empty: none
    bool refresh = false;
    QString actionLabel{};
    std::optional<QUrl> link{};
};

// `storePage` is the program's page in the Microsoft Store, if known.
UpdateRow updateRow(const AppVersionInfo& installed, const AsyncValue<std::optional<LatestRelease>>& release,
                    const std::optional<QUrl>& storePage);

// "5 de marzo de 2025".
QString longSpanishDate(const QDateTime& moment);
