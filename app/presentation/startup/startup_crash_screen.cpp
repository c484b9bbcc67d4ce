/*
 * Lays out the crash page once, in the constructor: a scroll area around a dark column with the
 * icon and title, the error and the trace. Long texts wrap to the width and scroll vertically.
 */
#include "presentation/startup/startup_crash_screen.h"

#include "presentation/widgets/common/app_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

StartupCrashScreen::StartupCrashScreen(const QString& error, const QString& stackTrace, QWidget* parent)
    : QScrollArea(parent) {
    setObjectName(QStringLiteral("StartupCrashScreen"));
    // Lets the body follow the viewport, so that the labels wrap at its width and the dark fill
    // covers the whole area.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("startupCrashBody"));
    // Makes the plain widget draw its style-sheet background; the selector by object name keeps
    // that fill off the labels inside.
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(QStringLiteral("#startupCrashBody { background: #1B1B1B; }"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(body);
    icon->setPixmap(AppIcons::pixmap(QStringLiteral("error"), QColor(0xFF, 0x52, 0x52), 32, devicePixelRatioF()));
    top->addWidget(icon);
    top->addSpacing(12);
    auto* title = new QLabel(QStringLiteral("Tolvano POS no pudo iniciar"), body);
    title->setObjectName(QStringLiteral("startupCrashTitle"));
    title->setStyleSheet(QStringLiteral("color: white; font-size: 20px; font-weight: 700;"));
    top->addWidget(title, 1);
    column->addLayout(top);
    column->addSpacing(16);
    auto* message = new QLabel(error, body);
    message->setObjectName(QStringLiteral("startupCrashError"));
    message->setWordWrap(true);
    // Selectable, so that the user can copy the error and pass it on.
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message->setStyleSheet(QStringLiteral("color: white; font-size: 14px;"));
    column->addWidget(message);
    column->addSpacing(16);
    auto* trace = new QLabel(stackTrace, body);
    trace->setObjectName(QStringLiteral("startupCrashTrace"));
    trace->setWordWrap(true);
    trace->setTextInteractionFlags(Qt::TextSelectableByMouse);
    trace->setStyleSheet(QStringLiteral("color: rgba(255,255,255,0.54); font-size: 11px; font-family: monospace;"));
    column->addWidget(trace);
    // Takes the spare height, which keeps the texts at the top.
    column->addStretch();
    // The scroll area takes ownership of the body, which was made without a parent.
    setWidget(body);
}

#include "moc_startup_crash_screen.cpp"
