/*
 * Keeps the printing fields of the receipt design equal to the invoice-printing settings.
 * `_published` lays those fields over a record, and `_followPrinting` sends the current record
 * through it again when the printing notifier changes.
 */
#include "presentation/providers/settings/billing_preview_notifier.h"

BillingPreviewNotifier::BillingPreviewNotifier(BillingPreviewRepository& repository,
                                               const BillingSettingsNotifier& printing, LogFunction log)
    : SettingsRecordNotifier(repository, &BillingPreviewRepository::load, &BillingPreviewRepository::save,
                             QStringLiteral("configuración del diseño de factura"), std::move(log)),
      _printing(printing) {
    // The connection and the load wait for the constructor body: only here is `_printing` bound
    // and this class's `_published` in effect.
    connect(&_printing, &NotifierBase::changed, this, &BillingPreviewNotifier::_followPrinting);
    reload();
}

BillingPreviewModel BillingPreviewNotifier::_published(BillingPreviewModel record) const {
    // The last good printing record also beside an error: it is what is stored.
    if (const BillingSettingsModel* printing = _printing.state().value()) {
        record.autoPrint = printing->autoPrint;
        record.paperSize = printing->paperSize;
        record.printerName = printing->printerName;
    }
    return record;
}

void BillingPreviewNotifier::_followPrinting() {
    if (!state().isData()) return;
    BillingPreviewModel followed = _published(*state().value());
    // A printing change that touches none of the three copied fields leaves the records equal and
    // causes no signal.
    if (followed != *state().value()) publish(AsyncValue<BillingPreviewModel>::data(std::move(followed)));
}
