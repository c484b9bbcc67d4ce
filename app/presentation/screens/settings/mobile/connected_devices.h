#pragma once
// The phones that asked for access to the business, most recent first, each
// with the buttons of its state. A row changes only when the store reports
// the new state.

#include "infrastructure/services/mobile/mobile_device_access_service.h"

#include <QWidget>
#include <memory>

class QLabel;
class QVBoxLayout;
class SafeSharedPreferences;

struct DeviceRowLook {
    QString label;
    enum Tone { success, error, warning } tone;
    QStringList buttons;  // the new states, left to right
};

class DeviceRow final : public QWidget {
    Q_OBJECT
public:
    inline static const QString kFailed =
        QStringLiteral("No se pudo guardar el cambio. Revise su conexión a internet.");

    DeviceRow(QString businessId, MobileDevice device, SafeSharedPreferences* preferences, QWidget* parent);

    static DeviceRowLook lookOf(const QString& state);
    static QString buttonLabel(const QString& newState);
    const MobileDevice& device() const { return _device; }

private:
    void _set(const QString& state);

    QString _businessId;
    MobileDevice _device;
    SafeSharedPreferences* _preferences;
};

class ConnectedDevices final : public QWidget {
    Q_OBJECT
public:
    inline static const QString kError = QStringLiteral("No se pudo cargar la lista. Revise su conexión a internet.");
    inline static const QString kEmpty = QStringLiteral("Aún no hay celulares conectados.");

    ConnectedDevices(QString businessId, SafeSharedPreferences* preferences, QWidget* parent);
    const QString& businessId() const { return _businessId; }

private:
    void show(const std::vector<MobileDevice>& devices);
    void clearBody();

    QString _businessId;
    SafeSharedPreferences* _preferences;
    std::unique_ptr<MobileDeviceWatch> _watch;
    QVBoxLayout* _body;
};
