#pragma once
// Asks for the password of the account "admin" and answers whether it was
// right. Used once for one look or action, and before a temporary
// administrator session. It never changes the session itself.

#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <QIcon>
#include <optional>

class AuthRepository;
class QLabel;
class QLineEdit;
class QPushButton;

struct AdminUnlockTexts {
    QString title = QStringLiteral("Verificación de administrador");
    QString message = QStringLiteral(
        "Ingrese la contraseña de admin para ver esta información solo por ahora. Al cerrar esta ventana y volver "
        "a abrirla, se ocultará de nuevo.");
    QString confirmLabel = QStringLiteral("Confirmar");
    QIcon icon;
};

class AdminUnlockDialog : public SurfacePanel {
    Q_OBJECT
public:
    AdminUnlockDialog(AuthRepository& repository, AdminUnlockTexts texts, QWidget* parent = nullptr);

    // True only when the password was accepted; false when closed any other way.
    static QCoro::Task<bool> show(QWidget* context, AuthRepository& repository, AdminUnlockTexts texts = {});

private:
    QCoro::Task<void> verify();
    void setVerifying(bool verifying);

    AuthRepository& _repository;
    AdminUnlockTexts _texts;
    QLineEdit* _password;
    QLabel* _error;
    QPushButton* _cancel;
    QPushButton* _confirm;
    bool _verifying = false;
};
