// The wheel over a settings page scrolls it: no drop-down, spin box or slider
// under the pointer changes, and nothing is stored.

#include "presentation/screens/settings/billing/billing_settings_screen.h"
#include "presentation/screens/settings/cash/cash_settings_screen.h"
#include "presentation/screens/settings/general/general_settings_screen.h"
#include "presentation/screens/settings/inventory/inventory_settings_screen.h"
#include "presentation/screens/settings/settings_cards.h"
#include "presentation/settings_hub/settings_sections_fixture.h"
#include "presentation/startup/wheel_guard.h"

#include <QtTest/qtestspontaneevent.h>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>
#include <functional>

namespace {

class SettingsWheelTest : public SettingsSectionsTest {
protected:
    // The base must run first, as it opens the database and builds the window. The guard is what
    // keeps the controls still, so it is installed before a page is shown.
    void SetUp() override {
        SettingsSectionsTest::SetUp();
        WheelGuard::install();
    }

    // Every row of every table, to tell that nothing was written.
    QStringList everything() {
        // A snapshot to compare before and after a wheel. The table names go in with the rows, so
        // a table that appears or a row that moves to another table shows up as well.
        QStringList all;
        for (const QString& table :
             rows(database->connection(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
            all << table << rows(database->connection(), QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        return all;
    }
    // The control's value as text, whatever its kind, so one comparison serves them all: the index
    // for a drop-down, the text for a spin box and the position for a slider.
    static QString shown(QWidget* control) {
        if (auto* box = qobject_cast<QComboBox*>(control)) return QString::number(box->currentIndex());
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) return spin->text();
        if (auto* slider = qobject_cast<QAbstractSlider*>(control)) return QString::number(slider->value());
        return {};
    }
    // One notch of an ordinary mouse wheel is a delta of 120, positive away from the user. The
    // pixel delta is empty and there is no scroll phase, as a touchpad would have.
    static void wheel(QWidget* control, int delta) {
        const QPointF at = QPointF(control->rect().center());
        QWheelEvent event(at, control->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // As the window system delivers it: only such a wheel goes on to
        // the parents when the control leaves it.
        QSpontaneKeyEvent::setSpontaneous(&event);
        // notify() is called directly because sendEvent() would clear the spontaneous mark that
        // was just set.
        qApp->notify(control, &event);
        settle();
    }
    std::vector<QWidget*> controls() const {
        std::vector<QWidget*> found;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // Hidden controls are skipped, so the cards have to be expanded before this is called.
            // A scroll bar is also a QAbstractSlider, but it is meant to move under the wheel and
            // must not be counted.
            if (!w->isVisible() || qobject_cast<QScrollBar*>(w)) continue;
            if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractSlider*>(w))
                found.push_back(w);
        }
        return found;
    }
};

// Each page is built, shown with its cards open, wheeled control by control and then deleted.
// Value and database are checked after every notch, so a change that the opposite notch would undo
// is still caught.
TEST_F(SettingsWheelTest, NoControlOfAPageMovesUnderTheWheelAndNothingIsStored) {
    const std::pair<const char*, std::function<QWidget*(AppContext&)>> pages[] = {
        {"general", [](AppContext& c) { return new GeneralSettingsScreen(settingsPagesDeps(c)); }},
        {"billing", [](AppContext& c) { return new BillingSettingsScreen(settingsPagesDeps(c), std::nullopt); }},
        {"cash", [](AppContext& c) { return new CashSettingsScreen(settingsPagesDeps(c)); }},
        {"inventory", [](AppContext& c) { return new InventorySettingsScreen(settingsPagesDeps(c)); }},
    };
    int wheeled = 0;
    for (const auto& [name, make] : pages) {
        SCOPED_TRACE(name);
        QWidget* page = show(make(context));
        for (auto* card : page->findChildren<ExpandableSettingsCard*>()) card->setExpanded(true);
        settle();
        for (QWidget* control : controls()) {
            SCOPED_TRACE(control->objectName().toStdString() + " " + control->metaObject()->className());
            // Taken anew for each control, so what opening the page may have stored isn't blamed
            // on the wheel.
            const QStringList before = everything();
            const QString was = shown(control);
            // Both ways: a control at one end of its range moves the other way.
            for (int delta : {120, -120}) {
                wheel(control, delta);
                EXPECT_EQ(shown(control), was);
                EXPECT_EQ(everything(), before);
            }
            ++wheeled;
        }
        // Deleted before the next page is shown, because controls() searches the whole window and
        // would otherwise find this page's controls again.
        delete page;
        settle();
    }
    // Without this count the test would pass even if no control had been found.
    EXPECT_GE(wheeled, 4);  // the currency, the papers and the printer kinds at least
}

TEST_F(SettingsWheelTest, TheWheelOverADropDownScrollsThePage) {
    // Low enough for the opened cards to overflow; with nothing to scroll, the test could prove
    // nothing.
    window->resize(1000, 300);
    QWidget* page = show(new BillingSettingsScreen(settingsPagesDeps(context), std::nullopt));
    for (auto* card : page->findChildren<ExpandableSettingsCard*>()) card->setExpanded(true);
    settle();
    QScrollBar* bar = nullptr;
    for (auto* candidate : page->findChildren<QScrollBar*>())
        if (candidate->orientation() == Qt::Vertical && candidate->maximum() > 0) bar = candidate;
    ASSERT_NE(bar, nullptr) << "the page does not scroll at this height";
    std::vector<QWidget*> boxes = controls();
    ASSERT_FALSE(boxes.empty());
    const int top = bar->value();
    // Turned toward the user, which scrolls down. The other way would show nothing on a page that
    // already stands at its top.
    wheel(boxes.front(), -120);
    EXPECT_GT(bar->value(), top);
}

}  // namespace
