#pragma once
// A free note for a closing or a shift count: typed, kept or cancelled.

#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <optional>

class QPlainTextEdit;

class AddObservationDialog : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 480;

    // `maxLength` (none: no limit) cuts what is typed or pasted beyond it.
    explicit AddObservationDialog(std::optional<QString> initial, std::optional<int> maxLength = std::nullopt,
                                  QWidget* parent = nullptr);

    // The text with surrounding blanks removed (possibly ""), or none when
    // cancelled or dismissed.
    static QCoro::Task<std::optional<QString>> show(QWidget* context, std::optional<QString> initial,
                                                    std::optional<int> maxLength = std::nullopt);

    QPlainTextEdit* field() const { return _field; }

private:
    void save();

    QPlainTextEdit* _field;
    std::optional<int> _maxLength;
};
