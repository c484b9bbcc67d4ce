#pragma once
// The shortest text of a real number that reads back as the same double,
// written as stored texts and documents show it: "1500.0", "0.1", "1e+21",
// "1.5e-7". Whole values keep one digit after the point.

#include <QString>

QString realText(double value);
