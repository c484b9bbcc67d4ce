/*
 * Drives the option panels of the design editor with key strokes, pastes and clicks, and checks
 * what ends up in the widgets, in the editor's live record and in the stored record. A test opens
 * the "billing" or "closing" editor, opens a panel, acts on it and lets settle() finish the
 * pending work before it reads the store. The fixture's saves counter separates edits that store
 * from those that must not. Tests that loop over cases close the editor at the end of each round,
 * and undo their ticks where the next round would otherwise inherit them.
 */
#include "design_editor_fixture.h"

#include "presentation/screens/settings/printing/design/printing_footer_panel.h"
#include "presentation/screens/settings/printing/design/printing_header_panel.h"
#include "presentation/screens/settings/printing/design/printing_option_panels.h"
#include "presentation/screens/settings/printing/preview/ticket_closing_preview_widget.h"
#include "presentation/screens/settings/printing/preview/ticket_preview_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QToolButton>

using namespace design_editor_test;

namespace {

// One text field with the editor kind and panel it lives in and the number of characters it
// accepts. The filler matters for the phone, which drops letters: its row uses '5', the others
// keep 'a'.
struct FieldCase {
    const char* kind;
    PrintingDesignOptions::Panel panel;
    const char* name;
    int limit;
    char filler = 'a';  // a character the field takes
};

const FieldCase kFields[] = {
    {"billing", PrintingDesignOptions::header, "designBusinessName", 70},
    {"billing", PrintingDesignOptions::header, "designPhone", 20, '5'},
    {"billing", PrintingDesignOptions::header, "designAddress", 75},
    {"closing", PrintingDesignOptions::header, "designBusinessName", 70},
    {"billing", PrintingDesignOptions::footer, "designFooterMessage", 80},
};

// The field must be a QLineEdit or a QPlainTextEdit; whatever is not the first is taken to be the
// second, with no null check.
QString textOf(QWidget* field) {
    if (auto* line = qobject_cast<QLineEdit*>(field)) return line->text();
    return qobject_cast<QPlainTextEdit*>(field)->toPlainText();
}

// The stored text the field edits.
template <class Fixture>
QString storedText(Fixture& f, const QString& kind, const QString& name) {
    if (kind == QLatin1String("closing")) return f.storedClosing().businessName;
    const BillingPreviewModel stored = f.storedInvoice();
    if (name == QLatin1String("designBusinessName")) return stored.businessName;
    if (name == QLatin1String("designPhone")) return stored.phone;
    if (name == QLatin1String("designAddress")) return stored.address;
    return stored.footerMessage;
}

// The two stored-record getters are made public because storedText() is a free function and calls
// them from outside the class.
class DesignPanelsTest : public DesignEditorTest {
public:
    using DesignEditorTest::storedClosing;
    using DesignEditorTest::storedInvoice;

protected:
    // The panel is opened before the lookup because its fields exist only while it is open. The
    // result is null when the field isn't found, so callers check it.
    QWidget* fieldOf(const FieldCase& c) {
        openPanel(c.panel);
        return part(QLatin1String(c.name));
    }
    // Empties the field through the keyboard, as a user would, so the deletion takes the same path
    // to the store as typing. Focus comes first so that the keys act on a field that is being
    // edited.
    void clear(QWidget* field) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        settle();
    }
};

}  // namespace

TEST_F(DesignPanelsTest, TheFieldsRefuseTypingBeyondTheirLimitAndCutAPaste) {
    for (const FieldCase& c : kFields) {
        SCOPED_TRACE(c.name);
        openEditor(c.kind);
        QWidget* field = fieldOf(c);
        ASSERT_NE(field, nullptr);
        clear(field);
        // Exactly as many characters as the field takes, such as twenty times '5' for the phone,
        // so the next key is the first one too many.
        const QString full(c.limit, QLatin1Char(c.filler));
        QTest::keyClicks(field, full);
        QTest::keyClicks(field, QStringLiteral("Z"));  // one beyond
        settle();
        EXPECT_EQ(textOf(field), full);
        EXPECT_EQ(storedText(*this, c.kind, c.name), full);

        clear(field);
        QString pasted;
        // A hundred digits exceed the largest limit, 80, and digits are also accepted by the
        // phone, so one text serves every field. For the phone the expected rest is
        // 01234567890123456789.
        for (int i = 0; i < 100; ++i) pasted += QChar(u'0' + i % 10);
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        settle();
        // An overlong paste keeps its beginning instead of being refused as a whole, and the
        // stored text must be cut at the same place as the visible one.
        EXPECT_EQ(textOf(field), pasted.left(c.limit));
        EXPECT_EQ(storedText(*this, c.kind, c.name), pasted.left(c.limit));
        closeEditor();
    }
}

TEST_F(DesignPanelsTest, TextsAreStoredAsTypedAndAnEmptiedFieldStoresTheEmptyText) {
    openEditor("billing");
    openPanel(PrintingDesignOptions::header);
    auto* name = part<QLineEdit>(QStringLiteral("designBusinessName"));
    // The two spaces on each side are the point: nothing between the field and the store may trim
    // them.
    QTest::keyClicks(name, QStringLiteral("  Panaderia Sol  "));
    auto* phone = part<QLineEdit>(QStringLiteral("designPhone"));
    // Typed first so that clearing has a stored value to replace; otherwise an empty phone would
    // prove nothing.
    QTest::keyClicks(phone, QStringLiteral("2222"));
    clear(phone);
    EXPECT_EQ(storedInvoice().businessName, QStringLiteral("  Panaderia Sol  "));
    // Qt treats a null QString and an empty one as equal, so either passes here.
    EXPECT_EQ(storedInvoice().phone, QString());
    EXPECT_EQ(as<BillingPreviewModel>(editor->liveRecord()).businessName, QStringLiteral("  Panaderia Sol  "));

    openPanel(PrintingDesignOptions::footer);
    auto* footer = part<QPlainTextEdit>(QStringLiteral("designFooterMessage"));
    // The footer starts with a default text, so an empty stored message afterwards can only come
    // from the clearing.
    EXPECT_EQ(footer->toPlainText(), QString::fromUtf8("¡GRACIAS POR SU COMPRA!"));
    clear(footer);
    EXPECT_EQ(storedInvoice().footerMessage, QString());
}

TEST_F(DesignPanelsTest, ThePhoneTakesOnlyWhatAPhoneNumberIsMadeOf) {
    openEditor("billing");
    openPanel(PrintingDesignOptions::header);
    auto* phone = part<QLineEdit>(QStringLiteral("designPhone"));
    clear(phone);
    // The letters are dropped one by one and the rest is kept, so abc-8888 leaves -8888, dash
    // included.
    QTest::keyClicks(phone, QStringLiteral("abc-8888"));
    settle();
    EXPECT_EQ(phone->text(), QStringLiteral("-8888"));
    EXPECT_EQ(storedInvoice().phone, QStringLiteral("-8888"));
}

TEST_F(DesignPanelsTest, TheSelectedAlignmentTappedAgainStoresAgain) {
    openEditor("billing");
    openPanel(PrintingDesignOptions::header);
    auto* centre = part<QToolButton>(QStringLiteral("designAlign_center"));
    // The repeated tap below means something only if the centre is already the chosen alignment.
    ASSERT_TRUE(centre->property("selected").toBool());
    const int before = saves;
    centre->click();
    settle();
    // A tap on the chosen alignment neither switches it off nor is skipped as unchanged: it costs
    // exactly one more save.
    EXPECT_EQ(saves, before + 1);
    EXPECT_TRUE(centre->property("selected").toBool());

    part<QToolButton>(QStringLiteral("designAlign_right"))->click();
    settle();
    EXPECT_EQ(storedInvoice().alignment, QStringLiteral("right"));
    EXPECT_FALSE(centre->property("selected").toBool());
    EXPECT_TRUE(part<QToolButton>(QStringLiteral("designAlign_right"))->property("selected").toBool());
    // The cash report has header ticks instead.
    closeEditor();
    openEditor("closing");
    openPanel(PrintingDesignOptions::header);
    EXPECT_EQ(part(QStringLiteral("designAlign_center")), nullptr);
    EXPECT_NE(box("showClosingNumber"), nullptr);
}

TEST_F(DesignPanelsTest, TheCashReportObservationsStoreNothingAndStartEmpty) {
    openEditor("closing");
    // Record and save count are both kept, because a save of an unchanged record would leave the
    // record equal and show up only in the count.
    const ClosingPreviewModel before = storedClosing();
    const int savesBefore = saves;
    openPanel(PrintingDesignOptions::footer);
    auto* field = part<QPlainTextEdit>(QStringLiteral("designFooterMessage"));
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Escribe aquí para probar el diseño..."));
    QTest::keyClicks(field, QStringLiteral("Falto un billete"));
    settle();
    EXPECT_EQ(saves, savesBefore);
    EXPECT_EQ(storedClosing(), before);
    EXPECT_EQ(as<ClosingPreviewModel>(editor->liveRecord()), before);

    // The tap closes the open panel and openPanel() builds it anew, so text that lives only in the
    // widget is gone.
    tap(PrintingDesignOptions::footer);
    openPanel(PrintingDesignOptions::footer);
    EXPECT_EQ(part<QPlainTextEdit>(QStringLiteral("designFooterMessage"))->toPlainText(), QString());
}

TEST_F(DesignPanelsTest, EachTickChangesOnlyItsFlagInTheStoreAndThePreview) {
    const struct {
        const char* kind;
        PrintingDesignOptions::Panel panel;
        const char* flag;
    } cases[] = {
        {"billing", PrintingDesignOptions::detail, "showColumnHeaders"},
        {"billing", PrintingDesignOptions::detail, "showQuantity"},
        {"billing", PrintingDesignOptions::detail, "showUnitPrice"},
        {"billing", PrintingDesignOptions::totals, "showSubtotal"},
        {"billing", PrintingDesignOptions::totals, "showDiscount"},
        {"closing", PrintingDesignOptions::header, "showClosingNumber"},
        {"closing", PrintingDesignOptions::header, "showOpenCloseTime"},
        {"closing", PrintingDesignOptions::header, "showUsers"},
        {"closing", PrintingDesignOptions::detail, "showTotalSales"},
        {"closing", PrintingDesignOptions::detail, "showOpeningAmount"},
        {"closing", PrintingDesignOptions::detail, "showAdditions"},
        {"closing", PrintingDesignOptions::detail, "showWithdrawals"},
        {"closing", PrintingDesignOptions::detail, "showTotalReported"},
        {"closing", PrintingDesignOptions::detail, "showDifference"},
        {"closing", PrintingDesignOptions::detail, "showPaymentMethodsDetail"},
        {"closing", PrintingDesignOptions::totals, "showMovementsDetail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        const QString kind = QString::fromLatin1(c.kind);
        const QString flag = QString::fromLatin1(c.flag);
        openEditor(kind);
        // The starting value is read from the record instead of being listed in the table, so the
        // cases don't depend on which flags are on by default.
        const PrintDesignRecord before = editor->liveRecord();
        const bool was = PrintingOptionPanel::flagOf(before, flag);
        openPanel(c.panel);
        QCheckBox* check = box(flag);
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->isChecked(), was);
        check->click();
        settle();
        // The expected record differs from the old one in this flag alone. Comparing whole records
        // thus also catches a tick wired to a second flag, which a look at the one flag would
        // miss.
        const PrintDesignRecord expected = PrintingOptionPanel::withFlag(before, flag, !was);
        // If withFlag() gave back the same record, the comparisons below could pass without the
        // tick having done anything.
        ASSERT_NE(expected, before);
        EXPECT_EQ(editor->liveRecord(), expected);
        if (kind == QLatin1String("billing")) {
            EXPECT_EQ(storedInvoice(), as<BillingPreviewModel>(expected));
            EXPECT_EQ(dynamic_cast<TicketPreviewWidget*>(editor->preview()->preview())->record(),
                      as<BillingPreviewModel>(expected));
        } else {
            EXPECT_EQ(storedClosing(), as<ClosingPreviewModel>(expected));
            EXPECT_EQ(dynamic_cast<TicketClosingPreviewWidget*>(editor->preview()->preview())->record(),
                      as<ClosingPreviewModel>(expected));
        }
        check->click();  // back, for the next case
        settle();
        closeEditor();
    }
}

TEST_F(DesignPanelsTest, TheIvaRowIsDisabledAndUntickedWhileShowIvaKeepsItsValue) {
    BillingPreviewNotifier& design = context.read(billingPreviewProvider);
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored);
        // Each round stores its value before the editor opens, so the editor starts from it.
        BillingPreviewModel record = *design.state().value();
        record.showIva = stored;
        ASSERT_TRUE(design.save(record).ok());
        openEditor("billing");
        openPanel(PrintingDesignOptions::totals);
        QCheckBox* iva = box("showIva");
        ASSERT_NE(iva, nullptr);
        EXPECT_FALSE(iva->isEnabled());
        EXPECT_FALSE(iva->isChecked());
        // The click lands on the row around the box, since a row that passes clicks on could tick
        // even a disabled box.
        QTest::mouseClick(iva->parentWidget(), Qt::LeftButton);
        // Another tick makes the panel store its record. With showIva stored as true and the box
        // shown unticked, copying the box state back would turn it into false.
        box("showSubtotal")->click();
        settle();
        EXPECT_FALSE(iva->isChecked());
        EXPECT_EQ(storedInvoice().showIva, stored);
        EXPECT_EQ(as<BillingPreviewModel>(editor->liveRecord()).showIva, stored);
        // Puts the subtotal back so the second round starts from the same record as the first.
        box("showSubtotal")->click();
        settle();
        closeEditor();
    }
}

TEST_F(DesignPanelsTest, ShowObservationsHasNoRowAndKeepsItsStoredValue) {
    ClosingSettingsNotifier& closing = context.read(closingSettingsProvider);
    ClosingPreviewModel record = *closing.state().value();
    // Stored as false up front, so that a later save that fell back to a default of true would be
    // noticed.
    record.showObservations = false;
    ASSERT_TRUE(closing.save(record).ok());
    openEditor("closing");
    QStringList shown;
    for (const PrintingDesignOptions::Panel panel : {PrintingDesignOptions::header, PrintingDesignOptions::detail,
                                                     PrintingDesignOptions::totals, PrintingDesignOptions::footer}) {
        openPanel(panel);
        // One panel is open at a time, so each pass adds just that panel's ticks.
        for (const QCheckBox* check : editor->findChildren<QCheckBox*>()) shown << check->objectName();
    }
    // Three ticks in the header, seven in the detail, one in the totals and none in the footer
    // make 11.
    EXPECT_EQ(shown.size(), 11);
    EXPECT_FALSE(shown.contains(QStringLiteral("designOption_showObservations")));
    openPanel(PrintingDesignOptions::detail);
    // Saving a different flag shows that the value without a row travels along with the record.
    box("showTotalSales")->click();
    settle();
    EXPECT_FALSE(storedClosing().showObservations);
}

TEST_F(DesignPanelsTest, ANewRecordRefillsOnlyTheFieldsThatDiffer) {
    openEditor("billing");
    auto* header = dynamic_cast<PrintingHeaderPanel*>(openPanel(PrintingDesignOptions::header));
    QTest::keyClicks(header->businessField(), QStringLiteral("Panaderia"));
    // Typing leaves the cursor at 9, after the last letter. Position 3 is a marker: setting the
    // text again would move the cursor to the end, even if the text were the same.
    header->businessField()->setCursorPosition(3);
    const int savesBefore = saves;

    // Starts from the live record so that the business name is equal and only the three texts
    // below differ.
    BillingPreviewModel arrived = as<BillingPreviewModel>(editor->liveRecord());
    arrived.phone = QStringLiteral("8888-1111");
    arrived.address = QStringLiteral("San Pedro");
    arrived.footerMessage = QStringLiteral("Vuelva pronto");
    editor->updateModel(arrived);
    settle();
    EXPECT_EQ(header->phoneField()->text(), QStringLiteral("8888-1111"));
    EXPECT_EQ(header->addressField()->text(), QStringLiteral("San Pedro"));
    EXPECT_EQ(header->businessField()->cursorPosition(), 3);  // untouched
    EXPECT_EQ(saves, savesBefore);                            // a refill is no change

    openPanel(PrintingDesignOptions::footer);
    auto* footer = part<QPlainTextEdit>(QStringLiteral("designFooterMessage"));
    // The footer panel was closed when the record arrived, so its field is filled from the live
    // record on opening. The next update reaches it while it is open.
    EXPECT_EQ(footer->toPlainText(), QStringLiteral("Vuelva pronto"));
    arrived.footerMessage = QStringLiteral("Gracias");
    editor->updateModel(arrived);
    settle();
    EXPECT_EQ(footer->toPlainText(), QStringLiteral("Gracias"));
    // "Gracias" has seven characters, so a refilled footer leaves the cursor at its end.
    EXPECT_EQ(footer->textCursor().position(), 7);
    EXPECT_EQ(saves, savesBefore);
}
