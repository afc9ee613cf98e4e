#include "widgets/PlayerFontDialog.h"

#include <QColorDialog>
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

std::optional<qint32> SystemPlayerFontDialog::chooseColour(qint32 current, QWidget *parent)
{
    // Negative numbers name system colours, which the dialog cannot show.
    const QColor initial = current < 0 ? QColor(Qt::black)
                                       : QColor(current & 0xFF, (current >> 8) & 0xFF, (current >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(initial, parent);
    if (!chosen.isValid())
        return std::nullopt;
    return qint32(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
}

} // namespace tolvane
