/*
 * Changes only the wording of the closing's total section: the difference text comes from the
 * shift's own rules, with the hidden flag and money formatter passed through.
 */
#include "presentation/screens/register/shifts/close_shift_total_section.h"

#include "presentation/screens/register/shifts/shift_count.h"

DifferenceText CloseShiftTotalSection::wording(double difference, bool hideSensitiveData,
                                               const std::function<QString(double)>& money) const {
    return shift_count::differenceText(difference, hideSensitiveData, money);
}

#include "moc_close_shift_total_section.cpp"
