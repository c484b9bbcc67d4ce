#pragma once
// The question put to the user when a phone asks for access: only its two
// buttons end it ("Permitir" answers true, "Rechazar" false).

#include "infrastructure/services/mobile/mobile_device.h"
#include "presentation/widgets/common/app_dialog.h"

namespace device_request_dialog {

inline const QString kTitle = QStringLiteral("Un celular quiere conectarse");
inline const QString kMessage = QStringLiteral(
    "Si lo permite, desde la app Tolvano Móvil podrá ver las ventas, los cierres y los retiros de este negocio. "
    "Si no reconoce este celular, rechácelo.");

// The dialog for `device`; the name is shown as plain text.
AppDialog* create(const MobileDevice& device);
// The Material name of the phone's icon.
QString iconName(const QString& platform);

}  // namespace device_request_dialog
