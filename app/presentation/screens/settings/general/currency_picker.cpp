/*
 * Fills a combo box with one row per entry of AppCurrencies::all(), in the same order, so a row
 * number is also an index into that list. The popup's delegate and the closed box both draw
 * through paintEntry, which keeps them alike. Each row carries its code as data, and that code is
 * what goes out to the callback and what showCode looks up.
 */
#include "presentation/screens/settings/general/currency_picker.h"

#include "core/design/app_theme.h"
#include "domain/models/app_currency.h"
#include "presentation/utils/shell_colors.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

// Symbol column, then the elided name and code.
void paintEntry(QPainter& p, const QRect& box, int index, const QFont& base, const QColor& text,
                const QColor& primary) {
    // The index is not checked here; callers pass an existing row, and adding or sorting rows
    // apart from the list would show the wrong currency.
    const AppCurrency& currency = AppCurrencies::all()[std::size_t(index)];
    QFont bold = base;
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(primary);
    const QRect symbol(box.left(), box.top(), CurrencyPicker::kSymbolColumn, box.height());
    p.drawText(symbol, Qt::AlignLeft | Qt::AlignVCenter, currency.symbol);
    p.setFont(base);
    p.setPen(text);
    const QRect rest = box.adjusted(CurrencyPicker::kSymbolColumn, 0, 0, 0);
    p.drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(base).elidedText(CurrencyPicker::entryText(index), Qt::ElideRight, rest.width()));
}

class CurrencyDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        // With the text emptied the style draws only the row's background and selection; otherwise
        // its own text would lie under paintEntry's.
        plain.text.clear();
        QStyle* style = plain.widget ? plain.widget->style() : nullptr;
        if (style) style->drawControl(QStyle::CE_ItemViewItem, &plain, p, plain.widget);
        // The view uses one painter for its rows, so the font and pen set by paintEntry must not
        // leak into the next.
        p->save();
        paintEntry(*p, option.rect.adjusted(12, 0, -8, 0), index.row(), option.font, look::onSurface(),
                   look::primary());
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Raises the height to at least 36 pixels; the zero leaves the width as it was.
        return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(0, 36));
    }
};

}  // namespace

CurrencyPicker::CurrencyPicker(const QString& currentCode, Chosen onChosen, QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("currencyPicker"));
    setMinimumHeight(44);
    for (std::size_t i = 0; i < AppCurrencies::all().size(); ++i)
        addItem(entryText(int(i)), AppCurrencies::all()[i].code);
    setItemDelegate(new CurrencyDelegate(this));
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors();
    view()->setStyleSheet(QStringLiteral("background: %1;").arg(colors.cardSurface.name()));
    showCode(currentCode);
    // activated comes only from the user's choice, never from setCurrentIndex, and also when the
    // row already shown is picked again.
    connect(this, &QComboBox::activated, this, [this, onChosen = std::move(onChosen)](int index) {
        if (onChosen && index >= 0) onChosen(itemData(index).toString());
    });
}

QString CurrencyPicker::entryText(int index) {
    const AppCurrency& currency = AppCurrencies::all()[std::size_t(index)];
    return currency.name + QStringLiteral(" (") + currency.code + QStringLiteral(")");
}

void CurrencyPicker::showCode(const QString& code) {
    // findData gives -1 when no row carries the code, and the first row is shown then.
    const int index = findData(AppCurrencies::byCode(code).code);
    // Keeps listeners of the index signals from taking a value being displayed for a new choice.
    const QSignalBlocker quiet(this);
    setCurrentIndex(index < 0 ? 0 : index);
}

QString CurrencyPicker::code() const { return currentData().toString(); }

void CurrencyPicker::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws the frame and arrow; the entry goes into the edit field afterwards, or
    // nothing when no row is current.
    option.currentText.clear();
    p.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() >= 0)
        paintEntry(p, field.adjusted(4, 0, -4, 0), currentIndex(), font(), look::onSurface(this), look::primary(this));
}

#include "moc_currency_picker.cpp"
