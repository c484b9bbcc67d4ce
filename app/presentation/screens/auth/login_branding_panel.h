#pragma once
// The left half of the login dialog: the logo, the name and the version.

#include <QWidget>

class QLabel;
struct LoginScreenDeps;

class LoginBrandingPanel : public QWidget {
    Q_OBJECT
public:
    explicit LoginBrandingPanel(const LoginScreenDeps& deps, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
