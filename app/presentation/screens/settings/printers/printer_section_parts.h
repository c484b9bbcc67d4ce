#pragma once
// The pieces the three printer sections are made of.

#include "core/result.h"
#include "presentation/screens/settings/printers/printer_type.h"

#include <QFrame>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QRadioButton;
class QWidget;

namespace printer_parts {

// A bold heading over a group of options.
QLabel* heading(const QString& text, QWidget* parent);
// The connection types with a printer icon, in their order; `onChosen` gets
// the type the user picked.
QComboBox* typeList(QWidget* parent, std::function<void(PrinterType)> onChosen);
// The warning-tinted box shown when the system has no printers.
QWidget* infoBox(const QString& text, QWidget* parent);

// After a choice was handed to storage: nothing when it failed but the error
// (red); otherwise the choice's confirmation, if it has one. Any message on
// screen is replaced.
void confirmStored(const QWidget* context, const Result<void>& stored,
                   const std::optional<PrinterConfirmation>& confirmation);

}  // namespace printer_parts

// The card of single-choice paper rows separated by dividers.
class PaperChoiceCard final : public QFrame {
    Q_OBJECT
public:
    PaperChoiceCard(PrinterFamily family, std::function<void(const QString&)> onChosen, QWidget* parent = nullptr);

    // No row checked when `value` is none of them.
    void setSelected(const QString& value);
    QString selected() const;
    QRadioButton* row(const QString& value) const;

private:
    std::vector<std::pair<QString, QRadioButton*>> _rows;
};
