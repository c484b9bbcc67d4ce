/*
 * Draws the two summary lines below the count, pairing each value with a lock badge that takes its
 * place when the value is hidden. setValues fills both lines and picks value or badge from the
 * visibility flags, while the words of the difference come from a virtual method that a subclass
 * can replace. The getters read the state back from the widgets, so no separate copy has to be
 * kept in step.
 */
#include "presentation/screens/register/closing/closure_total_section.h"

#include "presentation/screens/register/closing/closing_locked_badge.h"
#include "presentation/screens/register/closing/confirm_fiscal_closure_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600;"));
    return label;
}
}  // namespace

ClosureTotalSection::ClosureTotalSection(std::function<void()> unlock, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("closureTotalSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(6);

    auto* first = new QHBoxLayout;
    first->addWidget(caption(QStringLiteral("Total esperado:"), this));
    first->addStretch(1);
    _expected = new QLabel(this);
    _expected->setObjectName(QStringLiteral("closureExpectedTotal"));
    _expected->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 700;"));
    first->addWidget(_expected);
    _expectedLock = buildLockedBadge(this, unlock);
    first->addWidget(_expectedLock);
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    second->addWidget(caption(QStringLiteral("Diferencia:"), this));
    second->addStretch(1);
    _difference = new QLabel(this);
    _difference->setObjectName(QStringLiteral("closureDifference"));
    second->addWidget(_difference);
    // Both badges run the same action: the first got a copy, and the last use may move it. Moving
    // it earlier would leave this badge without a dependable callback.
    _differenceLock = buildLockedBadge(this, std::move(unlock));
    second->addWidget(_differenceLock);
    column->addLayout(second);
}

void ClosureTotalSection::setValues(double totalGeneral, double difference, const ClosingVisibility& visibility,
                                    const std::function<QString(double)>& money) {
    // The text is set even when the label is then hidden, so expectedText() returns the amount
    // either way. `money` must be callable, as it is not tested for being empty.
    _expected->setText(money(totalGeneral));
    _expected->setVisible(!visibility.hideSensitiveData);
    _expectedLock->setVisible(visibility.hideSensitiveData);

    const DifferenceText shown = wording(difference, visibility.hideSensitiveData, money);
    _difference->setText(shown.text);
    _difference->setStyleSheet(
        QStringLiteral("font-size: 16px; font-weight: 800; color: %1;").arg(closingToneColor(shown.tone, this).name()));
    // This line follows hideIndicator, not hideSensitiveData. With just the latter set, the total
    // is locked but the difference stays visible, in the words chosen for that case.
    _difference->setVisible(!visibility.hideIndicator);
    _differenceLock->setVisible(visibility.hideIndicator);
}

DifferenceText ClosureTotalSection::wording(double difference, bool hideSensitiveData,
                                            const std::function<QString(double)>& money) const {
    // The leading :: is needed: the member differenceText() hides the free function of the same
    // name.
    return ::differenceText(difference, hideSensitiveData, money);
}

QString ClosureTotalSection::expectedText() const { return _expected->text(); }
QString ClosureTotalSection::differenceText() const { return _difference->text(); }
// isVisibleTo answers as if this section were shown, so the result also holds before the dialog
// opens, when isVisible() would be false.
bool ClosureTotalSection::expectedHidden() const { return _expectedLock->isVisibleTo(this); }
bool ClosureTotalSection::differenceHidden() const { return _differenceLock->isVisibleTo(this); }

#include "moc_closure_total_section.cpp"
