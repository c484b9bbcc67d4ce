#pragma once
// Frames the shell's pages until the main layout with its sidebar exists: a
// plain strip on the left and the page area beside it.

#include <QWidget>

class MainLayoutStandIn : public QWidget {
    Q_OBJECT
public:
    explicit MainLayoutStandIn(QWidget* pageArea, QWidget* parent = nullptr);
};
