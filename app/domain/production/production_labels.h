#pragma once
// How production screens name a mass type and date an order.

#include <QDateTime>
#include <QString>

class Clock;

// "Pasta danesa", "Masa salada", "Masa dulce", "Baguette"; any other id as it is.
QString massTypeDisplayName(const QString& massTypeId);
// "5 Ene 2026".
QString formatProductionDate(const QDateTime& moment);
// The date with "Hoy · ", "Ayer · " or "Antier · " before it for the three
// latest calendar days by `clock`; a later date or an older one alone.
QString formatProductionDateLabel(const QDateTime& moment, const Clock& clock);
