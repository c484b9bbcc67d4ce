#pragma once
// The "Pie de página" panel of the print design editor. For invoices it edits
// the closing message (at most 80 characters, stored at every keystroke);
// for cash reports it offers a scratch field to try the design with, which
// stores nothing and starts empty every time the panel opens.

#include "presentation/screens/settings/printing/design/print_design_panel.h"

class QPlainTextEdit;

class PrintingFooterPanel : public PrintDesignPanel {
public:
    static constexpr int kMessageLength = 80;

    PrintingFooterPanel(const PrintDesignRecord& record, DesignChange onChange, PrintDesignStore& store,
                        QWidget* parent = nullptr);

    QPlainTextEdit* field() const { return _controller; }

protected:
    void _refresh() override;

private:
    void _onText();

    QPlainTextEdit* _controller = nullptr;
    bool _refilling = false;
};
