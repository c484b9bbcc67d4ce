#pragma once
// Marks a control for the onboarding tour: a stable id under which the tour
// finds the control on the window and asks whether the user already did what
// the control needs. It changes nothing in how the control looks or acts.
//
//   TourTarget::mark(saveButton, QStringLiteral("productSave"));
//   TourTarget::mark(nameField, QStringLiteral("productName"),
//                    [nameField] { return !nameField->text().trimmed().isEmpty(); });

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

class TourTarget final : public QObject {
    Q_OBJECT
public:
    using DoneTest = std::function<bool()>;

    // Registers `control` under `id`, replacing an earlier control with that
    // id. The mark is a child of the control and ends with it; marking the
    // same control again changes its id and test.
    static TourTarget* mark(QWidget* control, const QString& id, DoneTest isDone = {});
    // The mark of `control`, or null.
    static TourTarget* of(const QWidget* control);

    ~TourTarget() override;

    QString id() const { return _id; }
    // Moves the registration to `id` at once.
    void setId(const QString& id);
    void setDoneTest(DoneTest isDone) { _isDone = std::move(isDone); }
    QWidget* control() const;
    // False without a test.
    bool isDone() const { return _isDone && _isDone(); }

private:
    TourTarget(QWidget* control, QString id, DoneTest isDone);

    QString _id;
    DoneTest _isDone;
};

// The registry the tour reads: the newest marked control per id.
namespace TourTargets {

// The control's rectangle in window coordinates while it is shown and laid
// out (it has a size); none for an unknown id or a control that is hidden,
// gone or not laid out yet. Does no layout of its own.
std::optional<QRect> rectOf(const QString& id);
// The control's done test; false for an unknown id or a control without one.
bool isDone(const QString& id);

// The mark holds `id` from now on, replacing any earlier one.
void _register(const QString& id, TourTarget* target);
// Removes the entry only while it still holds `target`, so a control that
// was superseded does not remove its successor.
void _unregister(const QString& id, TourTarget* target);

}  // namespace TourTargets
