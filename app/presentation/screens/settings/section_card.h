#pragma once
// A card around one setting: the icon in its accent on a tinted square, the
// title over the subtitle, a divider and the control.

#include <QColor>
#include <QFrame>

class SectionCard final : public QFrame {
    Q_OBJECT
public:
    SectionCard(const QString& icon, const QColor& accent, const QString& title, const QString& subtitle,
                QWidget* control, QWidget* parent = nullptr);
    QWidget* control() const { return _control; }

private:
    QWidget* _control;
};
