/*
 * Supplies a pulse that does nothing, so callers can ask for feedback without checking whether the
 * device has it.
 */
#include "presentation/providers/platform/haptic_feedback_provider.h"

namespace {
class NoHapticFeedback final : public HapticFeedback {
public:
    void mediumImpact() override {}
};
}  // namespace

const Provider<HapticFeedback> hapticFeedbackProvider{"hapticFeedbackProvider",
                                                      [](AppContext&) { return std::make_shared<NoHapticFeedback>(); }};
