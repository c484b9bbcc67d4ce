#pragma once
// The cards of the about page: the update check, the release notes of the
// installed version, and the support chat.

#include "infrastructure/services/support/app_version_info.h"
#include "infrastructure/services/support/app_version_service.h"
#include "presentation/screens/settings/about/about_screen_deps.h"

#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

// Opens a link in an outside application; what comes of it is ignored.
using OpenLink = std::function<void(const QUrl&)>;

class UpdateCard final : public QWidget {
    Q_OBJECT
public:
    UpdateCard(const AboutScreenDeps& deps, AppVersionInfo installed, std::optional<QUrl> storePage, OpenLink open,
               QWidget* parent = nullptr);

private:
    void _rebuild();

    AboutScreenDeps _deps;
    AppVersionInfo _installed;
    std::optional<QUrl> _storePage;
    OpenLink _open;
    QVBoxLayout* _column = nullptr;
    QWidget* _row = nullptr;
};

class ReleaseNotesCard final : public QWidget {
    Q_OBJECT
public:
    ReleaseNotesCard(const AboutScreenDeps& deps, AppVersionInfo installed, std::optional<QUrl> notesPage,
                     OpenLink open, QWidget* parent = nullptr);

    // The release-notes dialog over the window.
    void showDialog();

private:
    void _rebuild();
    std::vector<ReleaseNote> _notes() const;

    AboutScreenDeps _deps;
    AppVersionInfo _installed;
    std::optional<QUrl> _notesPage;
    OpenLink _open;
    QVBoxLayout* _column = nullptr;
    QWidget* _content = nullptr;
};

class ReleaseNotesDialog final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 620;
    ReleaseNotesDialog(const std::vector<ReleaseNote>& notes, const QString& installed, QWidget* parent = nullptr);
};

class SupportCard final : public QWidget {
    Q_OBJECT
public:
    explicit SupportCard(const AboutScreenDeps& deps, QWidget* parent = nullptr);
};
