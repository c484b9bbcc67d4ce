// The toast's kinds, display times and clearing, on manual time.

#include "presentation/overlays/toast.h"
#include "core/design/theme_controller.h"
#include "core/manual_timers.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>
#include <QWidget>

using namespace std::chrono_literals;

namespace {

// A shown window with a toast on manual timers. The window owns the toast as its Qt parent, so
// there is no delete here. The timers are declared before the window and so are destroyed after
// it, which keeps them alive while the toast goes.
struct ToastFixture {
    ToastFixture() {
        window.resize(900, 600);
        window.show();
        QCoreApplication::processEvents();
    }
    ManualTimers timers;
    QWidget window;
    Toast* toast = new Toast(&window, timers);
};

QIcon squareIcon() {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    // The painter is a temporary that ends with this statement, so the pixmap is no longer being
    // painted on when the icon is made from it. The red square covers the centre, with a
    // transparent border of 4 px.
    QPainter(&pm).fillRect(4, 4, 16, 16, Qt::red);
    return QIcon(pm);
}

}  // namespace

TEST(ToastKinds, EachKindHasItsColour) {
    const AppTheme& theme = ThemeController::inForce();
    EXPECT_EQ(Toast::backgroundFor(ToastKind::warning, theme), AppSemanticColorsX::semanticColors(theme).warning);
    EXPECT_EQ(Toast::foregroundFor(ToastKind::warning, theme), QColor(Qt::white));
    EXPECT_EQ(Toast::backgroundFor(ToastKind::success, theme), AppSemanticColorsX::semanticColors(theme).success);
    EXPECT_EQ(Toast::backgroundFor(ToastKind::error, theme), theme.colorScheme.error);
    EXPECT_EQ(Toast::backgroundFor(ToastKind::info, theme), theme.colorScheme.inverseSurface);

    ToastFixture f;
    ToastOptions warning;
    warning.kind = ToastKind::warning;
    // The message is given to the window, not to the toast: showMessage finds the toast belonging
    // to it and returns true when there is one.
    ASSERT_TRUE(Toast::showMessage(&f.window, QStringLiteral("Seleccione una impresora antes de imprimir."), warning));
    EXPECT_EQ(f.toast->kind(), ToastKind::warning);
    // The kind is also kept as text in a Qt property, which has to follow each message along with
    // the typed value.
    EXPECT_EQ(f.toast->property("kind").toString(), QStringLiteral("warning"));
    EXPECT_EQ(f.toast->background(), AppSemanticColorsX::semanticColors(ThemeController::inForce()).warning);
    EXPECT_EQ(f.toast->text(), QStringLiteral("Seleccione una impresora antes de imprimir."));
}

TEST(ToastTimes, FourSecondsUnlessTheMessageSaysOtherwise) {
    ToastFixture f;
    Toast::showMessage(&f.window, QStringLiteral("Venta guardada"), ToastKind::success);
    // One millisecond before the limit the toast must still show, and at 4000 ms it must be gone;
    // the 900 ms message below is tested at the same two points.
    f.timers.advance(3999ms);
    EXPECT_TRUE(f.toast->isVisible());
    f.timers.advance(1ms);
    EXPECT_FALSE(f.toast->isVisible());

    ToastOptions brief;
    brief.duration = 900ms;
    Toast::showMessage(&f.window, QStringLiteral("Imprimiendo ticket..."), brief);
    f.timers.advance(899ms);
    EXPECT_TRUE(f.toast->isVisible());
    f.timers.advance(1ms);
    EXPECT_FALSE(f.toast->isVisible());
}

TEST(ToastTimes, ANewMessageGetsItsOwnTime) {
    ToastFixture f;
    Toast::showMessage(&f.window, QStringLiteral("uno"));
    f.timers.advance(3000ms);
    ToastOptions brief;
    brief.duration = 900ms;
    Toast::showMessage(&f.window, QStringLiteral("dos"), brief);
    // The first message's 4 s would end at 4000 ms; the second one's at 3900.
    f.timers.advance(899ms);
    EXPECT_TRUE(f.toast->isVisible());
    f.timers.advance(1ms);
    EXPECT_FALSE(f.toast->isVisible());
    // An empty timer list proves that the first message's timer was cancelled when the second
    // arrived. Left running, it could cut a later message short.
    EXPECT_EQ(f.timers.pending(), 0);
}

TEST(ToastClearing, TakesTheShownMessageAway) {
    ToastFixture f;
    Toast::showMessage(&f.window, QStringLiteral("Error al imprimir: sin papel"), ToastKind::error);
    ASSERT_TRUE(f.toast->isVisible());
    EXPECT_TRUE(Toast::clearMessages(&f.window));
    EXPECT_FALSE(f.toast->isVisible());
    EXPECT_EQ(f.timers.pending(), 0);  // its hiding timer went with it

    // A window that never got a toast has nothing to clear, and the call reports that with false.
    QWidget loose;
    EXPECT_FALSE(Toast::clearMessages(&loose));
}

TEST(ToastLeading, AnIconOrAProgressIndicatorInFrontOfTheText) {
    ToastFixture f;
    auto* icon = f.toast->findChild<QLabel*>(QStringLiteral("toastIcon"));
    auto* progress = f.toast->findChild<QWidget*>(QStringLiteral("toastProgress"));
    ASSERT_TRUE(icon && progress);

    ToastOptions withIcon;
    withIcon.icon = squareIcon();
    withIcon.width = 420;
    Toast::showMessage(&f.window, QStringLiteral("Documento enviado"), withIcon);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(f.toast->width(), 420);
    // The centre pixel is sampled because it lies inside the red square even if the icon is drawn
    // at another size than its 24 px.
    const QImage drawn = icon->pixmap().toImage();
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2).rgb(), QColor(Qt::red).rgb());

    ToastOptions working;
    working.progress = true;
    // This message sets no icon, so the one before it must not remain: the options of each message
    // stand alone.
    Toast::showMessage(&f.window, QStringLiteral("Imprimiendo ticket..."), working);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_TRUE(progress->isVisible());

    // The plain call shows neither, as before.
    Toast::showMessage(&f.window, QStringLiteral("Cambios guardados automáticamente"));
    EXPECT_FALSE(icon->isVisible());
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(f.toast->kind(), ToastKind::info);
}

// A message of a closing's length reads on one or two lines, as wide as the
// window allows up to the toast's limit; a short one stays narrow.
TEST(ToastWidth, AMessageTakesTheWidthItNeedsBeforeItWraps) {
    ToastFixture f;
    f.window.resize(1366, 700);
    QCoreApplication::processEvents();
    auto* text = f.toast->findChild<QLabel*>(QStringLiteral("toastText"));
    ASSERT_TRUE(text);
    // One line's height in the toast's own font, so the limit below does not depend on the font of
    // the machine.
    const int line = text->fontMetrics().lineSpacing();
    ToastOptions warning;
    warning.kind = ToastKind::warning;
    warning.icon = squareIcon();
    Toast::showMessage(&f.window,
                       QStringLiteral("Cierre fiscal completado. No se pudo enviar el reporte de cierre por correo: la "
                                      "nube no está configurada en esta instalación"),
                       warning);
    // Less than three line heights leaves room for two lines, though not for a third. A label
    // wrapped too early would grow taller than this.
    EXPECT_LT(text->height(), 3 * line) << "wrapped into " << text->height() / line << " lines";
    EXPECT_LE(f.toast->width(), Toast::kMaxWidth);
    // Shown straight after the long message, so the width must be worked out anew and shrink
    // again.
    Toast::showMessage(&f.window, QStringLiteral("Guardado"));
    EXPECT_LT(f.toast->width(), 200);
}
