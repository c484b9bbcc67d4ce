#pragma once
// Under the shift count: the total expected and the total difference, in the
// shift's wording (balanced in green, a surplus in the primary colour).

#include "presentation/screens/register/closing/closure_total_section.h"

class CloseShiftTotalSection : public ClosureTotalSection {
    Q_OBJECT
public:
    using ClosureTotalSection::ClosureTotalSection;

protected:
    DifferenceText wording(double difference, bool hideSensitiveData,
                           const std::function<QString(double)>& money) const override;
};
