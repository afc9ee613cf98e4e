#include "ui/PlayerFontDialog.h"

#include <QFontDialog>
#include <QFontInfo>

#include <algorithm>
#include <cstdlib>

namespace tolvane {

std::optional<PlayerFont> SystemPlayerFontDialog::choosePlayerFont(const PlayerFont &current, QWidget *parent)
{
    // A family such as Arial may be only an alias of another font, which the
    // dialog lists instead: it starts on that font, and the stored name stays
    // unless the user picks another family.
    const QString shownFamily = QFontInfo(QFont(current.family)).family();
    QFont initial(shownFamily.isEmpty() ? current.family : shownFamily);
    initial.setPointSize(std::max(1, pointsFromPixels(std::abs(current.pixelSize))));
    initial.setBold(current.bold);
    initial.setItalic(current.italic);
    initial.setUnderline(current.underline);
    initial.setStrikeOut(current.strikeOut);

    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return std::nullopt;
    PlayerFont font = current;
    if (chosen.family() != initial.family())
        font.family = chosen.family();
    if (chosen.pointSize() > 0)
        font.pixelSize = pixelsFromPoints(chosen.pointSize());
    else if (chosen.pixelSize() > 0)
        font.pixelSize = chosen.pixelSize();
    font.bold = chosen.bold();
    font.italic = chosen.italic();
    font.underline = chosen.underline();
    font.strikeOut = chosen.strikeOut();
    return font;
}

} // namespace tolvane
