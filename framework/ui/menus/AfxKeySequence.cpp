/*
 * Accelerator entries are translated in two steps: the virtual key is mapped to a Qt key, then the
 * entry's modifier flags are added. A key value of 0 means no counterpart and ends as an empty
 * sequence, which the lookup by command leaves out.
 */
#include "AfxKeySequence.h"

namespace {

// Virtual keys that are neither letters, digits nor function keys.
struct NamedKey {
    WORD virtualKey;
    Qt::Key key;
};

constexpr NamedKey namedKeys[] = {
    {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},    {0x0D, Qt::Key_Return},   {0x1B, Qt::Key_Escape},
    {0x20, Qt::Key_Space},     {0x21, Qt::Key_PageUp}, {0x22, Qt::Key_PageDown}, {0x23, Qt::Key_End},
    {0x24, Qt::Key_Home},      {0x25, Qt::Key_Left},   {0x26, Qt::Key_Up},       {0x27, Qt::Key_Right},
    {0x28, Qt::Key_Down},      {0x2D, Qt::Key_Insert}, {0x2E, Qt::Key_Delete},
};

int qtKeyOfVirtualKey(WORD virtualKey)
{
    // Digits and capital letters have the same codes as virtual keys and as Qt keys, so they pass
    // unchanged.
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return virtualKey;
    // Function keys are consecutive in both numberings: 0x73 is 3 past 0x70 and gives Key_F1 + 3,
    // which is F4.
    if (virtualKey >= 0x70 && virtualKey <= 0x87)
        return Qt::Key_F1 + (virtualKey - 0x70);
    for (const NamedKey& named : namedKeys) {
        if (named.virtualKey == virtualKey)
            return named.key;
    }
    return 0;
}

} // namespace

QKeySequence AfxKeySequenceFromAccel(const ACCEL& accel)
{
    const int key = (accel.fVirt & FVIRTKEY) ? qtKeyOfVirtualKey(accel.key) : 0;
    if (key == 0)
        return QKeySequence();
    Qt::KeyboardModifiers modifiers;
    if (accel.fVirt & FCONTROL)
        modifiers |= Qt::ControlModifier;
    if (accel.fVirt & FSHIFT)
        modifiers |= Qt::ShiftModifier;
    if (accel.fVirt & FALT)
        modifiers |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

QList<QKeySequence> AfxCommandKeySequences(const AfxAcceleratorResource& table, UINT nCmd)
{
    QList<QKeySequence> sequences;
    for (const ACCEL& accel : table.entries) {
        if (accel.cmd != nCmd)
            continue;
        const QKeySequence sequence = AfxKeySequenceFromAccel(accel);
        // Entries that cannot be translated are dropped, so the list can be shorter than the
        // command's entries, or empty.
        if (!sequence.isEmpty())
            sequences.append(sequence);
    }
    return sequences;
}
