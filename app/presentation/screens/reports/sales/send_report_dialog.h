#pragma once
// "Enviar Reporte": the address the report goes to, "Cancelar" and "Enviar".
// Enter (main keys or keypad) sends as "Enviar" does.

#include "presentation/widgets/common/app_dialog.h"

#include <qcoro/qcorotask.h>

class SendReportDialog : public AppDialog {
    Q_OBJECT
public:
    explicit SendReportDialog(const QString& address, QWidget* parent = nullptr);

    // True for "Enviar" or Enter; false or none otherwise.
    static QCoro::Task<bool> ask(QWidget* context, QString address);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
