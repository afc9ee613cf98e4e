/*
 * Puts translated texts on the controls of a window, driven by a table. applyCaptions finds each
 * control by object name, fetches and normalises its text, adds the suffix and hands it to setText
 * or setToolTip. Those two pick the right setter by the control's runtime type, with tab pages
 * handled first because their text belongs to the tab widget. A control of a type they do not know
 * is left unchanged.
 */
#include "widgets/Captions.h"

#include "texts/InterfaceTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextDocument>

namespace tolvane {

QString caption(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

QString titleBefore(const QString &caption, QStringView shortcut)
{
    const qsizetype at = caption.indexOf(shortcut, 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    // The spaces between title and shortcut go too: "Font   F5" with "F5" is found at 7 and cut
    // back to "Font".
    qsizetype end = at;
    while (end > 0 && caption.at(end - 1) == u' ')
        --end;
    return caption.left(end);
}

namespace {

// The tab widget whose page control is, if it is one.
QTabWidget *tabsOf(QObject *control)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
    // grandparent. The indexOf test makes sure that the widget really is one of its pages.
    auto *page = qobject_cast<QWidget *>(control);
    auto *stack = page ? qobject_cast<QStackedWidget *>(page->parentWidget()) : nullptr;
    auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

// A language file's text is shown as written, never read as markup.
void setPlainText(QLabel *label, const QString &text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

void setText(QObject *control, const QString &text)
{
    // This comes before the type tests because a page may itself be a label or a group box, whose
    // own text would be set instead of the tab's.
    if (QTabWidget *tabs = tabsOf(control)) {
        tabs->setTabText(tabs->indexOf(static_cast<QWidget *>(control)), text);
        return;
    }
    if (auto *menu = qobject_cast<QMenu *>(control))
        menu->setTitle(text);
    else if (auto *action = qobject_cast<QAction *>(control))
        action->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(control))
        setPlainText(label, text);
    else if (auto *group = qobject_cast<QGroupBox *>(control))
        group->setTitle(text);
}

void setToolTip(QObject *control, const QString &hint)
{
    // Qt reads a hint that looks like markup as markup; one from a language
    // file is shown as written.
    const QString text = Qt::mightBeRichText(hint) ? Qt::convertFromPlainText(hint, Qt::WhiteSpacePre) : hint;
    if (QTabWidget *tabs = tabsOf(control)) {
        tabs->setTabToolTip(tabs->indexOf(static_cast<QWidget *>(control)), text);
        return;
    }
    // An action is not a widget, so it needs its own branch; every other supported control, menus
    // included, takes the hint as a QWidget.
    if (auto *action = qobject_cast<QAction *>(control))
        action->setToolTip(text);
    else if (auto *widget = qobject_cast<QWidget *>(control))
        widget->setToolTip(text);
}

} // namespace

void applyCaptions(QObject *root, std::span<const Caption> table, const InterfaceTexts &texts)
{
    for (const Caption &entry : table) {
        // The search goes through all descendants but not root itself. A name that is missing
        // stops a build with assertions; otherwise the entry is skipped and the rest of the table
        // still applies.
        QObject *control = root->findChild<QObject *>(QLatin1String(entry.control));
        Q_ASSERT_X(control, "applyCaptions", entry.control);
        if (!control)
            continue;
        // The suffix is added after the line breaks are converted, so it reaches the control
        // exactly as the table has it.
        const QString text = caption(texts.text(entry.key)) + QString::fromUtf16(entry.suffix);
        if (entry.part == CaptionPart::Text)
            setText(control, text);
        else
            setToolTip(control, text);
    }
}

} // namespace tolvane
