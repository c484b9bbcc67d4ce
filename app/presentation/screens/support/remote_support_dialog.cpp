/*
 * Ties the support flow to the screen: the dialog owns a RemoteSupportFlow, and its changed()
 * signal runs rebuild(), which updates the painted side panel and builds a fresh view for the
 * current stage. Buttons in those views call back into the flow, so the views keep no state of
 * their own. The two text fields are the exception: they belong to the dialog and are lent to a
 * view, which lets typed text survive a rebuild. The flow starts after the first show and is
 * closed before the dialog goes.
 */
#include "presentation/screens/support/remote_support_dialog.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "platform/url_launcher.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/platform/clipboard_provider.h"
#include "presentation/providers/support/remote_support_providers.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/contact_support_footer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QTimer>

// The coloured panel beside (or above) the stage: its icon and title.
class RemoteSupportSidePanel : public StagedSidePanel {
public:
    explicit RemoteSupportSidePanel(QWidget* parent) : StagedSidePanel(parent) {
        setObjectName(QStringLiteral("remoteSupportSidePanel"));
    }
    // paintEvent() reads only what is stored here, so update() has to follow a change. Icon and
    // title are also set as dynamic properties, because painted content cannot be read back from
    // the widget.
    void present(const QString& icon, const QString& title, bool done) {
        _icon = icon;
        _title = title;
        _done = done;
        setProperty("iconName", icon);
        setProperty("title", title);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(rect().topLeft(), rect().bottomRight());
        fill.setColorAt(0, _done ? QColor(0x34, 0xA8, 0x53) : QColor(0x2E, 0x86, 0xDE));
        fill.setColorAt(1, _done ? QColor(0x1E, 0x7E, 0x45) : QColor(0x7B, 0x61, 0xFF));
        const qreal r = ThemeController::inForce().dialog.radius;
        QPainterPath shape;
        const QRectF area = rect();
        // The shape reaches one radius past the edge that touches the stage, and the clip cuts
        // that part off, so only the outer corners look round. With r = 16 and a wide panel of
        // 240, the shape is 256 wide and its right-hand curves start at 240, outside the clip.
        const QRectF extended = _wide ? area.adjusted(0, 0, r, 0) : area.adjusted(0, 0, 0, r);
        shape.addRoundedRect(extended, r, r);
        p.setClipRect(area);
        p.fillPath(shape, fill);
        const int side = _wide ? 72 : 44;
        // Rendered for the screen's pixel ratio, so the icon stays sharp on scaled displays while
        // `side` still counts logical pixels.
        const QPixmap icon = AppIcons::pixmap(_icon, Qt::white, side, devicePixelRatioF());
        QFont font = this->font();
        font.setPixelSize(_wide ? 20 : 17);
        font.setWeight(QFont::Bold);
        p.setFont(font);
        p.setPen(Qt::white);
        if (_wide) {
            // The icon ends at the vertical middle and the title starts 16 below it: at height
            // 400, top is 128, the icon covers 128 to 200 and the text begins at 216.
            const int top = height() / 2 - side;
            p.drawPixmap((width() - side) / 2, top, icon);
            p.drawText(QRect(16, top + side + 16, width() - 32, 60), Qt::AlignHCenter | Qt::TextWordWrap, _title);
        } else {
            const int textWidth = QFontMetrics(font).horizontalAdvance(_title);
            // Centres icon, gap and title as one block: at width 400 with a title 144 wide, left
            // is (400 - 44 - 12 - 144) / 2 = 100 and the text starts at 156.
            const int left = (width() - side - 12 - textWidth) / 2;
            p.drawPixmap(left, (height() - side) / 2, icon);
            p.drawText(QRect(left + side + 12, 0, textWidth + 4, height()), Qt::AlignVCenter, _title);
        }
    }

private:
    QString _icon;
    QString _title;
    bool _done = false;
};

// The panel is handed to the base class first and fetched back through side(); the cast holds
// because that is the very object passed in.
RemoteSupportDialog::RemoteSupportDialog(const SupportScreenDeps& deps, QString requestId, QWidget* parent)
    : StagedDialog(new RemoteSupportSidePanel(nullptr), QStringLiteral("remoteSupportScroll"), {}, parent),
      _deps(deps),
      _clipboard(deps.clipboard.get()),
      _side(static_cast<RemoteSupportSidePanel*>(side())) {
    setObjectName(QStringLiteral("remoteSupportDialog"));
    setFill([](const AppTheme& theme) { return theme.dialog.background; });
    _flow = new RemoteSupportFlow(deps.remoteSupportSteps.get(), deps.timers.get(), deps.clock.get(),
                                  std::move(requestId), this);
    connect(_flow, &RemoteSupportFlow::changed, this, &RemoteSupportDialog::rebuild);

    _idField = new QLineEdit(this);
    _idField->setObjectName(QStringLiteral("remoteSupportIdField"));
    _idField->setPlaceholderText(QStringLiteral("Ej.: 1 234 567 890"));
    // Blanks are let through so that an ID can be typed in groups, as in the placeholder; they are
    // dealt with when it is sent.
    _idField->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), _idField));
    _idField->setInputMethodHints(Qt::ImhDigitsOnly);
    _idField->setMinimumHeight(52);
    QFont digits = _idField->font();
    digits.setPixelSize(22);
    digits.setWeight(QFont::Bold);
    digits.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    _idField->setFont(digits);
    connect(_idField, &QLineEdit::textChanged, this, &RemoteSupportDialog::updateSendButton);
    _contactField = new QLineEdit(this);
    _contactField->setObjectName(QStringLiteral("remoteSupportContactField"));
    _contactField->setPlaceholderText(QStringLiteral("Teléfono, WhatsApp o correo de contacto"));
    _contactField->setMinimumHeight(44);
    // Both fields must exist before this first rebuild(), which moves them about. The flow has not
    // started yet, so it shows the initial preparing stage.
    keepFields();
    rebuild();
}

// The flow is a child and is deleted only later, by the QObject destructor. Closing it here keeps
// a late answer from reaching a half-destroyed dialog.
RemoteSupportDialog::~RemoteSupportDialog() { _flow->close(); }

QCoro::Task<void> RemoteSupportDialog::show(QWidget* context, SupportScreenDeps deps, QString requestId) {
    // The factory may refer to deps and requestId because both are by-value parameters, kept alive
    // while this coroutine is suspended. It moves requestId away, so it can serve one call only.
    QCoro::Task<void> open = openAndWait(
        context, [&deps, &requestId] { return new RemoteSupportDialog(deps, std::move(requestId)); },
        QStringLiteral("Asistencia remota"));
    co_await std::move(open);
}

void RemoteSupportDialog::showEvent(QShowEvent* event) {
    StagedDialog::showEvent(event);
    // A widget can get more than one show event; only the first may start the flow.
    if (_started) return;
    _started = true;
    // After the first frame, and only while still open.
    QTimer::singleShot(0, this, [this] {
        if (_flow->isOpen()) (void)_flow->start();
    });
}

// Takes the fields back from the view that holds them, since a parent deletes its children. hide()
// is needed as well: setParent() does nothing for a field already under the dialog, which would
// otherwise appear loose on it.
void RemoteSupportDialog::keepFields() {
    for (QLineEdit* field : {_idField, _contactField}) {
        field->hide();
        field->setParent(this);
    }
}

void RemoteSupportDialog::rebuild() {
    const RemoteSupportState& state = _flow->state();
    struct Side {
        const char* icon;
        QString title;
    };
    const QString remote = QStringLiteral("Asistencia remota");
    Side side{"support_agent", remote};
    switch (state.stage) {
        case RemoteSupportStage::sent:
            side = {"mark_chat_read", QStringLiteral("Listo")};
            break;
        case RemoteSupportStage::error:
            side = {"cloud_off", remote};
            break;
        case RemoteSupportStage::preparing:
        case RemoteSupportStage::sending:
            side = {"downloading", remote};
            break;
        case RemoteSupportStage::waiting:
            side = {"hourglass_top", remote};
            break;
        case RemoteSupportStage::missed:
            side = {"schedule", remote};
            break;
        case RemoteSupportStage::manualId:
            side = {"support_agent", remote};
            break;
    }
    _side->present(QString::fromLatin1(side.icon), side.title, state.stage == RemoteSupportStage::sent);

    keepFields();
    QWidget* view = nullptr;
    switch (state.stage) {
        case RemoteSupportStage::preparing:
            view = preparingView();
            break;
        case RemoteSupportStage::manualId:
            view = manualIdView();
            break;
        case RemoteSupportStage::sending:
            view = sendingView();
            break;
        case RemoteSupportStage::waiting:
            view = waitingView();
            break;
        case RemoteSupportStage::sent:
            view = sentView();
            break;
        case RemoteSupportStage::missed:
            view = missedView();
            break;
        case RemoteSupportStage::error:
            view = errorView();
            break;
    }
    showStage(view, QStringLiteral("remoteSupportStage"), int(state.stage));
    // Kept text emits no textChanged, so a newly built send button has to be brought in line with
    // the field here.
    updateSendButton();
    // The layer sizes the dialog again on its own layout request.
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

void RemoteSupportDialog::closeDialog() {
    // The flow is closed first, so that no answer rebuilds a stage while the layer is closing.
    _flow->close();
    closeLayer();
}

void RemoteSupportDialog::openWhatsapp() {
    const auto launcher = _deps.urlLauncher();
    ContactSupportFooter::openWhatsapp(launcher.get(), QStringLiteral("Hola, necesito asistencia con Tolvano POS."));
}

#include "moc_remote_support_dialog.cpp"
