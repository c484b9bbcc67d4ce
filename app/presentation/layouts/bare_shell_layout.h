#pragma once
// The shell's frame without a provider container (tools, tests): a plain
// strip on the left and the page area beside it; the program has the main
// layout with its sidebar.

#include <QWidget>

class BareShellLayout : public QWidget {
    Q_OBJECT
public:
    explicit BareShellLayout(QWidget* pageArea, QWidget* parent = nullptr);
};
