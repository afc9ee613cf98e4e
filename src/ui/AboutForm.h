#pragma once

#include "widgets/ButtonDialog.h"
#include "widgets/TranslatableForm.h"

#include <QLabel>
#include <QString>
#include <QUrl>

#include <functional>

namespace tolvane {

class InterfaceTexts;
class TMyBitBtn;
class TMyLinkLabel;

// Who made the program and where to reach them; set when the program is
// built (TOLVANE_AUTHOR, TOLVANE_MAIL, TOLVANE_WEB).
struct AboutFacts {
    QString version;
    QString author;
    QString mail;
    QString web;

    static AboutFacts ofThisBuild();
    // The mail link opens a new message with this subject.
    QUrl mailUrl() const;
    QUrl webUrl() const;
};

// A text drawn twice: in black, then one pixel lower in its own colour.
class ShadowLabel : public QLabel {
    Q_OBJECT

public:
    explicit ShadowLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The about box: the program's line, its version, who made it, the
// translation credit and the mail and web links, in the current language.
// Made when opened and gone when closed; it grows with its texts.
class TAboutForm : public ButtonDialog, public TranslatableForm {
    Q_OBJECT

public:
    using OpenUrl = std::function<void(const QUrl &)>;

    TAboutForm(const InterfaceTexts &texts, AboutFacts facts, OpenUrl openUrl, QWidget *parent = nullptr);

    void applyTexts() override;

    ShadowLabel *TitleLabel = nullptr;     // A1
    ShadowLabel *VersionLabel = nullptr;   // A2
    ShadowLabel *VersionNumber = nullptr;
    ShadowLabel *AuthorLabel = nullptr;    // A3
    ShadowLabel *TranslationLabel = nullptr; // A6
    ShadowLabel *MailLabel = nullptr;      // A4
    TMyLinkLabel *MailLink = nullptr;
    ShadowLabel *WebLabel = nullptr;       // A5
    TMyLinkLabel *WebLink = nullptr;
    TMyBitBtn *btnOK = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    const InterfaceTexts &m_texts;
    AboutFacts m_facts;
    OpenUrl m_openUrl;
};

} // namespace tolvane
