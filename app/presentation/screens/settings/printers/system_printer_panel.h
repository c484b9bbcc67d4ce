#pragma once
// The operating-system printer panel of a printer section: a progress circle
// while the list loads, then the printer drop-down (or, for the invoice and
// cash sections without printers, a warning box).

#include "presentation/screens/settings/printers/printer_type.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QVBoxLayout;

class SystemPrinterPanel final : public QWidget {
    Q_OBJECT
public:
    // `onChosen` gets the printer picked, or none for the first entry
    // ("Ninguna", or "Sin configurar" in the inventory section).
    SystemPrinterPanel(PrinterFamily family, std::function<void(const std::optional<QString>&)> onChosen,
                       QWidget* parent = nullptr);

    // The loaded list; shown from now on instead of the progress circle.
    void setPrinters(const QStringList& printers);
    // The stored printer name: selected when it is in the list, else the
    // first entry.
    void setStored(const std::optional<QString>& name);

    bool isLoading() const { return _loading; }
    QComboBox* dropDown() const { return _dropDown; }

private:
    void _rebuild();
    void _select();

    PrinterFamily _family;
    std::function<void(const std::optional<QString>&)> _onChosen;
    QStringList _printers;
    std::optional<QString> _stored;
    bool _loading = true;
    QVBoxLayout* _column;
    QWidget* _content = nullptr;
    QComboBox* _dropDown = nullptr;
};
