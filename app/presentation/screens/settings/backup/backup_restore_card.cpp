/*
 * Shows what a restore destroys and starts one on a click, without keeping any state of the
 * restore itself. The constructor only builds the warnings and the button; _handleRestore then
 * passes the provider, the timers and the terminator on to runBackupRestore, which carries out
 * everything after the click.
 */
#include "presentation/screens/settings/backup/backup_restore_card.h"

#include "core/app_terminator.h"
#include "presentation/providers/backup/backup_provider.h"
#include "presentation/screens/settings/backup/backup_card_parts.h"
#include "presentation/screens/settings/backup/backup_restore_flow.h"
#include "presentation/screens/settings/backup/backup_screen.h"
#include "presentation/utils/shell_colors.h"

#include <QPushButton>
#include <QVBoxLayout>

// The card keeps deps as a member, because the timers and the terminator are first needed at a
// click, long after the constructor has returned.
BackupRestoreCard::BackupRestoreCard(const BackupScreenDeps& deps, QWidget* parent)
    : SurfacePanel(16, parent), _deps(deps), _provider(BackupScreen::backupProviderOf(parent)) {
    setObjectName(QStringLiteral("BackupRestoreCard"));
    setBorder([](const AppTheme&) { return look::border(); });
    setShadow(Shadow::card);
    const QColor error = look::error(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(20);
    column->addWidget(backup_cards::header(QStringLiteral("restore"), error, QStringLiteral("Restaurar Datos"),
                                           QStringLiteral("Importar desde archivo"), this));

    QVBoxLayout* lines = nullptr;
    column->addWidget(
        backup_cards::tintedList(error, QStringLiteral("ZONA DE PELIGRO:"), "backupRestoreWarnings", &lines, this), 1);
    // The warnings become children of the tinted box that holds the layout, not of the card.
    QWidget* box = lines->parentWidget();
    for (const char* line : {"Esta acción borrará TODOS los datos actuales.", "No se puede deshacer una vez iniciado.",
                             "Se reemplazará con la copia seleccionada."})
        lines->addWidget(backup_cards::warningItem(QString::fromUtf8(line), false, box));
    lines->addWidget(backup_cards::divider(look::withOpacity(error, 0.2), box));
    lines->addWidget(backup_cards::warningItem(QStringLiteral("Requiere reinicio obligatorio."), true, box));
    // Takes up the height left over in the box, so the warnings stay together at its top.
    lines->addStretch();

    QPushButton* button = backup_cards::outlinedButton(
        QStringLiteral("SELECCIONAR ARCHIVO"), QStringLiteral("upload_file"), error, this, "backupRestoreButton");
    connect(button, &QPushButton::clicked, this, &BackupRestoreCard::_handleRestore);
    column->addWidget(button);
}

// Does nothing when the card has no backup page above it or the provider is already gone; the
// button gives no sign of that. The returned task is dropped, so a failed restore is reported by
// the flow and not here.
void BackupRestoreCard::_handleRestore() {
    if (!_provider) return;
    // Runs on its own to the end; it needs the window, not this card.
    runBackupRestore(this, *_provider, _deps.timers.get(), _deps.appTerminator.get());
}

#include "moc_backup_restore_card.cpp"
