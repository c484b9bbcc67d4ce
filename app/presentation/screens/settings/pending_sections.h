#pragma once
// Placeholders for the printer sections and the print design editor, until
// their real classes land: each a plain panel with a label, with the
// constructor and members the settings pages use.

#include <QString>
#include <QWidget>

class AppContext;

class PrintingDesignSection final : public QWidget {
    Q_OBJECT
public:
    PrintingDesignSection(AppContext& providers, QString kind, QWidget* parent = nullptr);

signals:
    // After "Cancelar" or a successful "Guardar".
    void closeRequested();
};
