#pragma once
// Asks the opening cash of the register or of a new shift. Only its two
// buttons close it; the amount is taken as typed, 0 or more.

#include "presentation/screens/home/home_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class OpeningAmountDialog : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kWidth = 420;

    explicit OpeningAmountDialog(const HomeScreenDeps& deps, QWidget* parent = nullptr);

    // The amount, or none when cancelled.
    static QCoro::Task<std::optional<double>> show(QWidget* context, HomeScreenDeps deps);
    // The amount a text stands for: a number from 0 up to the largest amount.
    static std::optional<double> readAmount(const QString& text);

    bool isInvalid() const { return _invalid; }
    QSize sizeHint() const override { return {kWidth, heightForWidth(kWidth)}; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void textChanged(const QString& text);
    void accept();

    HomeScreenDeps _deps;
    QLineEdit* _amount;
    QLabel* _invalidNote;
    QPushButton* _accept;
    bool _invalid = false;
    bool _focused = false;
};
