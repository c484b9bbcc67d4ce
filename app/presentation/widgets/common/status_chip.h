#pragma once
// A short text on a rounded fill: a state ("Abierto", "Activo"), a total, a
// key hint. Every chip of the program is drawn here; a use says its colours
// and the few sizes in which it differs.
//
//   const QColor ink = look::success(this);
//   setChipLook(chip, {.ink = ink, .fill = look::withOpacity(ink, 0.12), .fontSize = 12});

#include <QColor>

class QLabel;

struct ChipLook {
    QColor ink;
    QColor fill;
    int radius = 10;
    int paddingY = 2;
    int paddingX = 10;
    // In pixels; 0 keeps the label's own size.
    int fontSize = 0;
    // 0 keeps the label's own weight.
    int fontWeight = 700;
    // A line of the ink around the fill.
    bool outlined = false;
};

void setChipLook(QLabel* label, const ChipLook& look);
