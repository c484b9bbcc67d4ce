#pragma once
// The left half of the login dialog: the logo, the name and the version.

#include <QWidget>

class AppContext;
class QLabel;

class LoginBrandingPanel : public QWidget {
    Q_OBJECT
public:
    explicit LoginBrandingPanel(AppContext& providers, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
