/*
 * Builds one widget with a spinner and a line of text, gives it to an AsyncStateView for loading,
 * error and empty alike, and then dresses it for the face in force. Since the three faces share
 * these two widgets, showProductionMessage has to run after a change of face, or the page keeps
 * the look of the previous one.
 */
#include "presentation/screens/production/widgets/production_message_page.h"

#include "core/design/app_tone.h"
#include "presentation/widgets/common/async_state_view.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QLabel>
#include <QVBoxLayout>

ProductionMessagePage productionMessagePage(QWidget* parent, const QString& messageName) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    ProductionMessagePage page;
    page.spinner = new BusyIndicator(36, holder);
    page.message = new QLabel(holder);
    page.message->setObjectName(messageName);
    page.message->setAlignment(Qt::AlignCenter);
    page.message->setWordWrap(true);
    // Plain text keeps anything like markup in a message from being rendered.
    page.message->setTextFormat(Qt::PlainText);
    column->addStretch(1);
    column->addWidget(page.spinner, 0, Qt::AlignCenter);
    column->addWidget(page.message);
    column->addStretch(1);
    page.view =
        new AsyncStateView({.loading = holder, .error = holder, .errorText = page.message, .empty = holder}, parent);
    return page;
}

bool showProductionMessage(const ProductionMessagePage& page, const QString& emptyText) {
    using Face = AsyncStateView::Face;
    const Face face = page.view->face();
    page.spinner->setVisible(face == Face::loading);
    switch (face) {
        case Face::loading:
            page.message->clear();
            return true;
        case Face::error:
            setAppTone(page.message, AppTone::error);
            // Drops the 15px an earlier empty face may have left. The text is not set here: the
            // label was given to the view as its errorText.
            page.message->setStyleSheet({});
            return true;
        case Face::empty:
            page.message->setText(emptyText);
            setAppTone(page.message, AppTone::muted);
            page.message->setStyleSheet(QStringLiteral("font-size: 15px;"));
            return true;
        case Face::data:
            break;
    }
    return false;
}
