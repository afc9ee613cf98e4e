/*
 * Puts each text into the editor of a fresh engine marked as holding a just loaded MicroDVD
 * document, runs TextInLines and compares the resulting lines with the expected ones.
 */
#include "commands/VerificationCycle.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::test::EngineFixture;

// CR ends a line of the editor text and every LF is dropped, wherever it
// stands.
TEST(VerificationCycle, SplitsTheEditorTextAtCarriageReturns)
{
    // In the third text the lone LF joins two subtitles into one line. In the fourth, the extra
    // LFs after the break make no empty lines, and the one inside "{3}\n{4}b" simply goes.
    struct Case {
        QString text;
        QStringList lines;
    } cases[] = {
        {QStringLiteral("{1}{2}a\r\n{3}{4}b"), {"{1}{2}a", "{3}{4}b"}},
        {QStringLiteral("{1}{2}a\r{3}{4}b\r\n"), {"{1}{2}a", "{3}{4}b"}},
        {QStringLiteral("{1}{2}a\n{3}{4}b\r\n{5}{6}c"), {"{1}{2}a{3}{4}b", "{5}{6}c"}},
        {QStringLiteral("{1}{2}a\r\n\n\n{3}\n{4}b"), {"{1}{2}a", "{3}{4}b"}},
    };
    for (const Case &c : cases) {
        EngineFixture f;
        f.store.DocumentLoaded = true;
        f.store.JustLoaded = true;
        f.store.Kind = SubtitleKind::MicroDvd;
        f.store.Base = TimingBase::Frames;
        f.editor.setText(c.text);
        EXPECT_TRUE(TextInLines(f.engine)) << c.text.toStdString();
        EXPECT_EQ(f.lines(), c.lines) << c.text.toStdString();
    }
}
