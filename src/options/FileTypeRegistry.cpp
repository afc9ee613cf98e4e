/*
 * Turns checked boxes into extension names, associates wanted types again where the association is
 * gone, and on uninstall releases the associations before the program's own entries are removed.
 */
#include "options/FileTypeRegistry.h"

namespace tolvane {

QStringList checkedExtensions(const std::array<bool, 4> &checked)
{
    QStringList extensions;
    for (size_t i = 0; i < HandledExtensions.size(); ++i)
        if (checked[i])
            extensions.append(HandledExtensions[i].toString());
    return extensions;
}

void registerAtLoad(FileTypeRegistry &registry, const QStringList &types)
{
    for (const QStringView extension : HandledExtensions) {
        const QString name = extension.toString();
        if (types.contains(name) && !registry.GetRegExt(name))
            registry.SetRegExt(name);
    }
}

bool uninstallFileTypes(FileTypeRegistry &registry)
{
    if (!registry.associationsReadable())
        return false;
    bool released = true;
    for (const QStringView extension : HandledExtensions) {
        const QString name = extension.toString();
        // Extensions not associated are skipped, because DesktopFileTypes::RemRegExt would
        // overwrite another program's default. After a failure the remaining extensions are still
        // tried.
        if (registry.GetRegExt(name) && !registry.RemRegExt(name))
            released = false;
    }
    return released && registry.refreshOwnEntries({});
}

} // namespace tolvane
