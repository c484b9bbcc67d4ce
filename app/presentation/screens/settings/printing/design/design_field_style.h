#pragma once
// The look of the print design editor's text fields: filled with the card
// colour, a thin outline that turns primary with the focus.

class QWidget;

void styleDesignField(QWidget* field);
