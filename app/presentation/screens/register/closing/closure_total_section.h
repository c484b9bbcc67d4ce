#pragma once
// Under the count: the expected total and the overall difference, or the
// lock badge where the viewer may not see them.

#include "presentation/screens/register/closing/closing_visibility.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

class ClosureTotalSection : public QWidget {
    Q_OBJECT
public:
    explicit ClosureTotalSection(std::function<void()> unlock, QWidget* parent = nullptr);

    void setValues(double totalGeneral, double difference, const ClosingVisibility& visibility,
                   const std::function<QString(double)>& money);

    QString expectedText() const;
    QString differenceText() const;
    bool expectedHidden() const;
    bool differenceHidden() const;

protected:
    // The words and tone of "Diferencia:"; the shift count words it its own way.
    virtual DifferenceText wording(double difference, bool hideSensitiveData,
                                   const std::function<QString(double)>& money) const;

private:
    QLabel* _expected;
    QPushButton* _expectedLock;
    QLabel* _difference;
    QPushButton* _differenceLock;
};
