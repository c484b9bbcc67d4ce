#pragma once
// The line under the settings tiles: the logo and "Tolvano POS · v1.5.1",
// leading to the about page.

#include "presentation/screens/settings/settings_pages_deps.h"

#include <QAbstractButton>

class QLabel;

class SettingsFooter final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr const char* kAboutRoute = "/ajustes/acerca-de";

    explicit SettingsFooter(const SettingsPagesDeps& deps, QWidget* parent = nullptr);
    QString label() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void _refresh();

    ProviderHandle<VersionInfoNotifier> _version;
    QLabel* _text = nullptr;
};
