#pragma once
// The button of every screen, in three emphasis levels. Without an action it
// is shown disabled and does not react.

#include <QIcon>
#include <QPushButton>
#include <functional>

enum class AppButtonVariant { primary, secondary, tertiary };

// "AppButtonVariant.primary" and so on.
QString toString(AppButtonVariant variant);

class AppButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString variant READ variantName CONSTANT)
public:
    static constexpr int kHeight = 52;

    AppButton(const QString& label, std::function<void()> onPressed,
              AppButtonVariant variant = AppButtonVariant::primary, const QIcon& icon = {}, QWidget* parent = nullptr);

    AppButtonVariant buttonVariant() const { return _variant; }
    QString variantName() const;

private:
    AppButtonVariant _variant;
    std::function<void()> _onPressed;
};
