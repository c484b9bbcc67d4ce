#pragma once
// The confirmation dialog: optional icon in a tinted circle, title, message,
// optional extra content, and a row with cancel (optional) and confirm.
// Shown as a layer of the window's dialog host.

#include <QColor>
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <QIcon>
#include <optional>

struct AppDialogFields {
    QString title;
    QString message;
    QString confirmLabel;
    std::optional<QString> cancelLabel;  // none: the confirm button alone
    QIcon icon;
    std::optional<QColor> iconColor;  // none: the primary colour
    QWidget* content = nullptr;       // extra content below the message
    // The cancel button throws work away ("Descartar"): the focus starts on
    // the confirm button, so that Enter keeps the work.
    bool cancelDiscards = false;
};

struct AppConfirmOptions {
    std::optional<QString> cancelLabel = QStringLiteral("Cancelar");
    QIcon icon;
    std::optional<QColor> iconColor;
    bool cancelDiscards = false;
};

class AppDialog : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kColumnWidth = 360;

    using Fields = AppDialogFields;

    explicit AppDialog(Fields fields, QWidget* parent = nullptr);

    using ConfirmOptions = AppConfirmOptions;

    // True for the confirm button, false for the cancel button, none when the
    // dialog was dismissed (barrier, Escape) or no dialog host was found.
    static QCoro::Task<std::optional<bool>> confirm(QWidget* context, QString title, QString message,
                                                    QString confirmLabel, ConfirmOptions options = {});
    // Shows `dialog` over the window of `context` and waits for its answer.
    static QCoro::Task<std::optional<bool>> present(QWidget* context, AppDialog* dialog);

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void closeWith(bool answer);
    void paintIcon();

    Fields _fields;
    class QLabel* _iconLabel = nullptr;
};
