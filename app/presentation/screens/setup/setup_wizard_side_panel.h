#pragma once
// The wizard's left panel: a gradient that changes with the step, the step's
// icon and caption in white, and one pill per step (the current one wider
// and opaque, animated over 250 ms).

#include <QVariantAnimation>
#include <QWidget>

class QLabel;

class SetupWizardSidePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSteps = 4;

    explicit SetupWizardSidePanel(QWidget* parent = nullptr);

    void setPage(int page);
    int page() const { return _page; }
    QString caption() const;
    // Lays the panel out again for the screen scaling in force.
    void applyScale();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int _page = 0;
    int _previous = 0;
    QLabel* _icon;
    QLabel* _caption;
    QWidget* _pills;
    QVariantAnimation _pillMove;
};
