/*
 * Builds the tick lists of the print design editor from tables of rows and turns each tick into a
 * new design record. Two lookup tables, one per record type, tie a flag's name to the member that
 * holds it and to the member that asks for its change; flagOf and withFlag search the one that
 * fits the record they are given. The constructor makes a tile for each option row and remembers
 * those bound to a flag. A tick then runs through withFlag to _commit, while _refresh goes the
 * other way and sets the remembered tiles from the current record.
 */
#include "presentation/screens/settings/printing/design/printing_option_panels.h"

#include "presentation/screens/settings/printing/design/design_option_tile.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/card_lines.h"
#include "presentation/widgets/common/text_style.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using Row = DesignOptionRow;
using Kind = DesignOptionRow::Kind;

// The flags the panels may switch, with the copy that switches each.
template <class Model>
struct Flag {
    // Compared by content with the flag name of a row, so the spelling here and in rowsFor must
    // agree. A mismatch still compiles, but the tile then reads false and its ticks change
    // nothing.
    const char* name;
    bool Model::*value;
    // An optional, so that a change can tell "set this flag to false" from "this flag is not
    // mentioned".
    std::optional<bool> Model::Changes::*change;
};

// There is no entry for showIva, so withFlag given that name returns the record as it was.
const Flag<BillingPreviewModel> kBillingFlags[] = {
    {"showColumnHeaders", &BillingPreviewModel::showColumnHeaders, &BillingPreviewModel::Changes::showColumnHeaders},
    {"showQuantity", &BillingPreviewModel::showQuantity, &BillingPreviewModel::Changes::showQuantity},
    {"showUnitPrice", &BillingPreviewModel::showUnitPrice, &BillingPreviewModel::Changes::showUnitPrice},
    {"showSubtotal", &BillingPreviewModel::showSubtotal, &BillingPreviewModel::Changes::showSubtotal},
    {"showDiscount", &BillingPreviewModel::showDiscount, &BillingPreviewModel::Changes::showDiscount},
};

// The first three flags have no row in the panels below, yet flagOf and withFlag, both public,
// answer for them too.
const Flag<ClosingPreviewModel> kClosingFlags[] = {
    {"showClosingNumber", &ClosingPreviewModel::showClosingNumber, &ClosingPreviewModel::Changes::showClosingNumber},
    {"showOpenCloseTime", &ClosingPreviewModel::showOpenCloseTime, &ClosingPreviewModel::Changes::showOpenCloseTime},
    {"showUsers", &ClosingPreviewModel::showUsers, &ClosingPreviewModel::Changes::showUsers},
    {"showTotalSales", &ClosingPreviewModel::showTotalSales, &ClosingPreviewModel::Changes::showTotalSales},
    {"showOpeningAmount", &ClosingPreviewModel::showOpeningAmount, &ClosingPreviewModel::Changes::showOpeningAmount},
    {"showAdditions", &ClosingPreviewModel::showAdditions, &ClosingPreviewModel::Changes::showAdditions},
    {"showWithdrawals", &ClosingPreviewModel::showWithdrawals, &ClosingPreviewModel::Changes::showWithdrawals},
    {"showTotalReported", &ClosingPreviewModel::showTotalReported, &ClosingPreviewModel::Changes::showTotalReported},
    {"showDifference", &ClosingPreviewModel::showDifference, &ClosingPreviewModel::Changes::showDifference},
    {"showPaymentMethodsDetail", &ClosingPreviewModel::showPaymentMethodsDetail,
     &ClosingPreviewModel::Changes::showPaymentMethodsDetail},
    {"showMovementsDetail", &ClosingPreviewModel::showMovementsDetail,
     &ClosingPreviewModel::Changes::showMovementsDetail},
};

// Taking the array by reference lets N be deduced, so the loop needs no separate length. Case
// counts in the comparison, and the result stays valid because both tables live as long as the
// program.
template <class Model, std::size_t N>
const Flag<Model>* flagNamed(const Flag<Model> (&flags)[N], const QString& name) {
    for (const Flag<Model>& flag : flags)
        if (name == QLatin1String(flag.name)) return &flag;
    return nullptr;
}

// The texts hold accented letters and so go through fromUtf8. The flag's name is kept as a bare
// pointer and must be a literal or outlive the row.
Row option(const char* text, const char* flag, const char* secondLine = "") {
    return {Kind::option, QString::fromUtf8(text), QString::fromUtf8(secondLine), flag, nullptr};
}
// Shown for what is coming, bound to nothing.
Row unbound(const char* text, const char* name, const char* secondLine) {
    return {Kind::option, QString::fromUtf8(text), QString::fromUtf8(secondLine), nullptr, name};
}
Row divider() { return {Kind::divider, {}, {}, nullptr, nullptr}; }
Row group(const char* text) { return {Kind::group, QString::fromUtf8(text), {}, nullptr, nullptr}; }

QLabel* groupLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Keeps Qt from guessing that a label is rich text and reading characters such as < as markup.
    label->setTextFormat(Qt::PlainText);
    setTextStyle(label, 11, QFont::Bold, AppTone::muted);
    return label;
}

}  // namespace

bool PrintingOptionPanel::flagOf(const PrintDesignRecord& record, const QString& name) {
    return std::visit(
        [&name](const auto& design) {
            using Model = std::decay_t<decltype(design)>;
            const Flag<Model>* flag = nullptr;
            // The lambda is compiled once per record type and `if constexpr` drops the branch
            // whose table has the other Flag type. A third type in the variant would fall to the
            // closing table and fail to compile, as the pointer types would differ.
            if constexpr (std::is_same_v<Model, BillingPreviewModel>)
                flag = flagNamed(kBillingFlags, name);
            else
                flag = flagNamed(kClosingFlags, name);
            return flag ? design.*(flag->value) : false;
        },
        record);
}

PrintDesignRecord PrintingOptionPanel::withFlag(const PrintDesignRecord& record, const QString& name, bool on) {
    return std::visit(
        [&name, on](const auto& design) -> PrintDesignRecord {
            using Model = std::decay_t<decltype(design)>;
            const Flag<Model>* flag = nullptr;
            if constexpr (std::is_same_v<Model, BillingPreviewModel>)
                flag = flagNamed(kBillingFlags, name);
            else
                flag = flagNamed(kClosingFlags, name);
            if (!flag) return design;
            typename Model::Changes changes;
            // Engages the named flag alone. For "showDiscount" switched off, changes.showDiscount
            // holds false and the other flags stay unmentioned.
            changes.*(flag->change) = on;
            return design.copyWith(changes);
        },
        record);
}

PrintingOptionPanel::PrintingOptionPanel(const std::vector<DesignOptionRow>& rows, const char* name,
                                         const PrintDesignRecord& record, DesignChange onChange,
                                         PrintDesignStore& store, QWidget* parent)
    : PrintDesignPanel(record, std::move(onChange), store, parent) {
    setObjectName(QLatin1String(name));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    for (const DesignOptionRow& row : rows) {
        if (row.kind == Kind::divider) {
            column->addWidget(dividerLine(this));
            continue;
        }
        if (row.kind == Kind::group) {
            column->addSpacing(4);
            column->addWidget(groupLabel(row.text, this));
            continue;
        }
        // Has to come before row.flag is read below. These tiles are not added to _tiles, so
        // _refresh never touches them.
        if (!row.flag) {
            column->addWidget(
                new DesignOptionTile(QLatin1String(row.unboundName), row.text, row.secondLine, false, {}, this, true));
            continue;
        }
        // An own copy for the callback to capture: the derived panels pass a temporary vector, so
        // the row is gone by the time of a click.
        const QString flag = QLatin1String(row.flag);
        // The tile starts from the constructor's argument, but the callback asks for the record at
        // the moment of the click, so a tick builds on the latest design instead of undoing
        // changes made since. `this->` is needed because the parameter hides the method of the
        // same name.
        auto* tile = new DesignOptionTile(
            QStringLiteral("designOption_") + flag, row.text, row.secondLine, flagOf(record, flag),
            [this, flag](bool on) { _commit(withFlag(this->record(), flag, on)); }, this);
        _tiles.emplace_back(flag, tile);
        column->addWidget(tile);
    }
}

// The rows stay as they were built, so this expects a record of the same type. The two tables
// share no names, and a record of the other type would untick each bound tile.
void PrintingOptionPanel::_refresh() {
    for (const auto& [flag, tile] : _tiles) tile->setChecked(flagOf(record(), flag));
}

std::vector<DesignOptionRow> PrintingDetailPanel::rowsFor(bool billing) {
    if (billing)
        return {option("Mostrar encabezados de columnas", "showColumnHeaders"), divider(),
                option("Mostrar cantidad de productos", "showQuantity"),
                option("Mostrar precio unitario", "showUnitPrice")};
    return {group("RESUMEN FINANCIERO"),
            option("Mostrar total de ventas", "showTotalSales"),
            option("Mostrar monto de apertura", "showOpeningAmount"),
            option("Mostrar total de ingresos (entradas)", "showAdditions"),
            option("Mostrar total de retiros (salidas)", "showWithdrawals"),
            divider(),
            group("BALANCE Y DESGLOSE"),
            option("Mostrar total reportado por usuario", "showTotalReported"),
            option("Mostrar diferencia (Sobrante/Faltante)", "showDifference"),
            option("Mostrar desglose por métodos de pago", "showPaymentMethodsDetail",
                   "Tabla detallada de efectivo, tarjeta, etc.")};
}

// rowsFor is static because it runs before the base class exists. Its vector lives until the base
// constructor returns, which is enough since no row is kept.
PrintingDetailPanel::PrintingDetailPanel(const PrintDesignRecord& record, DesignChange onChange,
                                         PrintDesignStore& store, QWidget* parent)
    : PrintingOptionPanel(rowsFor(std::holds_alternative<BillingPreviewModel>(record)), "printingDetailPanel", record,
                          std::move(onChange), store, parent) {}

std::vector<DesignOptionRow> PrintingTotalPanel::rowsFor(bool billing) {
    if (billing)
        return {
            // The IVA row spells out its whole check box name, because the constructor adds the
            // "designOption_" prefix to bound rows only.
            option("Mostrar subtotal", "showSubtotal"), divider(),
            unbound("Mostrar IVA (Próximamente)", "designOption_showIva", "Disponible en una actualización futura."),
            divider(), option("Mostrar descuentos", "showDiscount")};
    return {group("DETALLE DE MOVIMIENTOS"), option("Mostrar tabla detallada", "showMovementsDetail",
                                                    "Lista individual de cada ingreso y retiro de caja.")};
}

PrintingTotalPanel::PrintingTotalPanel(const PrintDesignRecord& record, DesignChange onChange, PrintDesignStore& store,
                                       QWidget* parent)
    : PrintingOptionPanel(rowsFor(std::holds_alternative<BillingPreviewModel>(record)), "printingTotalPanel", record,
                          std::move(onChange), store, parent) {}
