/*
 * Reads the text back out of a laid page by walking its items in painting order and passing over
 * boxes and rules.
 */
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_page.h"

#include <QStringList>

namespace pdf {

QString LaidPage::plainText() const {
    QStringList lines;
    for (const LaidItem& item : items)
        if (const auto* text = std::get_if<LaidText>(&item)) lines << text->text;
    return lines.join(u'\n');
}

// The result points into `items`, so changing that vector can leave it dangling.
const LaidText* LaidPage::findText(const QString& text) const {
    for (const LaidItem& item : items)
        if (const auto* found = std::get_if<LaidText>(&item); found && found->text == text) return found;
    return nullptr;
}

}  // namespace pdf
