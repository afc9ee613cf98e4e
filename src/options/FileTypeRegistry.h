#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

namespace tolvane {

// The subtitle file types the program can be the handler of, always in this
// order.
inline constexpr std::array<QStringView, 4> HandledExtensions = {u"txt", u"sub", u"srt", u"ssa"};

// Where the desktop keeps which program opens which file type. Failures are
// never shown: the answers report the real state afterwards.
class FileTypeRegistry {
public:
    virtual ~FileTypeRegistry() = default;

    // Is the extension associated with the program.
    virtual bool GetRegExt(const QString &extension) = 0;
    // Associates it, keeping the handler it replaces; true when the
    // association holds afterwards.
    virtual bool SetRegExt(const QString &extension) = 0;
    // Gives the association back to the handler it replaced; true when the
    // extension is no longer associated afterwards.
    virtual bool RemRegExt(const QString &extension) = 0;
    // Points the program's own entries at its current location while one of
    // the extensions is checked, and removes them when none is.
    virtual bool refreshOwnEntries(const QStringList &checkedExtensions) = 0;
    // Can the associations be read at all: when not, GetRegExt's false
    // does not mean that nothing is associated.
    virtual bool associationsReadable() = 0;
    // "/install": the program's menu entry and icon.
    virtual bool installApplication() = 0;
};

// No desktop to tell: nothing is associated and nothing changes.
class NoFileTypes : public FileTypeRegistry {
public:
    bool GetRegExt(const QString &) override { return false; }
    bool SetRegExt(const QString &) override { return false; }
    bool RemRegExt(const QString &) override { return true; }
    bool refreshOwnEntries(const QStringList &) override { return true; }
    bool associationsReadable() override { return true; }
    bool installApplication() override { return false; }
};

// The extensions whose boxes are checked, in the handled order.
QStringList checkedExtensions(const std::array<bool, 4> &checked);

// Automatic registration at start: each of the types that is not associated
// any more is associated again.
void registerAtLoad(FileTypeRegistry &registry, const QStringList &types);

// "/uninstall": every association given back, then the program's own
// entries removed. False when one of them failed; the entries then stay,
// so that no association names an entry that is gone.
bool uninstallFileTypes(FileTypeRegistry &registry);

} // namespace tolvane
