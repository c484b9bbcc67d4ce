#pragma once
// A compact date box: a calendar icon, the label in capitals and the date as
// "dd/MM/yyyy" ("--/--/----" without one). A tap anywhere runs its callback.

#include <QAbstractButton>
#include <QDateTime>
#include <optional>

class CompactDateField : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kMinimumHeight = 48;

    CompactDateField(const QString& label, std::optional<QDateTime> date, std::function<void()> onTap,
                     QWidget* parent = nullptr);

    void setDate(std::optional<QDateTime> date);
    const std::optional<QDateTime>& date() const { return _date; }
    // What the box shows for its date.
    QString dateText() const;
    QString label() const { return _label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _label;
    std::optional<QDateTime> _date;
};
