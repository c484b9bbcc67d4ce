// pelmaro: lets one copy run, opens the window and starts the application.

#include "command_line.h"
#include "host_window.h"
#include "single_instance.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Taken before Qt removes the options it understands: every argument
    // after the program's name belongs to the application.
    const QStringList arguments = entryArguments(argc, argv);

    QApplication application(argc, argv);

    SingleInstance instance;
    if (instance.anotherInstanceRuns()) {
        instance.activateRunningInstance();
        return 0;
    }

    HostWindow window(arguments);
    instance.listen([&window]() -> QWidget* {
        const QString title = window.windowTitle();
        if (title == QLatin1String("Tolvano POS") || title == QLatin1String("pelmaro")) return &window;
        return nullptr;
    });
    if (!window.create(QStringLiteral("pelmaro"), QPoint(10, 10), QSize(1280, 720))) return 1;
    return application.exec();
}
