/*
 * Checks that the program's error types give back their full text, and that they can be handled as
 * standard runtime errors.
 */
#include "core/app_error.h"

#include "core/files/saved_file.h"
#include "core/password_hasher.h"

#include <gtest/gtest.h>

TEST(AppError, EveryErrorGivesItsWholeTextThroughOneAccessor) {
    // Accents and angle quotes show that the text survives the trip through std::string as UTF-8.
    const QString spanish = QStringLiteral("No se pudo guardar el archivo «cierre.pdf»: sin espacio");
    const AppError fromText(spanish);
    const SavedFileError saved(spanish);
    const PasswordHashError hash(spanish.toStdString());
    const std::runtime_error foreign(spanish.toStdString());

    // The casts give the list one element type, which its deduction needs.
    for (const AppError* error : {&fromText, static_cast<const AppError*>(&saved), static_cast<const AppError*>(&hash)})
        EXPECT_EQ(error->message(), spanish);
    EXPECT_EQ(exceptionMessage(foreign), spanish);
    EXPECT_EQ(exceptionMessage(saved), spanish);
}

TEST(AppError, IsStillCaughtAsALibraryError) {
    try {
        throw SavedFileError(QStringLiteral("lleno"));
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(exceptionMessage(error), QStringLiteral("lleno"));
    }
}
