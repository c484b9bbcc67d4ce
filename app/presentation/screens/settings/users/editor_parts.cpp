/*
 * Builds small widgets for editors and pages and wires the buttons that close a sheet or change
 * the route. Functions that take a column append to it and return the inner widget, so the caller
 * can go on to fill or connect it. The others only create or restyle a widget, and the caller
 * places it. Nothing is kept between calls, and colours are looked up once, when a piece is built
 * or styled.
 */
#include "presentation/screens/settings/users/editor_parts.h"

#include "config/router/app_router.h"
#include "presentation/app_root.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/side_sheet.h"
#include "presentation/widgets/keyboard/keyboard_floating_field.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace editor_parts {

QLabel* addTitleRow(QBoxLayout* column, QWidget* editor, const QString& title) {
    auto* row = new QHBoxLayout;
    auto* heading = new QLabel(title, editor);
    heading->setObjectName(QStringLiteral("editorTitle"));
    QFont font = heading->font();
    font.setPixelSize(22);
    font.setBold(true);
    heading->setFont(font);
    // The stretch gives the heading all the spare width, which pushes the close button to the
    // right edge.
    row->addWidget(heading, 1);
    auto* close = new QToolButton(editor);
    close->setObjectName(QStringLiteral("editorClose"));
    close->setIcon(AppIcons::icon(QStringLiteral("close"), look::onSurface(editor)));
    close->setText(QStringLiteral("✕"));
    close->setToolTip(QStringLiteral("Cerrar"));
    close->setAutoRaise(true);
    // With `editor` as the context object the connection ends when the editor is destroyed, so the
    // captured pointer is not used after that.
    QObject::connect(close, &QToolButton::clicked, editor, [editor] { SideSheet::close(editor); });
    row->addWidget(close);
    column->addLayout(row);
    return heading;
}

QLabel* addCaption(QBoxLayout* column, QWidget* parent, const QString& text) {
    auto* caption = new QLabel(text, parent);
    QFont font = caption->font();
    font.setWeight(QFont::DemiBold);
    caption->setFont(font);
    column->addWidget(caption);
    return caption;
}

QLineEdit* addTextField(QBoxLayout* column, QWidget* parent, const QString& caption, const char* objectName) {
    addCaption(column, parent, caption);
    // The field is made by a factory that receives its parent from the wrapper. The factory keeps
    // the `objectName` pointer and not a copy of the text, so pass a string literal or something
    // that lives as long.
    auto* wrapper = new KeyboardFloatingField(
        [objectName](QWidget* fieldParent) {
            auto* edit = new QLineEdit(fieldParent);
            edit->setObjectName(QLatin1String(objectName));
            edit->setMinimumHeight(44);
            return edit;
        },
        caption, false, {}, parent);
    column->addWidget(wrapper);
    // Null if the wrapper's field were not a `QLineEdit`; the factory above makes one.
    return qobject_cast<QLineEdit*>(wrapper->field());
}

QPushButton* outlinedButton(const QString& label, const QString& icon, QWidget* parent) {
    auto* button = new QPushButton(AppIcons::icon(icon, look::primary(parent)), label, parent);
    button->setMinimumHeight(44);
    button->setCursor(Qt::PointingHandCursor);
    // `%1` occurs twice, so a single argument colours both the text and the border.
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %1; "
                                         "border-radius: 10px; padding: 0 16px; }")
                              .arg(look::primary(parent).name()));
    return button;
}

void flatLook(QPushButton* button, const QString& extra) {
    const QString hover = look::withOpacity(look::onSurface(button), 0.06).name(QColor::HexArgb);
    // `extra` lands inside the plain button rule, after the defaults, so its declarations win over
    // them; it must hold declarations only, not selectors. Both arguments are filled in one pass,
    // so a percent mark inside `extra` is not taken for a placeholder. The call replaces any style
    // sheet the button had.
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 8px; "
                                         "min-width: 0px; min-height: 0px; padding: 0px; %1 } "
                                         "QPushButton:hover { background: %2; } "
                                         "QPushButton:disabled { background: transparent; }")
                              .arg(extra, hover));
}

QPushButton* backArrow(QWidget* page, const QString& route) {
    auto* back = new QPushButton(AppIcons::icon(QStringLiteral("arrow_back"), look::onSurface(page)), QString(), page);
    back->setObjectName(QStringLiteral("pageBack"));
    back->setToolTip(QStringLiteral("Volver"));
    back->setFixedSize(40, 40);
    back->setIconSize(QSize(24, 24));
    flatLook(back);
    // The route is copied into the handler, and the root is looked up at click time, not when the
    // button is made. A page that sits under no `AppRoot` then ignores the click.
    QObject::connect(back, &QPushButton::clicked, page, [page, route] {
        if (AppRoot* root = AppRoot::of(page)) root->router().go(route);
    });
    return back;
}

QLabel* pageTitle(QWidget* page, const QString& text) {
    auto* title = new QLabel(text, page);
    title->setObjectName(QStringLiteral("pageTitle"));
    QFont font = title->font();
    font.setPixelSize(26);
    font.setBold(true);
    title->setFont(font);
    return title;
}

}  // namespace editor_parts
