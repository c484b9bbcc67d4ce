/*
 * Builds the settings hub and switches its title size, margins and spacing between two forms
 * according to the height. The constructor creates the widgets once and applies a first form;
 * `resizeEvent` then calls `_applyForm` again only when the height crosses the limit. `_compact`
 * records the form in use and is what that comparison relies on.
 */
#include "presentation/screens/settings/settings_screen.h"

#include "core/design/app_theme.h"
#include "presentation/screens/settings/settings_grid.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/contact_support_footer.h"
#include "presentation/widgets/common/text_style.h"

#include <QFrame>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

SettingsScreen::SettingsScreen(const SettingsPagesDeps& deps, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SettingsScreen"));
    _column = new QVBoxLayout(this);
    _title = new QLabel(QStringLiteral("Ajustes"), this);
    _title->setObjectName(QStringLiteral("settingsTitle"));
    _column->addWidget(_title);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("settingsGridCard"));
    panel->setAttribute(Qt::WA_StyledBackground);
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors();
    panel->setStyleSheet(QStringLiteral("#settingsGridCard { background: %1; border: 1px solid %2; "
                                        "border-radius: 20px; }")
                             .arg(colors.cardSurface.name(), colors.border.name(QColor::HexArgb)));
    auto* inside = new QVBoxLayout(panel);
    inside->setContentsMargins(8, 8, 8, 8);
    _grid = new SettingsGrid(deps, panel);
    inside->addWidget(_grid);
    _column->addWidget(panel, 1);
    _column->addWidget(new ContactSupportFooter(this), 0, Qt::AlignHCenter);
    // A widget that has not been laid out yet reports a small default height, so the page normally
    // starts compact and the first real resize corrects it.
    _applyForm(height() < kRegularFromHeight);
}

void SettingsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The limit itself counts as regular: 759 gives the compact form, 760 the regular one.
    const bool compact = event->size().height() < kRegularFromHeight;
    if (compact != _compact) _applyForm(compact);
}

void SettingsScreen::_applyForm(bool compact) {
    // Must be stored with each change of form, since `resizeEvent` skips the work when the flag
    // already matches.
    _compact = compact;
    setTextStyle(_title, compact ? 22 : 28, 700, AppTone::onSurface);
    if (compact)
        _column->setContentsMargins(16, 10, 16, 8);
    else
        _column->setContentsMargins(24, 20, 24, 14);
    _column->setSpacing(compact ? 8 : 14);
}

#include "moc_settings_screen.cpp"
