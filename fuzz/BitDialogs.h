/*
 * Turns one byte into repeatable dialog answers: after reset(), ask() and confirmFormSwitch() draw
 * from one shared bit position, so the order of questions decides the answers.
 */
#pragma once

#include "document/Dialogs.h"

#include <cstdint>

namespace tolvane::fuzz {

// Answers from the bits of one input byte, in turn.
class BitDialogs : public Dialogs {
public:
    void reset(std::uint8_t bits)
    {
        m_bits = bits;
        m_next = 0;
    }

    void showMessage(MessageIcon, const QString &) override {}

    Answer ask(MessageIcon, const QString &, Buttons buttons, Answer) override
    {
        // Drawn before the switch, so an Ok box uses up a bit too.
        const bool yes = nextBit();
        switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::OkCancel:
            return yes ? Answer::Ok : Answer::Cancel;
        case Buttons::YesNo:
            return yes ? Answer::Yes : Answer::No;
        case Buttons::YesNoCancel:
            // Only a 0 draws a second bit: reset(0x02) gives 0, then 1, so No.
            return yes ? Answer::Yes : (nextBit() ? Answer::No : Answer::Cancel);
        }
        return Answer::Cancel;
    }

    bool confirmFormSwitch(const QString &) override { return nextBit(); }

private:
    // Lowest bit first; the ninth draw starts over at bit 0.
    bool nextBit() { return (m_bits >> (m_next++ % 8)) & 1; }

    std::uint8_t m_bits = 0;
    unsigned m_next = 0;
};

} // namespace tolvane::fuzz
