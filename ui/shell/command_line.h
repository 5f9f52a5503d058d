// The program's command line: `quillmont [FILE]`, with --help and --version answered before
// any window system is touched, so they work without a display.
#pragma once

#include <QString>
#include <optional>

class QCommandLineParser;

namespace qm {

/// The version the build was made from (the project's version, as quillmont-cli reports).
QString BuildVersion();

/// Sets the program's name and version and the options of `parser`: -h/--help, -v/--version
/// and the optional mortgage FILE.
void SetUpCommandLine(QCommandLineParser& parser);

/// True when `argv` asks for --help or --version (before a "--"), which Qt's parser answers
/// and exits without a window.
bool AsksForInformationOnly(int argc, char** argv);

/// The mortgage file given on the command line as an absolute path (relative to the current
/// directory), or none.
std::optional<QString> StartupFile(const QCommandLineParser& parser);

}  // namespace qm
