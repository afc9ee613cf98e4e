#pragma once

#include "document/DocumentStore.h"
#include "options/AppSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TempFiles.h"
#include "texts/InterfaceTexts.h"
#include "ui/EditorPopupMenu.h"
#include "ui/MainForm.h"
#include "ui/TimingPanels.h"
#include "ui/WidgetEditorZone.h"
#include "widgets/HoverControls.h"
#include "widgets/ModalState.h"
#include "WindowTestKit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QTextCursor>

#include <functional>
#include <memory>

namespace tolvane::test {

// The save dialog from the shared script, and the open dialog from a script
// of its own; both record how they were shown, with the window's modal flag
// once watch() is given a way to read it. The flag is read through the
// fixture's current window, which a test may replace.
class ScriptedMainFormFiles : public SubtitleFileDialogs {
public:
    void watch(std::function<bool()> modalActive) { m_modalActive = std::move(modalActive); }

    struct OpenShown {
        QString title;
        QString filter;
        QString folder;
        bool messageBoxActive;
    };

    QList<std::optional<QString>> opens;
    QList<OpenShown> openShown;
    ScriptedFileDialogs saves;
    QList<bool> savesModal; // the modal flag while each save dialog was up

    std::optional<QString> chooseOpenFile(const QString &title, const QString &filter,
                                          const QString &folder) override
    {
        openShown.append({title, filter, folder, modalActive()});
        return opens.isEmpty() ? std::nullopt : opens.takeFirst();
    }

    std::optional<QString> chooseSaveFile(const QString &presetName, TimingBase base) override
    {
        savesModal.append(modalActive());
        return saves.chooseSaveFile(presetName, base);
    }

private:
    bool modalActive() const { return m_modalActive && m_modalActive(); }

    std::function<bool()> m_modalActive;
};

inline const QByteArray MicroDvdSample = "{1}{25}First line\r\n{30}{50}Second|line\r\n{60}{80}Third\r\n";
inline const QByteArray SubRipSample = "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n"
                                       "2\r\n00:00:03,000 --> 00:00:04,000\r\nWorld\r\n\r\n"
                                       "3\r\n00:00:05,000 --> 00:00:06,500\r\nBye\r\n";

// One main window on the offscreen platform with scripted dialogs and a
// clock the test sets.
class MainFormFixture : public ::testing::Test {
protected:
    MainFormFixture()
        : store(std::make_unique<DocumentStore>())
    {
        clock = QDateTime::currentDateTime();
        form = std::make_unique<TMainForm>(*store, settings, texts,
                                           MainFormServices{&dialogs, &files, [this] { return clock; }});
        files.watch([this] { return form && form->modalState().active; });
    }

    // Opens path through the Open command.
    bool open(const QString &path)
    {
        files.opens.append(path);
        form->OpenFileMenuClick();
        return store->DocumentLoaded;
    }

    // Opens a file of that name and content, the window shown and active.
    bool openActive(const QByteArray &content, const char *name = "film.sub")
    {
        const bool opened = open(folder.write(QString::fromLatin1(name), content));
        return showActive(*form) && opened;
    }

    QString editorText() { return form->editorZone().text(); }

    // Types text at the caret as the user would.
    void type(const QString &text)
    {
        QTextCursor cursor = form->reManualEditZone->textCursor();
        cursor.insertText(text);
    }

    void moveCaretToEnd()
    {
        QTextCursor cursor = form->reManualEditZone->textCursor();
        cursor.movePosition(QTextCursor::End);
        form->reManualEditZone->setTextCursor(cursor);
    }

    std::unique_ptr<DocumentStore> store;
    AppSettings settings;
    InterfaceTexts texts;
    ScriptedDialogs dialogs;
    ScriptedMainFormFiles files;
    QDateTime clock;
    TempFolder folder;
    std::unique_ptr<TMainForm> form;
};

} // namespace tolvane::test
