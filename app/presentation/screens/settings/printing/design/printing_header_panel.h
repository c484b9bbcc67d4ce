#pragma once
// The "Encabezado" panel of the print design editor: the business name,
// phone and address printed at the top, then the invoice's text alignment or
// the cash report's header ticks. Every keystroke stores the design, the text
// as typed (not trimmed); a new record refills only the fields whose text
// differs from it, so typing is never disturbed by its own records.

#include "presentation/screens/settings/printing/design/print_design_panel.h"

#include <optional>

class DesignOptionTile;
class QLineEdit;
class QToolButton;

class PrintingHeaderPanel : public PrintDesignPanel {
public:
    static constexpr int kBusinessLength = 70;
    static constexpr int kPhoneLength = 20;
    static constexpr int kAddressLength = 75;

    PrintingHeaderPanel(const PrintDesignRecord& record, DesignChange onChange, PrintDesignStore& store,
                        QWidget* parent = nullptr);

    QLineEdit* businessField() const { return _businessCtrl; }
    QLineEdit* phoneField() const { return _phoneCtrl; }
    QLineEdit* addressField() const { return _addressCtrl; }

protected:
    void _refresh() override;

private:
    struct Values {
        std::optional<QString> business{};
        std::optional<QString> phone{};
        std::optional<QString> address{};
        std::optional<QString> alignment{};
    };
    void _initControllers();
    void _saveChanges(const Values& values);
    QLineEdit* _addField(const QString& label, const char* name, int length,
                         void (PrintingHeaderPanel::*onText)(const QString&));
    void _onBusiness(const QString& text) { _saveChanges({.business = text}); }
    void _onPhone(const QString& text) { _saveChanges({.phone = text}); }
    void _onAddress(const QString& text) { _saveChanges({.address = text}); }
    void _buildAlignment();
    void _buildClosingTicks();
    void _showAlignment();

    QLineEdit* _businessCtrl = nullptr;
    QLineEdit* _phoneCtrl = nullptr;
    QLineEdit* _addressCtrl = nullptr;
    std::vector<std::pair<QString, QToolButton*>> _alignButtons;
    std::vector<std::pair<QString, DesignOptionTile*>> _ticks;
    bool _refilling = false;
};
