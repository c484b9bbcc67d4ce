#pragma once
// The "Acerca de" page: the installed version and where it came from,
// whether a newer one is published and how to get it, what this and earlier
// versions brought, and the support chat. Each visit checks the published
// version again.

#include "presentation/screens/settings/about/about_layout.h"
#include "presentation/screens/settings/about/about_screen_deps.h"

#include <QWidget>

class AsyncStateView;
class QScrollArea;
class QVBoxLayout;
class QUrl;

class AboutScreen final : public QWidget {
    Q_OBJECT
public:
    explicit AboutScreen(const AboutScreenDeps& deps, QWidget* parent = nullptr);

    const AboutLayout& arrangement() const { return _layout; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _rebuild();
    void _arrange(bool force = false);
    void _openLink(const QUrl& link);

    AboutScreenDeps _deps;
    QScrollArea* _scroll = nullptr;
    QVBoxLayout* _page = nullptr;
    AsyncStateView* _state = nullptr;
    QWidget* _face = nullptr;  // the data face, built anew for each version read
    QWidget* _content = nullptr;
    QWidget* _columns = nullptr;
    QWidget* _header = nullptr;
    QWidget* _update = nullptr;
    QWidget* _notes = nullptr;
    QWidget* _details = nullptr;
    QWidget* _support = nullptr;
    AboutLayout _layout;
    bool _arranged = false;
};
