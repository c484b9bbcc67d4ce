// The content of each stage of the update dialog.

#include "core/design/app_semantic_colors.h"
#include "core/design/app_theme.h"
#include "presentation/screens/update/update_dialog.h"
#include "presentation/screens/update/update_dialog_texts.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/card_lines.h"
#include "presentation/widgets/common/icon_label.h"
#include "presentation/widgets/common/text_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace texts = update_dialog_texts;

namespace {

// The three stages with a fixed heading and the download share this style, so their titles do not
// jump in size when the stage changes.
QLabel* title(const QString& text, QWidget* parent) {
    return stageText(text, parent, "updateDialogTitle", 22, QFont::Bold);
}

// Primary and error colours come from the widget's look, the warning from the semantic colours.
// The notice tints its icon, background and border from this one colour.
QColor toneColor(texts::Tone tone, const QWidget* widget) {
    switch (tone) {
        case texts::Tone::primary:
            return look::primary(widget);
        case texts::Tone::warning:
            return AppSemanticColorsX::semanticColors().warning;
        case texts::Tone::error:
            return look::error(widget);
    }
    return look::primary(widget);
}

QProgressBar* progressBar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("updateProgress"));
    // In Qt a range of 0 to 0 makes the bar run without a value. The installation leaves it so;
    // the download sets a real range once a fraction is known.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    bar->setStyleSheet(
        QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 4px; }"
                       "QProgressBar::chunk { background: %2; border-radius: 4px; }")
            .arg(look::withOpacity(look::primary(parent), 0.15).name(QColor::HexArgb), look::primary(parent).name()));
    return bar;
}

void addButtons(QVBoxLayout* column, const QList<QPushButton*>& buttons) {
    // The stretch takes the spare height and keeps the buttons at the bottom of the stage. The one
    // inside the row pushes them to the right, where they stand in the order of the list.
    column->addStretch(1);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addStretch(1);
    for (QPushButton* button : buttons) row->addWidget(button);
    column->addLayout(row);
}

// The highlights behind check marks: two columns 18 apart from 520 wide,
// else one of the full width.
class HighlightColumns : public QWidget {
public:
    static constexpr int kTwoFrom = 520;
    static constexpr int kGap = 18;

    HighlightColumns(const QStringList& highlights, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("updateHighlights"));
        _grid = new QGridLayout(this);
        _grid->setContentsMargins(0, 0, 0, 0);
        _grid->setHorizontalSpacing(kGap);
        _grid->setVerticalSpacing(8);
        const QColor check = AppSemanticColorsX::semanticColors().success;
        for (const QString& highlight : highlights) {
            auto* row = new QWidget(this);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(8);
            line->addWidget(iconLabel(QStringLiteral("check_circle"), check, 18, row), 0, Qt::AlignTop);
            // The text gets the rest of the row through its stretch of 1, while the check mark
            // stays at the top beside the first line of a highlight that wraps.
            QLabel* text = stageText(highlight, row, nullptr, 14);
            text->setProperty("highlight", true);
            line->addWidget(text, 1);
            _rows.append(row);
        }
        // The width is not known yet, so the rows start in one column and the first resize moves
        // them if there is room.
        place(false);
    }
    bool twoColumns() const { return _two; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The switch includes the limit itself: 519 wide keeps one column, 520 gives two of (520 -
        // 18) / 2 = 251 each.
        const bool two = event->size().width() >= kTwoFrom;
        // Rows are placed again only when the limit is crossed, not on every resize, as moving
        // them sets off another layout.
        if (two != _two) place(two);
    }

private:
    void place(bool two) {
        _two = two;
        setProperty("twoColumns", two);
        // removeWidget takes a row out of the grid without deleting it; the rows remain children
        // of this widget. They must leave their old cells before they get new ones.
        for (QWidget* row : _rows) _grid->removeWidget(row);
        for (int i = 0; i < _rows.size(); ++i) {
            // Two columns fill from left to right and then down: the fourth highlight, i = 3, goes
            // to row 1, column 1.
            if (two)
                _grid->addWidget(_rows[i], i / 2, i % 2);
            else
                _grid->addWidget(_rows[i], i, 0);
        }
        _grid->setColumnStretch(0, 1);
        // The second column must lose its stretch in the single layout, or it would keep half the
        // width while empty.
        _grid->setColumnStretch(1, two ? 1 : 0);
    }

    QGridLayout* _grid;
    QList<QWidget*> _rows;
    bool _two = false;
};

}  // namespace

// The colours are read from the dialog when the button is made and written into its style sheet,
// so a change of theme needs a rebuilt stage to reach it. The object name is how the button is
// found from outside.
QPushButton* UpdateDialog::primaryButton(const QString& text, const QString& icon, const char* name, QWidget* parent) {
    auto* button = new QPushButton(AppIcons::icon(icon, look::onPrimary(this)), text, parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(50);
    button->setIconSize(QSize(20, 20));
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px; "
                       "padding: 0 22px; font-size: 15px; font-weight: 700; }"
                       "QPushButton:hover { background: %3; }")
            .arg(look::primary(this).name(), look::onPrimary(this).name(), look::primary(this).darker(110).name()));
    return button;
}

QPushButton* UpdateDialog::secondaryButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    // The same height as the primary button, so that the two line up in their row.
    button->setFixedHeight(50);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; "
                       "border-radius: 12px; padding: 0 22px; font-size: 15px; font-weight: 600; }")
            .arg(look::onSurface(this).name(), AppSemanticColorsX::semanticColors().border.name(QColor::HexArgb)));
    return button;
}

// Builds the offer from top to bottom: heading, version line, highlights, policy notice and
// buttons. The texts come from update_dialog_texts, and the clicks go to the flow, whose signals
// then change the stage or close the dialog.
QWidget* UpdateDialog::offerView() {
    const UpdateOffer& offer = _flow->offer();
    const AvailableUpdate& update = offer.update;
    // The view is made without a parent; rebuild hands it to showStage, which puts it in the
    // dialog.
    auto [view, layout] = stageColumn(nullptr);
    layout->addWidget(title(QStringLiteral("¡Hay una nueva versión de Tolvano!"), view));
    layout->addWidget(
        stageText(texts::offerLine(update), view, "updateInfoLine", 14, QFont::DemiBold, look::primary(this)));
    // Without highlights the heading is left out too, so it does not stand over an empty space.
    if (!update.highlights.isEmpty()) {
        layout->addSpacing(4);
        layout->addWidget(stageText(QStringLiteral("Novedades"), view, "updateHighlightsHeading", 16, QFont::Bold));
        layout->addWidget(new HighlightColumns(update.highlights, view));
    }
    const texts::Notice notice = texts::notice(offer);
    const QColor tone = toneColor(notice.tone, this);
    auto* box = new QFrame(view);
    box->setObjectName(QStringLiteral("updateNotice"));
    box->setProperty("tone", int(notice.tone));
    // The selector names the box itself. A bare declaration would pass the border on to the icon
    // and the text inside it. The tone is used at 10% for the fill and 30% for the border.
    box->setStyleSheet(QStringLiteral("#updateNotice { background: %1; border: 1px solid %2; border-radius: 12px; }")
                           .arg(look::withOpacity(tone, 0.10).name(QColor::HexArgb),
                                look::withOpacity(tone, 0.30).name(QColor::HexArgb)));
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(14, 12, 14, 12);
    line->setSpacing(10);
    line->addWidget(iconLabel(QStringLiteral("info"), tone, 22, box), 0, Qt::AlignTop);
    line->addWidget(stageText(notice.text, box, "updateNoticeText", 14), 1);
    layout->addSpacing(4);
    layout->addWidget(box);

    QList<QPushButton*> buttons;
    // An offer that may not be postponed has no second button, which leaves the update as the one
    // choice on this stage.
    if (const std::optional<QString> secondary = texts::secondaryLabel(offer)) {
        const bool failedBefore = offer.installFailedBefore;
        QPushButton* later = secondaryButton(*secondary, "updateSecondary", view);
        // The flag is copied into the lambda, so the click does what the label promised when the
        // view was built. After an earlier failure it goes on with continueForNow; otherwise it
        // calls skip.
        connect(later, &QPushButton::clicked, this, [this, failedBefore] {
            if (failedBefore)
                _flow->continueForNow();
            else
                (void)_flow->skip();
        });
        buttons << later;
    }
    QPushButton* go = primaryButton(texts::primaryLabel(update), texts::primaryIcon(update), "updatePrimary", view);
    // The result of start is dropped on purpose here: progress and failure come back through the
    // flow's changed signal and its state.
    connect(go, &QPushButton::clicked, this, [this] { (void)_flow->start(); });
    buttons << go;
    addButtons(layout, buttons);
    return view;
}

// Builds the empty parts and keeps pointers to them; refreshDownload fills them in, first straight
// after rebuild has shown the view and then on each report.
QWidget* UpdateDialog::downloadingView() {
    auto [view, layout] = stageColumn(nullptr);
    _downloadTitle = title(QString(), view);
    layout->addWidget(_downloadTitle);
    _downloadText = stageText(QString(), view, "updateDialogText", 15, 400, look::muted(this));
    layout->addWidget(_downloadText);
    layout->addSpacing(10);
    _bar = progressBar(view);
    layout->addWidget(_bar);
    auto* under = new QHBoxLayout;
    _sizes = stageText(QString(), view, "updateSizes", 13, 500, look::muted(this));
    // The figures change with each report, so they stay on one line and do not alter the height of
    // the stage.
    _sizes->setWordWrap(false);
    under->addWidget(_sizes, 1);
    _percent = stageText(QString(), view, "updatePercent", 14, QFont::Bold, look::primary(this));
    _percent->setWordWrap(false);
    under->addWidget(_percent);
    layout->addLayout(under);
    layout->addStretch(1);
    return view;
}

void UpdateDialog::refreshDownload() {
    // The QPointer is null before the first download view and after that view is deleted. The five
    // parts belong to the same view, so testing one of them covers the rest.
    if (!_downloadTitle) return;
    const UpdateDialogState& state = _flow->state();
    _downloadTitle->setText(texts::downloadTitle(state, _flow->offer().update.version));
    _downloadText->setText(texts::downloadText(state));
    const texts::DownloadProgress progress = texts::downloadProgress(state);
    if (progress.fraction) {
        // The bar counts in thousandths, which moves it more smoothly than whole percentages
        // would: a fraction of 0.4 becomes 400.
        _bar->setRange(0, 1000);
        _bar->setValue(int(*progress.fraction * 1000));
    } else {
        // Without a total, or while the file is verified, the bar goes back to running without a
        // value, even if it showed one before.
        _bar->setRange(0, 0);
    }
    _sizes->setText(progress.sizes);
    _percent->setText(progress.percent);
    // Hidden when there is no total, so that the label takes no room beside the sizes.
    _percent->setVisible(!progress.percent.isEmpty());
}

// Nothing here is kept or refreshed, since follow ignores changes within this stage; the bar runs
// without a value until the stage changes or the dialog closes.
QWidget* UpdateDialog::installingView() {
    auto [view, layout] = stageColumn(nullptr);
    layout->addWidget(title(texts::installingTitle(_flow->offer().update.version), view));
    layout->addWidget(stageText(texts::installingText(), view, "updateDialogText", 15, 400, look::muted(this)));
    layout->addSpacing(10);
    layout->addWidget(progressBar(view));
    layout->addStretch(1);
    return view;
}

// Offers two ways out of a failure: go on with the current version or try again. The dialog stays
// open until the flow reports that it has finished.
QWidget* UpdateDialog::errorView() {
    auto [view, layout] = stageColumn(nullptr);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(iconLabel(QStringLiteral("error"), look::error(this), 30, view), 0, Qt::AlignVCenter);
    head->addWidget(title(QStringLiteral("No se pudo actualizar"), view), 1);
    layout->addLayout(head);
    const std::optional<QString>& error = _flow->state().error;
    // The flow's message is optional, so a general sentence stands in when it gave none.
    layout->addWidget(stageText(error ? *error : QStringLiteral("Ocurrió un error."), view, "updateErrorText", 15));
    QPushButton* later = secondaryButton(QStringLiteral("Continuar por ahora"), "updateContinue", view);
    connect(later, &QPushButton::clicked, this, [this] { _flow->continueForNow(); });
    QPushButton* again = primaryButton(QStringLiteral("Reintentar"), QStringLiteral("refresh"), "updateRetry", view);
    // Retrying calls start on the same flow, with the offer it already holds; the new stage then
    // arrives through follow like any other.
    connect(again, &QPushButton::clicked, this, [this] { (void)_flow->start(); });
    addButtons(layout, {later, again});
    return view;
}
