#pragma once
// Qt's own texts (the file dialogs' labels, buttons and columns, standard
// buttons, the text fields' context menu) in Spanish, from Qt's translations.

namespace QtSpanishTexts {

// Once per run; false when Qt's Spanish translation is not installed.
bool install();

}  // namespace QtSpanishTexts
