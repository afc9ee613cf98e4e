#pragma once

#include "texttools/PlayerFont.h"
#include "widgets/TranslatableForm.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace tolvane {

class PlayerFontDialog;
class VideoPreview;

// The owner of the dialogs that live for the whole run: each is created on
// its first use, parented to the main window, and kept. When the language
// changes, every one of them takes its texts again. The window reaches the
// video preview through it, and every window that draws or measures
// subtitles shares the one player font kept here.
class FormRegistry {
public:
    explicit FormRegistry(QWidget *owner);
    ~FormRegistry();

    // The one form of type Form, made on the first call from the arguments
    // after its parent.
    template <typename Form, typename... Args>
    Form &form(Args &&...args)
    {
        for (const QPointer<QWidget> &existing : std::as_const(m_forms)) {
            if (auto *found = qobject_cast<Form *>(existing.data()))
                return *found;
        }
        auto *created = new Form(std::forward<Args>(args)..., m_owner);
        m_forms.append(created);
        return *created;
    }

    // Every form made so far, in the order of its making.
    QList<QWidget *> forms() const;
    // Captions and hints of every form made so far, from the current texts.
    void retranslate();

    VideoPreview &preview() { return *m_preview; }
    void setPreview(std::unique_ptr<VideoPreview> preview);

    // The font subtitles are drawn and measured with, for the whole run; the
    // window reads it from the configuration and writes it back.
    PlayerFont &playerFont() { return m_playerFont; }
    PlayerFontDialog &playerFontDialog() { return *m_playerFontDialog; }
    void setPlayerFontDialog(std::unique_ptr<PlayerFontDialog> dialog);

private:
    QWidget *m_owner;
    QList<QPointer<QWidget>> m_forms;
    std::unique_ptr<VideoPreview> m_preview;
    PlayerFont m_playerFont;
    std::unique_ptr<PlayerFontDialog> m_playerFontDialog;
};

} // namespace tolvane
