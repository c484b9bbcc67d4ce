/*
 * Builds the card that saves a backup and keeps its button in step with the export. The
 * constructor takes the provider found above its parent, then lays out the list of contents and
 * the button, whose click starts the coroutine _handleExport. That coroutine awaits the provider
 * and reports the result in a toast, but never touches the button. The button follows the
 * provider's changed signal instead: _showExporting reads isExporting() afresh each time and then
 * has the spinner placed.
 */
#include "presentation/screens/settings/backup/backup_export_card.h"

#include "core/app_error.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/backup/backup_provider.h"
#include "presentation/screens/settings/backup/backup_card_parts.h"
#include "presentation/screens/settings/backup/backup_screen.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QPushButton>
#include <QVBoxLayout>

BackupExportCard::BackupExportCard(QWidget* parent)
    : SurfacePanel(16, parent), _provider(BackupScreen::backupProviderOf(parent)) {
    setObjectName(QStringLiteral("BackupExportCard"));
    setBorder([](const AppTheme&) { return look::border(); });
    setShadow(Shadow::card);
    const QColor primary = look::primary(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(20);
    column->addWidget(backup_cards::header(QStringLiteral("cloud_download"), primary, QStringLiteral("Crear Respaldo"),
                                           QStringLiteral("Guardar datos en PC"), this));

    QVBoxLayout* lines = nullptr;
    // The stretch of 1 gives the list all spare height, which keeps the button at the foot of the
    // card.
    column->addWidget(backup_cards::tintedList(primary, QStringLiteral("CONTENIDO DEL ARCHIVO:"),
                                               "backupExportContents", &lines, this),
                      1);
    const char* items[][2] = {
        {"receipt", "Ventas, facturas y pagos"},    {"inventory_2", "Productos e inventario"},
        {"people", "Clientes y abonos de crédito"}, {"point_of_sale", "Caja, cierres y turnos"},
        {"badge", "Usuarios, roles y permisos"},    {"group", "Planilla"},
        {"settings", "Configuraciones globales"},
    };
    QWidget* box = lines->parentWidget();
    // The icon names are plain ASCII, but the texts hold accents, as in "crédito", and would come
    // out garbled without fromUtf8.
    for (const auto& item : items)
        lines->addWidget(
            backup_cards::infoItem(QLatin1String(item[0]), QString::fromUtf8(item[1]), primary, false, box));
    lines->addWidget(backup_cards::divider(look::withOpacity(primary, 0.2), box));
    lines->addWidget(backup_cards::infoItem(QStringLiteral("verified_user"), QStringLiteral("Formato Seguro (.json)"),
                                            primary, true, box));
    lines->addStretch();

    _button = backup_cards::filledButton(QStringLiteral("EXPORTAR AHORA"), QStringLiteral("save"), primary, this,
                                         "backupExportButton");
    // The spinner is a child of the button and in no layout, so it stays where _placeSpinner last
    // put it.
    _spinner = new BusyIndicator(18, _button, look::muted(this));
    _spinner->hide();
    // The task is dropped here: a QCoro task starts at once and runs on without its handle.
    connect(_button, &QPushButton::clicked, this, [this] { _handleExport(); });
    column->addWidget(_button);
    if (_provider) connect(_provider.data(), &NotifierBase::changed, this, &BackupExportCard::_showExporting);
    // Sets the first state without waiting for a signal, so a card built during an export shows it
    // as running.
    _showExporting();
}

// Without a provider the button keeps its normal text but is disabled.
void BackupExportCard::_showExporting() {
    const bool exporting = _provider && _provider->isExporting();
    _button->setEnabled(!exporting && _provider);
    _button->setText(exporting ? QStringLiteral("GENERANDO ARCHIVO...") : QStringLiteral("EXPORTAR AHORA"));
    _button->setIcon(exporting ? QIcon() : AppIcons::icon(QStringLiteral("save"), look::onPrimary(this)));
    _spinner->setVisible(exporting);
    // The new text has another width, and the spinner's place depends on it.
    _placeSpinner();
}

void BackupExportCard::_placeSpinner() {
    const int textWidth = _button->fontMetrics().horizontalAdvance(_button->text());
    // Puts the spinner 10 px left of the centred text: with a button of 400, a text of 180 and a
    // spinner of 18, x is 110 - 18 - 10 = 82. On a button of 200 the sum is -18, and the minimum
    // of 8 keeps the spinner inside.
    const int x = std::max(8, (_button->width() - textWidth) / 2 - _spinner->width() - 10);
    _spinner->move(x, (_button->height() - _spinner->height()) / 2);
}

void BackupExportCard::resizeEvent(QResizeEvent* event) {
    SurfacePanel::resizeEvent(event);
    _placeSpinner();
}

QCoro::Task<void> BackupExportCard::_handleExport() {
    if (!_provider || _provider->isExporting()) co_return;
    // The card can be destroyed while the export is suspended, so self is tested before this is
    // used again.
    QPointer<BackupExportCard> self(this);
    std::optional<QString> failure;
    bool saved = false;
    try {
        QCoro::Task<bool> exporting = _provider->createBackup();
        saved = co_await std::move(exporting);
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    }
    if (!self) co_return;
    // A result of false without an exception shows no toast at all.
    if (failure) {
        Toast::showMessage(this, kFailedPrefix + *failure, ToastKind::error);
    } else if (saved) {
        Toast::showMessage(this, kSaved, ToastKind::success);
    }
}

#include "moc_backup_export_card.cpp"
