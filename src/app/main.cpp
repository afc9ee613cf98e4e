// The editor: one window per user; a second start hands its file to the
// running one and ends.

#include "app/CrashHandler.h"
#include "app/SingleInstance.h"
#include "app/WindowHandOver.h"
#include "document/DocumentStore.h"
#include "document/FileNames.h"
#include "options/AppSettings.h"
#include "options/ConfigFile.h"
#include "options/DesktopFileTypes.h"
#include "preview/VideoFileProbe.h"
#include "texts/InterfaceTexts.h"
#include "ui/MainForm.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using namespace tolvane;

namespace {

bool fontInstalled(const QString &name)
{
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(), [&name](const QString &family) {
        return family.compare(name, Qt::CaseInsensitive) == 0;
    });
}

// "/install" and "/uninstall": the desktop's entries of the program, then
// the end, without a window. 0 when done, else the failure is printed and 1.
int runMaintenanceSwitch(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const InterfaceTexts texts;
    DesktopFileTypes desktop(DesktopFolders::fromEnvironment(), QCoreApplication::applicationFilePath());
    const bool install = QString::fromLocal8Bit(argv[1]) == u"/install";
    const bool done = install ? desktop.installApplication() : uninstallFileTypes(desktop);
    if (done)
        return 0;
    const TextKey failure = !install    ? TextKey::FileTypesNotGivenBack
        : desktop.programCanBeStarted() ? TextKey::MenuEntryNotWritten
                                        : TextKey::PercentInProgramPath;
    const QString message = texts.text(failure);
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    return 1;
}

// The language files beside the program (a build folder's too), then the
// installed ones, wherever the installed program was moved with its data.
QStringList languageFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    QStringList folders;
    for (const QString &folder : {program + QStringLiteral("/lang"), program + QStringLiteral("/../share/tolvane/lang"),
                                  QStringLiteral(TOLVANE_INSTALLED_LANG_DIR)}) {
        const QString clean = QDir::cleanPath(folder);
        if (!folders.contains(clean))
            folders.append(clean);
    }
    return folders;
}

// Qt takes its own options (-platform, -style, -reverse, ...) out of the
// arguments it is given, as in any Qt program. Those after "--" are file
// names whatever they look like, and Qt never sees them.
class CommandLine {
public:
    CommandLine(int argc, char **argv)
    {
        int i = 0;
        for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
            m_forQt.push_back(argv[i]);
        m_forQtCount = int(m_forQt.size());
        m_forQt.push_back(nullptr);
        for (++i; i < argc; ++i)
            m_names.push_back(argv[i]);
    }

    int &qtArgc() { return m_forQtCount; }
    char **qtArgv() { return m_forQt.data(); }

    // After the application was made: what Qt left, then the names after
    // "--", decoded so that a name that is not valid UTF-8 keeps its bytes.
    QStringList arguments() const
    {
        QStringList arguments;
        for (int i = 1; i < m_forQtCount; ++i)
            arguments.append(decodedFileName(QByteArray(m_forQt[std::size_t(i)])));
        for (const char *name : m_names)
            arguments.append(decodedFileName(QByteArray(name)));
        return arguments;
    }

private:
    std::vector<char *> m_forQt;
    int m_forQtCount = 0;
    std::vector<const char *> m_names;
};

} // namespace

int main(int argc, char **argv)
{
    // The maintenance switches end quietly; they never show a window.
    if (argc > 1 && SingleInstance::isMaintenanceSwitch(QString::fromLocal8Bit(argv[1])))
        return runMaintenanceSwitch(argc, argv);

    CommandLine commandLine(argc, argv);
    CrashHandlerApplication app(commandLine.qtArgc(), commandLine.qtArgv());
    // The video library refuses to start under a locale with a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    const QStringList arguments = commandLine.arguments();

    // The running window has a working folder of its own: a relative name
    // is made whole here, where it was meant.
    QStringList handOver = arguments;
    if (!handOver.isEmpty())
        handOver.first() = absoluteFileName(handOver.first());
    SingleInstance instance;
    if (instance.start(handOver) == SingleInstance::Role::Secondary)
        return 0;

    // The store holds a million entries; keep it off the stack.
    auto store = std::make_unique<DocumentStore>();
    AppSettings settings;
    InterfaceTexts texts;
    const QString configFileName = configFileNameFor(QCoreApplication::applicationFilePath());

    const VideoFileProbe video;
    DesktopFileTypes desktop(DesktopFolders::fromEnvironment(), QCoreApplication::applicationFilePath());
    MainFormServices services;
    services.videoProbe = &video;
    services.fileTypes = &desktop;
    TMainForm window(*store, settings, texts, services);
    window.setConfigFileName(configFileName);
    if (QFileInfo::exists(configFileName)) {
        // The types named for registration at load are taken back first,
        // so that the window shows them associated.
        registerAtLoad(desktop, applyConfigValues(ReadConfigFile(configFileName), settings, fontInstalled));
        window.applySettings();
    }
    window.setCommandLineFile(arguments.value(0));
    window.setLanguageFolders(languageFolders());

    connectSingleInstance(instance, window);

    if (settings.Maximized)
        window.showMaximized();
    else
        window.show();
    return app.exec();
}
