/*
 * Shows a calendar in a dialog layer and returns the chosen day through a coroutine. pickerPanel()
 * builds the panel and wires its buttons, which find their layer when pressed and close it with
 * the selected date or dismiss it. showDatePicker() waits for that outcome and reduces anything
 * but a valid date to no value.
 */
#include "presentation/widgets/common/date_picker_dialog.h"

#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/dialog_layer.h"
#include "presentation/widgets/common/surface_panel.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The panel is created without a parent and returned to the dialog host, which puts it on screen.
QWidget* pickerPanel(const DatePickerRequest& request) {
    auto* panel = new SurfacePanel(16);
    panel->setObjectName(QStringLiteral("datePickerDialog"));
    panel->setShadow(SurfacePanel::Shadow::elevated);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(16, 16, 16, 12);
    auto* calendar = new QCalendarWidget(panel);
    calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    calendar->setLocale(QLocale(QStringLiteral("es_CR")));
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(false);
    calendar->setDateRange(request.first, request.last);
    // An invalid initial day falls back to the last one, then each valid bound is applied. With a
    // range from 10 to 20 March, 25 March opens on the 20th and 5 March on the 10th.
    QDate initial = request.initial.isValid() ? request.initial : request.last;
    if (request.first.isValid() && initial < request.first) initial = request.first;
    if (request.last.isValid() && initial > request.last) initial = request.last;
    calendar->setSelectedDate(initial);
    calendar->setMinimumSize(320, 260);
    layout->addWidget(calendar);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("CANCELAR"), panel);
    cancel->setObjectName(QStringLiteral("datePickerCancel"));
    cancel->setFlat(true);
    auto* accept = new QPushButton(QStringLiteral("ACEPTAR"), panel);
    accept->setObjectName(QStringLiteral("datePickerAccept"));
    accept->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(accept);
    layout->addLayout(buttons);

    // The handler holds the calendar through a guarded pointer, so a press after its destruction
    // closes nothing.
    const QPointer<QCalendarWidget> shown(calendar);
    auto pick = [panel, shown] {
        if (auto* layer = DialogLayer::of(panel); layer && shown) layer->close(shown->selectedDate());
    };
    QObject::connect(accept, &QPushButton::clicked, panel, pick);
    // A double click or Enter on a day picks it at once, without the accept button.
    QObject::connect(calendar, &QCalendarWidget::activated, panel, pick);
    // Dismissing instead of closing with a value is what makes the caller receive no date.
    QObject::connect(cancel, &QPushButton::clicked, panel, [panel] {
        if (auto* layer = DialogLayer::of(panel)) layer->dismiss();
    });
    return panel;
}

}  // namespace

QCoro::Task<std::optional<QDate>> showDatePicker(QWidget* context, DatePickerRequest request) {
    QCoro::Task<std::optional<QDate>> shown =
        DialogHost::ask<QDate>(context, [&request] { return pickerPanel(request); });
    const std::optional<QDate> day = co_await std::move(shown);
    if (!day || !day->isValid()) co_return std::nullopt;
    co_return day;
}
