#pragma once
// The screens and dialogs the screenshot tool can render, by name.

#include <QString>
#include <functional>
#include <vector>

class QWidget;

struct Scene {
    QString name;
    QString description;
    // Builds the scene inside `window` (already sized, not yet shown).
    std::function<void(QWidget& window)> build;
    // When set, the shown window is captured once this holds (or after 15 s).
    std::function<bool()> ready = {};
};

const std::vector<Scene>& scenes();

// The real start-up on the tool's window: splash, login over home, home.
std::vector<Scene> startScenes();

// The dashboard's sales over a shop file.
std::vector<Scene> salesScenes();

// The cash movement dialogs and the register's movement panel.
std::vector<Scene> registerScenes();

// The closing count and its confirmation over a small shop made for them.
std::vector<Scene> closingScenes();

// The receivables screen, a debtor's details and the payment dialog.
std::vector<Scene> receivablesScenes();

// The production tickets, rendered from their PDF.
std::vector<Scene> ticketScenes();

// The calibration editor and its dialogs over a sample calibration.
std::vector<Scene> calibrationScenes();

// The report panel frame, its controls, the date picker and the table report.
std::vector<Scene> reportScenes();

// The shift count, its summary, the register card's question and the
// accumulated invoices.
std::vector<Scene> shiftClosingScenes();

// One employee's financial modal, the movement forms, a movement's detail and
// the past periods.
std::vector<Scene> employeeMoneyScenes();

// The production home, the order history, the recipes and the recipe form.
std::vector<Scene> productionHomeScenes();

// The payment dialog over a cart: cash, split, credit and a capped amount.
std::vector<Scene> paymentDialogScenes();

// The backup page with its automatic backup card, wide and narrow.
std::vector<Scene> backupScenes();

// The products, stock, kardex and profit panels, with data and empty.
std::vector<Scene> reportPanelScenes();

// The backup page's export and restore cards and the restore's dialogs.
std::vector<Scene> backupRestoreScenes();

// The payroll hub, its period dialogs, the payroll history, the employees list
// with its form and the expense control.
std::vector<Scene> payrollScreensScenes();

// The report hub wide and narrow, the custom sales report panel and its
// document on A4 and on the roll.
std::vector<Scene> reportsHubScenes();

// The support access dialog, the home screen in a support session and every
// stage of the remote support dialog.
std::vector<Scene> supportDialogScenes();

// The support chat window: its views, and the bubble on and off the sales
// screen.
std::vector<Scene> supportChatScenes();

// The settings hub, the appearance and about pages, the payment methods and
// the cash sections.
std::vector<Scene> settingsHubScenes();

// The sales screen: empty, with a cart, the search open, the success pill
// and the quantity dialog.
std::vector<Scene> salesScreenScenes();

// The register day: the dashboard header's states, the opening dialog and
// the register page wide, narrow and while closing.
std::vector<Scene> registerDayScenes();

// The closure history (default, filtered, empty, locked) and a past
// closure's detail with both its tabs.
std::vector<Scene> closureHistoryScenes();

// The invoice, cash and inventory printer sections in each connection type,
// and without system printers.
std::vector<Scene> printerSettingsScenes();

// The settings hub page and the general, appearance, invoicing, cash register
// and inventory pages.
std::vector<Scene> settingsPagesScenes();

// The invoice and cash-report design editors in their dialog frame, with and
// without a panel open.
std::vector<Scene> designEditorScenes();

// Every stage of the update dialog: the offers, the download, the
// verification, the installation and the error.
std::vector<Scene> updateDialogScenes();
