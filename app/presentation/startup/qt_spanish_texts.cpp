/*
 * Loads Qt's own "qtbase" translation for Costa Rican Spanish and installs it in the application.
 * The outcome is kept in a static, so a failed first attempt is not repeated.
 */
#include "presentation/startup/qt_spanish_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace QtSpanishTexts {

bool install() {
    static QTranslator* translator = [] {
        // The application object must exist by now, since it becomes the translator's owner.
        auto* loaded = new QTranslator(QCoreApplication::instance());
        if (!loaded->load(QLocale(QLocale::Spanish, QLocale::CostaRica), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete loaded;
            return static_cast<QTranslator*>(nullptr);
        }
        QCoreApplication::installTranslator(loaded);
        return loaded;
    }();
    return translator != nullptr;
}

}  // namespace QtSpanishTexts
