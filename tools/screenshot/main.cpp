// Renders the application's window to a PNG, for looking at it.
//   screenshot [--size WxH] OUT.png

#include "platform/app_entry.h"
#include "platform/plugin_registry.h"
#include "presentation/app_root.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("size"), QStringLiteral("Window size, WxH."), QStringLiteral("size"),
                      QStringLiteral("1280x720")});
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("PNG file to write."));
    parser.process(application);
    if (parser.positionalArguments().size() != 1) {
        std::fprintf(stderr, "usage: screenshot [--size WxH] OUT.png\n");
        return 2;
    }
    const QStringList wh = parser.value(QStringLiteral("size")).split(QLatin1Char('x'));
    const QSize size(wh.value(0).toInt(), wh.value(1).toInt());

    QWidget window;
    window.setWindowTitle(QStringLiteral("pelmaro"));
    platform::PluginRegistry registry(&window);
    AppLaunch launch{{}, &registry, &window};
    QWidget* root = createAppRoot(launch);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(root);
    window.resize(size.isValid() ? size : QSize(1280, 720));
    window.show();
    QApplication::processEvents();
    const QString out = parser.positionalArguments().first();
    if (!window.grab().save(out, "PNG")) {
        std::fprintf(stderr, "screenshot: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
