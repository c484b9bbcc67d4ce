/*
 * Passes a theme source's change signal on to its subscribers and answers isDark by asking the
 * source at each call.
 */
#include "system_appearance_service.h"

SystemAppearanceService::SystemAppearanceService(std::shared_ptr<SystemThemeSource> source)
    : _source(std::move(source)) {
    _connection = QObject::connect(_source.get(), &SystemThemeSource::changed, [this] { _listeners.notify(); });
}

// The source is shared and may outlive this object, while the connected lambda holds a bare this.
SystemAppearanceService::~SystemAppearanceService() { QObject::disconnect(_connection); }

// An unknown choice is an empty optional, which never equals false, so it counts as light.
bool SystemAppearanceService::isDark() const { return _source->appsUseLightTheme() == false; }

platform::Subscription SystemAppearanceService::subscribe(std::function<void()> onChange) {
    return _listeners.add(std::move(onChange));
}
