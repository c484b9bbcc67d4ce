#pragma once
// What a failed write tells the user: a full disk or another fault of the
// database in Spanish, saying what was not stored and what to do. Errors of
// our own already speak Spanish and keep their text.

#include <QString>
#include <exception>

// `notStored`: the clause of what was lost, "la venta no se guardó".
QString storageErrorText(const std::exception& error, const QString& notStored);
