#include "infrastructure/services/backup/auto_backup_service.h"

const Provider<AutoBackupService> autoBackupServiceProvider{
    "autoBackupServiceProvider", [](AppContext&) { return std::make_shared<AutoBackupServiceStandIn>(); }};
