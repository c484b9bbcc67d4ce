#pragma once
// One product's coefficient within a mass type: the kilograms of dough per
// unit (empty: pending calibration), the unit, fractions, and the optional
// sub-products an order of it is broken into. Only returns the edit; the
// caller keeps it in its working copy until that is saved.

#include "domain/production/production_coefficient.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;
class UnitOption;

class CalibrationCoefficientDialog : public SurfacePanel {
    Q_OBJECT
public:
    CalibrationCoefficientDialog(const ProductionCoefficient& coefficient, const QString& productName, bool isNew,
                                 std::shared_ptr<std::optional<ProductionCoefficient>> answer,
                                 QWidget* parent = nullptr);

    const QStringList& subProducts() const { return _subProducts; }
    const QString& unit() const { return _unit; }

    // Ends with the edited coefficient; an unreadable or negative figure
    // leaves the dialog open as it is.
    void save();
    void addSubProduct();
    void removeSubProduct(const QString& name);
    // Enter in the sub-product field: adds what was typed, or saves when
    // the field is blank.
    void onSubProductFieldSubmitted();

    QSize sizeHint() const override;

private:
    void setUnit(const QString& unit);
    void showSubProducts();

    ProductionCoefficient _coefficient;
    bool _isNew;
    std::shared_ptr<std::optional<ProductionCoefficient>> _answer;
    QString _unit;
    QStringList _subProducts;
    QLineEdit* _coefficientField = nullptr;
    QCheckBox* _allowFraction = nullptr;
    QCheckBox* _qtyInline = nullptr;
    QLabel* _inlineExample = nullptr;
    QLineEdit* _subProductField = nullptr;
    QWidget* _chips = nullptr;
    QWidget* _subProductsShown = nullptr;
    UnitOption* _lata = nullptr;
    UnitOption* _unidad = nullptr;
};

// The edited coefficient, or none when the dialog was closed without saving.
QCoro::Task<std::optional<ProductionCoefficient>> showCalibrationCoefficientDialog(QWidget* context,
                                                                                   ProductionCoefficient coefficient,
                                                                                   QString productName,
                                                                                   bool isNew = false);
