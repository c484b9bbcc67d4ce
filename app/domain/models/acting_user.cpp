/*
 * Lists the wanted keys a person lacks, without duplicates, and makes an approved copy that lacks
 * none.
 */
#include "domain/models/acting_user.h"

QStringList ActingUser::missing(const QStringList& wanted) const {
    QStringList lacking;
    if (holdsEveryKey) return lacking;
    for (const QString& key : wanted)
        if (!keys.contains(key) && !lacking.contains(key)) lacking << key;
    return lacking;
}

ActingUser ActingUser::approvedByAdmin() const {
    // The copy carries the approval, so the original stays limited to its own keys.
    ActingUser approved = *this;
    approved.holdsEveryKey = true;
    approved.name = (name.isEmpty() ? QStringLiteral("sin sesión") : name) + QStringLiteral(" (con clave de admin)");
    return approved;
}
