#pragma once
// Looking into the print mock-ups by objectName.

#include <QLabel>
#include <QString>
#include <QWidget>

namespace print_preview_test {

// Whether a descendant of `root` with that name exists and would show with it.
inline bool shown(const QWidget* root, const QString& name) {
    const auto* child = root->findChild<QWidget*>(name);
    return child && child->isVisibleTo(root);
}

// The texts of the shown labels under `root`, in creation order.
inline QStringList shownTexts(const QWidget* root) {
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>())
        if (label->isVisibleTo(root)) texts << label->text();
    return texts;
}

inline QString textOf(const QWidget* root, const QString& name) {
    const auto* label = root->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

}  // namespace print_preview_test
