/*
 * Builds the widgets for checking updates, reading release notes and opening the support chat out
 * of a few shared label, icon and button helpers. The update and release-notes cards each listen
 * to a notifier and, on every change, throw away their one content widget and build a new one from
 * the current state, so no label is ever updated in place. Their constructors run the same rebuild
 * once, after the column layout exists, because the rebuild adds to that layout. The release-notes
 * card also opens a dialog, which is filled once in its constructor and does not follow later
 * changes. Links leave through the callback handed in by the owner.
 */
#include "presentation/screens/settings/about/about_cards.h"

#include "core/design/app_semantic_colors.h"
#include "core/design/app_theme.h"
#include "core/providers/app_context.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/support/support_chat_providers.h"
#include "presentation/providers/support/update_providers.h"
#include "presentation/screens/settings/about/highlight_label.h"
#include "presentation/screens/settings/about/release_notes_view.h"
#include "presentation/screens/settings/about/update_row.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/text_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Plain text is forced so that release notes or titles holding characters such as < or & appear
// literally instead of being read as rich text. Without a name the label keeps an empty object
// name, as the repeated lines of the dialog do.
QLabel* text(const QString& content, int size, int weight, AppTone color, QWidget* parent, const char* name = nullptr) {
    auto* label = new QLabel(content, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    setTextStyle(label, size, weight, color);
    if (name) label->setObjectName(QLatin1String(name));
    return label;
}

QLabel* iconLabel(const QString& icon, const QColor& color, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Rendering at the parent's device pixel ratio keeps the icon sharp on scaled screens, while
    // size stays in logical pixels.
    label->setPixmap(AppIcons::pixmap(icon, color, size, parent->devicePixelRatioF()));
    return label;
}

// The colours are read from the theme once, at creation, and written into the style sheet, so an
// existing button keeps them until it is built again.
QPushButton* button(const QString& label, const QString& icon, bool filled, const char* name, QWidget* parent) {
    const QColor primary = look::primary(parent);
    auto* b = new QPushButton(AppIcons::icon(icon, filled ? look::onPrimary(parent) : primary), label, parent);
    b->setObjectName(QLatin1String(name));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(38);
    // The outlined variant uses %1 twice with a single arg() call, which replaces every
    // occurrence, so text and border get the same colour. In the filled variant %1 is the
    // background and %2 the text.
    b->setStyleSheet(filled ? QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: "
                                             "10px; padding: 0 16px; font-weight: 700; }")
                                  .arg(primary.name(), look::onPrimary(parent).name())
                            : QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1; "
                                             "border-radius: 10px; padding: 0 16px; font-weight: 700; }")
                                  .arg(primary.name()));
    return b;
}

QFrame* divider(QWidget* parent) {
    auto* rule = new QFrame(parent);
    rule->setFixedHeight(1);
    // HexArgb keeps the alpha of the border colour; plain name() would drop it and draw an opaque
    // line.
    rule->setStyleSheet(
        QStringLiteral("background: %1; border: none;").arg(look::border(parent).name(QColor::HexArgb)));
    return rule;
}

// The margins are cleared because a layout otherwise takes the style's default ones, which would
// add to the padding around the widget.
QVBoxLayout* column(QWidget* widget, int spacing = 10) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

const QString kSparkle = QStringLiteral("auto_awesome");

}  // namespace

// The signal is connected before the first _rebuild(), which draws whatever state the notifier
// already holds; a card created after the check has finished would otherwise stay empty until the
// next change.
UpdateCard::UpdateCard(const AboutScreenDeps& deps, AppVersionInfo installed, std::optional<QUrl> storePage,
                       OpenLink open, QWidget* parent)
    : QWidget(parent),
      _deps(deps),
      _installed(std::move(installed)),
      _storePage(std::move(storePage)),
      _open(std::move(open)) {
    setObjectName(QStringLiteral("UpdateCard"));
    _column = column(this);
    connect(&deps.latestPublishedRelease.get(), &NotifierBase::changed, this, &UpdateCard::_rebuild);
    _rebuild();
}

// Replaces the whole row from the installed version, the notifier's state and the store page. It
// may run while a click on the old row's refresh button is still being handled, if refresh()
// changes the state at once.
void UpdateCard::_rebuild() {
    if (_row) {
        _column->removeWidget(_row);
        _row->hide();
        // Deletion waits for the event loop because the old row may own the button whose click led
        // here. Hiding it first keeps it from showing beside its replacement until then.
        _row->deleteLater();
    }
    LatestReleaseNotifier& latest = _deps.latestPublishedRelease.get();
    const UpdateRow row = updateRow(_installed, latest.state(), _storePage);
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors();
    // These starting values are the look of the checking state, which is why that case below only
    // breaks; the other kinds override both tone and icon.
    QColor tone = look::primary(this);
    QString icon = QStringLiteral("sync");
    switch (row.kind) {
        case UpdateRow::Kind::checking:
            break;
        case UpdateRow::Kind::unknown:
            tone = colors.muted;
            icon = QStringLiteral("cloud_off");
            break;
        case UpdateRow::Kind::upToDate:
            tone = colors.success;
            icon = QStringLiteral("check_circle");
            break;
        case UpdateRow::Kind::newer:
            tone = colors.warning;
            icon = QStringLiteral("system_update");
            break;
    }
    _row = new QWidget(this);
    _row->setObjectName(QStringLiteral("updateRow"));
    auto* line = new QHBoxLayout(_row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(14);
    auto* badge = iconLabel(icon, tone, 24, _row);
    badge->setFixedSize(44, 44);
    badge->setAlignment(Qt::AlignCenter);
    // A radius of 22 on the fixed 44 by 44 label makes a circle. The fill is the tone at 14 %
    // opacity, so the alpha must survive in the HexArgb name.
    badge->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 22px;").arg(withOpacity(tone, 0.14).name(QColor::HexArgb)));
    line->addWidget(badge, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(text(row.title, 15, 700, AppTone::onSurface, _row, "updateTitle"));
    if (!row.subtitle.isEmpty()) texts->addWidget(text(row.subtitle, 13, 400, AppTone::muted, _row, "updateSubtitle"));
    line->addLayout(texts, 1);
    // The refresh and download buttons depend on separate fields of the row, so either, both or
    // neither can appear.
    if (row.refresh) {
        auto* again = new QToolButton(_row);
        again->setObjectName(QStringLiteral("updateRefresh"));
        again->setToolTip(QStringLiteral("Buscar de nuevo"));
        again->setAutoRaise(true);
        again->setCursor(Qt::PointingHandCursor);
        again->setIcon(AppIcons::icon(QStringLiteral("refresh"), look::primary(this)));
        again->setIconSize(QSize(22, 22));
        connect(again, &QToolButton::clicked, this, [this] { _deps.latestPublishedRelease.get().refresh(); });
        line->addWidget(again, 0, Qt::AlignVCenter);
    }
    if (row.link) {
        auto* get = button(row.actionLabel, QStringLiteral("download"), true, "updateDownload", _row);
        // The link is copied into the handler because row is a local that ends with this call. The
        // check on _open matters since calling an empty std::function throws.
        connect(get, &QPushButton::clicked, this, [this, link = *row.link] {
            if (_open) _open(link);
        });
        line->addWidget(get, 0, Qt::AlignVCenter);
    }
    _column->addWidget(_row);
}

ReleaseNotesCard::ReleaseNotesCard(const AboutScreenDeps& deps, AppVersionInfo installed, std::optional<QUrl> notesPage,
                                   OpenLink open, QWidget* parent)
    : QWidget(parent),
      _deps(deps),
      _installed(std::move(installed)),
      _notesPage(std::move(notesPage)),
      _open(std::move(open)) {
    setObjectName(QStringLiteral("ReleaseNotesCard"));
    _column = column(this);
    connect(&deps.bundledReleaseNotes.get(), &NotifierBase::changed, this, &ReleaseNotesCard::_rebuild);
    _rebuild();
}

// Returns a copy, and an empty list while the notifier has no value, so callers treat notes not
// yet loaded the same as no notes at all.
std::vector<ReleaseNote> ReleaseNotesCard::_notes() const {
    const auto* notes = _deps.bundledReleaseNotes.get().state().value();
    return notes ? *notes : std::vector<ReleaseNote>{};
}

// Follows the same replace-everything scheme as the update card. When no note matches the
// installed version, the date and highlights are left out, but the title and both buttons remain.
void ReleaseNotesCard::_rebuild() {
    if (_content) {
        _column->removeWidget(_content);
        _content->hide();
        _content->deleteLater();
    }
    _content = new QWidget(this);
    QVBoxLayout* inside = column(_content, 8);
    const std::optional<ReleaseNote> current = currentReleaseNote(_notes(), _installed.version);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(iconLabel(kSparkle, look::primary(this), 22, _content));
    head->addWidget(text(QStringLiteral("Novedades de la versión ") + _installed.version, 16, 700, AppTone::onSurface,
                         _content, "releaseNotesTitle"),
                    1);
    inside->addLayout(head);
    if (current && current->date)
        inside->addWidget(text(QStringLiteral("Publicada el ") + longSpanishDate(*current->date), 13, 400,
                               AppTone::muted, _content, "releaseNotesDate"));
    // The emptiness check has to come before front(), which is invalid on an empty list. Only the
    // first highlight is shown here; moreHighlightsLine() decides whether a line about the rest
    // follows.
    if (current && !current->highlights.isEmpty()) {
        auto* first = new HighlightLabel(current->highlights.front(), _content);
        first->setObjectName(QStringLiteral("releaseNotesHighlight"));
        inside->addWidget(first);
        if (const auto more = moreHighlightsLine(*current))
            inside->addWidget(text(*more, 13, 500, AppTone::muted, _content, "releaseNotesMore"));
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    auto* see = button(QStringLiteral("Ver novedades"), kSparkle, true, "releaseNotesSee", _content);
    connect(see, &QPushButton::clicked, this, &ReleaseNotesCard::showDialog);
    buttons->addWidget(see);
    auto* history = button(QStringLiteral("Historial completo"), QStringLiteral("open_in_new"), false,
                           "releaseNotesHistory", _content);
    // Both the page and the callback are optional, so the click does nothing when either is
    // absent.
    connect(history, &QPushButton::clicked, this, [this] {
        if (_notesPage && _open) _open(*_notesPage);
    });
    buttons->addWidget(history);
    buttons->addStretch();
    inside->addLayout(buttons);
    _column->addWidget(_content);
}

// The dialog is made inside the callback, so it reads the notes through _notes() when the host
// asks for the widget rather than using what the card last drew.
void ReleaseNotesCard::showDialog() {
    DialogOptions options;
    // An alpha of 115 out of 255 is about 0.45.
    options.barrierColor = QColor(0, 0, 0, 115);  // 45 %
    options.margin = 24;
    DialogHost::openOver(
        this, [this] { return new ReleaseNotesDialog(_notes(), _installed.version); }, options);
}

// Both arguments are only read during construction and no reference to them is kept, so the caller
// may pass a temporary list, as showDialog() does.
ReleaseNotesDialog::ReleaseNotesDialog(const std::vector<ReleaseNote>& notes, const QString& installed, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ReleaseNotesDialog"));
    setAccessibleName(QStringLiteral("Novedades"));
    // A QWidget subclass does not paint its style sheet background by itself; without this
    // attribute the rounded surface would be missing.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#ReleaseNotesDialog { background: %1; border-radius: 20px; }").arg(look::surface(this).name()));
    setMaximumWidth(kMaxWidth);
    // With kMaxWidth at 620 this gives 420; qMin keeps the minimum from exceeding the maximum
    // should the constant be lowered below 420.
    setMinimumWidth(qMin(kMaxWidth, 420));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 20, 16, 20);
    outer->setSpacing(12);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(iconLabel(kSparkle, look::primary(this), 24, this));
    head->addWidget(text(QStringLiteral("Novedades de la versión ") + installed, 18, 700, AppTone::onSurface, this,
                         "releaseDialogTitle"),
                    1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("releaseDialogClose"));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Cerrar"));
    close->setIcon(AppIcons::icon(QStringLiteral("close"), look::onSurface(this)));
    // The enclosing layer is looked up at click time, since the dialog is not yet placed in one
    // while its constructor runs. Outside a layer the button does nothing.
    connect(close, &QToolButton::clicked, this, [this] {
        if (DialogLayer* layer = DialogLayer::of(this)) layer->dismiss();
    });
    head->addWidget(close, 0, Qt::AlignTop);
    outer->addLayout(head);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only the frame and its viewport: the buttons inside keep their own look.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    // Created without a parent because setWidget() below hands ownership to the scroll area.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("releaseDialogBody"));
    body->setStyleSheet(QStringLiteral("#releaseDialogBody { background: transparent; }"));
    QVBoxLayout* lines = column(body, 8);
    // The 8 pixels on the right keep text away from the scroll bar and, added to the outer right
    // margin of 16, match the 24 on the left.
    lines->setContentsMargins(0, 0, 8, 0);
    const std::optional<ReleaseNote> current = currentReleaseNote(notes, installed);
    if (current && current->date)
        lines->addWidget(text(QStringLiteral("Publicada el ") + longSpanishDate(*current->date), 13, 400,
                              AppTone::muted, body, "releaseDialogDate"));
    const QStringList highlights = current ? current->highlights : QStringList();
    // One check covers two cases: no note for the installed version, and a note that lists no
    // highlights. Both show the general sentence, and the loop below then has nothing to add.
    if (highlights.isEmpty()) {
        lines->addWidget(text(QStringLiteral("Mejoras generales y correcciones."), 14, 400, AppTone::onSurface, body,
                              "releaseDialogGeneral"));
    }
    for (const QString& highlight : highlights) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(iconLabel(QStringLiteral("check"), AppSemanticColorsX::semanticColors().success, 18, body), 0,
                       Qt::AlignTop);
        auto* label = text(highlight, 14, 400, AppTone::onSurface, body);
        // These labels share no object name, so the dynamic property is what marks them as
        // highlights; historyEntry below serves the same purpose.
        label->setProperty("highlight", true);
        row->addWidget(label, 1);
        lines->addLayout(row);
    }
    const std::vector<ReleaseNote> earlier = earlierReleaseNotes(notes, installed);
    if (!earlier.empty()) {
        lines->addSpacing(4);
        lines->addWidget(divider(body));
        lines->addWidget(text(QStringLiteral("Versiones anteriores"), 15, 700, AppTone::onSurface, body,
                              "releaseDialogHistoryHeading"));
        for (const ReleaseNote& note : earlier) {
            // A note for 1.4.0 without a date is headed just "v1.4.0"; with one, a dot and the
            // long date follow.
            QString heading = QStringLiteral("v") + note.version;
            if (note.date) heading += QStringLiteral(" · ") + longSpanishDate(*note.date);
            auto* label = text(heading, 14, 700, AppTone::primary, body);
            label->setProperty("historyEntry", true);
            lines->addWidget(label);
            // At most three highlights are listed per earlier version: a note with five shows the
            // first three, one with two shows both. The explicit qsizetype lets qMin compare the
            // literal with the list's size.
            for (int i = 0; i < qMin<qsizetype>(3, note.highlights.size()); ++i)
                lines->addWidget(text(QStringLiteral("• ") + note.highlights[i], 13, 400, AppTone::muted, body));
        }
    }
    lines->addStretch();
    scroll->setWidget(body);
    // Measured only after the body is filled, so short notes ask for just their own height, while
    // content hinting at 900 pixels asks for 480 and scrolls.
    scroll->setMinimumHeight(qMin(body->sizeHint().height(), 480));
    outer->addWidget(scroll, 1);
}

SupportCard::SupportCard(const AboutScreenDeps& deps, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SupportCard"));
    QVBoxLayout* inside = column(this, 8);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(iconLabel(QStringLiteral("headset_mic"), look::primary(this), 22, this));
    head->addWidget(text(QStringLiteral("¿Necesitas ayuda?"), 16, 700, AppTone::onSurface, this), 1);
    inside->addLayout(head);
    inside->addWidget(
        text(QStringLiteral("Escríbele al equipo de Tolvano por el chat de soporte."), 13, 400, AppTone::muted, this));
    auto* open = button(QStringLiteral("Abrir chat"), QStringLiteral("chat"), true, "supportOpenChat", this);
    // Only the chat handle is captured, by value, because deps is a reference that may not outlive
    // the constructor.
    connect(open, &QPushButton::clicked, this, [chat = deps.supportChat] {
        chat->open();  // the chat layer above the routes draws the window
    });
    inside->addWidget(open, 0, Qt::AlignLeft);
}

#include "moc_about_cards.cpp"
