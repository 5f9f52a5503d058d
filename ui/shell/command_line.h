// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: `quillmont [FILE]`, with --help and --version answered before
// any window system is touched, so they work without a display.
#pragma once

#include <QString>
#include <optional>
#include <string>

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

/// Why `argv` is no command line of the program (an unknown option, more than one FILE), or
/// nothing when it is one. Needs no application object, so that a bad command line is
/// refused before the window system starts.
std::optional<QString> CommandLineProblem(QCommandLineParser& parser, int argc, char** argv);

/// The usage line printed after a command-line problem.
inline constexpr const char* kGuiUsageLine = "usage: quillmont [FILE] (see --help)";

/// The mortgage file given on the command line, exactly as its bytes were given (a name
/// need not be valid UTF-8), or none. Expects a command line without a problem.
std::optional<std::string> StartupFile(int argc, char** argv);

}  // namespace qm
