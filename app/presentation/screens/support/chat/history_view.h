#pragma once
// The installation's past conversations, newest first, loaded once when the
// view is made. An open one becomes the current conversation again; any
// other opens as a transcript.

#include "infrastructure/services/support/support_chat.h"
#include "presentation/screens/support/support_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QWidget>
#include <vector>

class QVBoxLayout;

class HistoryView final : public QWidget {
    Q_OBJECT
public:
    explicit HistoryView(const SupportScreenDeps& deps, QWidget* parent = nullptr);

    bool loaded() const { return _loaded; }
    // The message shown instead of the list, or "".
    QString emptyText() const { return _emptyText; }
    const std::vector<SupportChat>& chats() const { return _chats; }
    void choose(const SupportChat& chat);

private:
    QCoro::Task<void> load();
    void showList();
    void showEmpty(const QString& text);
    QWidget* row(const SupportChat& chat, QWidget* parent);

    SupportScreenDeps _deps;
    QVBoxLayout* _column;
    QWidget* _content = nullptr;
    std::vector<SupportChat> _chats;
    QString _emptyText;
    bool _loaded = false;
};
