#pragma once
// The road of one offered update, apart from its dialog: postponing it, or
// downloading it with progress, verifying it, starting its installer and
// ending the program 1.2 s later so that the installer can replace it. Every
// failure ends in the error stage with a text for the user; answers that
// come after the dialog has closed change nothing.

#include "core/timers.h"
#include "infrastructure/services/support/update_steps.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <chrono>
#include <optional>

class AppTerminator;

enum class UpdateStage { offer, downloading, installing, error };

// What the dialog is opened with.
struct UpdateOffer {
    AvailableUpdate update{};
    bool canSkip = false;
    // Postponements left after this one, 0 to 3.
    int skipsLeft = 0;
    bool installFailedBefore = false;

    // 3 minus those used minus this one, within 0 to 3.
    static int skipsLeftAfter(int used);
};

struct UpdateDialogState {
    UpdateStage stage = UpdateStage::offer;
    qint64 received = 0;
    std::optional<qint64> total{};
    bool verifying = false;
    std::optional<QString> error{};
};

class UpdateFlow : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kExitAfter{1200};
    inline static const QString kPermissionText =
        QStringLiteral("No se dio el permiso para instalar. Vuelve a intentarlo y acepta el aviso de Windows.");
    inline static const QString kGeneralText = QStringLiteral("No se pudo completar la actualización.");

    UpdateFlow(UpdateSteps& steps, Timers& timers, AppTerminator& terminator, UpdateOffer offer,
               QObject* parent = nullptr);

    const UpdateOffer& offer() const { return _offer; }
    const UpdateDialogState& state() const { return _state; }
    bool isOpen() const { return !_closed; }

    // "Actualizar ahora", "Abrir Microsoft Store" and "Reintentar".
    QCoro::Task<void> start();
    // "Ahora no": one more postponement, then the dialog closes.
    QCoro::Task<void> skip();
    // "Continuar por ahora": closes without recording anything.
    void continueForNow();
    // The dialog has closed: nothing changes any more.
    void close();

signals:
    void changed();
    // The dialog should close now.
    void finished();

private:
    void publish();
    void fail(const QString& text);

    UpdateSteps& _steps;
    Timers& _timers;
    AppTerminator& _terminator;
    UpdateOffer _offer;
    UpdateDialogState _state;
    bool _closed = false;
    bool _running = false;
};
