#pragma once
#include "platform/system_appearance.h"
#include "system_theme.h"

#include <QMetaObject>
#include <memory>

// The desktop's light-or-dark choice handed to the application: the same
// source the title bar follows, so both change together.
class SystemAppearanceService final : public platform::SystemAppearance {
public:
    explicit SystemAppearanceService(std::shared_ptr<SystemThemeSource> source);
    ~SystemAppearanceService() override;

    bool isDark() const override;
    platform::Subscription subscribe(std::function<void()> onChange) override;

private:
    std::shared_ptr<SystemThemeSource> _source;
    platform::ChangeListeners _listeners;
    QMetaObject::Connection _connection;
};
