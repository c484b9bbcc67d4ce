#pragma once
// A dialog that walks through stages: a coloured side panel beside the stage
// on a wide window (above it on a narrow one) and the stage's view in a
// scroll area, put in place of the last one. Only its own buttons close it:
// neither the barrier nor Escape does.

#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <functional>

class QBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// A stage's view: a column inside the dialog's margins.
struct StageColumn {
    QWidget* view;
    QVBoxLayout* layout;
};
StageColumn stageColumn(QWidget* parent);
// A stage's text, wrapped and never rich: it may come from outside.
QLabel* stageText(const QString& text, QWidget* parent, const char* name = nullptr, int size = 15, int weight = 400,
                  QColor color = {});

// The side panel of a staged dialog; rounded on the dialog's outer corners.
class StagedSidePanel : public QWidget {
public:
    using QWidget::QWidget;
    void setWide(bool wide) {
        _wide = wide;
        update();
    }

protected:
    bool _wide = true;
};

struct StagedDialogSizes {
    int wideMaxWidth = 900;
    int narrowMaxWidth = 480;
    int sideWidth = 240;      // beside the stage
    int sideHeight = 130;     // above it
    int wideMinHeight = 300;  // of the wide dialog
};

class StagedDialog : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 600;

    bool isWide() const { return _wide; }
    QSize sizeHint() const override;

    // Opens `dialog` over the host and waits until it has closed.
    static QCoro::Task<void> openAndWait(const QWidget* context, std::function<StagedDialog*()> make,
                                         const QString& accessibleName);

protected:
    // `side` and the scroll area (named `scrollName`) fill the dialog.
    StagedDialog(StagedSidePanel* side, const QString& scrollName, StagedDialogSizes sizes, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Lays out the current stage again; also after a change of width class.
    virtual void rebuildStage() = 0;
    // Puts `view` in place of the last stage, named `name` with its `stage`.
    void showStage(QWidget* view, const QString& name, int stage);
    // Follows the width of the window; rebuilds when it changes class.
    void arrange();
    QWidget* body() const { return _body; }
    StagedSidePanel* side() const { return _side; }
    QScrollArea* scroll() const { return _scroll; }
    void closeLayer();

private:
    StagedDialogSizes _sizes;
    StagedSidePanel* _side;
    QScrollArea* _scroll;
    QBoxLayout* _frame;
    QPointer<QWidget> _body;
    bool _wide = true;
    bool _arranged = false;
};
