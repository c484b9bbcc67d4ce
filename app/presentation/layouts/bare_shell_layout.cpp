/*
 * Lays a fixed 240-pixel strip, a one-pixel divider and the page area in a row without gaps. Only
 * the page area stretches, so a 1000-pixel frame leaves it 759.
 */
#include "presentation/layouts/bare_shell_layout.h"

#include "presentation/widgets/common/text_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

BareShellLayout::BareShellLayout(QWidget* pageArea, QWidget* parent) : QWidget(parent) {
    // The same object name as the full layout's, so a lookup by name finds either frame.
    setObjectName(QStringLiteral("MainLayout"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* strip = new QLabel(QStringLiteral("MainLayout"), this);
    strip->setObjectName(QStringLiteral("bareShellStrip"));
    strip->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    strip->setContentsMargins(0, 24, 0, 0);
    strip->setFixedWidth(240);
    setTextStyle(strip, 15, 600, AppTone::muted);
    row->addWidget(strip);
    auto* line = new QFrame(this);
    line->setProperty("appDivider", true);
    line->setFixedWidth(1);
    row->addWidget(line);
    row->addWidget(pageArea, 1);
}

#include "moc_bare_shell_layout.cpp"
