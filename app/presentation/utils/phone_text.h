#pragma once
// What a phone number printed on receipts and reports may hold: digits,
// spaces and "+", "-", "(", ")". Letters typed into a phone field are refused.

#include <QRegularExpression>

class QLineEdit;

const QRegularExpression& phoneTextPattern();
// Lets `field` take only such text as it is typed.
void acceptPhoneTextOnly(QLineEdit* field);
