#include "core/state/state_notifier.h"
