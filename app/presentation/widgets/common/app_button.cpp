/*
 * Builds a push button whose variant picks its theme property, height and size policy. The click
 * runs the stored action, and whether there is one decides if the button starts enabled.
 */
#include "presentation/widgets/common/app_button.h"

namespace {
// Both tables are indexed by the enum's value and must keep the order of AppButtonVariant:
// `secondary` is 1 and gives "secondary" and "outlined".
const char* const kNames[] = {"primary", "secondary", "tertiary"};
// The theme's style sheet draws a plain push button raised, and these two by property.
const char* const kThemeLooks[] = {nullptr, "outlined", "text"};
}  // namespace

QString toString(AppButtonVariant variant) {
    return QStringLiteral("AppButtonVariant.") + QLatin1String(kNames[int(variant)]);
}

AppButton::AppButton(const QString& label, std::function<void()> onPressed, AppButtonVariant variant, const QIcon& icon,
                     QWidget* parent)
    : QPushButton(label, parent), _variant(variant), _onPressed(std::move(onPressed)) {
    // The null entry of `primary` leaves the property unset.
    if (const char* look = kThemeLooks[int(variant)]) setProperty("appButton", QString::fromLatin1(look));
    setCursor(Qt::PointingHandCursor);
    if (!icon.isNull()) {
        setIcon(icon);
        setIconSize(QSize(20, 20));
    }
    // The tertiary button grows no wider than its size hint and keeps its natural height; the
    // others take the fixed height.
    if (variant == AppButtonVariant::tertiary) {
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    } else {
        setFixedHeight(kHeight);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    setEnabled(bool(_onPressed));
    connect(this, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, and setEnabled(true) from outside could make a
        // button without an action clickable.
        if (_onPressed) _onPressed();
    });
}

QString AppButton::variantName() const { return QLatin1String(kNames[int(_variant)]); }

#include "moc_app_button.cpp"
