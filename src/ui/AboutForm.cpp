/*
 * Shows the about box: shadowed labels, a mail and a web link and an OK button, filled from the
 * interface texts and from facts fixed at build time. The constructor makes and arranges the
 * widgets once and then calls applyTexts, which only sets texts and so can run again when the
 * language changes. A clicked link opens nothing itself but hands its address to the callback
 * given to the constructor. Position and focus are set anew each time the box is shown.
 */
#include "ui/AboutForm.h"

#include "texts/InterfaceTexts.h"
#include "widgets/HoverControls.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>

namespace tolvane {

namespace {

// Used by the labels and the links alike, so both parts of a row match. The size is in pixels and
// does not follow a point size; where the font is not installed, Qt picks another.
QFont aboutFont()
{
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(19);
    return font;
}

} // namespace

AboutFacts AboutFacts::ofThisBuild()
{
    // The macros must expand to plain string literals, since QStringLiteral takes nothing else.
    return {QStringLiteral(TOLVANE_VERSION), QStringLiteral(TOLVANE_AUTHOR), QStringLiteral(TOLVANE_MAIL),
            QStringLiteral(TOLVANE_WEB)};
}

QUrl AboutFacts::mailUrl() const
{
    // The subject is part of the address, so its spaces are written as %20.
    return QUrl(QStringLiteral("mailto:") + mail + QStringLiteral("?subject=critics%20and%20suggestions"));
}

QUrl AboutFacts::webUrl() const
{
    return QUrl(web);
}

ShadowLabel::ShadowLabel(QWidget *parent)
    : QLabel(parent)
{
    // Language texts, drawn as written.
    setTextFormat(Qt::PlainText);
    setFont(aboutFont());
}

QSize ShadowLabel::sizeHint() const
{
    // One pixel more in height, for the second drawing that sits lower.
    return QLabel::sizeHint() + QSize(0, 1);
}

void ShadowLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Leaves out the bottom pixel row so that the copy moved down by one still fits. In a height
    // of 24, both texts get 23 rows and the lower one ends at the 24th.
    const QRect area = contentsRect().adjusted(0, 0, 0, -1);
    painter.setPen(Qt::black);
    painter.drawText(area, int(alignment()), text());
    // The coloured text comes second so that it covers the black one, which shows only along the
    // upper edge.
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area.translated(0, 1), int(alignment()), text());
}

// The texts are kept by reference and must outlive the box; the facts and the callback are taken
// over.
TAboutForm::TAboutForm(const InterfaceTexts &texts, AboutFacts facts, OpenUrl openUrl, QWidget *parent)
    : ButtonDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_texts(texts)
    , m_facts(std::move(facts))
    , m_openUrl(std::move(openUrl))
{
    setObjectName(QStringLiteral("AboutForm"));
    // Closing only hides the box, so whoever made it, or its parent, has to delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    const auto shadowLabel = [this](const char *name) {
        auto *label = new ShadowLabel(this);
        label->setObjectName(QLatin1String(name));
        return label;
    };
    TitleLabel = shadowLabel("TitleLabel");
    VersionLabel = shadowLabel("VersionLabel");
    VersionNumber = shadowLabel("VersionNumber");
    // ShadowLabel paints with the WindowText colour, so that is the one to change for a red
    // version number.
    QPalette red = VersionNumber->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    VersionNumber->setPalette(red);
    AuthorLabel = shadowLabel("AuthorLabel");
    TranslationLabel = shadowLabel("TranslationLabel");
    MailLabel = shadowLabel("MailLabel");
    WebLabel = shadowLabel("WebLabel");
    // The target is captured by value because the connection outlives this call. The callback is
    // tested at the click, so an empty one makes the link do nothing.
    const auto link = [this](const char *name, const QString &text, const QUrl &target) {
        auto *label = new TMyLinkLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setFont(aboutFont());
        label->setText(text);
        connect(label, &TMyLinkLabel::clicked, this, [this, target] {
            if (m_openUrl)
                m_openUrl(target);
        });
        return label;
    };
    MailLink = link("MailLink", m_facts.mail, m_facts.mailUrl());
    WebLink = link("WebLink", m_facts.web, m_facts.webUrl());

    // Each row left to right; a link or the version stands right after its
    // label, and the widest row sets the width of the box.
    auto *rows = new QVBoxLayout;
    rows->setSpacing(2);
    const auto row = [rows](QWidget *label, QWidget *after = nullptr) {
        auto *line = new QHBoxLayout;
        // No spacing between the two parts; the gap comes from the ": " that applyTexts puts after
        // the label.
        line->setSpacing(0);
        line->addWidget(label);
        if (after)
            line->addWidget(after);
        line->addStretch();
        rows->addLayout(line);
    };
    row(TitleLabel);
    row(VersionLabel, VersionNumber);
    row(AuthorLabel);
    row(TranslationLabel);
    row(MailLabel, MailLink);
    row(WebLabel, WebLink);

    btnOK = new TMyBitBtn(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->setAutoDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    setLayouts(rows, QMargins(24, 16, 24, 12), 14, {btnOK}, QSize(90, 28), 0);
    // Has to come after all labels are made, as applyTexts uses them without a test.
    applyTexts();
}

// The link texts are missing here because they are facts, not translations, and were set when the
// links were made.
void TAboutForm::applyTexts()
{
    setWindowTitle(m_texts.text(TextKey::M9));
    TitleLabel->setText(m_texts.text(TextKey::A1));
    VersionLabel->setText(m_texts.text(TextKey::A2) + QStringLiteral(": "));
    VersionNumber->setText(m_facts.version);
    AuthorLabel->setText(m_texts.text(TextKey::A3) + QLatin1Char(' ') + m_facts.author);
    TranslationLabel->setText(m_texts.text(TextKey::A6));
    MailLabel->setText(m_texts.text(TextKey::A4) + QStringLiteral(": "));
    WebLabel->setText(m_texts.text(TextKey::A5) + QStringLiteral(": "));
}

// Subtracting the box's own middle from the screen's gives the top left corner. On an available
// area of 1920 x 1040 at the origin, a box of 400 x 200 goes to 959 - 199 = 760 and 519 - 99 =
// 420.
void TAboutForm::showEvent(QShowEvent *event)
{
    ButtonDialog::showEvent(event);
    // Centred on the desktop, not on the window.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    btnOK->setFocus();
}

} // namespace tolvane
