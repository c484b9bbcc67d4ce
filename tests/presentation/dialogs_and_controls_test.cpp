/*
 * Tests the window's overlays and shared controls by driving them over a RootFixture, partly with
 * simulated clicks and keys. A dialog is asked through AppDialog or DialogHost, its layer is taken
 * from the top of the host and closed in some way, and the answer reaches a continuation that
 * stores it in shared state. An answer is as a rule read after a settle, which lets the waiting
 * coroutine run on. The later tests cover buttons, toasts and AsyncStateView, the last mostly by
 * feeding it loading, error and data states and reading which face it shows.
 */
#include "root_fixture.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/overlay_layer.h"
#include "presentation/overlays/toast.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/async_state_view.h"

#include <gtest/gtest.h>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <functional>
#include <optional>
#include <vector>

namespace {

// The answer of a confirm started now, filled in when the dialog closes.
struct PendingAnswer {
    // Kept apart from the value because an empty value is itself an answer: it is what a dismissed
    // dialog gives.
    bool done = false;
    std::optional<bool> value;
};

// Shared with the continuation: a dialog still open when the window goes is
// answered then, after the test's own locals.
std::shared_ptr<PendingAnswer> startConfirm(QWidget* context, AppConfirmOptions options = {}) {
    auto answer = std::make_shared<PendingAnswer>();
    // The continuation holds its own reference to the answer, so storing into it stays valid after
    // the caller's pointer has gone.
    QCoro::connect(
        AppDialog::confirm(context, QStringLiteral("Anular venta"), QStringLiteral("¿Desea anular la venta?"),
                           QStringLiteral("Anular"), std::move(options)),
        context, [answer](std::optional<bool> v) {
            answer->done = true;
            answer->value = v;
        });
    RootFixture::settle();
    return answer;
}

// Null when no dialog is open. The tests use the result without a check, so they must have opened
// a dialog first.
QWidget* topContent(AppRoot& root) { return root.dialogs().top() ? root.dialogs().top()->content() : nullptr; }

}  // namespace

// Each case closes a fresh dialog in another way. Optionals are compared, so cancel (false) and
// barrier or Escape (empty) stay apart, where a plain test of truth would treat them alike. The
// popup count has to return to zero along with the dialog count.
TEST(AppDialog, AnswersByHowItWasClosed) {
    struct Case {
        const char* name;
        std::function<void(AppRoot&)> close;
        std::optional<bool> expected;
    };
    const Case cases[] = {
        {"confirm",
         [](AppRoot& r) {
             QTest::mouseClick(topContent(r)->findChild<AppButton*>("appDialogConfirm"), Qt::LeftButton);
         },
         true},
        {"cancel",
         [](AppRoot& r) { QTest::mouseClick(topContent(r)->findChild<AppButton*>("appDialogCancel"), Qt::LeftButton); },
         false},
        {"barrier", [](AppRoot& r) { QTest::mouseClick(r.dialogs().top(), Qt::LeftButton, {}, QPoint(5, 5)); },
         std::nullopt},
        {"escape", [](AppRoot& r) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RootFixture f;
        std::shared_ptr<PendingAnswer> answer(startConfirm(f.root.get()));
        ASSERT_EQ(f.root->dialogs().count(), 1);
        ASSERT_FALSE(answer->done);
        c.close(*f.root);
        RootFixture::settle();
        EXPECT_TRUE(answer->done);
        EXPECT_EQ(answer->value, c.expected);
        EXPECT_EQ(f.root->dialogs().count(), 0);
        EXPECT_EQ(f.root->popups().openCount(), 0);
    }
}

TEST(AppDialog, ClickOnTheDialogItselfDoesNotDismiss) {
    RootFixture f;
    std::shared_ptr<PendingAnswer> answer(startConfirm(f.root.get()));
    // A label does not handle a plain click, so Qt passes it on to the parents, and it can reach
    // the layer that treats clicks on its barrier as a dismissal. The layer has to tell the two
    // apart.
    QTest::mouseClick(topContent(*f.root)->findChild<QLabel*>("appDialogMessage"), Qt::LeftButton);
    RootFixture::settle();
    EXPECT_FALSE(answer->done);
    EXPECT_EQ(f.root->dialogs().count(), 1);
}

TEST(AppDialog, CancelButtonDefaultsToCancelarAndCanBeLeftOut) {
    RootFixture f;
    std::shared_ptr<PendingAnswer> first(startConfirm(f.root.get()));
    auto* cancel = topContent(*f.root)->findChild<AppButton*>("appDialogCancel");
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(cancel->variantName(), QStringLiteral("secondary"));
    f.root->dialogs().closeAll();

    // An empty cancelLabel means no cancel button at all, while options left at their defaults
    // give one labelled Cancelar.
    std::shared_ptr<PendingAnswer> second(
        startConfirm(f.root.get(), {.cancelLabel = std::nullopt, .icon = {}, .iconColor = {}}));
    QWidget* dialog = topContent(*f.root);
    EXPECT_EQ(dialog->findChild<AppButton*>("appDialogCancel"), nullptr);
    auto* confirm = dialog->findChild<AppButton*>("appDialogConfirm");
    // Alone, the confirm button fills the row between its 24-pixel insets.
    EXPECT_EQ(confirm->width(), dialog->width() - 48);
    EXPECT_EQ(confirm->height(), AppButton::kHeight);
}

TEST(AppDialog, IconWithoutColourTakesThePrimaryColour) {
    RootFixture f;
    std::shared_ptr<PendingAnswer> answer(
        startConfirm(f.root.get(), {.cancelLabel = QStringLiteral("Cancelar"),
                                    .icon = AppIcons::icon(QStringLiteral("info"), Qt::black),
                                    .iconColor = {}}));
    auto* icon = topContent(*f.root)->findChild<QLabel*>("appDialogIcon");
    ASSERT_NE(icon, nullptr);
    // The icon itself was drawn in black, so the colour is read from the label's property and not
    // from the picture. An unset iconColor falls back to the primary colour of the theme in force.
    EXPECT_EQ(icon->property("iconColor").value<QColor>(), ThemeController::inForce().colorScheme.primary);
    EXPECT_EQ(icon->width(), 60);
}

TEST(DialogHost, ADialogOpenWhenTheWindowGoesIsAnsweredWhileItStands) {
    std::shared_ptr<PendingAnswer> answer;
    {
        RootFixture f;
        answer = startConfirm(f.root.get());
        ASSERT_FALSE(answer->done);
    }
    // No settle comes before this: the answer must be delivered while the root is being destroyed,
    // and it is the same empty value that a dismissal gives.
    EXPECT_TRUE(answer->done);
    EXPECT_EQ(answer->value, std::nullopt);
}

TEST(DialogHost, AskGivesTheTypedResultNoneWhenDismissedAndBuildsNothingWithoutAHost) {
    // Each way of asking counts what it builds in `built`.
    using Ask = std::function<QCoro::Task<std::optional<QString>>(QWidget*, int&)>;
    // Here the answer is what the layer is closed with: the text given to close() comes back as
    // the typed result.
    const Ask byResult = [](QWidget* context, int& built) {
        return DialogHost::ask<QString>(context, [&built] {
            ++built;
            return new QLabel(QStringLiteral("Pregunta"));
        });
    };
    // The dialog fills its slot, then closes with any result.
    const Ask bySlot = [](QWidget* context, int& built) {
        // The slot is filled while the content is built, before anything is closed. A full slot is
        // therefore not enough: dismissing still gives no value, while close(true) gives the text
        // "Listo" from the slot and not the true.
        return DialogHost::askThrough<QString>(context, [&built](const std::shared_ptr<std::optional<QString>>& slot) {
            ++built;
            *slot = QStringLiteral("Listo");
            return new QLabel(QStringLiteral("Pregunta"));
        });
    };
    struct Case {
        const char* name;
        Ask ask;
        bool withHost;
        std::function<void(DialogLayer*)> close;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"closed with a text", byResult, true, [](DialogLayer* layer) { layer->close(QStringLiteral("Listo")); },
         QStringLiteral("Listo")},
        {"dismissed", byResult, true, [](DialogLayer* layer) { layer->dismiss(); }, std::nullopt},
        {"no host", byResult, false, {}, std::nullopt},
        {"slot, closed", bySlot, true, [](DialogLayer* layer) { layer->close(true); }, QStringLiteral("Listo")},
        {"slot, dismissed", bySlot, true, [](DialogLayer* layer) { layer->dismiss(); }, std::nullopt},
        {"slot, no host", bySlot, false, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RootFixture f;
        QWidget alone;
        int built = 0;
        // Two layers of optional: the outer one tells whether the continuation has run, the inner
        // one is the answer, which may be empty.
        auto answer = std::make_shared<std::optional<std::optional<QString>>>();
        QCoro::connect(c.ask(c.withHost ? static_cast<QWidget*>(f.root.get()) : &alone, built), f.root.get(),
                       [answer](std::optional<QString> value) { *answer = value; });
        RootFixture::settle();
        EXPECT_EQ(built, c.withHost ? 1 : 0);
        // Without a host there is nothing to close: the task has to be answered already after the
        // first settle, with nothing built.
        if (c.close) {
            ASSERT_FALSE(answer->has_value());
            c.close(f.root->dialogs().top());
            RootFixture::settle();
        }
        ASSERT_TRUE(answer->has_value());
        EXPECT_EQ(**answer, c.expected);
    }
}

TEST(DialogHost, OpenAndWaitEndsWhenTheLayerClosesAndMakeMayTakeTheHost) {
    RootFixture f;
    DialogHost* given = nullptr;
    bool ended = false;
    // The callback may take the host, as here, or nothing, as in openOver below. Comparing
    // addresses shows that it is given the host of the widget's own root.
    QCoro::connect(DialogHost::openAndWait(f.root.get(),
                                           [&given](DialogHost& host) {
                                               given = &host;
                                               return new QLabel(QStringLiteral("Aviso"));
                                           }),
                   f.root.get(), [&ended] { ended = true; });
    RootFixture::settle();
    EXPECT_EQ(given, &f.root->dialogs());
    ASSERT_FALSE(ended);
    // The value given here is not passed on: openAndWait reports only that the layer has closed,
    // so any result ends the wait.
    f.root->dialogs().top()->close(QStringLiteral("cualquiera"));
    RootFixture::settle();
    EXPECT_TRUE(ended);

    DialogLayer* layer = DialogHost::openOver(f.root.get(), [] { return new QLabel(QStringLiteral("Aviso")); });
    EXPECT_EQ(layer, f.root->dialogs().top());
    QWidget alone;
    int built = 0;
    EXPECT_EQ(DialogHost::openOver(&alone,
                                   [&built] {
                                       ++built;
                                       return new QLabel;
                                   }),
              nullptr);
    EXPECT_EQ(built, 0);
    // Content built already goes when there is no host to take it.
    QPointer<QLabel> ready = new QLabel;
    EXPECT_EQ(DialogHost::openOver(&alone, ready.data()), nullptr);
    EXPECT_TRUE(ready.isNull());
    f.root->dialogs().closeAll();
}

TEST(DialogHost, LayerThatRefusesDismissalIgnoresBarrierAndEscape) {
    RootFixture f;
    DialogOptions options;
    options.barrierDismissible = false;
    options.escapeDismissible = false;
    auto* content = new QLabel(QStringLiteral("Procesando"));
    DialogLayer* layer = f.root->dialogs().open(content, options);
    RootFixture::settle();
    // The point (5, 5) is near the layer's corner, away from the small label, so this click falls
    // on the barrier.
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(layer, Qt::Key_Escape);
    RootFixture::settle();
    EXPECT_EQ(f.root->dialogs().count(), 1);
    EXPECT_FALSE(layer->isFinished());
}

TEST(DialogHost, CountsOpenLayersAndNeverBelowZero) {
    RootFixture f;
    PopupRouteTracker& tracker = f.root->popups();
    int notified = 0;
    QObject::connect(&tracker, &PopupRouteTracker::changed, [&] { ++notified; });
    f.root->dialogs().open(new QLabel(QStringLiteral("uno")));
    f.root->dialogs().open(new QLabel(QStringLiteral("dos")));
    EXPECT_EQ(tracker.openCount(), 2);
    f.root->dialogs().top()->dismiss();
    EXPECT_EQ(tracker.openCount(), 1);
    f.root->dialogs().closeAll();
    EXPECT_EQ(tracker.openCount(), 0);
    // One notice for each change: two openings, one dismissal and the one layer left for
    // closeAll() make 4.
    EXPECT_EQ(notified, 4);

    tracker.change(-3);  // more closes reported than opens: stays at zero, still notifies
    EXPECT_EQ(tracker.openCount(), 0);
    EXPECT_EQ(notified, 5);
    // The count starts from zero here, so ten past the maximum is cut down to the maximum.
    tracker.change(PopupRouteTracker::kMaxCount + 10);
    EXPECT_EQ(tracker.openCount(), PopupRouteTracker::kMaxCount);
    // Together the two replacements take exactly one off the count: kMaxCount before them,
    // kMaxCount - 1 after.
    tracker.didReplace(true, true);
    tracker.didReplace(false, true);
    EXPECT_EQ(tracker.openCount(), PopupRouteTracker::kMaxCount - 1);
}

TEST(DialogHost, FocusStaysInsideTheTopDialog) {
    RootFixture f;
    auto* pageField = new QLineEdit(f.page());
    pageField->show();
    auto* content = new QWidget;
    // Qt's default tab order follows the order of creation, so a comes before b and is the first
    // to get the focus.
    auto* a = new QLineEdit(content);
    auto* b = new QLineEdit(content);
    b->move(0, 40);
    content->resize(200, 80);
    f.root->dialogs().open(content);
    RootFixture::settle();
    EXPECT_EQ(QApplication::focusWidget(), a);
    // Asking for the focus on the page under an open dialog must not succeed: it comes back to the
    // field that had it.
    pageField->setFocus();
    RootFixture::settle();
    EXPECT_EQ(QApplication::focusWidget(), a);
    QTest::keyClick(a, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), b);
    QTest::keyClick(b, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), a);
}

// The counter's keys work on after a message closes: the focus goes back
// where it was before the first dialog opened, not to nowhere.
TEST(DialogHost, ClosingTheLastDialogGivesTheFocusBack) {
    RootFixture f;
    // Earlier in the focus chain: where Qt alone would put the focus.
    auto* decoy = new QLineEdit(f.page());
    decoy->show();
    auto* pageField = new QLineEdit(f.page());
    pageField->move(0, 40);
    pageField->show();
    pageField->setFocus();
    RootFixture::settle();
    ASSERT_EQ(QApplication::focusWidget(), pageField);
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    DialogLayer* below = f.root->dialogs().open(first);
    DialogLayer* above = f.root->dialogs().open(second);
    RootFixture::settle();
    EXPECT_EQ(QApplication::focusWidget(), second);
    // The focus is given back one level at a time: from the second dialog to the first, and from
    // there to the page. The page field gets it only when the last layer has closed.
    above->dismiss();
    RootFixture::settle();
    EXPECT_EQ(QApplication::focusWidget(), first);
    below->dismiss();
    RootFixture::settle();
    EXPECT_EQ(QApplication::focusWidget(), pageField);
}

TEST(DialogHost, OverlayLayersStackAboveDialogsInTheirOrder) {
    RootFixture f;
    auto* chat = new QLabel(QStringLiteral("chat"), &f.root->overlay(OverlayKind::SupportChat));
    chat->setGeometry(1000, 600, 200, 100);
    chat->show();
    auto* tour = new QLabel(QStringLiteral("tour"), &f.root->overlay(OverlayKind::OnboardingTour));
    tour->setGeometry(900, 550, 200, 100);
    tour->show();
    f.root->dialogs().open(new QLabel(QStringLiteral("diálogo")));
    RootFixture::settle();
    EXPECT_EQ(f.root->childAt(1100, 650), chat);                    // chat over the tour
    // This point lies within the tour, which spans x 900 to 1099 and y 550 to 649, and left of the
    // chat, which starts at x = 1000. So here the tour competes with the dialog's layer alone.
    EXPECT_EQ(f.root->childAt(950, 580), tour);                     // tour over the dialog barrier
    EXPECT_EQ(f.root->childAt(100, 100), f.root->dialogs().top());  // outside the overlays: the barrier
}

TEST(AppButton, VariantsKeepTheirHeightAndNoActionMeansDisabled) {
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    int pressed = 0;
    auto* primary = new AppButton(QStringLiteral("Cobrar"), [&] { ++pressed; });
    auto* tertiary = new AppButton(
        QStringLiteral("Ver detalle"), [&] { ++pressed; }, AppButtonVariant::tertiary);
    // The empty function is what makes this button inert: with no action to run it is disabled,
    // and the click on it below leaves the counter to the primary button.
    auto* inert = new AppButton(QStringLiteral("Imprimir"), {}, AppButtonVariant::secondary);
    for (auto* b : {primary, tertiary, inert}) layout->addWidget(b);
    row.resize(600, 120);
    row.show();
    RootFixture::settle();
    EXPECT_EQ(primary->height(), AppButton::kHeight);
    EXPECT_EQ(inert->height(), AppButton::kHeight);
    EXPECT_LT(tertiary->height(), AppButton::kHeight);  // a text button is not stretched in a row
    EXPECT_FALSE(inert->isEnabled());
    QTest::mouseClick(inert, Qt::LeftButton);
    QTest::mouseClick(primary, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(toString(AppButtonVariant::tertiary), QStringLiteral("AppButtonVariant.tertiary"));
}

TEST(Toast, OneNoteAboveTheDialogsReplacedByTheNext) {
    RootFixture f;
    f.root->dialogs().open(new QLabel(QStringLiteral("diálogo")));
    ASSERT_TRUE(Toast::showMessage(f.page(), QStringLiteral("No se pudo imprimir"), ToastKind::error));
    ASSERT_TRUE(Toast::showMessage(f.page(), QStringLiteral("Venta guardada"), ToastKind::success, 460));
    RootFixture::settle();
    Toast& toast = f.root->toast();
    EXPECT_EQ(toast.text(), QStringLiteral("Venta guardada"));
    EXPECT_EQ(toast.width(), 460);
    // childAt() gives the deepest widget at the point, which may be the toast or something inside
    // it. Either one shows that the toast lies above the dialog's layer.
    EXPECT_TRUE(toast.isAncestorOf(f.root->childAt(toast.geometry().center())) ||
                f.root->childAt(toast.geometry().center()) == &toast);
    QWidget loose;
    EXPECT_FALSE(Toast::showMessage(&loose, QStringLiteral("sin ventana")));
}

TEST(AsyncStateView, ShowsTheFaceOfTheStateAndTheErrorAfterItsPrefix) {
    using Face = AsyncStateView::Face;
    using AsyncNumbers = AsyncValue<std::vector<int>>;
    struct Case {
        const char* name;
        AsyncNumbers state;
        bool withEmptyFace;
        Face face;
        QString errorText;
    };
    const Case cases[] = {
        {"loading", AsyncNumbers::loading(), true, Face::loading, {}},
        {"error", AsyncNumbers::error(QStringLiteral("disco lleno")), true, Face::error,
         QStringLiteral("Error al cargar: disco lleno")},
        // A failure shows its error even with a last good value.
        {"error after data", AsyncNumbers::error(QStringLiteral("sin red"), std::vector<int>{1}), true, Face::error,
         QStringLiteral("Error al cargar: sin red")},
        {"empty", AsyncNumbers::data({}), true, Face::empty, {}},
        {"empty without its face", AsyncNumbers::data({}), false, Face::data, {}},
        {"data", AsyncNumbers::data({1, 2}), true, Face::data, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget screen;
        auto* error = new QLabel(&screen);
        AsyncStateView view({.errorText = error,
                             .empty = c.withEmptyFace ? new QLabel(QStringLiteral("Nada")) : nullptr,
                             .data = new QWidget},
                            &screen);
        // For loading and error, follow() shows the face itself and gives null. For data it gives
        // the value and leaves the choice to the caller: an empty list leads to showData(true),
        // which picks the empty face, or the data face when the view has no empty one.
        if (const std::vector<int>* numbers = view.follow(c.state, QStringLiteral("Error al cargar: ")))
            view.showData(numbers->empty());
        EXPECT_EQ(view.face(), c.face);
        EXPECT_EQ(error->text(), c.errorText);
    }
}

TEST(AsyncStateView, OnePageServesTheLoadingErrorAndEmptyFacesAndTellsWhichItShows) {
    using Face = AsyncStateView::Face;
    using AsyncNumbers = AsyncValue<std::vector<int>>;
    struct Case {
        const char* name;
        AsyncNumbers state;
        Face face;
    };
    const Case cases[] = {
        {"loading", AsyncNumbers::loading(), Face::loading},
        {"error", AsyncNumbers::error(QStringLiteral("disco lleno")), Face::error},
        {"empty", AsyncNumbers::data({}), Face::empty},
        {"data", AsyncNumbers::data({1}), Face::data},
        {"loading again", AsyncNumbers::loading(), Face::loading},
    };
    QWidget screen;
    auto* message = new QWidget(&screen);
    auto* words = new QLabel(message);
    auto* data = new QWidget(&screen);
    // One widget serves three faces, and a count of 2 shows that it is a single page of the stack.
    // currentWidget() cannot tell those faces apart, so the view has to remember the face
    // separately.
    AsyncStateView view({.loading = message, .error = message, .errorText = words, .empty = message, .data = data},
                        &screen);
    EXPECT_EQ(view.count(), 2);
    // One view goes through all the cases, so their order matters: each starts from the face left
    // by the one before, and the last goes from data back to loading.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (const std::vector<int>* numbers = view.follow(c.state, QStringLiteral("Error: ")))
            view.showData(numbers->empty());
        EXPECT_EQ(view.face(), c.face);
        EXPECT_EQ(view.currentWidget(), c.face == Face::data ? data : message);
    }
    // This is still the text of the second case: the empty, data and loading states after it leave
    // the label alone.
    EXPECT_EQ(words->text(), QStringLiteral("Error: disco lleno"));
}

TEST(AsyncStateView, ASectionSizedToTheShownFaceLeavesTheHiddenFacesOutOfItsSize) {
    using Face = AsyncStateView::Face;
    struct Case {
        const char* name;
        bool sizeToShownFace;
        Face face;
        QSize size;
    };
    const QSize small(120, 30);
    const QSize large(400, 300);
    const Case cases[] = {
        {"sized by the largest face", false, Face::data, large},
        {"small face shown", true, Face::data, small},
        {"large face shown", true, Face::empty, large},
        {"back to the small face", true, Face::data, small},
    };
    QWidget screen;
    auto sized = [&screen](QSize size) {
        auto* face = new QWidget(&screen);
        auto* column = new QVBoxLayout(face);
        column->setContentsMargins(0, 0, 0, 0);
        // With no margins and a fixed spacer, the face's size hint is exactly the size asked for.
        column->addSpacerItem(new QSpacerItem(size.width(), size.height(), QSizePolicy::Fixed, QSizePolicy::Fixed));
        return face;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AsyncStateView view({.loading = sized(small),
                             .errorText = new QLabel(&screen),
                             .empty = sized(large),
                             .data = sized(small),
                             .sizeToShownFace = c.sizeToShownFace},
                            &screen);
        // The large face is shown first, so its size would linger in the hint if hidden faces were
        // not left out. With sizeToShownFace, going on to the data face gives 120x30; without it
        // the largest face decides and the hint stays 400x300.
        view.showFace(Face::empty);
        view.showFace(c.face);
        EXPECT_EQ(view.sizeHint(), c.size);
        EXPECT_EQ(view.minimumSizeHint(), c.size);
    }
}

TEST(AsyncStateView, ADataFaceBuiltLaterTakesThePlaceOfTheOldOneWhichStaysWithItsOwner) {
    QWidget screen;
    AsyncStateView view({.errorText = new QLabel(&screen)}, &screen);
    // With no data widget given yet there is nothing to switch to, so the view stays on its
    // loading face.
    view.showData(false);
    EXPECT_EQ(view.face(), AsyncStateView::Face::loading);

    auto* first = new QWidget(&screen);
    view.replaceData(first);
    view.showData(false);
    EXPECT_EQ(view.currentWidget(), first);

    QPointer<QWidget> kept(first);
    // Null takes the old face out of the view without deleting it: indexOf() no longer finds it,
    // yet the QPointer is still set.
    view.replaceData(nullptr);
    view.showFace(AsyncStateView::Face::loading);
    EXPECT_EQ(view.indexOf(first), -1);
    ASSERT_FALSE(kept.isNull());
    auto* second = new QWidget(&screen);
    view.replaceData(second);
    view.showData(false);
    EXPECT_EQ(view.currentWidget(), second);
    // The view does not delete a face it has given up. Deleting it by hand also takes it off its
    // parent's list of children, so it is not deleted twice when its parent goes.
    delete first;
}
