// Renders a screen or dialog of the application to a PNG, for looking at it.
//   screenshot --list
//   screenshot [--size WxH] [--screen NAME] OUT.png     (default: the start of the application)

#include "core/design/theme_controller.h"
#include "platform/app_entry.h"
#include "platform/plugin_registry.h"
#include "presentation/app_root.h"
#include "scenes.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

namespace {

// Lets queued work (focus hand-overs, layouts, deferred deletes) settle.
void settle() {
    // There is no exec() in this program, so timers, queued calls and repaints advance only while
    // this loop and the wait loop in main() process events.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 150) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

// Exits with 0 once the picture is written or the scenes are listed, 2 for a wrong command line or
// an unknown scene, and 1 if the file can't be written.
int main(int argc, char** argv) {
    // Must run before QApplication is constructed, which is when Qt picks its platform plugin. A
    // value already in the environment wins, so a scene can be watched on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("size"), QStringLiteral("Window size, WxH."), QStringLiteral("size"),
                      QStringLiteral("1280x720")});
    parser.addOption(
        {QStringLiteral("screen"), QStringLiteral("Scene to render (see --list)."), QStringLiteral("name")});
    parser.addOption({QStringLiteral("list"), QStringLiteral("List the scenes.")});
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("PNG file to write."));
    parser.process(application);
    // Handled ahead of the check on OUT.png, which a listing doesn't need.
    if (parser.isSet(QStringLiteral("list"))) {
        for (const auto& scene : scenes())
            std::printf("%-32s %s\n", qPrintable(scene.name), qPrintable(scene.description));
        return 0;
    }
    if (parser.positionalArguments().size() != 1) {
        std::fprintf(stderr, "usage: screenshot --list | screenshot [--size WxH] [--screen NAME] OUT.png\n");
        return 2;
    }
    const QStringList wh = parser.value(QStringLiteral("size")).split(QLatin1Char('x'));
    const QSize size(wh.value(0).toInt(), wh.value(1).toInt());

    QWidget window;
    window.setWindowTitle(QStringLiteral("pelmaro"));
    // Constructed with the window as parent, it becomes the window's layout, the one scenes reach
    // through window.layout().
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    // Sized before any build, because scenes copy window.size() to their dialog host.
    window.resize(size.isValid() ? size : QSize(1280, 720));
    platform::PluginRegistry registry(&window);
    std::function<bool()> ready;
    if (parser.isSet(QStringLiteral("screen"))) {
        ThemeController theme;
        // A scene doesn't go through createAppRoot(), so theme and font are set here, ahead of
        // build, which reads surface colours while it creates its widgets.
        theme.apply(QStringLiteral("purpura_clasico"), QStringLiteral("light"));
        installApplicationFont();
        const QString name = parser.value(QStringLiteral("screen"));
        const auto& all = scenes();
        auto it = std::find_if(all.begin(), all.end(), [&](const Scene& s) { return s.name == name; });
        if (it == all.end()) {
            std::fprintf(stderr, "screenshot: no scene %s (see --list)\n", qPrintable(name));
            return 2;
        }
        it->build(window);
        // Copied out because `all` ends with this block. For the application's start `ready` stays
        // empty and the wait below is skipped.
        ready = it->ready;
    } else {
        AppLaunch launch{{}, &registry, &window};
        layout->addWidget(createAppRoot(launch));
    }
    window.show();
    window.activateWindow();
    // Gives a scene up to 15 seconds to be ready. Running out of time isn't an error: the window
    // is pictured as it stands.
    QElapsedTimer waited;
    waited.start();
    while (ready && !ready() && waited.elapsed() < 15000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    settle();
    const QString out = parser.positionalArguments().first();
    // The format is given explicitly, so the file is a PNG whatever its extension.
    if (!window.grab().save(out, "PNG")) {
        std::fprintf(stderr, "screenshot: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
