#pragma once
// The top bar of a settings page: a back arrow to the hub and the page's
// title centred.

#include <QString>

class QWidget;

QWidget* settingsPageHeader(QWidget* page, const QString& title);
