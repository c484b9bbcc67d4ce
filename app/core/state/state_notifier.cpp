#include "core/state/state_notifier.h"

#include "moc_state_notifier.cpp"
