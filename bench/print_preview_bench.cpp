// Cost of one keystroke in the print design editor: the live mock-up takes the
// new record and is drawn into an offscreen image, on the UI thread. Aim: well
// under one frame (16 ms).

#include "presentation/screens/settings/printing/preview/printing_preview_section.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <vector>

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "print_preview_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// 100 records, each one typed letter after the one before.
template <typename Record>
std::vector<Record> keystrokes(Record record) {
    const QString typed = QStringLiteral("Panadería y Repostería La Espiga Dorada de Barrio Escalante, San José, CR 1");
    std::vector<Record> records;
    for (int i = 1; i <= 100; ++i) {
        record.businessName = typed.left(i % typed.size() + 1);
        record.phone = QString::number(22220000 + i);
        records.push_back(record);
    }
    return records;
}

template <typename Record>
void typeInto(benchmark::State& state, Record base, QSize space) {
    application();
    const std::vector<Record> records = keystrokes(base);
    PrintingPreviewSection section(records.front());
    section.resize(space.width(), section.heightForWidth(space.width()));
    section.show();
    QImage image(space, QImage::Format_ARGB32_Premultiplied);
    size_t next = 0;
    for (auto _ : state) {
        section.setRecord(records[next]);
        next = (next + 1) % records.size();
        section.resize(space.width(), section.heightForWidth(space.width()));
        image.fill(Qt::white);
        section.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel("per keystroke");
}

void BM_RollCashReportKeystroke(benchmark::State& state) {
    ClosingPreviewModel record;  // every section on
    record.paperSize = QStringLiteral("80mm");
    record.address = QStringLiteral("Barrio Escalante, San José");
    typeInto(state, record, {520, 1400});
}
BENCHMARK(BM_RollCashReportKeystroke)->Unit(benchmark::kMillisecond);

void BM_A4InvoiceKeystroke(benchmark::State& state) {
    BillingPreviewModel record;
    record.paperSize = QStringLiteral("A4");
    record.showColumnHeaders = true;
    record.address = QStringLiteral("Barrio Escalante, San José");
    typeInto(state, record, {560, 800});
}
BENCHMARK(BM_A4InvoiceKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
