#include "ui/shell/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstring>

#ifndef QM_VERSION
#define QM_VERSION "0"
#endif

namespace qm {

QString BuildVersion() {
    return QStringLiteral(QM_VERSION);
}

void SetUpCommandLine(QCommandLineParser& parser) {
    QCoreApplication::setApplicationName(QStringLiteral("quillmont"));
    QCoreApplication::setApplicationVersion(BuildVersion());
    parser.setApplicationDescription(
        QStringLiteral("Desktop mortgage analysis. Opens FILE, a .MOR mortgage file, in place of the default "
                       "mortgage of the preferences."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The mortgage file to open."),
                                 QStringLiteral("[FILE]"));
}

bool AsksForInformationOnly(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--") == 0) return false;
        for (const char* option : {"-h", "--help", "--help-all", "-v", "--version"})
            if (std::strcmp(arg, option) == 0) return true;
    }
    return false;
}

std::optional<QString> StartupFile(const QCommandLineParser& parser) {
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) return std::nullopt;
    return QFileInfo(files.first()).absoluteFilePath();
}

}  // namespace qm
