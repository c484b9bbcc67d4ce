// The report panel frame, its action bar and the filter controls, driven
// through their widgets.

#include "core/clock.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/screens/reports/panels/compact_date_range_row.h"
#include "presentation/screens/reports/panels/compact_dropdown_field.h"
#include "presentation/screens/reports/panels/compact_input_field.h"
#include "presentation/screens/reports/panels/report_action_buttons.h"
#include "presentation/screens/reports/panels/report_panel_shell.h"
#include "presentation/screens/reports/panels/selectable_choice_card.h"
#include "support/screen_driver.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

namespace {

using namespace std::chrono_literals;

using test_support::settle;

// Each test gets its own shown window and adds the widget under test to `layout`. Clicks go to the
// real widgets, and `settle()` follows each change so that layout and dialogs have caught up
// before anything is measured or looked up.
class ReportControlsTest : public ::testing::Test {
protected:
    ReportControlsTest() {
        window.resize(1100, 760);
        host = new DialogHost(nullptr, &window);
        layout = new QVBoxLayout(&window);
        window.show();
        settle();
    }
    // Null while no dialog is open, so tests assert on it before using the calendar. It is looked
    // up on each call because a pointer kept from one picker must not be used on the next.
    QCalendarWidget* calendar() const {
        return host->top() ? host->top()->content()->findChild<QCalendarWidget*>() : nullptr;
    }
    // Finds a button by its object name in the top dialog. The result can be null, and callers
    // click it directly, so call this only once `calendar()` has been checked.
    QPushButton* pickerButton(const char* name) const {
        return host->top() ? host->top()->content()->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
    }

    QWidget window;
    DialogHost* host = nullptr;
    QVBoxLayout* layout = nullptr;
    // The picker takes its latest day and its opening day from this clock, which keeps the
    // expected dates independent of the day the tests run.
    ManualClock clock{QDateTime(QDate(2026, 3, 14), QTime(10, 0))};
};

TEST_F(ReportControlsTest, ABarWithoutCallbacksIsDisabled) {
    auto* bar = new ReportActionButtons(nullptr, nullptr, nullptr);
    layout->addWidget(bar);
    settle();
    // The three buttons keep their full height when disabled, so a missing callback does not
    // change the shape of the bar.
    for (auto* button : {bar->emailButton(), bar->saveButton(), bar->printButton()}) {
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->height(), ReportActionButtons::kHeight);
    }
    EXPECT_EQ(bar->emailButton()->text(), QStringLiteral("CORREO"));
    EXPECT_EQ(bar->saveButton()->text(), QStringLiteral("EXPORTAR"));
    EXPECT_EQ(bar->printButton()->text(), QStringLiteral("IMPRIMIR"));
    EXPECT_EQ(bar->emailButton()->width(), bar->printButton()->width());
    QTest::mouseClick(bar->printButton(), Qt::LeftButton);  // nothing to run, nothing breaks

    // Disabled, "CORREO" and "EXPORTAR" look it: not drawn as the live ones.
    auto* live = new ReportActionButtons([]() -> QCoro::Task<void> { co_return; },
                                         []() -> QCoro::Task<void> { co_return; }, nullptr);
    // The second bar joins the same layout as the first, which gives both the same width and makes
    // their buttons comparable image by image. Its print callback is null too, so the loop below
    // compares just the other two pairs.
    layout->addWidget(live);
    settle();
    for (const auto& [off, on] :
         {std::pair{bar->emailButton(), live->emailButton()}, std::pair{bar->saveButton(), live->saveButton()}}) {
        // Images of different sizes are unequal whatever they show. Without this check the
        // comparison below could pass with no visible difference between disabled and live.
        ASSERT_EQ(off->size(), on->size());
        EXPECT_NE(off->grab().toImage(), on->grab().toImage()) << off->text().toStdString();
    }
}

TEST_F(ReportControlsTest, WhileAnActionRunsItsButtonIgnoresTaps) {
    int prints = 0;
    int mails = 0;
    // Builds an action around a counter. The count rises before the first suspension, so a started
    // run is visible right after the click, and the 150 ms pause keeps it running while the
    // further clicks arrive.
    auto slow = [](int& count) {
        return [&count]() -> QCoro::Task<void> {
            ++count;
            QCoro::Task<> pause = QCoro::sleepFor(150ms);
            co_await std::move(pause);
        };
    };
    auto* bar = new ReportActionButtons(slow(mails), nullptr, slow(prints));
    layout->addWidget(bar);
    settle();
    EXPECT_FALSE(bar->saveButton()->isEnabled());
    // The first click starts the print; the second click and the double click land while it is
    // paused and are dropped, so `prints` stays at 1.
    QTest::mouseClick(bar->printButton(), Qt::LeftButton);
    QTest::mouseClick(bar->printButton(), Qt::LeftButton);
    QTest::mouseDClick(bar->printButton(), Qt::LeftButton);
    QTest::mouseClick(bar->emailButton(), Qt::LeftButton);  // another output is its own
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(mails, 1);
    EXPECT_TRUE(bar->printButton()->isRunning());
    // The macro keeps the event loop turning, which the 150 ms timer needs in order to fire. A
    // plain check here would find the action still running.
    QTRY_VERIFY_WITH_TIMEOUT(!bar->printButton()->isRunning(), 5000);
    QTest::mouseClick(bar->printButton(), Qt::LeftButton);
    EXPECT_EQ(prints, 2);
    // Lets the second print finish before the test ends, since the action holds a reference to the
    // local `prints`.
    QTRY_VERIFY_WITH_TIMEOUT(!bar->printButton()->isRunning(), 5000);
}

TEST_F(ReportControlsTest, ThePickerOffersTwentyTwentyToTodayAndAPickedDayArrivesAtMidnight) {
    std::vector<QDateTime> starts;
    std::vector<QDateTime> ends;
    // Both dates start unset, which the fields show as dashes. The two callbacks fill separate
    // lists, so a pick reported to the wrong side would be noticed.
    auto* row = new CompactDateRangeRow(
        std::nullopt, std::nullopt, [&](const QDateTime& d) { starts.push_back(d); },
        [&](const QDateTime& d) { ends.push_back(d); }, &clock);
    layout->addWidget(row);
    settle();
    EXPECT_EQ(row->startField()->dateText(), QStringLiteral("--/--/----"));
    EXPECT_EQ(row->endField()->dateText(), QStringLiteral("--/--/----"));
    EXPECT_EQ(row->startField()->label(), QStringLiteral("Desde"));
    EXPECT_EQ(row->endField()->label(), QStringLiteral("Hasta"));

    QTest::mouseClick(row->endField(), Qt::LeftButton);
    settle();
    ASSERT_NE(calendar(), nullptr);
    EXPECT_EQ(calendar()->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(calendar()->maximumDate(), QDate(2026, 3, 14));
    // With no end date given, the calendar opens on the clock's day, which is also the latest day
    // it allows.
    EXPECT_EQ(calendar()->selectedDate(), QDate(2026, 3, 14));
    calendar()->setSelectedDate(QDate(2019, 12, 31));  // before the earliest: refused
    EXPECT_EQ(calendar()->selectedDate(), QDate(2020, 1, 1));
    calendar()->setSelectedDate(QDate(2026, 3, 5));
    // Moving the selection reports nothing by itself; the end date is delivered once the picker is
    // accepted, with the time set to 00:00.
    pickerButton("datePickerAccept")->click();
    settle();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    EXPECT_TRUE(starts.empty());
    // The row keeps nothing: it shows what it is given next.
    EXPECT_EQ(row->endField()->dateText(), QStringLiteral("--/--/----"));

    // A preselected end later than now still opens on today; a dismissal calls nothing.
    row->setDates(QDateTime(QDate(2026, 2, 13), QTime(0, 0)), QDateTime(QDate(2026, 3, 14), QTime(23, 59, 59)));
    EXPECT_EQ(row->startField()->dateText(), QStringLiteral("13/02/2026"));
    QTest::mouseClick(row->endField(), Qt::LeftButton);
    settle();
    ASSERT_NE(calendar(), nullptr);
    EXPECT_EQ(calendar()->selectedDate(), QDate(2026, 3, 14));
    pickerButton("datePickerCancel")->click();
    settle();
    // Opening the start field shows that each field passes its own date to the picker: 13 February
    // here, against 14 March for the end field.
    QTest::mouseClick(row->startField(), Qt::LeftButton);
    settle();
    ASSERT_NE(calendar(), nullptr);
    EXPECT_EQ(calendar()->selectedDate(), QDate(2026, 2, 13));
    // This is the second way to leave without choosing, beside the cancel button. Neither may
    // reach a callback, so `ends` still holds just the one accepted day.
    host->closeAll();
    settle();
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_TRUE(starts.empty());
}

TEST_F(ReportControlsTest, TheNumberFieldReportsOnlyOnEnter) {
    std::vector<QString> submitted;
    auto* field = new CompactInputField(QStringLiteral("Umbral bajo"), QStringLiteral("5"), InputKeyboard::number,
                                        [&](const QString& text) { submitted.push_back(text); });
    layout->addWidget(field);
    settle();
    field->lineEdit()->setFocus();
    // Typing replaces a selection, so "12" takes the place of the initial "5" instead of being
    // added to it.
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), QStringLiteral("12"));
    // At this point the field already holds the new text but has told nobody, so a half-typed
    // number never reaches the callback.
    EXPECT_TRUE(submitted.empty());
    EXPECT_EQ(field->text(), QStringLiteral("12"));
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(submitted, std::vector<QString>{QStringLiteral("12")});
}

TEST_F(ReportControlsTest, TheDropdownHandsBackTheChosenValueInTheCallersOrder) {
    std::vector<std::optional<qint64>> chosen;
    using Field = CompactDropdownField<std::optional<qint64>>;
    // The outer optional holds a value, and that value is itself an empty optional. It equals the
    // key of the first option, so "Todas" is the entry shown.
    auto* field = new Field(
        QStringLiteral("Categoría"), std::make_optional(std::optional<qint64>()),
        {{std::nullopt, QStringLiteral("Todas")}, {7, QStringLiteral("Panes")}, {3, QStringLiteral("Bebidas")}},
        [&](const std::optional<qint64>& value) { chosen.push_back(value); });
    layout->addWidget(field);
    settle();
    ASSERT_EQ(field->combo()->count(), 3);
    EXPECT_EQ(field->combo()->itemText(1), QStringLiteral("Panes"));
    EXPECT_EQ(field->combo()->currentText(), QStringLiteral("Todas"));
    // Emits the combo's own signal, as if the user had picked an entry. Index 2 is "Bebidas",
    // whose value is 3, so the callback must get the value and not the index.
    emit field->combo()->activated(2);
    EXPECT_EQ(chosen, (std::vector<std::optional<qint64>>{3}));
    // Selection goes by value as well: 7 is the key of the entry at index 1, "Panes".
    field->setValue(std::optional<qint64>(7));
    EXPECT_EQ(field->combo()->currentText(), QStringLiteral("Panes"));
}

TEST_F(ReportControlsTest, AChoiceCardRunsItsCallbackAndKeepsNoChoice) {
    int taps = 0;
    // The card is built unselected and must stay so after the tap. Whoever owns the choice has to
    // mark the card from its callback.
    auto* card =
        new SelectableChoiceCard(QStringLiteral("Más vendidos"), QStringLiteral("trending_up"), false, [&] { ++taps; });
    layout->addWidget(card);
    settle();
    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(card->isSelected());
    EXPECT_EQ(card->height(), SelectableChoiceCard::kHeight);
}

TEST_F(ReportControlsTest, TheFrameIsCompactBelowEightHundredPixels) {
    auto* content = new QLabel(QStringLiteral("filtros"));
    auto* shell = new ReportPanelShell(QStringLiteral("Inventario"), QStringLiteral("Existencias actuales"), content,
                                       new ReportActionButtons(nullptr, nullptr, nullptr));
    layout->addWidget(shell);
    // Looked up once, before the resizing, so the frame has to restyle this same label when it
    // changes between compact and wide.
    auto* title = shell->findChild<QLabel*>(QStringLiteral("reportPanelTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_NE(shell->findChild<QWidget*>(QStringLiteral("reportPanelActionBar")), nullptr);
    const struct {
        int width;
        bool compact;
        int titlePixels;
        int margin;
    } cases[] = {{799, true, 20, 20}, {800, false, 22, 32}, {1000, false, 22, 32}, {500, true, 20, 20}};
    // One frame goes through all the widths. 799 and 800 pin the boundary, and ending on 500 after
    // 1000 shows that it also turns back from wide to compact.
    for (const auto& c : cases) {
        layout->removeWidget(shell);
        // Without a parent the frame is a window of its own, so the requested width holds instead
        // of the one the layout would give. Qt hides a widget when its parent changes, hence the
        // `show()` after it.
        shell->setParent(nullptr);
        shell->resize(c.width, 600);
        shell->show();
        settle();
        EXPECT_EQ(shell->isCompact(), c.compact) << c.width;
        EXPECT_EQ(title->font().pixelSize(), c.titlePixels) << c.width;
        auto* scroll = shell->findChild<QScrollArea*>(QStringLiteral("reportPanelScroll"));
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->widget()->layout()->contentsMargins().left(), c.margin) << c.width;
    }
    // The frame no longer has a parent to delete it, so the test does.
    delete shell;

    // Left without an action bar argument, the frame creates no empty bar widget either. It never
    // gets a parent, so it too is deleted by hand.
    auto* bare = new ReportPanelShell(QStringLiteral("Sin acciones"), QString(), new QLabel);
    EXPECT_EQ(bare->findChild<QWidget*>(QStringLiteral("reportPanelActionBar")), nullptr);
    delete bare;
}

}  // namespace
