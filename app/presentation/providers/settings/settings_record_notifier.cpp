#include "presentation/providers/settings/settings_record_notifier.h"
