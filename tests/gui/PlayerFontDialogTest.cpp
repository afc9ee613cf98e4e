#include "ui/PlayerFontDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace tolvane::test {
namespace {

// Opens the desktop's font dialog on current, lets act play the user once
// the dialog is up, and returns what the dialog gave back.
std::optional<PlayerFont> chooseWith(const PlayerFont &current, std::function<void(QFontDialog &)> act)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
    });
    poll->start();
    SystemPlayerFontDialog fonts;
    return fonts.choosePlayerFont(current, nullptr);
}

// The dialog's own list of families: the one a click or typing selects in.
QListView *familyList(QFontDialog &dialog)
{
    const QList<QListView *> lists = dialog.findChildren<QListView *>();
    return lists.isEmpty() ? nullptr : lists.first();
}

QLineEdit *sizeField(QFontDialog &dialog)
{
    for (QLineEdit *field : dialog.findChildren<QLineEdit *>())
        if (!field->isReadOnly())
            return field;
    return nullptr;
}

TEST(PlayerFontDialogTest, AnAliasFamilyIsShownAsTheFontItStandsForAndKeptUnlessAnotherIsPicked)
{
    PlayerFont arial;
    arial.family = QStringLiteral("Arial");
    arial.pixelSize = 35;
    // Here Arial is an alias of another family; the dialog lists only real ones.
    const QString resolved = QFontInfo(QFont(arial.family)).family();
    ASSERT_FALSE(resolved.isEmpty());

    QString preselected;
    std::optional<PlayerFont> chosen = chooseWith(arial, [&](QFontDialog &dialog) {
        preselected = dialog.currentFont().family();
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(preselected, resolved);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, arial) << chosen->family.toStdString();

    // Another size only: still Arial.
    chosen = chooseWith(arial, [&](QFontDialog &dialog) {
        QLineEdit *size = sizeField(dialog);
        ASSERT_NE(size, nullptr);
        size->setFocus();
        size->selectAll();
        QTest::keyClicks(size, QStringLiteral("30"));
        QTest::keyClick(size, Qt::Key_Return);
    });
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->family, arial.family);
    EXPECT_EQ(chosen->pixelSize, pixelsFromPoints(30));

    // Another family picked by typing its name in the list: that one.
    const QString other = QFontInfo(QFont(QStringLiteral("DejaVu Serif"))).family();
    ASSERT_NE(other, resolved);
    chosen = chooseWith(arial, [&](QFontDialog &dialog) {
        QListView *list = familyList(dialog);
        ASSERT_NE(list, nullptr);
        list->setFocus();
        QTest::keyClicks(list, other);
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->family, other);
}

} // namespace
} // namespace tolvane::test
