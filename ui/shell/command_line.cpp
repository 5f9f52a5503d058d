// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstring>

#ifndef QM_VERSION
// Declares the program's options and answers questions about argv: whether it only asks for
// information, whether it is well formed and which file it names. SetUpCommandLine must run before
// CommandLineProblem, which parses against the options declared there. The other two scan argv
// directly, without the parser. QM_VERSION has to be a string literal, as QStringLiteral takes
// nothing else.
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
        // Words after "--" are operands, so "quillmont -- --help" names a file and asks for
        // nothing.
        if (std::strcmp(arg, "--") == 0) return false;
        for (const char* option : {"-h", "--help", "--help-all", "-v", "--version"})
            if (std::strcmp(arg, option) == 0) return true;
    }
    return false;
}

std::optional<QString> CommandLineProblem(QCommandLineParser& parser, int argc, char** argv) {
    QStringList arguments;
    // The program name is included because parse() skips the first entry.
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (!parser.parse(arguments)) return parser.errorText();
    if (parser.positionalArguments().size() > 1) return QStringLiteral("give one mortgage file at most");
    return std::nullopt;
}

std::optional<std::string> StartupFile(int argc, char** argv) {
    // The parser's QStrings would replace bytes that are not UTF-8, so the name is taken from
    // argv itself: the only operand, where every other word is an option ("-" alone is a name).
    bool operandsOnly = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!operandsOnly && std::strcmp(arg, "--") == 0) {
            operandsOnly = true;
            continue;
        }
        // For "-- -loan.mor" the first word sets operandsOnly and the second is returned despite
        // its dash.
        if (operandsOnly || arg[0] != '-' || arg[1] == '\0') return std::string(arg);
    }
    return std::nullopt;
}

}  // namespace qm
