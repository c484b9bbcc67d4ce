#pragma once
// One phone that asked for access to the business, as its cloud document
// reads. The phone app writes these documents; they are outside input.

#include "platform/cloud_value.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct MobileDevice {
    QString id;
    QString name;
    QString platform;
    QString state;
    bool previouslyApproved = false;
    std::optional<QDateTime> requestedAt;

    static MobileDevice fromData(const QString& id, const platform::CloudMap& data);
    static MobileDevice fromDoc(const QString& id, const std::optional<platform::CloudMap>& data) {
        // Not value_or: GCC 12 with the sanitizers warns of an uninitialised
        // map in the copy it makes.
        return data ? fromData(id, *data) : fromData(id, platform::CloudMap{});
    }

    inline static const QString kPending = QStringLiteral("pendiente");
    inline static const QString kApproved = QStringLiteral("aprobado");
    inline static const QString kRejected = QStringLiteral("rechazado");
    inline static const QString kRevoked = QStringLiteral("revocado");
};
