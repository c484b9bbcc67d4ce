/*
 * Shows the active calibration as mass type cards and keeps edits in a draft until they are saved.
 * A change of the active calibration goes through syncDraft(), which offers it to the draft and
 * then calls rebuild(); a change of the products or an edited coefficient leads to rebuild()
 * directly. rebuild() picks the visible page, remakes the cards from the working copy and brings
 * the banner and the unsaved-changes guard in line with the draft. The guard is a single slot that
 * may hold another check, so this page fills it only when empty and clears it only when the check
 * is its own.
 */
#include "presentation/screens/production/calibration/calibration_screen.h"

#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/navigation/unsaved_changes_guard_provider.h"
#include "presentation/providers/production/production_providers.h"
#include "presentation/screens/production/calibration/calibration_actions_panel.h"
#include "presentation/screens/production/calibration/calibration_texts.h"
#include "presentation/screens/production/calibration/mass_type_card.h"
#include "presentation/screens/production/calibration/two_column_list.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/async_state_view.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The sidebar's question to this page. It holds the page weakly: once the
// page is gone, leaving is allowed.
struct CalibrationLeaveCheck {
    QPointer<CalibrationScreen> screen;
    // Only compared in ownsGuard() and never dereferenced, so it may outlast the page.
    const CalibrationScreen* owner = nullptr;

    QCoro::Task<bool> operator()() const { return ask(screen); }

    // Static, with the pointer passed by value, so the coroutine's frame holds its own copy. The
    // check can then be taken out of the slot, as a save or discard does, while the question is
    // still open.
    static QCoro::Task<bool> ask(QPointer<CalibrationScreen> screen) {
        if (!screen) co_return true;
        // The page is tested just before this call; after the await it is not touched again.
        QCoro::Task<bool> asked = screen->confirmProceedIfUnsaved();
        co_return co_await std::move(asked);
    }
};

}  // namespace

CalibrationScreen::CalibrationScreen(const ProductionScreenDeps& deps, QWidget* parent) : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("calibrationScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* titleBar = new QWidget(this);
    titleBar->setObjectName(QStringLiteral("calibrationTitleBar"));
    auto* bar = new QHBoxLayout(titleBar);
    bar->setContentsMargins(12, 10, 24, 10);
    bar->setSpacing(8);
    auto* back = new QToolButton(titleBar);
    back->setObjectName(QStringLiteral("calibrationBack"));
    back->setIcon(AppIcons::icon(QStringLiteral("arrow_back"), look::onSurface(this)));
    back->setIconSize(QSize(24, 24));
    back->setAutoRaise(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setToolTip(QStringLiteral("Volver"));
    connect(back, &QToolButton::clicked, this, [this] { requestClose(); });
    auto* title = new QLabel(QStringLiteral("Calibraciones"), titleBar);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    bar->addWidget(back);
    bar->addWidget(title, 1);
    column->addWidget(titleBar);

    _banner = new QWidget(this);
    _banner->setObjectName(QStringLiteral("calibrationUnsavedBanner"));
    _banner->setAttribute(Qt::WA_StyledBackground);
    // The selector names the banner itself, which keeps the tint from being applied again to the
    // labels and the button inside it.
    _banner->setStyleSheet(QStringLiteral("QWidget#calibrationUnsavedBanner { background: %1; }")
                               .arg(look::withOpacity(look::warning(this), 0.16).name(QColor::HexArgb)));
    auto* bannerLine = new QHBoxLayout(_banner);
    bannerLine->setContentsMargins(24, 8, 24, 8);
    bannerLine->setSpacing(10);
    auto* bannerIcon = new QLabel(_banner);
    bannerIcon->setPixmap(AppIcons::pixmap(QStringLiteral("edit"), look::warning(this), 20, devicePixelRatioF()));
    auto* bannerText = new QLabel(QStringLiteral("Tenés cambios sin guardar"), _banner);
    bannerText->setStyleSheet(QStringLiteral("font-weight: 600;"));
    _saveButton = new QPushButton(AppIcons::icon(QStringLiteral("save"), look::onPrimary(this)),
                                  QStringLiteral("Guardar cambios"), _banner);
    _saveButton->setObjectName(QStringLiteral("calibrationSaveChanges"));
    _saveButton->setCursor(Qt::PointingHandCursor);
    _saveButton->setMinimumHeight(36);
    _saveButton->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 10px; padding: 0 16px; }"
                       "QPushButton:disabled { background: %3; }")
            .arg(look::primary(this).name(), look::onPrimary(this).name(),
                 look::withOpacity(look::primary(this), 0.5).name(QColor::HexArgb)));
    // In place of the save icon while the version is stored.
    _saveBusy = new BusyIndicator(16, _saveButton, look::onPrimary(this));
    // Placed by hand, as the button has no layout: 16 px in the minimum height of 36 leaves 10 px
    // above and below.
    _saveBusy->move(14, 10);
    _saveBusy->hide();
    connect(_saveButton, &QPushButton::clicked, this, [this] { saveDraft(); });
    bannerLine->addWidget(bannerIcon);
    bannerLine->addWidget(bannerText, 1);
    bannerLine->addWidget(_saveButton);
    _banner->hide();
    column->addWidget(_banner);

    // One page holds the spinner and the words of the error and of a missing calibration.
    auto* messageHolder = new QWidget(this);
    auto* messageColumn = new QVBoxLayout(messageHolder);
    _loading = new BusyIndicator(36, messageHolder);
    _message = new QLabel(messageHolder);
    _message->setObjectName(QStringLiteral("calibrationMessage"));
    _message->setAlignment(Qt::AlignCenter);
    _message->setWordWrap(true);
    messageColumn->addStretch(1);
    messageColumn->addWidget(_loading, 0, Qt::AlignCenter);
    messageColumn->addWidget(_message);
    messageColumn->addStretch(1);
    // The same holder serves three faces, so switching pages alone does not tell them apart;
    // rebuild() sets the spinner and the words for each.
    _pages = new AsyncStateView(
        {.loading = messageHolder, .error = messageHolder, .errorText = _message, .empty = messageHolder}, this);

    // Made inside the view, not moved in: a page moved in takes its fonts differently.
    auto* content = new QWidget(_pages);
    auto* split = new QHBoxLayout(content);
    split->setContentsMargins(24, 12, 24, 24);
    split->setSpacing(20);
    auto* scroll = new QScrollArea(content);
    scroll->setObjectName(QStringLiteral("calibrationCardsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because setWidget() below gives it to the scroll area.
    auto* left = new QWidget;
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 8, 0);
    leftColumn->setSpacing(14);
    _version = new QLabel(left);
    _version->setObjectName(QStringLiteral("calibrationActiveVersion"));
    _version->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600;"));
    leftColumn->addWidget(_version);
    _cardsHolder = new QWidget(left);
    auto* holder = new QVBoxLayout(_cardsHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    leftColumn->addWidget(_cardsHolder);
    leftColumn->addStretch(1);
    scroll->setWidget(left);
    // Stretch 7 against 3 for the panel: of 1000 px to share, about 700 go to the cards.
    split->addWidget(scroll, 7);

    CalibrationActionsPanel::Actions actions;
    actions.versions = [this] { showVersionHistory(); };
    actions.importFile = [this] { importCalibration(); };
    actions.exportCalibration = [this] { exportCalibration(); };
    actions.exportHistory = [this] { exportHistory(); };
    auto* panel = new CalibrationActionsPanel(std::move(actions), content);
    auto* right = new QVBoxLayout;
    right->addWidget(panel);
    right->addStretch(1);
    split->addLayout(right, 3);
    _pages->replaceData(content);
    column->addWidget(_pages, 1);

    connect(&_deps.activeCalibration.get(), &NotifierBase::changed, this, &CalibrationScreen::syncDraft);
    // New products only affect the names on the cards, so the draft is not offered anything here.
    connect(&_deps.products.get(), &NotifierBase::changed, this, &CalibrationScreen::rebuild);
    // The first fill, since the connections only report later changes. It comes last because
    // rebuild() uses the widgets made above.
    syncDraft();
}

CalibrationScreen::~CalibrationScreen() {
    // A check left in the slot would outlive the page.
    if (ownsGuard()) _deps.unsavedChangesGuard.get().set(std::nullopt);
}

void CalibrationScreen::syncDraft() {
    const auto& state = _deps.activeCalibration.get().state();
    // While the calibration is loading, failed or absent, the draft keeps what it has, edits
    // included.
    if (state.isData() && state.value()->has_value()) {
        // The first star reaches the optional held by the state, the second the calibration in it;
        // the condition above has checked both.
        const ActiveProductionCalibration& active = **state.value();
        // The result is not needed: a row already taken up leaves the draft alone, and the page is
        // rebuilt either way.
        _draft.adopt(active.rowId, active.calibration);
    }
    rebuild();
}

void CalibrationScreen::rebuild() {
    using Face = AsyncStateView::Face;
    const auto* active = _pages->follow(_deps.activeCalibration.get().state(), QStringLiteral("Error: "));
    // A missing working copy counts as empty too, because showContent() dereferences it.
    if (active) _pages->showData(!active->has_value() || !_draft.working());
    // The face is read only now, as showData() above may have changed it.
    _loading->setVisible(_pages->face() == Face::loading);
    // Otherwise the words of an earlier error would stand beside the spinner. The error face needs
    // no line here, as the view was given the label for its text.
    if (_pages->face() == Face::loading) _message->clear();
    if (_pages->face() == Face::empty) _message->setText(QStringLiteral("No hay ninguna calibración activa."));
    if (_pages->face() == Face::data) showContent();
    // Independent of the face, so unsaved edits stay announced even while an error is shown.
    _banner->setVisible(hasUnsavedChanges());
    syncUnsavedChangesGuard();
}

void CalibrationScreen::showContent() {
    const ProductionCalibration& working = *_draft.working();
    _version->setText(QStringLiteral("Versión activa: v") + working.calibrationVersion);
    // A rebuild can start from an action of one of these cards, whose code may still be running,
    // so they are deleted later. Hiding them at once keeps old and new cards from showing together
    // until then.
    if (_cards) {
        _cards->hide();
        _cards->deleteLater();
    }
    const calibration_texts::ProductNames names = calibration_texts::productNames(_deps.products.get().state());
    std::vector<QWidget*> shown;
    for (const ProductionMassTypeCalibration& massType : working.massTypes) {
        MassTypeCard::Actions actions;
        // Copied because massType refers into the working copy, which the next edit replaces,
        // while the actions live on with the card.
        const QString id = massType.id;
        actions.edit = [this, id] { openMassTypeDetail(id); };
        actions.coefficient = [this, id](const ProductionCoefficient& coefficient) {
            editCoefficient(id, coefficient);
        };
        shown.push_back(new MassTypeCard(massType, names, std::move(actions)));
    }
    // Two columns while two cards fit side by side; a narrow window stacks
    // them instead of cutting the right-hand ones off.
    auto* cards = new TwoColumnList(std::move(shown), TwoColumnList::Rule{0, 1, 16}, _cardsHolder);
    cards->setObjectName(QStringLiteral("calibrationCards"));
    _cardsHolder->layout()->addWidget(cards);
    _cards = cards;
}

bool CalibrationScreen::ownsGuard() const {
    const auto& check = _deps.unsavedChangesGuard.get().state();
    if (!check) return false;
    // target() gives null when the slot holds a check of another type. Comparing the owner also
    // tells this page from a second instance of the same screen.
    const auto* ours = check->target<CalibrationLeaveCheck>();
    return ours && ours->owner == this;
}

void CalibrationScreen::syncUnsavedChangesGuard() {
    UnsavedChangesGuard& slot = _deps.unsavedChangesGuard.get();
    const bool unsaved = hasUnsavedChanges();
    // A check already in the slot is left there, whether it is this page's or not. If it was
    // another's, the next rebuild() with unsaved changes tries again once the slot is free.
    if (unsaved && !slot.state())
        slot.set(UnsavedChangesCheck(CalibrationLeaveCheck{this, this}));
    else if (!unsaved && ownsGuard())
        slot.set(std::nullopt);
}

void CalibrationScreen::updateCoefficient(const QString& massTypeId, const ProductionCoefficient& coefficient) {
    // False means there was no working copy or no such mass type, so nothing on the page needs to
    // change.
    if (_draft.updateCoefficient(massTypeId, coefficient)) rebuild();
}

void CalibrationScreen::setSaving(bool saving) {
    _saving = saving;
    // Disabled while saving, so a second click cannot start another save from the button.
    _saveButton->setEnabled(!saving);
    // An empty icon clears the place where the spinner is shown.
    _saveButton->setIcon(saving ? QIcon() : AppIcons::icon(QStringLiteral("save"), look::onPrimary(this)));
    _saveBusy->setVisible(saving);
}

QString CalibrationScreen::nameOf(qint64 productId) const {
    // Looked up in the products state on each call, so the name follows the catalogue without
    // anything being kept here.
    return calibration_texts::productName(calibration_texts::productNames(_deps.products.get().state()), productId);
}

#include "moc_calibration_screen.cpp"
